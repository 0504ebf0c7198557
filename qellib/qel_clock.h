// cClock: the arithmetic of the application clock, apart from the counter
// it reads, so that any counter value can be fed to it. The origin is kept
// as a 64-bit counter reading and every product and difference is taken in
// double precision, so the clock keeps its resolution however long the
// machine has been running.
#pragma once

#include "qel_api.h"

#include <cstdint>

class QELAPI cClock
{
public:
    cClock();

    // Scale 1; the clock reads 0 at this counter reading and runs.
    void Reset(int64_t counter, int64_t frequency);
    // The time at the counter reading; a paused clock stands still.
    double Read(int64_t counter);
    // The clock reads t at this reading; a paused clock stays paused.
    void Set(int64_t counter, double t);
    // From this reading on the clock advances scale seconds per second,
    // without a jump; scaling ends a pause.
    void Scale(int64_t counter, int64_t frequency, double scale);
    void Pause(int64_t counter);
    // Runs on from the time shown while paused: the pause is skipped.
    void Continue(int64_t counter);

    // The time of the last call that read or changed the clock.
    double GetTime() const { return m_Time; }
    bool IsPaused() const { return m_Paused; }
    double GetSecondsPerCount() const { return m_SecondsPerCount; }
    // The scaled seconds of the counter at which the clock read 0.
    double GetTimeBase() const;

private:
    void restartAt(int64_t counter);

    int64_t m_StartCounter; // the reading at which the clock showed m_StartTime
    double m_StartTime;
    double m_SecondsPerCount;
    double m_Time;
    bool m_Paused;
};
