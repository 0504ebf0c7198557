// cScheduler: one process-wide list of iUpdate targets, each called from
// the scheduler's pass whenever its interval is due. Intervals count either
// passes or time; time-based calls stay on a fixed grid of the interval, so
// a target that fell behind is called on consecutive passes until it has
// caught up. Registrations are never removed: a registered target must
// outlive the passes. Everything is static and used from one thread.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_unknown.h"
#include "qel_update.h"

class QELAPI cScheduler : public cUnknown
{
public:
    // Fixed underlying type: any value a caller casts in is a valid EType.
    enum EType : int
    {
        utFrames = 0, // the interval counts scheduler passes
        utTime = 1,   // the interval is in the time units given to Update; any value but 0
    };

    class cUpdateControl
    {
    public:
        iUpdate* m_Target;
        float m_Interval;
        float m_Elapsed; // time since the target's last call
        EType m_Type;
        float m_TotalTime; // time since registration
        float m_CallTime;  // scheduled time of the last call (utTime)
        int m_Frames;      // passes since registration
        int m_CallFrame;   // scheduled pass of the last call (utFrames)
    };

    virtual ~cScheduler();

    static void AddControl(iUpdate* target, EType type, float interval);
    // One pass with the frame's elapsed time. Records a target adds during
    // the pass are first visited in the next one.
    static void Update(float elapsed);

private:
    static bool isDue(cUpdateControl& control);

    static tArray<cUpdateControl> m_Controls;
};
