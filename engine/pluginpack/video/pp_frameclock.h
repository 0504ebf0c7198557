// cFrameClock: the video device's pacing and frame rate, on a counter the
// caller reads (the platform's performance counter, in ticks). Pacing
// keeps presented frames at least one refresh of the display apart; the
// count gives, once a second, the line that tells a debugger the frames
// flipped and those that changed the screen in that second. Portable: no
// platform calls, also built natively for its tests.
#pragma once

#include <string>

class cFrameClock
{
public:
    cFrameClock();

    // Starts anew on a counter of frequency ticks a second, for a display
    // of hertz refreshes a second (24 to 240; any other value, also 0 for
    // one not known, counts as 60).
    void Start(long long frequency, unsigned long hertz);
    // The milliseconds to wait at now until the next frame is due, 0 when
    // it is due (also before the first frame).
    long long Wait(long long now) const;
    // A frame was presented at now.
    void Presented(long long now);
    // Counts a frame flipped at now, shown when it changed the screen;
    // true once at least a second has passed since the count began, with
    // the line for the debugger, and the count begins again.
    bool Count(long long now, bool shown, std::string& line);

private:
    long long m_Frequency;
    long long m_FrameTicks;
    long long m_LastPresent;
    // Frames flipped and frames that changed the screen since m_RateStart.
    long long m_RateStart;
    int m_FramesFlipped;
    int m_FramesShown;
};
