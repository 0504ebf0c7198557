// cBandPlan: how the video device scales the changed part of its picture
// for the screen through a band surface as wide as the shown picture, one
// band of rows at a time: how many rows a band holds, which screen rows a
// change of the picture reaches, where each band of them lies, and the
// scaling of one band. Sharp bands hold whole picture rows, so their seams
// fall between picture rows; smooth bands blend across their seams as one
// whole scaling would. Rectangles are left, top, right, bottom, right and
// bottom exclusive. Portable: no platform calls, also built natively for
// its tests.
#pragma once

#include "pp_presentscale.h"

class cBandPlan
{
public:
    enum
    {
        kBandBytes = 256 * 1024
    };

    // No band: nothing is scaled.
    cBandPlan();
    // The plan of a picture of pictureWidth x pictureHeight shown by a
    // layout that is not empty, in pixels of bytesPerPixel bytes.
    cBandPlan(const cPresentScale& layout, int pictureWidth, int pictureHeight, int bytesPerPixel);

    // The band's rows: about kBandBytes, a whole multiple of the sharp
    // multiple, at least one picture row and at most the layout's height;
    // 0 for no band.
    int GetRows() const { return m_Rows; }
    // The screen pixels, in layout coordinates, that a change of the
    // picture's area reaches.
    void Reach(const int area[4], int part[4]) const;
    // The rows (layout coordinates) of band index of part, from 0 on;
    // false past the last band.
    bool Band(const int part[4], int index, int rows[4]) const;
    // The rows of the scaled picture that a change of area reaches, into
    // band from its first row on; false when they cannot be scaled so.
    bool Scale(const cBitmap& picture, const int area[4], const int rows[4], const cBitmap& band) const;

private:
    cPresentScale m_Layout;
    int m_PictureWidth;
    int m_PictureHeight;
    int m_Rows;
};
