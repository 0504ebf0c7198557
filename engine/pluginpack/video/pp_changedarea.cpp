/*
 * Finds the rectangle around all pixels that differ from a stored copy, and refreshes that copy in
 * the same pass. Each differing row is narrowed from both ends and widens the rectangle; m_All
 * skips the comparison for one pass.
 */
#include "pp_changedarea.h"

#include <algorithm>
#include <cstring>

cChangedArea::cChangedArea() : m_Width(0), m_Height(0), m_Bytes(0), m_All(true) {}

bool cChangedArea::Update(const cBitmap& picture, int area[4])
{
    int bytes = picture.m_Format.GetBytesPerPixel();
    if (picture.IsEmpty() || bytes < 1)
        return false;
    size_t rowBytes = static_cast<size_t>(picture.m_Width) * bytes;
    if (picture.m_Width != m_Width || picture.m_Height != m_Height || bytes != m_Bytes)
    {
        m_Width = picture.m_Width;
        m_Height = picture.m_Height;
        m_Bytes = bytes;
        m_Shown.assign(rowBytes * m_Height, 0);
        // The new copy is all zeros, which a black picture could match, so the comparison is
        // bypassed.
        m_All = true;
    }
    int left = m_Width, top = -1, right = 0, bottom = 0;
    for (int y = 0; y < m_Height; y++)
    {
        const unsigned char* row = picture.GetRow(y);
        unsigned char* shown = m_Shown.data() + rowBytes * y;
        size_t first = 0, last = rowBytes;
        if (!m_All)
        {
            if (std::memcmp(row, shown, rowBytes) == 0)
                continue;
            // Neither loop needs a bound: memcmp has just found a differing byte.
            while (row[first] == shown[first])
                first++;
            while (row[last - 1] == shown[last - 1])
                last--;
        }
        std::memcpy(shown + first, row + first, last - first);
        // Bytes become whole pixels, left rounded down and right up: at 4 bytes a pixel, bytes 5
        // to 10 give pixels 1 to 3.
        left = std::min(left, static_cast<int>(first / bytes));
        right = std::max(right, static_cast<int>((last + bytes - 1) / bytes));
        if (top < 0)
            top = y;
        bottom = y + 1;
    }
    m_All = false;
    if (top < 0)
        return false;
    area[0] = left;
    area[1] = top;
    area[2] = right;
    area[3] = bottom;
    return true;
}
