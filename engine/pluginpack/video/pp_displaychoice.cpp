/*
 * Works out how the picture is shown from the player's settings. ApplyCommandLine changes the
 * settings in the order of the parameters, so a later one wins, and PickMode then turns them into
 * a mode for the given desktop and picture.
 */
#include "pp_displaychoice.h"

#include <cstdlib>

namespace
{

// The value of "-scale N", or -2 for no number of the allowed range.
int parseScale(const std::string& text)
{
    // Only digits pass, so a sign is refused, and at most two of them, so atoi cannot overflow:
    // "16" gives 16, "016" gives -2.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return -2;
    int value = std::atoi(text.c_str());
    return value <= cDisplayChoice::kMostMultiple ? value : -2;
}

}

void cDisplayChoice::ApplyCommandLine(const std::vector<std::string>& params, std::vector<std::string>& problems)
{
    for (size_t i = 0; i < params.size(); i++)
    {
        const std::string& param = params[i];
        if (param == "-window")
        {
            m_FullScreen = false;
        }
        else if (param == "-fullscreen")
        {
            m_FullScreen = true;
        }
        else if (param == "-modechange" || param == "-nomodechange")
        {
            m_ModeChange = param == "-modechange";
        }
        else if (param == "-scale")
        {
            if (i + 1 >= params.size())
            {
                problems.push_back("-scale needs a number, 0 (smooth) or 1 to 16 (sharp)");
                continue;
            }
            int scale = parseScale(params[++i]);
            if (scale < 0)
                problems.push_back("-scale " + params[i] + ": not 0 (smooth) or 1 to 16 (sharp)");
            else
                setScale(scale);
        }
    }
}

cDisplayChoice::EMode cDisplayChoice::PickMode(bool modeOffered, int desktopWidth, int desktopHeight, int width,
                                               int height) const
{
    if (!m_FullScreen)
        return moWindow;
    bool desktopIsPicture = desktopWidth <= width && desktopHeight <= height;
    // A desktop no larger than the picture allows the mode change even with m_ModeChange off, such
    // as 640 x 480 for both. A chosen scale rules it out.
    bool change = m_Scale == kAutomatic && (m_ModeChange || desktopIsPicture);
    return change && modeOffered ? moModeChange : moBorderless;
}

void cDisplayChoice::setScale(int scale)
{
    m_Scale = scale;
    // The window opens at the size the scale gives, not at the one kept.
    m_WindowWidth = 0;
    m_WindowHeight = 0;
}
