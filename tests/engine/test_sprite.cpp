/*
 * Checks cRussianSprite and cMemorySurface pixel by pixel. Synthetic RGB pictures go into a
 * cSprite reader, CreateFrom cuts them into frames in a chosen pixel format, and Draw puts a frame
 * on a memory surface whose bitmap is then compared with computed colours. The order of calls
 * matters: pixel format and colour key are set before CreateFrom, and the surface is locked before
 * Draw. Expected colours come from stripColour, or from gBlitKeyed run on a plain converted copy.
 * Failed creations are also checked through the messages counted in the captured log.
 */
#include "canvas.h"
#include "drv_blitter.h"
#include "engine_support.h"
#include "memorysurface.h"
#include "pp_russiansprite.h"
#include "sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{

const uint32_t kBlue = 0x0000ff;
const uint32_t kPaper = 0x204060;

// A strip of frames of 3 x 2 pixels: frame f has 0x10 * (f + 1) in red and
// its column times 0x40 in green; pixel (1, 1) of every frame is blue.
void loadStrip(cSprite& reader, int frames, int extraColumns = 0)
{
    // Extra columns carry the pattern on as the start of one more frame, so a cut at the wrong
    // width shows up as wrong colours. Red fits its byte up to 15 frames; a sixteenth would need
    // 0x100 and wrap to 0.
    int width = frames * 3 + extraColumns;
    std::vector<unsigned char> rgb(size_t(width) * 2 * 3);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < width; x++)
        {
            // Rows are packed with no padding, three bytes a pixel in the order red, green, blue.
            unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
            bool blue = x % 3 == 1 && y == 1;
            p[0] = blue ? 0 : static_cast<unsigned char>(0x10 * (x / 3 + 1));
            p[1] = blue ? 0 : static_cast<unsigned char>(x % 3 * 0x40);
            p[2] = blue ? 0xff : 0;
        }
    reader.SetPicture(rgb.data(), width, 2);
}

// Gives as 0xRRGGBB what loadStrip stored for that pixel, so the two formulas must change
// together. Frame 1, pixel (2, 0) gives red 0x20 and green 0x80, thus 0x208000.
uint32_t stripColour(int frame, int x, int y)
{
    if (x == 1 && y == 1)
        return kBlue;
    return uint32_t(0x10 * (frame + 1)) << 16 | uint32_t(x * 0x40) << 8;
}

class SpriteTest : public ::testing::Test
{
protected:
    // A sprite of the format made from a strip of that many frames.
    void Make(cSprite& sprite, int frames, const cPixelFormat& format, bool keyed)
    {
        // The reader dies when Make returns, so every later Draw in a test also shows that the
        // sprite's frames don't depend on it.
        cSprite reader;
        loadStrip(reader, frames);
        sprite.SetPixelFormat(&format);
        if (keyed)
            sprite.SetColorKey(kBlue);
        // A failed ASSERT leaves Make but not the test that called it; the test then runs on with
        // a sprite that has no frames.
        ASSERT_TRUE(sprite.CreateFrom(&reader, frames, cSprite::lyStrip));
    }

    // GoogleTest builds a new fixture for each test, so each test has its own capture object.
    cLogCapture m_Log{"engine_sprite_tests.html"};
};

}

TEST_F(SpriteTest, CutsEqualFramesFromAStrip)
{
    cSprite reader;
    loadStrip(reader, 4, 2);
    cRussianSprite sprite;
    cPixelFormat format = gFormat8888();
    sprite.SetPixelFormat(&format);
    // 14 columns: four frames of 3, the two columns left over are dropped.
    ASSERT_TRUE(sprite.CreateFrom(&reader, 4, cSprite::lyStrip));
    EXPECT_EQ(4, sprite.GetFrameCount());
    EXPECT_EQ(3, sprite.m_Width);
    EXPECT_EQ(2, sprite.GetHeight());
    for (int f = 0; f < 4; f++)
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++)
                EXPECT_EQ(stripColour(f, x, y), gPixelAt(sprite.GetFrame(f), x, y)) << f << ": " << x << "," << y;
    // Index 4 is one past the last frame and yields an empty bitmap instead of a failure.
    EXPECT_TRUE(sprite.GetFrame(4).IsEmpty());
    // The reader keeps its picture; a reader may also make its own frames.
    EXPECT_FALSE(reader.GetPicture().IsEmpty());
    reader.SetPixelFormat(&format);
    EXPECT_TRUE(reader.CreateFrom(&reader, 2, cSprite::lyStrip));
    // Here source and target are the same object: the picture must survive until the frames are
    // cut. 14 columns in 2 frames make 7 each.
    EXPECT_EQ(7, reader.m_Width);
}

TEST_F(SpriteTest, DrawsFramesClippedAndKeyedInEachFormat)
{
    for (const cPixelFormat& format : {gFormat565(), gFormat555(), gFormat8888()})
        for (bool keyed : {false, true})
        {
            cRussianSprite sprite;
            Make(sprite, 3, format, keyed);
            cMemorySurface surface(5, 4, format);
            surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
            ASSERT_TRUE(surface.Lock());
            // Frame 2 across the left edge, frame 1 across the bottom-right corner.
            EXPECT_TRUE(sprite.Draw(&surface, -1, 0, 2));
            EXPECT_TRUE(sprite.Draw(&surface, 3, 3, 1));
            // A frame wholly outside the surface still counts as drawn. INT_MIN also probes the
            // clipping sums, where negating or subtracting from the position would overflow an
            // int.
            EXPECT_TRUE(sprite.Draw(&surface, INT_MIN, INT_MIN, 0));
            surface.Unlock();
            const cBitmap& pixels = surface.GetBitmap();
            auto at = [&](int x, int y) { return format.Unpack(gPixelAt(pixels, x, y)); };
            // Expected colours take the same Pack and Unpack trip as the drawn ones, so the bits a
            // 16-bit format loses don't count as differences. Blue turns into the background just
            // in the keyed runs.
            auto drawn = [&](int frame, int x, int y) {
                uint32_t colour = stripColour(frame, x, y);
                return keyed && colour == kBlue ? format.Unpack(format.Pack(kPaper))
                                                : format.Unpack(format.Pack(colour));
            };
            EXPECT_EQ(drawn(2, 1, 0), at(0, 0));
            EXPECT_EQ(drawn(2, 2, 0), at(1, 0));
            EXPECT_EQ(drawn(2, 1, 1), at(0, 1));
            EXPECT_EQ(drawn(1, 0, 0), at(3, 3));
            EXPECT_EQ(drawn(1, 1, 0), at(4, 3));
            // Neighbours of the drawn parts must keep the background: (2, 1) lies right of frame
            // 2, which ends at column 1, and (4, 2) lies one row above frame 1.
            EXPECT_EQ(format.Unpack(format.Pack(kPaper)), at(2, 1));
            EXPECT_EQ(format.Unpack(format.Pack(kPaper)), at(4, 2));
        }
}

TEST_F(SpriteTest, DrawRefusesWhatItCannotDraw)
{
    cRussianSprite sprite;
    Make(sprite, 2, gFormat565(), false);
    cMemorySurface surface(4, 4, gFormat565());
    // Not locked: nothing to draw into.
    EXPECT_FALSE(sprite.Draw(&surface, 0, 0, 0));
    ASSERT_TRUE(surface.Lock());
    // The sprite has frames 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(sprite.Draw(&surface, 0, 0, 2));
    EXPECT_FALSE(sprite.Draw(&surface, 0, 0, -1));
    EXPECT_FALSE(sprite.Draw(nullptr, 0, 0, 0));
    surface.Unlock();
    // Both formats take 16 bits a pixel, so a check of the pixel size alone would let this draw
    // through.
    cMemorySurface other(4, 4, gFormat555());
    ASSERT_TRUE(other.Lock());
    EXPECT_FALSE(sprite.Draw(&other, 0, 0, 0));
    other.Unlock();
    // Neither surface was filled, so zero means untouched. A draw would show: frame 0 starts with
    // red 0x10, which is not zero in either format.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
        {
            EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), x, y));
            EXPECT_EQ(0u, gPixelAt(other.GetBitmap(), x, y));
        }
}

TEST_F(SpriteTest, FailedCreateLeavesAnEmptySpriteAndSaysWhy)
{
    struct sCase
    {
        const char* m_Why;
        int m_Frames;
        int m_Layout;
        bool m_Picture;
        cPixelFormat m_Format;
    };
    // The loaded strip is 6 columns wide, so 7 frames would get a width of 0, while 0 frames can't
    // divide it at all. Each row breaks one condition and keeps the others valid, so the logged
    // reason is unambiguous.
    const sCase cases[] = {
        {"the reader holds no picture", 1, cSprite::lyStrip, false, gFormat8888()},
        {"the frame count does not fit the picture", 0, cSprite::lyStrip, true, gFormat8888()},
        {"the frame count does not fit the picture", 7, cSprite::lyStrip, true, gFormat8888()},
        {"unknown frame layout", 2, 2, true, gFormat8888()},
        {"the pixel format is not one of 16 or 32 bits", 2, cSprite::lyStrip, true, gFormatRGB24()},
    };
    for (const sCase& c : cases)
    {
        cSprite reader;
        if (c.m_Picture)
            loadStrip(reader, 2);
        cRussianSprite sprite;
        // The sprite first gets two good frames; the failed call below must drop these, not merely
        // leave an empty sprite empty.
        Make(sprite, 2, gFormat8888(), false);
        sprite.SetPixelFormat(&c.m_Format);
        // Two cases share one message, so the test looks for one more than before and not for a
        // count of 1.
        int before = m_Log.Count(c.m_Why);
        EXPECT_FALSE(sprite.CreateFrom(&reader, c.m_Frames, c.m_Layout)) << c.m_Why;
        EXPECT_EQ(before + 1, m_Log.Count(c.m_Why)) << c.m_Why;
        EXPECT_EQ(0, sprite.GetFrameCount());
        EXPECT_EQ(0, sprite.m_Width);
        cMemorySurface surface(4, 4, gFormat8888());
        ASSERT_TRUE(surface.Lock());
        // The surface is locked and has the format of the former frames, so a leftover frame would
        // be drawn here.
        EXPECT_FALSE(sprite.Draw(&surface, 0, 0, 0));
        surface.Unlock();
    }
    // One line for each of the five cases. The null reader comes after this count and would
    // otherwise be able to change it.
    EXPECT_EQ(5, m_Log.Count("cRussianSprite::CreateFrom: "));
    cRussianSprite sprite;
    EXPECT_FALSE(sprite.CreateFrom(nullptr, 1, cSprite::lyStrip));
}

TEST_F(SpriteTest, TheGameKeysStayTransparentInSixteenBits)
{
    // A keyed frame on the two key colours of the game, next to colours a
    // 16-bit display rounds onto them.
    const uint32_t keys[] = {0xff00ff, 0x0000ff};
    // In 565 red and blue keep five bits: 0xfe, 0xfd and 0xfc all become 31, just as 0xff does.
    // Both colours of a pair thus pack to the same value, and the key must be told apart before or
    // during the conversion.
    const uint32_t nearby[] = {0xfe00fd, 0x0000fc};
    for (int k = 0; k < 2; k++)
    {
        unsigned char rgb[6] = {uint8_t(keys[k] >> 16),   uint8_t(keys[k] >> 8),   uint8_t(keys[k]),
                                uint8_t(nearby[k] >> 16), uint8_t(nearby[k] >> 8), uint8_t(nearby[k])};
        cSprite reader;
        reader.SetPicture(rgb, 2, 1);
        cRussianSprite sprite;
        cPixelFormat format = gFormat565();
        sprite.SetPixelFormat(&format);
        sprite.SetColorKey(keys[k]);
        ASSERT_TRUE(sprite.CreateFrom(&reader, 1, cSprite::lyStrip));
        cMemorySurface surface(2, 1, format);
        surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
        ASSERT_TRUE(surface.Lock());
        sprite.Draw(&surface, 0, 0, 0);
        surface.Unlock();
        EXPECT_EQ(format.Pack(kPaper), gPixelAt(surface.GetBitmap(), 0, 0)) << std::hex << keys[k];
        // The neighbour must stay visible; comparing packed pixels with the packed key would make
        // it transparent too.
        EXPECT_NE(format.Pack(kPaper), gPixelAt(surface.GetBitmap(), 1, 0)) << std::hex << keys[k];
    }
}

// A keyed sprite keeps its frames as runs: each frame still unpacks to the
// keyed conversion of its part of the picture, and draws at any position
// what the plain keyed copy of that conversion draws.
TEST_F(SpriteTest, KeyedFramesDrawAsThePlainKeyedCopy)
{
    // Each frame holds a disc around (5, 4) on the key colour, growing with f. Columns 0 and 10
    // are always key, since 25 is above the largest limit of 20, and row 0 is all key in frames 0
    // and 1 but not in frame 2. Rows with no run and rows with clear ends are both covered.
    const int frames = 3, w = 11, h = 8;
    std::vector<unsigned char> rgb(size_t(frames) * w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < frames * w; x++)
        {
            int dx = x % w - 5, dy = y - 4, f = x / w;
            bool inside = dx * dx + dy * dy < 12 + 4 * f;
            unsigned char* p = &rgb[(size_t(y) * frames * w + x) * 3];
            p[0] = inside ? uint8_t(0x40 + x * 5) : 0;
            p[1] = inside ? uint8_t(0x20 + y * 9) : 0;
            // Blue inside the disc is 0x80 to 0x82, so no inside pixel can equal the key.
            p[2] = inside ? uint8_t(0x80 + f) : 0xff;
        }
    cSprite reader;
    reader.SetPicture(rgb.data(), frames * w, h);
    for (const cPixelFormat& format : {gFormat565(), gFormat555(), gFormat8888()})
    {
        cRussianSprite sprite;
        sprite.SetPixelFormat(&format);
        sprite.SetColorKey(kBlue);
        ASSERT_TRUE(sprite.CreateFrom(&reader, frames, cSprite::lyStrip));
        cCanvas converted(frames * w, h, format);
        uint32_t key = 0;
        // Besides converting, the call hands back in key the value that gBlitKeyed needs below to
        // skip the transparent pixels.
        ASSERT_TRUE(gConvertKeyed(converted.Bitmap(), reader.GetPicture(), kBlue, key));
        for (int f = 0; f < frames; f++)
        {
            cBitmap plain = converted.Bitmap().Crop(f * w, 0, w, h);
            cBitmap unpacked = sprite.GetFrame(f);
            ASSERT_EQ(w, unpacked.m_Width);
            // Rows are compared one at a time and just over their pixels, so the two bitmaps may
            // differ in how far apart their rows lie.
            for (int y = 0; y < h; y++)
                EXPECT_EQ(0, memcmp(plain.GetRow(y), unpacked.GetRow(y), size_t(w) * format.GetBytesPerPixel()))
                    << "frame " << f << " row " << y;
            // Positions run from wholly above (y = -8) and wholly left (x = -11) to y = 10 and x =
            // 15, where two rows or one column remain. Runs are thereby cut at either end and at
            // many offsets.
            for (int y = -h; y <= 12; y += 3)
                for (int x = -w; x <= 16; x += 2)
                {
                    cMemorySurface surface(16, 12, format);
                    surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
                    // The background is read back from the surface, so both targets start from the
                    // same packed value.
                    cCanvas expected(16, 12, format, gPixelAt(surface.GetBitmap(), 0, 0));
                    ASSERT_TRUE(gBlitKeyed(expected.Bitmap(), plain, x, y, key));
                    ASSERT_TRUE(surface.Lock());
                    EXPECT_TRUE(sprite.Draw(&surface, x, y, f));
                    surface.Unlock();
                    // Mismatches are summed so that a bad position gives one message instead of up
                    // to 192.
                    int wrong = 0;
                    for (int py = 0; py < 12; py++)
                        for (int px = 0; px < 16; px++)
                            wrong += gPixelAt(surface.GetBitmap(), px, py) != expected.At(px, py);
                    EXPECT_EQ(0, wrong) << "frame " << f << " at " << x << "," << y;
                }
        }
    }
}

// The key is taken by CreateFrom: set later, it changes nothing until the
// frames are made again.
TEST_F(SpriteTest, AKeySetLaterCountsFromTheNextCreateFrom)
{
    cSprite reader;
    loadStrip(reader, 2);
    cRussianSprite sprite;
    cPixelFormat format = gFormat8888();
    sprite.SetPixelFormat(&format);
    ASSERT_TRUE(sprite.CreateFrom(&reader, 2, cSprite::lyStrip));
    sprite.SetColorKey(kBlue);
    cMemorySurface surface(3, 2, format);
    surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
    ASSERT_TRUE(surface.Lock());
    EXPECT_TRUE(sprite.Draw(&surface, 0, 0, 1));
    EXPECT_EQ(kBlue, gPixelAt(surface.GetBitmap(), 1, 1)) << "drawn unkeyed, as made";
    ASSERT_TRUE(sprite.CreateFrom(&reader, 2, cSprite::lyStrip));
    // The first draw left blue at (1, 1); without repainting, a transparent pixel would show that
    // old blue and the last check would fail.
    surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
    EXPECT_TRUE(sprite.Draw(&surface, 0, 0, 1));
    EXPECT_EQ(kPaper, gPixelAt(surface.GetBitmap(), 1, 1)) << "keyed once made again";
    surface.Unlock();
}

TEST(MemorySurface, FillsClippedRectanglesAndLocksOnlyWhenUsable)
{
    cMemorySurface surface(4, 3, gFormat565());
    // Left, top, right, bottom, with right and bottom exclusive. Clipped to the 4 x 3 surface this
    // leaves columns 2 to 3 and rows 0 to 1, so (3, 2) stays 0.
    const int rect[4] = {2, -1, 9, 2};
    EXPECT_TRUE(surface.FillRect(rect, cColor(255, 255, 255)));
    EXPECT_EQ(0xffffu, gPixelAt(surface.GetBitmap(), 3, 1));
    EXPECT_EQ(0xffffu, gPixelAt(surface.GetBitmap(), 2, 0));
    EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), 1, 1));
    EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), 3, 2));
    // Filling works without a lock, but the pixels are handed out just between Lock and Unlock.
    EXPECT_EQ(nullptr, surface.GetPixels());
    ASSERT_TRUE(surface.Lock());
    EXPECT_TRUE(surface.m_Locked);
    ASSERT_NE(nullptr, surface.GetPixels());
    EXPECT_EQ(4, surface.GetPixels()->m_Width);
    surface.Unlock();
    EXPECT_FALSE(surface.m_Locked);
    EXPECT_EQ(nullptr, surface.GetPixels());
    cMemorySurface unusable(4, 3, gFormatRGB24());
    EXPECT_FALSE(unusable.Lock());
    EXPECT_FALSE(unusable.FillRect(nullptr, cColor::clBlack));
}
