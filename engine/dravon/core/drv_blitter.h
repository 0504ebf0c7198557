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
