// cDisplayChoice: how the player wants the picture shown: full screen or a
// window, sharp or smooth scaling, and the window's size. The program's own
// wish comes first, then what the player chose before (kept in the
// program's profile), then the command line of this start:
//   -window       a window
//   -fullscreen   full screen
//   -scale N      N = 0: smooth scaling; N = 1 to 16: sharp, N times
//                 (the window opens at N times the picture instead of
//                 the size kept, full screen shows at most N times)
// Portable: no platform calls; the video device reads and writes the
// profile values it names.
#pragma once

#include <string>
#include <vector>

class cDisplayChoice
{
public:
    enum
    {
        kAutomatic = -1,   // m_Scale: sharp where the picture fits twice, else smooth
        kSmooth = 0,
        kMostMultiple = 16
    };

    cDisplayChoice() : m_FullScreen(true), m_Scale(kAutomatic), m_WindowWidth(0), m_WindowHeight(0) {}

    // Takes the options it knows from the parameters; each option it cannot
    // use is described in problems (one line each) and changes nothing.
    void ApplyCommandLine(const std::vector<std::string>& params, std::vector<std::string>& problems);

    bool m_FullScreen;
    // kAutomatic, kSmooth, or the sharp multiple 1 to kMostMultiple.
    int m_Scale;
    // The window's client size the player left it at; 0 when not known.
    int m_WindowWidth;
    int m_WindowHeight;

private:
    void setScale(int scale);
};
