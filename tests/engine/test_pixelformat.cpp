/*
 * Checks how a pixel format judges its channel masks and converts between 0xRRGGBB colours and
 * packed pixels. Tables of formats and colours drive the checks, and each test builds its own
 * formats, so the tests share no state and run in any order. Masks are passed in the order red,
 * green, blue. Exact conversions are tested with values both directions can represent, and the
 * loss in 16 bits is bounded by a test of its own.
 */
#include "canvas.h"
#include "pixelformat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

TEST(PixelFormat, DefaultIsThirtyTwoBitRGB)
{
    cPixelFormat format;
    EXPECT_EQ(format, gFormat8888());
    EXPECT_EQ(4, format.GetBytesPerPixel());
    EXPECT_TRUE(format.IsValid());
}

// Drawable: valid and 16 or 32 bits, the formats surfaces and sprites draw in.
TEST(PixelFormat, ValidityAndDrawabilityOfMasks)
{
    struct sCase
    {
        cPixelFormat m_Format;
        bool m_Valid;
        bool m_Drawable;
    };
    const sCase cases[] = {
        {gFormat565(), true, true},
        {gFormat555(), true, true},
        {gFormat8888(), true, true},
        {gFormatRGB24(), true, false},
        {cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000), true, true},
        {cPixelFormat(8, 0xe0, 0x1c, 0x03), false, false},                    // no 8-bit displays
        {cPixelFormat(15, 0x7c00, 0x03e0, 0x001f), false, false},             // not a whole number of bytes
        {cPixelFormat(16, 0xf800, 0x0fe0, 0x001f), false, false},             // red and green overlap
        {cPixelFormat(16, 0xf800, 0x07a0, 0x001f), false, false},             // green has a hole
        {cPixelFormat(16, 0xf800, 0x07e0, 0), false, false},                  // no blue
        {cPixelFormat(16, 0x1f0000, 0x07e0, 0x001f), false, false},           // red outside the pixel
        {cPixelFormat(32, 0x3ff00000, 0x000ffc00, 0x3ff), false, false},      // 10 bits per channel
        {cPixelFormat(32, 0xffffffff, 0, 0), false, false},                   // one mask fills the pixel
        {cPixelFormat(32, 0xff000000, 0x00ff0000, 0x80000000), false, false}, // top bits shared
    };
    for (const sCase& c : cases)
    {
        // The bit count goes out before std::hex is set, so it reads as decimal and the masks as
        // hexadecimal.
        std::ostringstream format;
        format << c.m_Format.GetBitsPerPixel() << " bits, masks " << std::hex << c.m_Format.GetMask(cPixelFormat::chRed)
               << " " << c.m_Format.GetMask(cPixelFormat::chGreen) << " " << c.m_Format.GetMask(cPixelFormat::chBlue);
        EXPECT_EQ(c.m_Valid, c.m_Format.IsValid()) << format.str();
        EXPECT_EQ(c.m_Drawable, c.m_Format.IsDrawable()) << format.str();
    }
}

TEST(PixelFormat, PacksAndUnpacksKnownColours)
{
    struct sCase
    {
        cPixelFormat m_Format;
        uint32_t m_RGB;
        uint32_t m_Pixel;
    };
    // The 16-bit rows use channels of 0 or 0xff because only the ends of a short channel's range
    // are sure to return exactly. Red and blue at full give 0xf800 | 0x001f = 0xf81f in 565.
    const sCase cases[] = {
        {gFormat565(), 0xffffff, 0xffff},    {gFormat565(), 0xff0000, 0xf800},     {gFormat565(), 0x00ff00, 0x07e0},
        {gFormat565(), 0x0000ff, 0x001f},    {gFormat565(), 0xff00ff, 0xf81f},     {gFormat565(), 0x000000, 0x0000},
        {gFormat555(), 0xff00ff, 0x7c1f},    {gFormat555(), 0x0000ff, 0x001f},     {gFormat555(), 0x00ff00, 0x03e0},
        {gFormat8888(), 0x123456, 0x123456}, {gFormatRGB24(), 0x123456, 0x563412},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.m_Pixel, c.m_Format.Pack(c.m_RGB)) << std::hex << c.m_RGB;
        EXPECT_EQ(c.m_RGB, c.m_Format.Unpack(c.m_Pixel)) << std::hex << c.m_RGB;
    }
}

TEST(PixelFormat, SixteenBitRoundTripStaysWithinOneStep)
{
    for (const cPixelFormat& format : {gFormat565(), gFormat555()})
        for (uint32_t v = 0; v < 256; v++)
        {
            // Five bits give 32 levels about 8.2 apart, so a limit of 4 demands the nearest level.
            // Merely dropping low bits would turn 7 into level 0, which is 7 away.
            uint32_t back = format.Unpack(format.Pack(v << 16 | v << 8 | v));
            for (int shift : {16, 8, 0})
            {
                int channel = int(back >> shift & 0xff);
                EXPECT_LE(std::abs(channel - int(v)), 4) << v << " in " << format.GetMask(cPixelFormat::chGreen);
            }
        }
}

TEST(PixelFormat, CopiesCompareEqual)
{
    cPixelFormat a = gFormat555();
    cPixelFormat b;
    // A default format is the 32-bit one, so the two differ until the assignment.
    EXPECT_NE(a, b);
    b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(0x03e0u, b.GetMask(cPixelFormat::chGreen));
}
