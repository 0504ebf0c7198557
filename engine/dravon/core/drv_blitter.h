// The blitter: copies, colour-keyed copies, fills and format conversions
// between bitmaps, clipped to the target. Portable C++, no platform calls.
//
// Copy, keyed copy and fill need both bitmaps in one format of 16 or 32
// bits (copy takes 24 as well); conversion reads 16, 24 and 32 bits and
// writes 16 or 32. Each returns false when its formats do not fit, and true
// otherwise, also when nothing lies inside the target.
#pragma once

#include "bitmap.h"
#include "dravonapi.h"

// src with its top-left corner at (x, y) of dst.
DRAVONAPI bool gBlit(const cBitmap& dst, const cBitmap& src, int x, int y);
// The same, leaving dst as it was wherever src holds the key pixel.
DRAVONAPI bool gBlitKeyed(const cBitmap& dst, const cBitmap& src, int x, int y, uint32_t key);
// The rectangle left, top, right, bottom (right and bottom outside).
DRAVONAPI bool gFill(const cBitmap& dst, int left, int top, int right, int bottom, uint32_t pixel);
// Converts src into dst's format; both of one size.
DRAVONAPI bool gConvert(const cBitmap& dst, const cBitmap& src);
// Converts and makes the colour keyRGB (0xRRGGBB) of src the key pixel of
// dst, given back in keyPixel. Every other colour gets a pixel different
// from the key, even where the target format would round it onto the key,
// so exactly the key colour is transparent.
DRAVONAPI bool gConvertKeyed(const cBitmap& dst, const cBitmap& src, uint32_t keyRGB, uint32_t& keyPixel);

// The conversion of gConvert and gConvertKeyed one row at a time, for a
// picture converted piece by piece: from a valid source format into 16 or
// 32 bits, with or without a key colour (0xRRGGBB).
class DRAVONAPI cRowConverter
{
public:
    cRowConverter(const cPixelFormat& target, const cPixelFormat& source);
    cRowConverter(const cPixelFormat& target, const cPixelFormat& source, uint32_t keyRGB);

    // False when the formats do not fit; the other calls then do nothing.
    bool IsValid() const { return m_Valid; }
    const cPixelFormat& GetTarget() const { return m_Target; }
    const cPixelFormat& GetSource() const { return m_Source; }
    // The target pixel of the key colour; 0 without a key.
    uint32_t GetKeyPixel() const { return m_KeyPixel; }
    // Converts width source pixels from 'from' into 'to'.
    void Convert(void* to, const unsigned char* from, int width) const;
    // Sets keys[x] to 1 where source pixel x is of the key colour (the
    // pixels that convert to the key pixel), to 0 elsewhere.
    void FindKeys(unsigned char* keys, const unsigned char* from, int width) const;

private:
    template <class tVisit>
    void withChannels(tVisit visit) const;

    cPixelFormat m_Target;
    cPixelFormat m_Source;
    bool m_Valid;
    bool m_HasKey;
    bool m_ByteChannels;
    int m_Index[cPixelFormat::chCount]; // the byte of each channel in a source pixel
    uint32_t m_KeyRGB;
    uint32_t m_KeyPixel;
    uint32_t m_Nudge;                             // the lowest blue bit of the target
    uint32_t m_Pixel[cPixelFormat::chCount][256]; // the target pixel of each channel value
};
