// cCanvas: pixel memory of its own for blitter tests, with a bitmap view of
// it and pixel access by coordinates. Portable: used by the native build too.
#pragma once

#include "bitmap.h"

#include <cstdint>
#include <vector>

// The pixel value at (x, y) of any bitmap.
inline uint32_t gPixelAt(const cBitmap& bitmap, int x, int y)
{
    const unsigned char* p = bitmap.GetRow(y) + x * bitmap.m_Format.GetBytesPerPixel();
    uint32_t value = 0;
    for (int i = 0; i < bitmap.m_Format.GetBytesPerPixel(); i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

class cCanvas
{
public:
    cCanvas(int width, int height, const cPixelFormat& format, uint32_t fill = 0)
        : m_Memory(size_t(width) * height * format.GetBytesPerPixel() + 8),
          m_Bitmap(m_Memory.data(), width * format.GetBytesPerPixel(), width, height, format)
    {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                Set(x, y, fill);
    }

    cCanvas(const cCanvas&) = delete;
    cCanvas& operator=(const cCanvas&) = delete;

    const cBitmap& Bitmap() const { return m_Bitmap; }

    uint32_t At(int x, int y) const { return gPixelAt(m_Bitmap, x, y); }

    void Set(int x, int y, uint32_t value)
    {
        unsigned char* p = m_Bitmap.GetRow(y) + x * m_Bitmap.m_Format.GetBytesPerPixel();
        for (int i = 0; i < m_Bitmap.m_Format.GetBytesPerPixel(); i++)
            p[i] = static_cast<unsigned char>(value >> (8 * i));
    }

private:
    std::vector<unsigned char> m_Memory;
    cBitmap m_Bitmap;
};

// Fills picture with noise from seed, so that a channel or pixel taken from
// the wrong place shows.
inline void gFillNoise(cCanvas& picture, uint32_t seed)
{
    const cBitmap& bitmap = picture.Bitmap();
    uint32_t mask = bitmap.m_Format.GetBitsPerPixel() == 32 ? 0xffffffffu : 0xffffu;
    for (int y = 0; y < bitmap.m_Height; y++)
        for (int x = 0; x < bitmap.m_Width; x++)
        {
            seed = seed * 1103515245 + 12345;
            picture.Set(x, y, seed & mask);
        }
}

// The formats the display may have.
inline cPixelFormat gFormat565()
{
    return cPixelFormat(16, 0xf800, 0x07e0, 0x001f);
}
inline cPixelFormat gFormat555()
{
    return cPixelFormat(16, 0x7c00, 0x03e0, 0x001f);
}
inline cPixelFormat gFormat8888()
{
    return cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff);
}
// The display formats by number, for suites run over each of them.
const int kDisplayFormatCount = 3;
inline cPixelFormat gDisplayFormat(int n)
{
    const cPixelFormat formats[kDisplayFormatCount] = {gFormat565(), gFormat555(), gFormat8888()};
    return formats[n];
}
inline const char* gDisplayFormatName(int n)
{
    const char* names[kDisplayFormatCount] = {"R5G6B5", "X1R5G5B5", "X8R8G8B8"};
    return names[n];
}
// Rows of R, G, B bytes, as pictures are read.
inline cPixelFormat gFormatRGB24()
{
    return cPixelFormat(24, 0x0000ff, 0x00ff00, 0xff0000);
}
