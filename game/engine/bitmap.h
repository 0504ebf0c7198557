// cBitmap: a view of pixels held elsewhere: the address of the first row,
// the distance between rows in bytes, the size and the pixel format. It
// owns nothing; copying it copies the view.
#pragma once

#include "pixelformat.h"

#include <cstddef>

class cBitmap
{
public:
    cBitmap() : m_Pixels(nullptr), m_Pitch(0), m_Width(0), m_Height(0) {}
    cBitmap(void* pixels, int pitch, int width, int height, const cPixelFormat& format)
        : m_Pixels(static_cast<unsigned char*>(pixels)), m_Pitch(pitch), m_Width(width), m_Height(height),
          m_Format(format)
    {
    }

    bool IsEmpty() const { return m_Pixels == nullptr || m_Width <= 0 || m_Height <= 0; }
    unsigned char* GetRow(int y) const { return m_Pixels + static_cast<ptrdiff_t>(y) * m_Pitch; }

    // The part of the view inside (x, y, width, height); empty when they
    // do not meet.
    cBitmap Crop(int x, int y, int width, int height) const
    {
        int left = x < 0 ? 0 : x;
        int top = y < 0 ? 0 : y;
        long long right = static_cast<long long>(x) + width;
        long long bottom = static_cast<long long>(y) + height;
        if (right > m_Width)
            right = m_Width;
        if (bottom > m_Height)
            bottom = m_Height;
        if (IsEmpty() || left >= right || top >= bottom)
            return cBitmap(nullptr, 0, 0, 0, m_Format);
        return cBitmap(GetRow(top) + left * m_Format.GetBytesPerPixel(), m_Pitch, static_cast<int>(right - left),
                       static_cast<int>(bottom - top), m_Format);
    }

    unsigned char* m_Pixels;
    int m_Pitch;
    int m_Width;
    int m_Height;
    cPixelFormat m_Format;
};
