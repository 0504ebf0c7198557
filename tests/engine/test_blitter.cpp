/*
 * Runs the blitter's copy, keyed copy, fill and conversion calls on small bitmaps in memory and
 * compares the targets with a slow per-pixel model or with known values. The parameterised tests
 * run once for each display format index, while the plain ones name their formats themselves.
 * Clipping targets start out filled with kBackground, so a pixel written outside the clipped area
 * or a key pixel copied by mistake shows as a difference. In the last test the calls depend on
 * each other: the keyed conversion yields the packed key that the keyed copy then needs.
 */
#include "canvas.h"
#include "drv_blitter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{

// The target is larger than the source both ways, so a copy can lie wholly inside it, and no two
// of the four sizes are equal, so a mix-up of width and height changes the result.
const int kDstW = 9;
const int kDstH = 7;
const int kSrcW = 4;
const int kSrcH = 3;
// Must differ from every source pixel (0x0400 to 0x04bb) and from the fill value 0x1234, or an
// untouched pixel could pass for a written one.
const uint32_t kBackground = 0x0101;

struct sPlace
{
    const char* m_Name;
    int m_X;
    int m_Y;
};

// Inside, across each edge and corner, just outside each edge, far away.
const sPlace kPlaces[] = {
    {"inside", 2, 2},
    {"left edge", -2, 1},
    {"right edge", kDstW - 2, 3},
    {"top edge", 3, -2},
    {"bottom edge", 1, kDstH - 1},
    {"top-left corner", -3, -2},
    {"bottom-right corner", kDstW - 1, kDstH - 1},
    {"flush top-left", 0, 0},
    {"flush bottom-right", kDstW - kSrcW, kDstH - kSrcH},
    {"just left", -kSrcW, 2},
    {"just right", kDstW, 2},
    {"just above", 2, -kSrcH},
    {"just below", 2, kDstH},
    {"far away", INT_MIN, INT_MAX},
    {"far negative", INT_MIN + 1, INT_MIN + 1},
    {"far positive", INT_MAX, INT_MAX},
};

// A source whose pixels all differ; where keyed, every other pixel is the key.
uint32_t sourcePixel(int x, int y)
{
    // Pixels are numbered row by row: (1, 1) is number 5 and gives 0x0455, the last is number 11
    // and gives 0x04bb. All of them fit into 15 bits.
    return 0x0400 + uint32_t(y * kSrcW + x) * 0x11;
}
// This is also the value of pixel (1, 1), whose coordinate sum is even, so a keyed copy leaves out
// that pixel besides the six odd ones.
const uint32_t kKey = 0x0400 + 5 * 0x11;

void fillSource(cCanvas& src)
{
    for (int y = 0; y < kSrcH; y++)
        for (int x = 0; x < kSrcW; x++)
            src.Set(x, y, (x + y) % 2 ? kKey : sourcePixel(x, y));
}

// What the target must hold after placing the source at (px, py).
uint32_t expected(int x, int y, const sPlace& place, const cCanvas& src, bool keyed)
{
    // Widened before subtracting, because 0 - INT_MIN does not fit an int. With the place at x =
    // -2, target column 0 takes source column 2, and target column 2 gives 4, which is past the
    // source.
    long long sx = static_cast<long long>(x) - place.m_X;
    long long sy = static_cast<long long>(y) - place.m_Y;
    if (sx < 0 || sy < 0 || sx >= kSrcW || sy >= kSrcH)
        return kBackground;
    // Narrowing back to int is valid only after the range check above.
    uint32_t value = src.At(int(sx), int(sy));
    return keyed && value == kKey ? kBackground : value;
}

class BlitterFormats : public ::testing::TestWithParam<int>
{
protected:
    // The test parameter is an index into the display formats, not a number of bits.
    cPixelFormat format() const { return gDisplayFormat(GetParam()); }
};

}

TEST_P(BlitterFormats, CopiesAndKeyedCopiesClipAtEveryEdge)
{
    cCanvas src(kSrcW, kSrcH, format());
    fillSource(src);
    for (bool keyed : {false, true})
        for (const sPlace& place : kPlaces)
        {
            // A fresh target for each place, so nothing of the copy before can hide a missing
            // pixel.
            cCanvas dst(kDstW, kDstH, format(), kBackground);
            bool done = keyed ? gBlitKeyed(dst.Bitmap(), src.Bitmap(), place.m_X, place.m_Y, kKey)
                              : gBlit(dst.Bitmap(), src.Bitmap(), place.m_X, place.m_Y);
            // A copy that is clipped away entirely, such as "just left" or "far away", must still
            // report success.
            EXPECT_TRUE(done) << place.m_Name;
            // Differences are counted, so a bad copy gives one message for the place instead of up
            // to 63.
            int wrong = 0;
            for (int y = 0; y < kDstH; y++)
                for (int x = 0; x < kDstW; x++)
                    wrong += dst.At(x, y) != expected(x, y, place, src, keyed);
            EXPECT_EQ(0, wrong) << (keyed ? "keyed copy " : "copy ") << place.m_Name;
        }
}

TEST_P(BlitterFormats, FillsTheClippedRectangleOnly)
{
    struct sRect
    {
        int m_Left, m_Top, m_Right, m_Bottom;
    };
    // Right and bottom are exclusive: the first rectangle covers 3 x 3 pixels. The INT_MIN to
    // INT_MAX one has a width that overflows an int, and the reversed (5 to 3) and empty (3 to 3)
    // ones must fill nothing yet return true.
    const sRect rects[] = {
        {2, 1, 5, 4},
        {-3, -3, 2, 2},
        {6, 4, 20, 20},
        {0, 0, kDstW, kDstH},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {5, 2, 3, 6},
        {3, 3, 3, 5},
        {kDstW, 0, kDstW + 4, kDstH},
        {-5, 0, 0, kDstH},
    };
    for (const sRect& r : rects)
    {
        cCanvas dst(kDstW, kDstH, format(), kBackground);
        EXPECT_TRUE(gFill(dst.Bitmap(), r.m_Left, r.m_Top, r.m_Right, r.m_Bottom, 0x1234));
        int wrong = 0;
        for (int y = 0; y < kDstH; y++)
            for (int x = 0; x < kDstW; x++)
            {
                bool inside = x >= r.m_Left && x < r.m_Right && y >= r.m_Top && y < r.m_Bottom;
                wrong += dst.At(x, y) != (inside ? 0x1234u : kBackground);
            }
        EXPECT_EQ(0, wrong) << r.m_Left << "," << r.m_Top << "," << r.m_Right << "," << r.m_Bottom;
    }
}

TEST_P(BlitterFormats, CopiesFromAPartOfALargerBitmap)
{
    // A frame of a strip: the view's pitch is wider than its width.
    cCanvas strip(3 * kSrcW, kSrcH, format());
    for (int y = 0; y < kSrcH; y++)
        for (int x = 0; x < 3 * kSrcW; x++)
            strip.Set(x, y, 0x0200 + uint32_t(x * 16 + y));
    // The middle one of three frames: columns 4 to 7 of the strip's 12.
    cBitmap frame = strip.Bitmap().Crop(kSrcW, 0, kSrcW, kSrcH);
    cCanvas dst(kDstW, kDstH, format(), kBackground);
    // At x = -1 the frame loses its first column, so the clipping offset adds to the crop's:
    // target (0, 1) takes strip pixel (5, 0), and strip pixel (7, 2) lands on (2, 3).
    ASSERT_TRUE(gBlit(dst.Bitmap(), frame, -1, 1));
    EXPECT_EQ(strip.At(kSrcW + 1, 0), dst.At(0, 1));
    EXPECT_EQ(strip.At(2 * kSrcW - 1, kSrcH - 1), dst.At(kSrcW - 2, kSrcH));
    // Column 3 lies just right of the copy; a copy running past the frame's width would put strip
    // column 8 there.
    EXPECT_EQ(kBackground, dst.At(kSrcW - 1, 1));
}

// GoogleTest needs unique names made of letters, digits and underscores, so the format names have
// to keep to that.
std::string formatName(const ::testing::TestParamInfo<int>& info)
{
    return gDisplayFormatName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Formats, BlitterFormats, ::testing::Range(0, kDisplayFormatCount), formatName);

TEST(Blitter, RefusesMismatchedOrUndrawableFormats)
{
    cCanvas src16(2, 2, gFormat565(), 0x1111);
    cCanvas dst555(4, 4, gFormat555(), kBackground);
    cCanvas src24(2, 2, gFormatRGB24(), 0x111111);
    cCanvas dst24(4, 4, gFormatRGB24(), kBackground);
    // Both formats have 16 bits, but their masks differ, so equal pixel size alone is not enough
    // for a copy.
    EXPECT_FALSE(gBlit(dst555.Bitmap(), src16.Bitmap(), 0, 0));
    EXPECT_FALSE(gBlitKeyed(dst555.Bitmap(), src16.Bitmap(), 0, 0, 0));
    EXPECT_FALSE(gBlitKeyed(dst24.Bitmap(), src24.Bitmap(), 0, 0, 0));
    EXPECT_FALSE(gFill(dst24.Bitmap(), 0, 0, 4, 4, 0));
    // A target whose one mask fills the whole pixel is refused, its key packed
    // with defined arithmetic.
    cCanvas dstFull(2, 2, cPixelFormat(32, 0xffffffff, 0, 0), kBackground);
    uint32_t keyPixel = 0;
    EXPECT_FALSE(gConvertKeyed(dstFull.Bitmap(), src16.Bitmap(), 0xffffff, keyPixel));
    // A refused call must leave its target untouched. These checks have to come before the plain
    // copy below, which writes to pixel (1, 1) of dst24.
    EXPECT_EQ(kBackground, dstFull.At(1, 1));
    EXPECT_EQ(kBackground, dst555.At(0, 0));
    EXPECT_EQ(kBackground, dst24.At(1, 1));
    // Plain copies work for 24 bits too.
    EXPECT_TRUE(gBlit(dst24.Bitmap(), src24.Bitmap(), 1, 1));
    EXPECT_EQ(0x111111u, dst24.At(2, 2));
}

TEST(Blitter, ConvertsPicturesIntoEachDisplayFormat)
{
    // Black, white and the pure channels test the ends of each range; the last two colours have
    // three different channels, so swapped ones are noticed.
    const uint32_t colours[] = {0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0x808080, 0x123456, 0xfedcba};
    const int n = int(sizeof colours / sizeof colours[0]);
    cCanvas picture(n, 1, gFormatRGB24());
    for (int i = 0; i < n; i++)
        picture.Set(i, 0, gFormatRGB24().Pack(colours[i]));
    for (const cPixelFormat& format : {gFormat565(), gFormat555(), gFormat8888()})
    {
        cCanvas target(n, 1, format);
        ASSERT_TRUE(gConvert(target.Bitmap(), picture.Bitmap()));
        for (int i = 0; i < n; i++)
            EXPECT_EQ(format.Pack(colours[i]), target.At(i, 0)) << std::hex << colours[i];
    }
    // And back from 16 bits into 32: each channel scaled to the full range.
    cCanvas from565(1, 1, gFormat565(), 0xf81f);
    // 0xf81f holds red 31, green 0 and blue 31. Full scaling makes 31 into 255, where a bare shift
    // by three would stop at 248.
    cCanvas into8888(1, 1, gFormat8888());
    ASSERT_TRUE(gConvert(into8888.Bitmap(), from565.Bitmap()));
    EXPECT_EQ(0xff00ffu, into8888.At(0, 0));
    // One pixel wider than the picture: a conversion does not scale, so unequal sizes are refused.
    cCanvas wrongSize(n + 1, 1, gFormat8888());
    EXPECT_FALSE(gConvert(wrongSize.Bitmap(), picture.Bitmap()));
}

TEST(Blitter, KeyColoursStayExactlyTransparentAfterConversion)
{
    // The keys, and colours that a 16-bit format rounds onto them.
    struct sCase
    {
        uint32_t m_Key;
        uint32_t m_Near[4];
    };
    // In the top five or six bits of each channel every near colour equals its key: 0xfc02fb gives
    // 31, 0, 31, just as 0xff00ff does. Without special treatment such pixels would turn
    // transparent in 16 bits.
    const sCase cases[] = {
        {0xff00ff, {0xfe00fe, 0xfc02fb, 0xf900ff, 0xff01ff}},
        {0x0000ff, {0x0000fe, 0x0000fb, 0x0300ff, 0x0001fc}},
    };
    for (const sCase& c : cases)
        for (const cPixelFormat& format : {gFormat565(), gFormat555(), gFormat8888()})
        {
            cCanvas picture(6, 1, gFormatRGB24());
            // The key stands in the first and last columns, with the four near colours between
            // them at 1 to 4.
            picture.Set(0, 0, gFormatRGB24().Pack(c.m_Key));
            for (int i = 0; i < 4; i++)
                picture.Set(1 + i, 0, gFormatRGB24().Pack(c.m_Near[i]));
            picture.Set(5, 0, gFormatRGB24().Pack(c.m_Key));
            cCanvas frame(6, 1, format);
            uint32_t keyPixel = 0;
            ASSERT_TRUE(gConvertKeyed(frame.Bitmap(), picture.Bitmap(), c.m_Key, keyPixel));
            EXPECT_EQ(format.Pack(c.m_Key), keyPixel);
            EXPECT_EQ(keyPixel, frame.At(0, 0));
            EXPECT_EQ(keyPixel, frame.At(5, 0));
            cCanvas screen(6, 1, format, kBackground);
            // The keyed copy compares pixels in the screen's format, so it gets the key packed by
            // the conversion and not the 24-bit colour.
            ASSERT_TRUE(gBlitKeyed(screen.Bitmap(), frame.Bitmap(), 0, 0, keyPixel));
            EXPECT_EQ(kBackground, screen.At(0, 0));
            EXPECT_EQ(kBackground, screen.At(5, 0));
            for (int i = 1; i <= 4; i++)
            {
                // A near colour must stay off the key in the frame, and therefore be drawn on the
                // screen.
                EXPECT_NE(keyPixel, frame.At(i, 0)) << std::hex << c.m_Near[i - 1];
                EXPECT_EQ(frame.At(i, 0), screen.At(i, 0)) << std::hex << c.m_Near[i - 1];
                // Moved off the key by at most the lowest blue step.
                EXPECT_LE(frame.At(i, 0) ^ format.Pack(c.m_Near[i - 1]), 1u) << std::hex << c.m_Near[i - 1];
            }
        }
}
