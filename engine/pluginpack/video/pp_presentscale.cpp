#include "pp_presentscale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

int clampTo(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// a * b / c rounded down, also for negative a, without overflow.
int scaleDown(int a, int b, int c)
{
    long long product = static_cast<long long>(a) * b;
    long long quotient = product / c;
    if (product % c != 0 && product < 0)
        quotient--;
    return static_cast<int>(quotient);
}

// a * b / c rounded up.
int scaleUp(int a, int b, int c)
{
    return -scaleDown(-a, b, c);
}

}

cPresentScale::cPresentScale()
    : m_X(0), m_Y(0), m_Width(0), m_Height(0), m_PictureWidth(0), m_PictureHeight(0), m_Multiple(0)
{
}

int cPresentScale::LargestMultiple(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return 0;
    return std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
}

cPresentScale::EFilter cPresentScale::DefaultFilter(int pictureWidth, int pictureHeight, int areaWidth,
                                                    int areaHeight)
{
    return LargestMultiple(pictureWidth, pictureHeight, areaWidth, areaHeight) >= 2 ? fiSharp : fiSmooth;
}

cPresentScale cPresentScale::Fit(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, EFilter filter,
                                 int mostMultiple)
{
    cPresentScale layout;
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return layout;
    layout.m_PictureWidth = pictureWidth;
    layout.m_PictureHeight = pictureHeight;
    int multiple = LargestMultiple(pictureWidth, pictureHeight, areaWidth, areaHeight);
    if (mostMultiple > 0)
        multiple = std::min(multiple, mostMultiple);
    if (filter == fiSharp && multiple > 0) {
        layout.m_Multiple = multiple;
        layout.m_Width = pictureWidth * multiple;
        layout.m_Height = pictureHeight * multiple;
    } else if (static_cast<long long>(areaWidth) * pictureHeight <= static_cast<long long>(areaHeight) * pictureWidth) {
        layout.m_Width = areaWidth;
        layout.m_Height = std::max(1, scaleDown(areaWidth, pictureHeight, pictureWidth));
    } else {
        layout.m_Height = areaHeight;
        layout.m_Width = std::max(1, scaleDown(areaHeight, pictureWidth, pictureHeight));
    }
    layout.m_X = (areaWidth - layout.m_Width) / 2;
    layout.m_Y = (areaHeight - layout.m_Height) / 2;
    return layout;
}

void cPresentScale::ToPicture(int areaX, int areaY, int& pictureX, int& pictureY) const
{
    if (IsEmpty()) {
        pictureX = pictureY = 0;
        return;
    }
    pictureX = clampTo(scaleDown(areaX - m_X, m_PictureWidth, m_Width), 0, m_PictureWidth - 1);
    pictureY = clampTo(scaleDown(areaY - m_Y, m_PictureHeight, m_Height), 0, m_PictureHeight - 1);
}

void cPresentScale::ToArea(int pictureX, int pictureY, int& areaX, int& areaY) const
{
    if (IsEmpty()) {
        areaX = areaY = 0;
        return;
    }
    areaX = m_X + scaleUp(pictureX, m_Width, m_PictureWidth);
    areaY = m_Y + scaleUp(pictureY, m_Height, m_PictureHeight);
}

namespace {

template <class tPixel>
void widenRow(const unsigned char* from, unsigned char* to, int width, int multiple)
{
    const tPixel* source = reinterpret_cast<const tPixel*>(from);
    tPixel* target = reinterpret_cast<tPixel*>(to);
    for (int x = 0; x < width; x++) {
        tPixel pixel = source[x];
        for (int i = 0; i < multiple; i++)
            *target++ = pixel;
    }
}

}

bool gScaleSharp(const cBitmap& from, const cBitmap& to, int multiple)
{
    int bytes = from.m_Format.GetBytesPerPixel();
    if (from.IsEmpty() || to.IsEmpty() || multiple < 1 || bytes != to.m_Format.GetBytesPerPixel() ||
        (bytes != 2 && bytes != 4) || to.m_Width < from.m_Width * multiple || to.m_Height < from.m_Height * multiple)
        return false;
    size_t rowBytes = static_cast<size_t>(from.m_Width) * multiple * bytes;
    for (int y = 0; y < from.m_Height; y++) {
        unsigned char* first = to.GetRow(y * multiple);
        if (bytes == 4)
            widenRow<uint32_t>(from.GetRow(y), first, from.m_Width, multiple);
        else
            widenRow<uint16_t>(from.GetRow(y), first, from.m_Width, multiple);
        for (int i = 1; i < multiple; i++)
            std::memcpy(to.GetRow(y * multiple + i), first, rowBytes);
    }
    return true;
}
