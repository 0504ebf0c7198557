#include "canvas.h"
#include "pp_bandplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct sLayout
{
    const char* m_Name;
    int m_PictureWidth, m_PictureHeight;
    int m_AreaWidth, m_AreaHeight;
    cPresentScale::EFilter m_Filter;
};

// The game's picture on a 1920 x 1080 screen both ways, an odd picture in
// an odd area, and a picture so small that one band holds it all.
const sLayout kLayouts[] = {
    {"sharp 2x", 640, 480, 1920, 1080, cPresentScale::fiSharp},
    {"smooth", 640, 480, 1920, 1080, cPresentScale::fiSmooth},
    {"odd smooth", 333, 251, 1441, 1079, cPresentScale::fiSmooth},
    {"odd sharp 3x", 211, 97, 700, 333, cPresentScale::fiSharp},
    {"one band", 40, 30, 170, 130, cPresentScale::fiSmooth},
};

cPresentScale layoutOf(const sLayout& l)
{
    return cPresentScale::Fit(l.m_PictureWidth, l.m_PictureHeight, l.m_AreaWidth, l.m_AreaHeight, l.m_Filter);
}

// The whole picture scaled at once, as the screen shows it.
void scaleWhole(const cBitmap& picture, const cPresentScale& layout, const cBitmap& screen)
{
    if (layout.GetMultiple() > 0)
        ASSERT_TRUE(gScaleSharp(picture, screen, layout.GetMultiple()));
    else
        ASSERT_TRUE(gScaleSmooth(picture, screen));
}

// Presents a change of area as the device does: band after band scaled
// into a band surface and copied to its rows of the screen.
void presentBands(const cBandPlan& plan, const cBitmap& picture, const int area[4], cCanvas& screen)
{
    int part[4], rows[4];
    plan.Reach(area, part);
    const cBitmap& to = screen.Bitmap();
    cCanvas band(to.m_Width, plan.GetRows(), to.m_Format, 0x1234);
    for (int index = 0; plan.Band(part, index, rows); index++)
    {
        ASSERT_TRUE(plan.Scale(picture, area, rows, band.Bitmap())) << "band " << index;
        for (int y = rows[1]; y < rows[3]; y++)
            for (int x = rows[0]; x < rows[2]; x++)
                screen.Set(x, y, band.At(x, y - rows[1]));
    }
}

}

TEST(BandPlan, ABandHoldsAboutAQuarterMegabyteOfWholePictureRows)
{
    struct sCase
    {
        const char* m_Name;
        cPresentScale m_Layout;
        int m_Bytes;
        int m_Rows;
    };
    const sCase cases[] = {
        {"sharp 2x, 32 bits", cPresentScale::Fit(640, 480, 1920, 1080, cPresentScale::fiSharp), 4, 50},
        {"smooth, 32 bits", cPresentScale::Fit(640, 480, 1920, 1080, cPresentScale::fiSmooth), 4, 45},
        {"smooth, 16 bits", cPresentScale::Fit(640, 480, 1920, 1080, cPresentScale::fiSmooth), 2, 91},
        {"sharp 3x, 16 bits", cPresentScale::Fit(640, 480, 2560, 1440, cPresentScale::fiSharp), 2, 66},
        // So wide that a quarter megabyte holds less than one picture row.
        {"sharp 16x", cPresentScale::Fit(640, 480, 10240, 7680, cPresentScale::fiSharp), 4, 16},
        {"smooth, wider than a band", cPresentScale::Fit(640, 480, 70000, 52500, cPresentScale::fiSmooth), 4, 1},
        // A band holds more than the whole picture.
        {"small", cPresentScale::Fit(40, 30, 80, 60, cPresentScale::fiSharp), 4, 60},
        {"empty layout", cPresentScale(), 4, 0},
        {"no pixel size", cPresentScale::Fit(640, 480, 1920, 1080, cPresentScale::fiSmooth), 0, 0},
    };
    for (const sCase& c : cases)
    {
        cBandPlan plan(c.m_Layout, 640, 480, c.m_Bytes);
        EXPECT_EQ(c.m_Rows, plan.GetRows()) << c.m_Name;
        int rows[4];
        const int part[4] = {0, 0, 10, 10};
        EXPECT_EQ(c.m_Rows > 0, plan.Band(part, 0, rows)) << c.m_Name;
    }
}

// Bands tile the reached part without gap or overlap, each full but the
// last; sharp bands begin and end between picture rows.
TEST(BandPlan, BandsTileTheReachedPartAndSharpSeamsFallBetweenPictureRows)
{
    const int areas[][4] = {{0, 0, 640, 480}, {10, 11, 12, 13}, {0, 479, 640, 480}, {3, 44, 600, 46}, {5, 5, 6, 6}};
    for (const sLayout& l : kLayouts)
    {
        cPresentScale layout = layoutOf(l);
        cBandPlan plan(layout, l.m_PictureWidth, l.m_PictureHeight, 4);
        int multiple = layout.GetMultiple();
        for (const int* given : areas)
        {
            const int area[4] = {std::min(given[0], l.m_PictureWidth - 1), std::min(given[1], l.m_PictureHeight - 1),
                                 std::min(given[2], l.m_PictureWidth), std::min(given[3], l.m_PictureHeight)};
            std::string what = std::string(l.m_Name) + ", area at " + std::to_string(area[0]) + ", " +
                               std::to_string(area[1]);
            int part[4], rows[4];
            plan.Reach(area, part);
            ASSERT_LT(part[1], part[3]) << what;
            int next = part[1], index = 0;
            for (; plan.Band(part, index, rows); index++)
            {
                EXPECT_EQ(next, rows[1]) << what << ", band " << index;
                EXPECT_EQ(part[0], rows[0]) << what;
                EXPECT_EQ(part[2], rows[2]) << what;
                EXPECT_LE(rows[3] - rows[1], plan.GetRows()) << what;
                if (rows[3] < part[3])
                {
                    EXPECT_EQ(plan.GetRows(), rows[3] - rows[1]) << what << ", band " << index;
                }
                if (multiple > 0)
                {
                    EXPECT_EQ(0, rows[1] % multiple) << what << ", band " << index;
                    EXPECT_EQ(0, rows[3] % multiple) << what << ", band " << index;
                }
                next = rows[3];
            }
            EXPECT_EQ(part[3], next) << what << ": the bands end before the part";
            EXPECT_EQ((part[3] - part[1] + plan.GetRows() - 1) / plan.GetRows(), index) << what;
            EXPECT_FALSE(plan.Band(part, -1, rows)) << what;
        }
    }
}

// What the screen shows after a change is presented band by band is what
// scaling the whole new picture shows: the reach covers every screen pixel
// the change blends into, and no seam between bands shows.
TEST(BandPlan, AChangePresentedInBandsShowsWhatTheWholeScalingShows)
{
    const int changes[][4] = {{0, 0, 0, 0},  {17, 22, 18, 23}, {5, 0, 30, 2},
                              {1, 3, 2, 29}, {39, 29, 40, 30}, {0, 0, 40, 30}};
    for (const cPixelFormat& format : {gFormat8888(), gFormat565()})
        for (const sLayout& l : kLayouts)
        {
            cPresentScale layout = layoutOf(l);
            cBandPlan plan(layout, l.m_PictureWidth, l.m_PictureHeight, format.GetBytesPerPixel());
            cCanvas picture(l.m_PictureWidth, l.m_PictureHeight, format);
            gFillNoise(picture, 31);
            cCanvas screen(layout.m_Width, layout.m_Height, format);
            scaleWhole(picture.Bitmap(), layout, screen.Bitmap());
            // Changes near the corner, on band seams and across the picture,
            // scaled from the picture's size.
            for (const int* change : changes)
            {
                int area[4];
                for (int i = 0; i < 4; i++)
                    area[i] = change[i] * (i % 2 ? l.m_PictureHeight : l.m_PictureWidth) / (i % 2 ? 30 : 40);
                area[2] = std::max(area[2], area[0] + 1);
                area[3] = std::max(area[3], area[1] + 1);
                for (int y = area[1]; y < area[3]; y++)
                    for (int x = area[0]; x < area[2]; x++)
                        picture.Set(x, y, ~picture.At(x, y));
                presentBands(plan, picture.Bitmap(), area, screen);
                cCanvas whole(layout.m_Width, layout.m_Height, format);
                scaleWhole(picture.Bitmap(), layout, whole.Bitmap());
                int wrong = 0;
                for (int y = 0; y < layout.m_Height; y++)
                    for (int x = 0; x < layout.m_Width; x++)
                        wrong += screen.At(x, y) != whole.At(x, y);
                EXPECT_EQ(0, wrong) << l.m_Name << ", " << format.GetBitsPerPixel() << " bits, change at " << area[0]
                                    << ", " << area[1];
            }
        }
}
