// cChangedArea: the part of a picture that changed since it was last
// shown, found by comparing it with a copy of what was shown. Presenting
// only that part keeps a still picture from being scaled and copied to the
// screen at every frame. Portable: also built natively for its tests.
#pragma once

#include "bitmap.h"

#include <vector>

class cChangedArea
{
public:
    cChangedArea();

    // The next Update reports the whole picture: the screen no longer
    // shows what was shown (a new layout, a lost surface, a repaint).
    void ShowAll() { m_All = true; }
    // Compares the picture with the copy of what was shown and takes its
    // changed rows into the copy. area receives left, top, right, bottom
    // (right and bottom exclusive) of the changed pixels; false when
    // nothing changed. A picture of another size or pixel size counts as
    // changed everywhere.
    bool Update(const cBitmap& picture, int area[4]);

private:
    std::vector<unsigned char> m_Shown;
    int m_Width;
    int m_Height;
    int m_Bytes;
    bool m_All;
};
