// The 80 x 60 thumbnail a screen is recognised by: a picture box-averaged
// down to it, its root mean square distance to a reference, and the screen
// it shows among named references (the closest, when below a limit).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const int kThumbWidth = 80;
const int kThumbHeight = 60;
const int kThumbValues = kThumbWidth * kThumbHeight * 3;

// R, G, B of each pixel, rows top down, each value 0 to 255.
using tThumb = std::vector<float>;

// Pixels as XGetImage gives them in ZPixmap: rows of m_Stride bytes, each
// pixel a 32-bit word in the given byte order with 8-bit channels at the
// given shifts.
struct cPixels
{
    const uint8_t* m_Data;
    int m_Width, m_Height, m_Stride;
    int m_RedShift, m_GreenShift, m_BlueShift;
    bool m_BigEndian;
};

// Each thumbnail pixel the mean of its box of the picture; a picture smaller
// than the thumbnail repeats its pixels.
tThumb gShrink(const cPixels& pixels);

// The distance of two thumbnails over R, G and B, 0 (same) to 1, as
// ImageMagick's normalised RMSE measures it.
double gDistance(const tThumb& a, const tThumb& b);

struct cReference
{
    std::string m_Name;
    tThumb m_Thumb;
};

// An 80 x 60 raw RGB file (8 bits a channel, as "convert ... rgb:FILE"
// writes it); throws std::runtime_error when it cannot be read or has
// another size.
cReference gReadReference(const std::string& name, const std::string& path);

// The index of the reference the thumbnail shows: the closest one, when its
// distance is below limit; -1 when none is.
int gScreenOf(const tThumb& thumb, const std::vector<cReference>& references, double limit);
