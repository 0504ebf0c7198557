// Where a program's picture is on the screen, as the scripts' tl_place
// finds it: the video device's last "cDirectDraw: picture W x H at X, Y on
// the screen" line in the program's log, which grows while it is read; the
// window's corner and 640 x 480 until the log has one.
#pragma once

#include <string>
#include <utility>

struct cPlace
{
    int m_X, m_Y, m_Width, m_Height;
};

// The place a log line gives; false when it is not the device's picture line.
bool gParsePlaceLine(const std::string& line, cPlace& place);

class cPlaceLog
{
public:
    explicit cPlaceLog(std::string path) : m_Path(std::move(path)) {}

    // Reads the whole lines the log gained since the last call; true when
    // a line read so far gave a place, and then the last one in place. A log
    // that became shorter (written anew) is read again from its start; a
    // missing one is read when it comes.
    bool Read(cPlace& place);

private:
    std::string m_Path;
    long m_Offset = 0;
    std::string m_Partial;
    bool m_Known = false;
    cPlace m_Place{};
};

// The place of the picture: the log's when it has one, else the corner.
cPlace gPictureAt(cPlaceLog* log, int cornerX, int cornerY);
