/*
 * Turns text appended to a log into the last picture place it names. gPictureAt sets the fallback
 * first and lets Read overwrite it; Read takes up at m_Offset and carries an unfinished line over
 * in m_Partial.
 */
#include "poll_place.h"

#include <cstdio>
#include <cstring>

bool gParsePlaceLine(const std::string& line, cPlace& place)
{
    static const char kPrefix[] = "cDirectDraw: picture ";
    size_t at = line.rfind(kPrefix);
    if (at == std::string::npos)
        return false;
    cPlace read{};
    int end = -1;
    // %n is not among the 4 conversions counted, and it sets end only if the closing words matched
    // too: a line that stops after "10, 20" yields 4 but leaves end at -1.
    if (std::sscanf(line.c_str() + at + sizeof kPrefix - 1, "%d x %d at %d, %d on the screen%n", &read.m_Width,
                    &read.m_Height, &read.m_X, &read.m_Y, &end) != 4 ||
        end < 0 || read.m_Width <= 0 || read.m_Height <= 0)
        return false;
    place = read;
    return true;
}

bool cPlaceLog::Read(cPlace& place)
{
    if (std::FILE* file = std::fopen(m_Path.c_str(), "rb"))
    {
        if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) < m_Offset)
        {
            m_Offset = 0;
            m_Partial.clear();
            m_Known = false;
        }
        std::fseek(file, m_Offset, SEEK_SET);
        char buffer[16384];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        {
            m_Offset += static_cast<long>(got);
            m_Partial.append(buffer, got);
        }
        std::fclose(file);
    }
    size_t start = 0, end;
    while ((end = m_Partial.find('\n', start)) != std::string::npos)
    {
        // The parse stands before the ||, so it still runs once a place is known and a later line
        // can replace it.
        m_Known = gParsePlaceLine(m_Partial.substr(start, end - start), m_Place) || m_Known;
        start = end + 1;
    }
    m_Partial.erase(0, start);
    if (m_Known)
        place = m_Place;
    return m_Known;
}

cPlace gPictureAt(cPlaceLog* log, int cornerX, int cornerY)
{
    cPlace place{cornerX, cornerY, 640, 480};
    if (log)
        log->Read(place);
    return place;
}
