// Key runs draw exactly what the keyed copy of the picture they were built
// from draws, clipped at every edge, in each display format.
#include "canvas.h"
#include "drv_blitter.h"
#include "drv_keyruns.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const uint32_t kKey = 0x001f;
const uint32_t kBackground = 0x0841;
const int kW = 13;
const int kH = 9;
const int kScreenW = 17;
const int kScreenH = 11;

// Rows of every shape: all key, all opaque, single pixels at both ends,
// runs touching the edges, alternating pixels, and a blob in the middle.
uint32_t picturePixel(int x, int y)
{
    bool opaque = false;
    switch (y)
    {
    case 0:
        opaque = false;
        break;
    case 1:
        opaque = true;
        break;
    case 2:
        opaque = x == 0 || x == kW - 1;
        break;
    case 3:
        opaque = x < 4 || x > 9;
        break;
    case 4:
        opaque = x % 2 == 1;
        break;
    case 5:
        opaque = x % 2 == 0;
        break;
    default:
        opaque = (x - 6) * (x - 6) + (y - 6) * (y - 6) < 9;
        break;
    }
    return opaque ? 0x0100 + uint32_t(y * kW + x) * 3 : kKey;
}

struct sPlace
{
    int m_X, m_Y;
};

// Every position from fully off the left and top to fully off the right and
// bottom, and far away in each direction.
std::vector<sPlace> places()
{
    std::vector<sPlace> all;
    for (int y = -kH - 1; y <= kScreenH + 1; y++)
        for (int x = -kW - 1; x <= kScreenW + 1; x++)
            all.push_back({x, y});
    for (int far : {INT_MIN, INT_MIN + 1, -100000, 100000, INT_MAX - 5, INT_MAX})
        for (int near : {0, 3})
            all.insert(all.end(), {{far, near}, {near, far}, {far, far}});
    return all;
}

class KeyRunsFormats : public ::testing::TestWithParam<int>
{
protected:
    cPixelFormat format() const { return gDisplayFormat(GetParam()); }
};

int differingPixels(const cCanvas& a, const cCanvas& b)
{
    int wrong = 0;
    for (int y = 0; y < kScreenH; y++)
        for (int x = 0; x < kScreenW; x++)
            wrong += a.At(x, y) != b.At(x, y);
    return wrong;
}

}

TEST_P(KeyRunsFormats, DrawLikeTheKeyedCopyAtEveryPosition)
{
    // The picture is a frame of a wider strip, so its pitch is not its width.
    cCanvas strip(kW + 5, kH, format(), kKey);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            strip.Set(x + 2, y, picturePixel(x, y));
    cBitmap picture = strip.Bitmap().Crop(2, 0, kW, kH);
    cKeyRuns runs;
    ASSERT_TRUE(runs.Build(picture, kKey));
    EXPECT_EQ(kW, runs.GetWidth());
    EXPECT_EQ(kH, runs.GetHeight());
    size_t opaque = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            opaque += picturePixel(x, y) != kKey;
    EXPECT_EQ(opaque, runs.GetPixelCount());

    for (const sPlace& place : places())
    {
        cCanvas keyed(kScreenW, kScreenH, format(), kBackground), drawn(kScreenW, kScreenH, format(), kBackground);
        ASSERT_TRUE(gBlitKeyed(keyed.Bitmap(), picture, place.m_X, place.m_Y, kKey));
        ASSERT_TRUE(runs.Draw(drawn.Bitmap(), place.m_X, place.m_Y));
        EXPECT_EQ(0, differingPixels(keyed, drawn)) << "at " << place.m_X << "," << place.m_Y;
    }
}

std::string keyRunsFormatName(const ::testing::TestParamInfo<int>& info)
{
    return gDisplayFormatName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Formats, KeyRunsFormats, ::testing::Range(0, kDisplayFormatCount), keyRunsFormatName);

TEST(KeyRuns, RefuseWhatTheyCannotDraw)
{
    cCanvas picture(3, 2, gFormatRGB24(), 0x123456);
    cKeyRuns runs;
    EXPECT_FALSE(runs.Build(picture.Bitmap(), 0)) << "24 bits are not drawn";
    EXPECT_EQ(0u, runs.GetPixelCount());

    cCanvas sixteen(3, 2, gFormat565(), 0x1234);
    ASSERT_TRUE(runs.Build(sixteen.Bitmap(), kKey));
    cCanvas other(4, 4, gFormat555(), kBackground);
    EXPECT_FALSE(runs.Draw(other.Bitmap(), 0, 0));
    EXPECT_EQ(kBackground, other.At(0, 0));

    // All key: nothing kept, nothing drawn, and drawing still succeeds.
    cCanvas blank(3, 2, gFormat565(), kKey);
    ASSERT_TRUE(runs.Build(blank.Bitmap(), kKey));
    EXPECT_EQ(0u, runs.GetPixelCount());
    cCanvas screen(4, 4, gFormat565(), kBackground);
    EXPECT_TRUE(runs.Draw(screen.Bitmap(), 0, 0));
    EXPECT_EQ(kBackground, screen.At(1, 1));
}

namespace
{

// A strip of R, G, B bytes with rows of every shape per frame: all key,
// all opaque in colours one step off the key (which 16 bits round onto
// the key pixel), the key at both edges of the frame, opaque only at the
// edges, alternating, and a mix where the key falls anywhere.
std::vector<unsigned char> stripPicture(int frames, int width, int height, uint32_t keyRGB)
{
    std::vector<unsigned char> rgb(size_t(frames) * width * height * 3);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < frames * width; x++)
        {
            int fx = x % width, n = x / width;
            bool edge = fx == 0 || fx == width - 1;
            bool key[] = {true, false, edge, !edge, fx % 2 == 0, (fx * 7 + y * 3 + n) % 5 < 2};
            uint32_t nearKey = keyRGB ^ (1u << (8 * ((x + y) % 3)));
            uint32_t colour = y == 1 ? nearKey : (uint32_t(x * 37 + y * 71 + n) * 0x010305u) & 0xffffffu;
            if (key[y % 6])
                colour = keyRGB;
            else if (colour == keyRGB)
                colour ^= 0x010000;
            unsigned char* p = &rgb[(size_t(y) * frames * width + x) * 3];
            p[0] = uint8_t(colour >> 16);
            p[1] = uint8_t(colour >> 8);
            p[2] = uint8_t(colour);
        }
    return rgb;
}

}

// Runs built through a row converter, frame by frame as sprites build
// them, are those of the strip converted whole with its key pixel: the
// same opaque pixels, drawn the same at every edge.
TEST(KeyRuns, BuiltRowByRowFromThePictureAsFromItsKeyedConversion)
{
    const cPixelFormat targets[] = {gFormat565(), gFormat555(), gFormat8888(),
                                    cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000),
                                    cPixelFormat(16, 0x001f, 0x07e0, 0xf800)};
    const int width = 9, height = 12;
    for (const cPixelFormat& format : targets)
        for (int frames : {1, 2, 5})
            for (uint32_t keyRGB : {0xff00ffu, 0x0000ffu, 0x000000u, 0xffffffu})
            {
                SCOPED_TRACE(std::to_string(format.GetBitsPerPixel()) + " bits, mask " +
                             std::to_string(format.GetMask(cPixelFormat::chRed)) + ", " + std::to_string(frames) +
                             " frames, key " + std::to_string(keyRGB));
                std::vector<unsigned char> rgb = stripPicture(frames, width, height, keyRGB);
                cBitmap picture(rgb.data(), frames * width * 3, frames * width, height, gFormatRGB24());
                cCanvas converted(frames * width, height, format);
                uint32_t keyPixel = 0;
                ASSERT_TRUE(gConvertKeyed(converted.Bitmap(), picture, keyRGB, keyPixel));
                cRowConverter converter(format, picture.m_Format, keyRGB);
                ASSERT_EQ(keyPixel, converter.GetKeyPixel());
                for (int n = 0; n < frames; n++)
                {
                    cBitmap plainFrame = converted.Bitmap().Crop(n * width, 0, width, height);
                    cKeyRuns plain, rows;
                    ASSERT_TRUE(plain.Build(plainFrame, keyPixel));
                    ASSERT_TRUE(rows.Build(picture.Crop(n * width, 0, width, height), converter));
                    EXPECT_EQ(format, rows.GetFormat());
                    EXPECT_EQ(width, rows.GetWidth());
                    EXPECT_EQ(height, rows.GetHeight());
                    EXPECT_EQ(plain.GetPixelCount(), rows.GetPixelCount()) << "frame " << n;
                    EXPECT_EQ(cKeyRuns::Measure(picture.Crop(n * width, 0, width, height), converter),
                              rows.GetByteSize())
                        << "frame " << n;
                    EXPECT_LE(rows.GetByteSize(), cKeyRuns::MostBytes(width, height, format.GetBytesPerPixel()));
                    // On the key pixel the drawing shows the converted frame
                    // itself; elsewhere the transparent pixels too.
                    for (uint32_t background : {keyPixel, ~keyPixel})
                        for (const sPlace& place : {sPlace{0, 0}, sPlace{-4, 3}, sPlace{5, -7}})
                        {
                            cCanvas expected(width, height, format, background),
                                drawn(width, height, format, background);
                            ASSERT_TRUE(plain.Draw(expected.Bitmap(), place.m_X, place.m_Y));
                            ASSERT_TRUE(rows.Draw(drawn.Bitmap(), place.m_X, place.m_Y));
                            int wrong = 0;
                            for (int y = 0; y < height; y++)
                                for (int x = 0; x < width; x++)
                                    wrong += expected.At(x, y) != drawn.At(x, y);
                            EXPECT_EQ(0, wrong) << "frame " << n << " at " << place.m_X << "," << place.m_Y;
                        }
                    cCanvas whole(width, height, format, keyPixel);
                    ASSERT_TRUE(rows.Draw(whole.Bitmap(), 0, 0));
                    for (int y = 0; y < height; y++)
                        EXPECT_EQ(0, memcmp(whole.Bitmap().GetRow(y), plainFrame.GetRow(y),
                                            size_t(width) * format.GetBytesPerPixel()))
                            << "frame " << n << " row " << y;
                }
            }
}

// The most a picture's runs can take holds for the pictures with the most
// runs (key and opaque pixels alternating, an odd width starting opaque)
// and the most pixels (none keyed), at both pixel sizes.
TEST(KeyRuns, NoPictureTakesMoreThanTheMostBytes)
{
    struct sPattern
    {
        const char* m_Name;
        bool (*m_Opaque)(int x, int y);
    };
    const sPattern patterns[] = {
        {"every pixel opaque", [](int, int) { return true; }},
        {"alternating, opaque first", [](int x, int) { return x % 2 == 0; }},
        {"alternating, key first", [](int x, int) { return x % 2 == 1; }},
        {"a checkerboard", [](int x, int y) { return (x + y) % 2 == 0; }},
        {"every pixel keyed", [](int, int) { return false; }},
    };
    const uint32_t key = 0;
    for (const cPixelFormat& format : {gFormat565(), gFormat8888()})
        for (int width : {1, 2, 7, 64})
            for (const sPattern& pattern : patterns)
            {
                SCOPED_TRACE(std::string(pattern.m_Name) + ", width " + std::to_string(width) + ", " +
                             std::to_string(format.GetBitsPerPixel()) + " bits");
                const int height = 5;
                cCanvas canvas(width, height, format);
                for (int y = 0; y < height; y++)
                    for (int x = 0; x < width; x++)
                        canvas.Set(x, y, pattern.m_Opaque(x, y) ? 0x1234 : key);
                cKeyRuns runs;
                ASSERT_TRUE(runs.Build(canvas.Bitmap(), key));
                EXPECT_LE(runs.GetByteSize(), cKeyRuns::MostBytes(width, height, format.GetBytesPerPixel()));
            }
    EXPECT_EQ(0u, cKeyRuns::MostBytes(0, 5, 4));
    EXPECT_EQ(0u, cKeyRuns::MostBytes(5, 0, 4));
}

TEST(KeyRuns, RowByRowRefuseConvertersThatDoNotFit)
{
    std::vector<unsigned char> rgb = stripPicture(1, 4, 3, 0xff00ff);
    cBitmap picture(rgb.data(), 12, 4, 3, gFormatRGB24());
    cKeyRuns runs;
    ASSERT_TRUE(runs.Build(picture, cRowConverter(gFormat565(), gFormatRGB24(), 0xff00ff)));
    EXPECT_GT(runs.GetPixelCount(), 0u);
    EXPECT_EQ(runs.GetByteSize(), cKeyRuns::Measure(picture, cRowConverter(gFormat565(), gFormatRGB24(), 0xff00ff)));
    EXPECT_EQ(0u, cKeyRuns::Measure(picture, cRowConverter(gFormatRGB24(), gFormatRGB24(), 0xff00ff)));
    EXPECT_FALSE(runs.Build(picture, cRowConverter(gFormatRGB24(), gFormatRGB24(), 0xff00ff)))
        << "24 bits are not drawn";
    EXPECT_EQ(0u, runs.GetPixelCount());
    EXPECT_EQ(0, runs.GetWidth());
    EXPECT_FALSE(runs.Build(picture, cRowConverter(gFormat565(), gFormat8888(), 0xff00ff)))
        << "the converter reads another format";
    EXPECT_EQ(0u, runs.GetPixelCount());
}
