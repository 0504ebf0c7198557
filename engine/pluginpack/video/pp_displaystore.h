// cDisplayStore: the display choice (cDisplayChoice) kept in a profile,
// values "FullScreen" and "ModeChange" (flags), "Scale", "WindowWidth"
// and "WindowHeight" (numbers), and "Version" (1), written before the
// first read so that a profile that is kept at all holds the section.
// Values out of their range are ignored; a window size counts only as a
// pair, each of 1 to 16 times the picture's. Portable: no platform calls,
// also built natively for its tests.
#pragma once

#include "pp_displaychoice.h"
#include "pp_displayprofile.h"

#include <functional>
#include <string>

class cDisplayStore
{
public:
    // Told each problem, one line each, when it happens.
    typedef std::function<void(const std::string&)> tReport;

    cDisplayStore(iDisplayProfile& profile, const tReport& report);

    // The choice kept over the program's wish for full screen, for a
    // picture of width x height. What cannot be written or read is
    // reported; what was read before stays.
    cDisplayChoice Load(bool fullScreen, int width, int height);
    // Keeps the choice; the first value that cannot be kept ends it with
    // one report.
    void Save(const cDisplayChoice& choice);

private:
    bool readScale(cDisplayChoice& choice);
    bool readWindowSize(cDisplayChoice& choice, int width, int height);

    iDisplayProfile& m_Profile;
    tReport m_Report;
};
