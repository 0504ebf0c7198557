// cPixelFormat: how a pixel of a surface or picture holds its colour: the
// size of a pixel and the masks of its red, green and blue bits. Pixels are
// little-endian values of 2, 3 or 4 bytes.
#pragma once

#include "dravonapi.h"

#include <cstdint>

class DRAVONAPI cPixelFormat
{
public:
    enum EChannel
    {
        chRed = 0,
        chGreen = 1,
        chBlue = 2,
        chCount = 3
    };

    // 32 bits, 0x00RRGGBB.
    cPixelFormat();
    cPixelFormat(int bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
    cPixelFormat(const cPixelFormat& other);
    ~cPixelFormat();
    cPixelFormat& operator=(const cPixelFormat& other);

    bool operator==(const cPixelFormat& other) const;
    bool operator!=(const cPixelFormat& other) const { return !(*this == other); }

    int GetBitsPerPixel() const { return m_BitsPerPixel; }
    int GetBytesPerPixel() const { return m_BitsPerPixel / 8; }
    uint32_t GetMask(EChannel channel) const { return m_Mask[channel]; }

    // 16, 24 or 32 bits per pixel and three disjoint masks of 1 to 8
    // contiguous bits each, inside the pixel.
    bool IsValid() const;
    // Valid and of 16 or 32 bits: a format surfaces, sprites and the
    // blitter can draw in.
    bool IsDrawable() const;

    // The pixel nearest to a colour 0xRRGGBB (each channel rounded).
    uint32_t Pack(uint32_t rgb) const;
    // The colour 0xRRGGBB of a pixel, each channel scaled to 0..255, so
    // that Unpack(Pack(c)) == c for every c a channel can hold exactly.
    uint32_t Unpack(uint32_t pixel) const;

private:
    int m_BitsPerPixel;
    uint32_t m_Mask[chCount];
};
