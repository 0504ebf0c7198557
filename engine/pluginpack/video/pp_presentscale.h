// cPresentScale: where the program's fixed-size picture goes in the area
// that shows it (a window's client area or a whole monitor): the largest
// size that keeps the picture's shape, centred, with bars beside it. Sharp
// scaling uses whole multiples, so every picture pixel becomes a square of
// equal screen pixels; smooth scaling fills the area's height or width.
// Points of the area map back to picture pixels through the same scale and
// offset. Portable: no platform calls, also built natively for its tests.
#pragma once

#include "bitmap.h"

class cPresentScale
{
public:
    enum EFilter
    {
        fiSharp,
        fiSmooth
    };

    // An empty layout: nothing shown.
    cPresentScale();

    // The layout of a picture of pictureWidth x pictureHeight in an area
    // of areaWidth x areaHeight. Sharp takes the largest whole multiple
    // that fits, at most mostMultiple when that is above 0; an area too
    // small for the picture itself is scaled smoothly instead.
    static cPresentScale Fit(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, EFilter filter,
                             int mostMultiple = 0);
    // The largest whole multiple of the picture that fits the area, 0 when
    // not even the picture itself does.
    static int LargestMultiple(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);
    // The filter a player gets without choosing: sharp when the picture
    // fits at least twice, smooth otherwise (a picture shown once in a
    // larger area would stay small).
    static EFilter DefaultFilter(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

    bool IsEmpty() const { return m_Width <= 0 || m_Height <= 0; }
    // The whole multiple of sharp scaling; 0 when smooth.
    int GetMultiple() const { return m_Multiple; }

    // The picture pixel shown at a point of the area; points outside the
    // picture (in the bars or beyond the area) give the nearest edge pixel.
    void ToPicture(int areaX, int areaY, int& pictureX, int& pictureY) const;
    // The first point of the area that shows a picture coordinate; picture
    // edges (0 and the picture's width or height) give the picture's edges.
    void ToArea(int pictureX, int pictureY, int& areaX, int& areaY) const;

    // The picture's place in the area.
    int m_X;
    int m_Y;
    int m_Width;
    int m_Height;

private:
    int m_PictureWidth;
    int m_PictureHeight;
    int m_Multiple;
};

// Copies the picture enlarged by a whole multiple, each pixel a square of
// multiple x multiple; to must be at least that large and of the same
// pixel size. False when the sizes or pixel sizes do not fit.
bool gScaleSharp(const cBitmap& from, const cBitmap& to, int multiple);
// Copies the picture scaled to the size of to, each pixel of to blended
// from the four nearest pixels of the picture (bilinear). Both of the same
// format: 32 bits, or 16 bits as 5-6-5 or 5-5-5. False for other formats
// or empty bitmaps. With part (left, top, right, bottom in to, right and
// bottom exclusive) only those pixels of to are written, the same as a
// whole scaling would write there.
bool gScaleSmooth(const cBitmap& from, const cBitmap& to, const int* part = nullptr);
// The same for a picture scaled to width x height of which to holds only
// the rows from top on (row y of the scaled picture is row y - top of to),
// as a band of the screen: part is in the scaled picture's coordinates and
// only the pixels of it that to holds are written.
bool gScaleSmoothRows(const cBitmap& from, int width, int height, const cBitmap& to, int top, const int* part);
