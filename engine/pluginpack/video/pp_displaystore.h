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

#include <string>
#include <vector>

class cDisplayStore
{
public:
    explicit cDisplayStore(iDisplayProfile& profile);

    // The choice kept over the program's wish for full screen, for a
    // picture of width x height. What cannot be read or written is added
    // to problems, one line each; what was read before stays.
    cDisplayChoice Load(bool fullScreen, int width, int height, std::vector<std::string>& problems);
    // Keeps the choice; the first value that cannot be kept ends it with
    // one line in problems.
    void Save(const cDisplayChoice& choice, std::vector<std::string>& problems);

private:
    bool readScale(cDisplayChoice& choice);
    bool readWindowSize(cDisplayChoice& choice, int width, int height);

    iDisplayProfile& m_Profile;
};
