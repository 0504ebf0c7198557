// cDisplayChoice: how the player wants the picture shown: full screen or a
// window, sharp or smooth scaling, the window's size, and whether full
// screen may change the display mode. The program's own wish comes first,
// then what the player chose before (kept in the program's profile), then
// the command line of this start:
//   -window       a window
//   -fullscreen   full screen
//   -scale N      N = 0: smooth scaling; N = 1 to 16: sharp, N times
//                 (the window opens at N times the picture instead of
//                 the size kept, full screen shows at most N times)
//   -modechange   full screen changes the display to the picture's size
//                 where the display offers that mode (and no scale is
//                 chosen); -nomodechange scales on the desktop instead
// Portable: no platform calls; cDisplayStore keeps the choice in a
// profile.
#pragma once

#include <string>
#include <vector>

class cDisplayChoice
{
public:
    enum
    {
        kAutomatic = -1, // m_Scale: sharp where the picture fits twice, else smooth
        kSmooth = 0,
        kMostMultiple = 16
    };

    // How the picture is shown: full screen with a change of the display
    // mode, full screen scaled on the desktop (a borderless window over the
    // monitor), or in a window.
    enum EMode
    {
        moModeChange,
        moBorderless,
        moWindow
    };

    cDisplayChoice() : m_FullScreen(true), m_Scale(kAutomatic), m_WindowWidth(0), m_WindowHeight(0), m_ModeChange(false)
    {
    }

    // Takes the options it knows from the parameters; each option it cannot
    // use is described in problems (one line each) and changes nothing.
    void ApplyCommandLine(const std::vector<std::string>& params, std::vector<std::string>& problems);

    // The mode to try for a picture of width x height on a desktop of
    // desktopWidth x desktopHeight, where modeOffered tells whether the
    // display offers a mode of the picture's size. Full screen scales on
    // the desktop unless the desktop is no larger than the picture or the
    // player chose the mode change, and no scale was chosen. A mode change
    // that then fails falls back to moBorderless.
    EMode PickMode(bool modeOffered, int desktopWidth, int desktopHeight, int width, int height) const;

    bool m_FullScreen;
    // kAutomatic, kSmooth, or the sharp multiple 1 to kMostMultiple.
    int m_Scale;
    // The window's client size the player left it at; 0 when not known.
    int m_WindowWidth;
    int m_WindowHeight;
    // The player wants full screen to change the display mode.
    bool m_ModeChange;

private:
    void setScale(int scale);
};
