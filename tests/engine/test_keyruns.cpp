// Key runs draw exactly what the keyed copy of the picture they were built
// from draws, clipped at every edge, in each display format.
#include "canvas.h"
#include "drv_blitter.h"
#include "drv_keyruns.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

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
    switch (y) {
    case 0: opaque = false; break;
    case 1: opaque = true; break;
    case 2: opaque = x == 0 || x == kW - 1; break;
    case 3: opaque = x < 4 || x > 9; break;
    case 4: opaque = x % 2 == 1; break;
    case 5: opaque = x % 2 == 0; break;
    default: opaque = (x - 6) * (x - 6) + (y - 6) * (y - 6) < 9; break;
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

    for (const sPlace& place : places()) {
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
