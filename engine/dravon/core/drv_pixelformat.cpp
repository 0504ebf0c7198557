/*
 * Describes a pixel by its size and three channel masks, and translates between such pixels and
 * 0xRRGGBB. The constructor takes any masks unchecked; IsValid decides whether they form a usable
 * format, and IsDrawable further limits the size to 16 or 32 bits. Pack and Unpack derive shift
 * and width from the masks on each call.
 */
#include "pixelformat.h"

namespace
{

struct sChannelBits
{
    int m_Shift;
    int m_Count;
};

// Position and length of a mask's lowest run of set bits.
sChannelBits channelBits(uint32_t mask)
{
    sChannelBits bits{0, 0};
    // A mask of 0 would keep the first loop below running forever.
    if (mask == 0)
        return bits;
    while (!(mask & 1u))
    {
        mask >>= 1;
        bits.m_Shift++;
    }
    while (mask & 1u)
    {
        mask >>= 1;
        bits.m_Count++;
    }
    return bits;
}

// The largest value of a channel of count bits; masks come from outside,
// so count may be anything from 0 to 32.
uint32_t channelTop(int count)
{
    // Shifting in 64 bits keeps a count of 32 defined; a count of 5 gives 31.
    return static_cast<uint32_t>((uint64_t(1) << count) - 1);
}

bool isContiguous(uint32_t mask)
{
    sChannelBits bits = channelBits(mask);
    // Nothing may remain above the lowest run: 0x07E0 leaves 0, while 0x0F0F leaves 0xF0 and
    // fails.
    return bits.m_Count > 0 && (uint64_t(mask) >> bits.m_Shift >> bits.m_Count) == 0;
}

// Shift of a channel's 8 bits inside 0xRRGGBB.
int rgbShift(int channel)
{
    return 16 - 8 * channel;
}

}

cPixelFormat::cPixelFormat() : cPixelFormat(32, 0xff0000u, 0x00ff00u, 0x0000ffu) {}

cPixelFormat::cPixelFormat(int bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
    : m_BitsPerPixel(bitsPerPixel), m_Mask{redMask, greenMask, blueMask}
{
}

cPixelFormat::cPixelFormat(const cPixelFormat& other) = default;
cPixelFormat::~cPixelFormat() = default;
cPixelFormat& cPixelFormat::operator=(const cPixelFormat& other) = default;

bool cPixelFormat::operator==(const cPixelFormat& other) const
{
    for (int c = 0; c < chCount; c++)
        if (m_Mask[c] != other.m_Mask[c])
            return false;
    return m_BitsPerPixel == other.m_BitsPerPixel;
}

bool cPixelFormat::IsValid() const
{
    if (m_BitsPerPixel != 16 && m_BitsPerPixel != 24 && m_BitsPerPixel != 32)
        return false;
    uint64_t inside = (uint64_t(1) << m_BitsPerPixel) - 1;
    uint32_t seen = 0;
    for (uint32_t mask : m_Mask)
    {
        // Channels must not share bits, since pixels are put together by OR.
        if (!isContiguous(mask) || channelBits(mask).m_Count > 8 || (mask & seen) || (mask & ~inside))
            return false;
        seen |= mask;
    }
    return true;
}

bool cPixelFormat::IsDrawable() const
{
    return IsValid() && (m_BitsPerPixel == 16 || m_BitsPerPixel == 32);
}

uint32_t cPixelFormat::Pack(uint32_t rgb) const
{
    uint32_t pixel = 0;
    for (int c = 0; c < chCount; c++)
    {
        sChannelBits bits = channelBits(m_Mask[c]);
        uint32_t top = channelTop(bits.m_Count);
        uint32_t value = (rgb >> rgbShift(c)) & 0xffu;
        // Adding 127 rounds to the nearest step: in 5 bits 255 becomes 31 and 128 becomes 16.
        pixel |= ((value * top + 127) / 255) << bits.m_Shift;
    }
    return pixel;
}

uint32_t cPixelFormat::Unpack(uint32_t pixel) const
{
    uint32_t rgb = 0;
    for (int c = 0; c < chCount; c++)
    {
        sChannelBits bits = channelBits(m_Mask[c]);
        // An absent channel has top = 0, which would be a division by zero below.
        if (bits.m_Count == 0)
            continue;
        uint32_t top = channelTop(bits.m_Count);
        uint32_t value = (pixel & m_Mask[c]) >> bits.m_Shift;
        // Adding top / 2 rounds to nearest: of 31 steps, 16 becomes 132 and 31 becomes 255.
        rgb |= ((value * 255 + top / 2) / top) << rgbShift(c);
    }
    return rgb;
}
