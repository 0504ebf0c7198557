/*
 * Tests where a 640 x 480 picture lands on a screen, how points map between the two, how the
 * pixels are scaled, and which display mode is chosen. Layouts come from Fit, either sharp, with a
 * whole multiple, or smooth, with the largest size that keeps the shape; ToPicture and ToArea then
 * convert points through a layout. The scalers are run on small canvases whose surroundings hold a
 * marker value, so writes outside the target show. The display choice takes the kept settings
 * first, then the command line, and only then picks a mode.
 */
#include "canvas.h"
#include "pp_displaychoice.h"
#include "pp_presentscale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

struct sRect
{
    int m_X, m_Y, m_Width, m_Height;
};

// A screen and where the 640 x 480 picture goes on it, sharp and smooth.
struct sScreen
{
    int m_Width, m_Height;
    // The largest whole multiple of the picture that fits, 0 when even one does not.
    int m_Multiple;
    sRect m_Sharp;
    sRect m_Smooth;
    cPresentScale::EFilter m_Default;
};

const cPresentScale::EFilter kSharp = cPresentScale::fiSharp;
const cPresentScale::EFilter kSmooth = cPresentScale::fiSmooth;

// In each row the picture is centred with half bars rounded down. On 1366 x 768 the sharp picture
// starts at (1366 - 640) / 2 = 363, and the smooth one is 768 * 4 / 3 = 1024 wide and starts at
// 171. Where the shape gives a fraction it is cut off: 800 * 4 / 3 becomes 1066. Smooth is the
// default here wherever the multiple is below 2.
const sScreen kScreens[] = {
    {640, 480, 1, {0, 0, 640, 480}, {0, 0, 640, 480}, kSmooth},
    {800, 600, 1, {80, 60, 640, 480}, {0, 0, 800, 600}, kSmooth},
    {1024, 768, 1, {192, 144, 640, 480}, {0, 0, 1024, 768}, kSmooth},
    {2048, 1536, 3, {64, 48, 1920, 1440}, {0, 0, 2048, 1536}, kSharp},
    {1280, 720, 1, {320, 120, 640, 480}, {160, 0, 960, 720}, kSmooth},
    {1366, 768, 1, {363, 144, 640, 480}, {171, 0, 1024, 768}, kSmooth},
    {1920, 1080, 2, {320, 60, 1280, 960}, {240, 0, 1440, 1080}, kSharp},
    {2560, 1440, 3, {320, 0, 1920, 1440}, {320, 0, 1920, 1440}, kSharp},
    {3840, 2160, 4, {640, 120, 2560, 1920}, {480, 0, 2880, 2160}, kSharp},
    {1280, 800, 1, {320, 160, 640, 480}, {107, 0, 1066, 800}, kSmooth},
    {1920, 1200, 2, {320, 120, 1280, 960}, {160, 0, 1600, 1200}, kSharp},
    {1080, 1920, 1, {220, 720, 640, 480}, {0, 555, 1080, 810}, kSmooth},
    {2160, 3840, 3, {120, 1200, 1920, 1440}, {0, 1110, 2160, 1620}, kSharp},
    // Smaller than the picture: no whole multiple fits, so both scale down.
    {320, 240, 0, {0, 0, 320, 240}, {0, 0, 320, 240}, kSmooth},
    {600, 480, 0, {0, 15, 600, 450}, {0, 15, 600, 450}, kSmooth},
};

std::string nameOf(const sScreen& s)
{
    return std::to_string(s.m_Width) + " x " + std::to_string(s.m_Height);
}

void expectRect(const sRect& expected, const cPresentScale& layout, const std::string& what)
{
    EXPECT_EQ(expected.m_X, layout.m_X) << what;
    EXPECT_EQ(expected.m_Y, layout.m_Y) << what;
    EXPECT_EQ(expected.m_Width, layout.m_Width) << what;
    EXPECT_EQ(expected.m_Height, layout.m_Height) << what;
}

cPresentScale fit(const sScreen& s, cPresentScale::EFilter filter)
{
    return cPresentScale::Fit(640, 480, s.m_Width, s.m_Height, filter);
}

// Points of the picture the game tests clicks against: corners, the
// middle, and the menu's first item.
const int kPicturePoints[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}, {283, 212}, {1, 478}};

}

TEST(PresentScale, PlacesThePictureOnEveryScreen)
{
    for (const sScreen& s : kScreens)
    {
        // The tighter side decides: on 1920 x 1080 the width allows 3 and the height 2, so the
        // answer is 2.
        EXPECT_EQ(s.m_Multiple, cPresentScale::LargestMultiple(640, 480, s.m_Width, s.m_Height)) << nameOf(s);
        cPresentScale sharp = fit(s, kSharp);
        expectRect(s.m_Sharp, sharp, nameOf(s) + " sharp");
        EXPECT_EQ(s.m_Multiple, sharp.GetMultiple()) << nameOf(s);
        cPresentScale smooth = fit(s, kSmooth);
        expectRect(s.m_Smooth, smooth, nameOf(s) + " smooth");
        // A smooth layout reports 0 even where its size happens to be a whole multiple, as on 2560
        // x 1440, so the value also tells the two kinds apart.
        EXPECT_EQ(0, smooth.GetMultiple()) << nameOf(s);
        EXPECT_EQ(s.m_Default, cPresentScale::DefaultFilter(640, 480, s.m_Width, s.m_Height)) << nameOf(s);
    }
}

TEST(PresentScale, SharpScalingStopsAtTheMultipleAsked)
{
    // The last argument caps the multiple. Two would fit here, but at a cap of 1 the picture stays
    // 640 x 480 and is centred: (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300.
    cPresentScale once = cPresentScale::Fit(640, 480, 1920, 1080, kSharp, 1);
    expectRect({640, 300, 640, 480}, once, "at most once");
    EXPECT_EQ(1, once.GetMultiple());
    // Asking for more than fits gives what fits.
    expectRect({320, 60, 1280, 960}, cPresentScale::Fit(640, 480, 1920, 1080, kSharp, 5), "at most five times");
}

TEST(PresentScale, NothingFitsAnEmptyArea)
{
    EXPECT_TRUE(cPresentScale().IsEmpty());
    EXPECT_TRUE(cPresentScale::Fit(640, 480, 0, 1080, kSharp).IsEmpty());
    EXPECT_TRUE(cPresentScale::Fit(640, 480, 1920, -4, kSmooth).IsEmpty());
    EXPECT_TRUE(cPresentScale::Fit(0, 480, 1920, 1080, kSmooth).IsEmpty());
    // Starting from -1 proves that an empty layout still writes both results, instead of leaving
    // them as they were.
    int x = -1, y = -1;
    cPresentScale().ToPicture(100, 100, x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
}

TEST(PresentScale, AreaPointsMapToThePicturePixelDrawnThere)
{
    for (const sScreen& s : kScreens)
        for (cPresentScale::EFilter filter : {kSharp, kSmooth})
        {
            cPresentScale layout = fit(s, filter);
            std::string what = nameOf(s) + (filter == kSharp ? " sharp" : " smooth");
            int x, y;
            layout.ToPicture(layout.m_X, layout.m_Y, x, y);
            EXPECT_EQ(0, x) << what;
            EXPECT_EQ(0, y) << what;
            // The bars and everything beyond the area clamp to the picture's edges.
            layout.ToPicture(-100, s.m_Height + 100, x, y);
            EXPECT_EQ(0, x) << what;
            EXPECT_EQ(479, y) << what;
            layout.ToPicture(s.m_Width + 3, -3, x, y);
            EXPECT_EQ(639, x) << what;
            EXPECT_EQ(0, y) << what;
            // One column left of the picture and the first row beneath it, since m_Y + m_Height is
            // already outside. On screens without bars these points lie off the screen and clamp
            // just the same.
            layout.ToPicture(layout.m_X - 1, layout.m_Y + layout.m_Height, x, y);
            EXPECT_EQ(0, x) << what;
            EXPECT_EQ(479, y) << what;
            // Where a picture point is drawn is where it is hit again (a
            // picture scaled down shows fewer pixels than it has).
            if (layout.m_Width < 640)
                continue;
            layout.ToPicture(layout.m_X + layout.m_Width - 1, layout.m_Y + layout.m_Height - 1, x, y);
            EXPECT_EQ(639, x) << what;
            EXPECT_EQ(479, y) << what;
            for (const auto& p : kPicturePoints)
            {
                int ax, ay;
                // The two conversions must round to suit each other. At a width of 1066, column
                // 283 lies at 471.4; if both directions cut off the fraction, 471 would come back
                // as 282.
                layout.ToArea(p[0], p[1], ax, ay);
                layout.ToPicture(ax, ay, x, y);
                EXPECT_EQ(p[0], x) << what << " at " << p[0] << "," << p[1];
                EXPECT_EQ(p[1], y) << what << " at " << p[0] << "," << p[1];
            }
        }
}

TEST(PresentScale, EverySharpSquareMapsToItsPixel)
{
    // The multiple is 4 and the picture starts at 640, 120, the numbers used for the far corner
    // below.
    cPresentScale layout = cPresentScale::Fit(640, 480, 3840, 2160, kSharp);
    ASSERT_EQ(4, layout.GetMultiple());
    for (int px : {0, 1, 283, 639})
        for (int i = 0; i < 4; i++)
        {
            int x, y;
            // Each picture pixel covers a 4 x 4 square, and i walks its diagonal. For column 283
            // the screen columns 640 + 1132 + i, 1772 to 1775, must all give 283 again.
            layout.ToPicture(layout.m_X + px * 4 + i, layout.m_Y + 479 * 4 + i, x, y);
            EXPECT_EQ(px, x) << px << "+" << i;
            EXPECT_EQ(479, y) << px << "+" << i;
        }
    // The picture's far edges lie on the picture's far edges on screen:
    // what confines the pointer to a picture rectangle.
    int right, bottom;
    // 640 and 480 are one past the last pixel, so ToArea must not clamp them to 639 and 479. The
    // result is an exclusive edge: 640 + 2560 = 3200 and 120 + 1920 = 2040.
    layout.ToArea(640, 480, right, bottom);
    EXPECT_EQ(layout.m_X + layout.m_Width, right);
    EXPECT_EQ(layout.m_Y + layout.m_Height, bottom);
    layout.ToArea(630, 470, right, bottom);
    EXPECT_EQ(640 + 2520, right);
    EXPECT_EQ(120 + 1880, bottom);
}

TEST(PresentScale, SharpScalingMakesSquaresOfEachPixel)
{
    for (const cPixelFormat& format : {gFormat8888(), gFormat565()})
    {
        cCanvas picture(5, 3, format);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++)
                picture.Set(x, y, uint32_t(0x1000 + y * 16 + x));
        // One pixel wider and taller than needed: that border stays untouched.
        cCanvas screen(16, 10, format, 0xabcd);
        ASSERT_TRUE(gScaleSharp(picture.Bitmap(), screen.Bitmap(), 3));
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 16; x++)
            {
                // At three times, 5 x 3 fills 15 x 9. Screen pixel 14, 8 comes from picture pixel
                // 4, 2, which holds 0x1024.
                uint32_t expected = x < 15 && y < 9 ? picture.At(x / 3, y / 3) : 0xabcd;
                EXPECT_EQ(expected, screen.At(x, y)) << format.GetBitsPerPixel() << " bits at " << x << "," << y;
            }
    }
}

TEST(PresentScale, SharpScalingRefusesWhatDoesNotFit)
{
    cCanvas picture(5, 3, gFormat8888(), 1);
    // Twice 5 x 3 needs 10 x 6, so this target is one column short. The refusal must come before
    // the first write, which the 7 at the corner shows.
    cCanvas small(9, 6, gFormat8888(), 7);
    EXPECT_FALSE(gScaleSharp(picture.Bitmap(), small.Bitmap(), 2));
    EXPECT_EQ(7u, small.At(0, 0));
    // Large enough, but of another format: the sharp scaler copies pixels and does not convert
    // them.
    cCanvas other(10, 6, gFormat565(), 7);
    EXPECT_FALSE(gScaleSharp(picture.Bitmap(), other.Bitmap(), 2));
    EXPECT_FALSE(gScaleSharp(picture.Bitmap(), small.Bitmap(), 0));
    cCanvas rgb(10, 6, gFormatRGB24(), 0);
    // Sizes and formats match here, so the 24-bit pixels alone are the ground for refusal.
    cCanvas rgbPicture(5, 3, gFormatRGB24(), 0);
    EXPECT_FALSE(gScaleSharp(rgbPicture.Bitmap(), rgb.Bitmap(), 2));
}

TEST(PresentScale, SmoothScalingBlendsNeighboursAndKeepsFlatColours)
{
    for (const cPixelFormat& format : {gFormat8888(), gFormat565(), gFormat555()})
    {
        // The green mask is part of the name because 565 and 555 both have 16 bits.
        std::string bits = std::to_string(format.GetBitsPerPixel()) + " bits " +
                           std::to_string(format.GetMask(cPixelFormat::chGreen));
        // A flat colour stays that colour at any size.
        uint32_t flat = format.Pack(0x4080c0);
        cCanvas plain(7, 5, format, flat);
        // 7 x 5 to 23 x 13 is no whole ratio, so the blend weights vary from pixel to pixel. They
        // must still add up to one, or the flat colour would drift.
        cCanvas larger(23, 13, format, 0);
        ASSERT_TRUE(gScaleSmooth(plain.Bitmap(), larger.Bitmap())) << bits;
        for (int y = 0; y < 13; y++)
            for (int x = 0; x < 23; x++)
                ASSERT_EQ(flat, larger.At(x, y)) << bits << " at " << x << "," << y;
        // Black beside white: pure at the ends, rising greys between.
        cCanvas edge(2, 1, format, format.Pack(0));
        edge.Set(1, 0, format.Pack(0xffffff));
        cCanvas wide(9, 2, format, 0x1234);
        ASSERT_TRUE(gScaleSmooth(edge.Bitmap(), wide.Bitmap())) << bits;
        // Column 0 maps to 0.5 * 2 / 9 - 0.5 = -0.39, left of the first pixel's centre, and clamps
        // to pure black. Column 8 maps to 1.39 and clamps to pure white.
        EXPECT_EQ(0u, format.Unpack(wide.At(0, 0))) << bits;
        EXPECT_EQ(0xffffffu, format.Unpack(wide.At(8, 1))) << bits;
        int greys = 0;
        for (int x = 1; x < 9; x++)
        {
            // The lowest byte stands for the whole pixel, since the blend runs between black and
            // white.
            uint32_t left = format.Unpack(wide.At(x - 1, 0)) & 0xff, here = format.Unpack(wide.At(x, 0)) & 0xff;
            EXPECT_GE(here, left) << bits << " at " << x;
            greys += here != 0 && here != 0xff;
            // The source has one row, so there is nothing to blend with vertically and both target
            // rows must be equal.
            EXPECT_EQ(wide.At(x, 0), wide.At(x, 1)) << bits << " at " << x;
        }
        // Columns 2 to 6 map to between 0.06 and 0.94, five greys in theory. Asking for four
        // leaves room for one to round to an end in the coarser formats.
        EXPECT_GE(greys, 4) << bits;
        // The same size gives the same pixels.
        cCanvas copy(2, 1, format, 0);
        ASSERT_TRUE(gScaleSmooth(edge.Bitmap(), copy.Bitmap())) << bits;
        EXPECT_EQ(edge.At(0, 0), copy.At(0, 0)) << bits;
        EXPECT_EQ(edge.At(1, 0), copy.At(1, 0)) << bits;
    }
}

TEST(PresentScale, SmoothScalingIsBilinearOnEveryChannel)
{
    // No side of the target is a whole multiple of the source, so the weights take many different
    // values.
    const int fromWidth = 37, fromHeight = 23, toWidth = 101, toHeight = 67;
    cCanvas picture(fromWidth, fromHeight, gFormat8888());
    gFillNoise(picture, 12345);
    cCanvas screen(toWidth, toHeight, gFormat8888());
    ASSERT_TRUE(gScaleSmooth(picture.Bitmap(), screen.Bitmap()));
    // Splits a source position into the pixel before it and the share of the pixel after it. The
    // position is clamped to the picture, and first stops at size - 2 so that first + 1 can always
    // be read. Column 100 maps to 36.3, clamps to 36 and gives first 35 with a share of 1, which
    // is the last pixel alone.
    auto source = [](double at, int size, int& first, double& part) {
        at = std::max(0.0, std::min(double(size - 1), at));
        first = std::min(int(at), size - 2);
        part = at - first;
    };
    int worst = 0;
    for (int y = 0; y < toHeight; y++)
        for (int x = 0; x < toWidth; x++)
        {
            int x0, y0;
            double fx, fy;
            // The halves align pixel centres instead of left edges. Without them the scaled
            // picture would be shifted by part of a pixel.
            source((x + 0.5) * fromWidth / toWidth - 0.5, fromWidth, x0, fx);
            source((y + 0.5) * fromHeight / toHeight - 0.5, fromHeight, y0, fy);
            // The reference blends the four bytes of the pixel separately, so a carry from one
            // channel into the next would show as a large difference.
            for (int shift = 0; shift < 32; shift += 8)
            {
                auto channel = [&](int px, int py) { return double(picture.At(px, py) >> shift & 0xff); };
                double top = channel(x0, y0) * (1 - fx) + channel(x0 + 1, y0) * fx;
                double bottom = channel(x0, y0 + 1) * (1 - fx) + channel(x0 + 1, y0 + 1) * fx;
                double expected = top * (1 - fy) + bottom * fy;
                int seen = int(screen.At(x, y) >> shift & 0xff);
                // The difference is rounded to the nearest whole step before the largest is kept.
                worst = std::max(worst, int(std::abs(seen - expected) + 0.5));
            }
        }
    // Weights of 8 bits, rounded down twice.
    EXPECT_LE(worst, 3);
}

TEST(PresentScale, SmoothScalingOfAPartWritesWhatTheWholeWouldThereAndNothingElse)
{
    struct sPart
    {
        const char* m_Name;
        // Left, top, right and bottom in target pixels; right and bottom are exclusive, so the
        // last pixel of 101 x 67 is 100, 66, 101, 67.
        int m_Part[4];
    };
    const sPart parts[] = {{"inside", {13, 7, 41, 30}},        {"odd corner", {0, 0, 3, 1}},
                           {"last pixel", {100, 66, 101, 67}}, {"beyond the edges", {-5, 60, 150, 90}},
                           {"empty", {20, 20, 20, 30}},        {"whole", {0, 0, 101, 67}}};
    for (const cPixelFormat& format : {gFormat8888(), gFormat565()})
    {
        cCanvas picture(37, 23, format);
        gFillNoise(picture, 777);
        cCanvas whole(101, 67, format);
        ASSERT_TRUE(gScaleSmooth(picture.Bitmap(), whole.Bitmap()));
        for (const sPart& p : parts)
        {
            const uint32_t untouched = 0x5a5a;
            // A fresh canvas for each part, so nothing written for an earlier part can hide a
            // missing write.
            cCanvas screen(101, 67, format, untouched);
            // An empty part and one reaching over the edges are no errors: the call succeeds and
            // writes the overlap, if there is one. Blend positions must be counted from the whole
            // picture's corner; counted from the part's corner, the pixels would differ from the
            // whole scaling.
            ASSERT_TRUE(gScaleSmooth(picture.Bitmap(), screen.Bitmap(), p.m_Part)) << p.m_Name;
            int wrong = 0;
            for (int y = 0; y < 67; y++)
                for (int x = 0; x < 101; x++)
                {
                    bool inside = x >= p.m_Part[0] && x < p.m_Part[2] && y >= p.m_Part[1] && y < p.m_Part[3];
                    wrong += screen.At(x, y) != (inside ? whole.At(x, y) : untouched);
                }
            EXPECT_EQ(0, wrong) << p.m_Name << ", " << format.GetBitsPerPixel() << " bits";
        }
    }
}

// A band holds some rows of the scaled picture: scaled band after band,
// each writes what the whole scaling writes in its rows of the part, and
// nothing beyond them, also where the part ends inside a band.
TEST(PresentScale, SmoothScalingIntoBandsWritesTheRowsOfTheWhole)
{
    struct sPart
    {
        const char* m_Name;
        int m_Part[4];
    };
    const sPart parts[] = {{"whole", {0, 0, 101, 67}},
                           {"inside", {13, 7, 41, 30}},
                           {"one row", {5, 33, 90, 34}},
                           {"beyond the edges", {-5, -3, 150, 90}}};
    const int untouched = 0x5a5a;
    for (const cPixelFormat& format : {gFormat8888(), gFormat565()})
    {
        cCanvas picture(37, 23, format);
        gFillNoise(picture, 99);
        cCanvas whole(101, 67, format);
        ASSERT_TRUE(gScaleSmooth(picture.Bitmap(), whole.Bitmap()));
        // The heights cover single rows, bands that do not divide 67, the exact height, and 80,
        // which is more than the picture has.
        for (int rows : {1, 4, 7, 67, 80})
            for (const sPart& p : parts)
            {
                std::string what = std::string(p.m_Name) + ", bands of " + std::to_string(rows) + ", " +
                                   std::to_string(format.GetBitsPerPixel()) + " bits";
                int wrong = 0;
                // The first band starts at the part's top row, clipped to the picture. For rows 7
                // to 29 in bands of 7 the tops are 7, 14, 21 and 28, and the last band may write
                // only its first two rows.
                for (int top = std::max(p.m_Part[1], 0); top < std::min(p.m_Part[3], 67); top += rows)
                {
                    // A row above and below the band that must stay as it is.
                    cCanvas band(120, rows + 2, format, untouched);
                    // Crop leaves out the guard row above and below and the 19 columns at the
                    // right, so the scaler sees a bitmap of exactly the band. The argument top
                    // tells it which row of the 101 x 67 picture the band begins with.
                    ASSERT_TRUE(
                        gScaleSmoothRows(picture.Bitmap(), 101, 67, band.Bitmap().Crop(0, 1, 101, rows), top, p.m_Part))
                        << what;
                    for (int y = 0; y < rows + 2; y++)
                        for (int x = 0; x < 120; x++)
                        {
                            // Canvas row 0 is the guard, so canvas row 1 is picture row top.
                            int row = top + y - 1;
                            bool inside = y >= 1 && y <= rows && x < 101 && x >= p.m_Part[0] && x < p.m_Part[2] &&
                                          row >= p.m_Part[1] && row < std::min(p.m_Part[3], 67);
                            wrong += band.At(x, y) != (inside ? whole.At(x, row) : uint32_t(untouched));
                        }
                }
                EXPECT_EQ(0, wrong) << what;
            }
    }
}

TEST(PresentScale, SmoothScalingRefusesFormatsItCannotBlend)
{
    cCanvas picture(4, 4, gFormat8888(), 1);
    // The target is large enough and either format can be blended by itself; only the mix of the
    // two is refused.
    cCanvas other(8, 8, gFormat565(), 7);
    EXPECT_FALSE(gScaleSmooth(picture.Bitmap(), other.Bitmap()));
    EXPECT_EQ(7u, other.At(0, 0));
    // 565 with red and blue exchanged. Source and target agree and it has 16 bits, yet this
    // channel order is not one the blend handles.
    cPixelFormat bgr565(16, 0x001f, 0x07e0, 0xf800);
    cCanvas odd(4, 4, bgr565, 1), oddTarget(8, 8, bgr565, 7);
    EXPECT_FALSE(gScaleSmooth(odd.Bitmap(), oddTarget.Bitmap()));
    cCanvas rgb(4, 4, gFormatRGB24(), 1), rgbTarget(8, 8, gFormatRGB24(), 7);
    EXPECT_FALSE(gScaleSmooth(rgb.Bitmap(), rgbTarget.Bitmap()));
    EXPECT_FALSE(gScaleSmooth(cBitmap(), other.Bitmap()));
    // A band of a scaled picture of no size.
    cCanvas band(8, 2, gFormat8888(), 7);
    EXPECT_FALSE(gScaleSmoothRows(picture.Bitmap(), 0, 8, band.Bitmap(), 0, nullptr));
    EXPECT_FALSE(gScaleSmoothRows(picture.Bitmap(), 8, 0, band.Bitmap(), 0, nullptr));
    // The refused calls must leave the band as it was.
    EXPECT_EQ(7u, band.At(0, 0));
}

TEST(DisplayChoice, TheCommandLineOverridesWhatWasChosen)
{
    struct sCase
    {
        std::vector<std::string> m_Params;
        bool m_FullScreen;
        int m_Scale;
        size_t m_Problems;
        // A scale given anew opens the window at its own size, not the one kept.
        int m_WindowWidth;
    };
    // Scales from 0 to 16 are accepted, with 0 standing for smooth. Any other value is reported
    // once and changes neither the scale nor the window size, while the remaining switches still
    // count. Of two opposite switches the later one wins, and words that are no option pass
    // without a report.
    const sCase cases[] = {
        {{}, true, 3, 0, 800},
        {{"-window"}, false, 3, 0, 800},
        {{"-window", "-fullscreen"}, true, 3, 0, 800},
        {{"-scale", "0"}, true, cDisplayChoice::kSmooth, 0, 0},
        {{"-window", "-scale", "2"}, false, 2, 0, 0},
        {{"-scale", "16"}, true, 16, 0, 0},
        {{"other", "-scale", "1", "words"}, true, 1, 0, 0},
        {{"-scale", "17"}, true, 3, 1, 800},
        {{"-scale", "-1"}, true, 3, 1, 800},
        {{"-scale", "x2"}, true, 3, 1, 800},
        {{"-scale", ""}, true, 3, 1, 800},
        {{"-window", "-scale"}, false, 3, 1, 800},
        // The word after a bad -scale is taken as its value, not as an option.
        {{"-scale", "-window"}, true, 3, 1, 800},
    };
    for (const sCase& c : cases)
    {
        cDisplayChoice choice;
        // 3 differs from each scale a row sets, so a kept value cannot be mistaken for a new one.
        // m_FullScreen is left at its default, which the first row expects to be true.
        choice.m_Scale = 3;
        choice.m_WindowWidth = 800;
        choice.m_WindowHeight = 600;
        std::vector<std::string> problems;
        choice.ApplyCommandLine(c.m_Params, problems);
        std::string what = c.m_Params.empty() ? "nothing" : c.m_Params[0] + "...";
        EXPECT_EQ(c.m_FullScreen, choice.m_FullScreen) << what;
        EXPECT_EQ(c.m_Scale, choice.m_Scale) << what;
        EXPECT_EQ(c.m_Problems, problems.size()) << what;
        EXPECT_EQ(c.m_WindowWidth, choice.m_WindowWidth) << what;
        // Width and height go together: both are kept, or both become 0.
        EXPECT_EQ(c.m_WindowWidth ? 600 : 0, choice.m_WindowHeight) << what;
    }
}

// The kept choice and this start's switches, on a display that does or
// does not offer 640 x 480, decide the mode: full screen scales on the
// desktop unless the desktop is the picture's size or the mode change was
// chosen (and no scale).
TEST(DisplayChoice, TheModeFollowsTheDesktopTheChoiceAndTheSwitches)
{
    typedef cDisplayChoice::EMode M;
    const M change = cDisplayChoice::moModeChange, borderless = cDisplayChoice::moBorderless,
            window = cDisplayChoice::moWindow;
    const int kAuto = cDisplayChoice::kAutomatic;
    struct sCase
    {
        // Whether the display offers the 640 x 480 mode; without it a mode change cannot be
        // picked.
        bool m_Offered;
        int m_DesktopWidth, m_DesktopHeight;
        bool m_KeptFullScreen, m_KeptModeChange;
        int m_KeptScale;
        std::vector<std::string> m_Params;
        M m_Mode;
        // The scale after the switches. PickMode must not alter it, whatever mode comes out.
        int m_Scale;
    };
    // The rules in order of strength: a window wins over the rest, then a chosen scale leads to
    // borderless, then a display that lacks the mode does too. After that the mode changes if the
    // desktop already is 640 x 480 or the change was chosen. So -nomodechange has no effect on a
    // 640 x 480 desktop, while a kept scale of 1 makes even that one borderless.
    const sCase cases[] = {
        // Nothing chosen: a desktop larger than the picture is kept.
        {true, 1920, 1080, true, false, kAuto, {}, borderless, kAuto},
        {true, 800, 600, true, false, kAuto, {}, borderless, kAuto},
        {true, 640, 480, true, false, kAuto, {}, change, kAuto},
        {false, 640, 480, true, false, kAuto, {}, borderless, kAuto},
        // The mode change as kept or as switched on for this start.
        {true, 1920, 1080, true, true, kAuto, {}, change, kAuto},
        {false, 1920, 1080, true, true, kAuto, {}, borderless, kAuto},
        {true, 1920, 1080, true, false, kAuto, {"-modechange"}, change, kAuto},
        {true, 1920, 1080, true, true, kAuto, {"-nomodechange"}, borderless, kAuto},
        {true, 640, 480, true, false, kAuto, {"-nomodechange"}, change, kAuto},
        // A chosen scale scales on the desktop.
        {true, 1920, 1080, true, true, 2, {}, borderless, 2},
        {true, 1920, 1080, true, true, kAuto, {"-scale", "0"}, borderless, cDisplayChoice::kSmooth},
        {true, 640, 480, true, false, 1, {}, borderless, 1},
        // A window is a window.
        {true, 640, 480, false, true, kAuto, {}, window, kAuto},
        {true, 1920, 1080, true, true, kAuto, {"-window"}, window, kAuto},
        {true, 1920, 1080, false, false, 3, {"-fullscreen"}, borderless, 3},
        {true, 1920, 1080, false, false, kAuto, {"-fullscreen", "-modechange"}, change, kAuto},
    };
    for (const sCase& c : cases)
    {
        cDisplayChoice choice;
        choice.m_FullScreen = c.m_KeptFullScreen;
        choice.m_ModeChange = c.m_KeptModeChange;
        choice.m_Scale = c.m_KeptScale;
        std::vector<std::string> problems;
        // The switches are applied over the kept values before the mode is picked, since PickMode
        // sees only the merged choice.
        choice.ApplyCommandLine(c.m_Params, problems);
        std::string what = std::to_string(c.m_DesktopWidth) + " x " + std::to_string(c.m_DesktopHeight) +
                           (c.m_Offered ? " offering 640 x 480, " : ", ") + std::to_string(c.m_Params.size()) +
                           " switches, kept " + (c.m_KeptFullScreen ? "full screen" : "window") +
                           (c.m_KeptModeChange ? " with mode change" : "") + " scale " + std::to_string(c.m_KeptScale);
        // The switches in this table are well formed, so a reported problem would mean the row did
        // not test what it says.
        EXPECT_TRUE(problems.empty()) << what;
        EXPECT_EQ(c.m_Mode, choice.PickMode(c.m_Offered, c.m_DesktopWidth, c.m_DesktopHeight, 640, 480)) << what;
        EXPECT_EQ(c.m_Scale, choice.m_Scale) << what;
    }
}
