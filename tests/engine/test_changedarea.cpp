/*
 * Shows small pictures to cChangedArea and checks the box it reports as changed since the frame
 * before. A box is left, top, right and bottom, the last two exclusive; areaOf turns a false from
 * Update, meaning nothing to show, into an empty vector. The object remembers what it was last
 * shown, so the order of calls matters: a first frame sets the base, and only then do altered
 * bytes give a smaller box.
 */
#include "pp_changedarea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A picture of 8 x 6 pixels of the given size in bytes, each row padded.
struct sPicture
{
    explicit sPicture(int bytes)
        : m_Format(bytes == 4 ? cPixelFormat(32, 0xff0000, 0xff00, 0xff) : cPixelFormat(16, 0xf800, 0x07e0, 0x1f)),
          m_Pixels(size_t(kPitch) * 6, 0x11)
    {
    }
    cBitmap Bitmap() { return cBitmap(m_Pixels.data(), kPitch, 8, 6, m_Format); }
    unsigned char& Byte(int x, int y, int i)
    {
        // Rows are 40 bytes apart, while 8 pixels take 16 or 32, so padding always follows. With
        // 2-byte pixels, Byte(3, 2, 1) is at 2 * 40 + 3 * 2 + 1 = 87.
        return m_Pixels[size_t(y) * kPitch + x * m_Format.GetBytesPerPixel() + i];
    }

    static const int kPitch = 40;
    cPixelFormat m_Format;
    std::vector<unsigned char> m_Pixels;
};

std::vector<int> areaOf(cChangedArea& changes, sPicture& picture)
{
    // Preset to values no box has, so a side that Update leaves unset stands out.
    int area[4] = {-1, -1, -1, -1};
    if (!changes.Update(picture.Bitmap(), area))
        return {};
    return {area[0], area[1], area[2], area[3]};
}

}

TEST(ChangedArea, FirstFrameIsWholeAndAStillOneIsNothing)
{
    for (int bytes : {2, 4})
    {
        sPicture picture(bytes);
        cChangedArea changes;
        EXPECT_EQ((std::vector<int>{0, 0, 8, 6}), areaOf(changes, picture)) << bytes;
        EXPECT_EQ(std::vector<int>{}, areaOf(changes, picture)) << bytes;
        // The padding after a row is not the picture's.
        picture.m_Pixels[sPicture::kPitch - 1] ^= 0xff;
        EXPECT_EQ(std::vector<int>{}, areaOf(changes, picture)) << bytes;
        // Makes the next frame whole though no byte changed, and only that one.
        changes.ShowAll();
        EXPECT_EQ((std::vector<int>{0, 0, 8, 6}), areaOf(changes, picture)) << bytes;
        EXPECT_EQ(std::vector<int>{}, areaOf(changes, picture)) << bytes;
    }
}

TEST(ChangedArea, TheBoxAroundEveryChangedPixel)
{
    struct sCase
    {
        const char* m_Name;
        // A byte of -1 means the pixel's last: 1 or 3, depending on the pixel size.
        std::vector<std::vector<int>> m_Bytes; // x, y, byte of the pixel
        std::vector<int> m_Area;
    };
    const sCase cases[] = {
        {"the first pixel", {{0, 0, 0}}, {0, 0, 1, 1}},
        {"the last byte of the last pixel", {{7, 5, -1}}, {7, 5, 8, 6}},
        {"a pixel's upper byte only", {{3, 2, -1}}, {3, 2, 4, 3}},
        {"two pixels far apart", {{6, 1, 0}, {1, 4, -1}}, {1, 1, 7, 5}},
        {"a whole row", {{0, 3, 0}, {7, 3, 0}}, {0, 3, 8, 4}},
    };
    for (int bytes : {2, 4})
        for (const sCase& c : cases)
        {
            sPicture picture(bytes);
            cChangedArea changes;
            // Sets the base; without it the whole picture would be reported.
            areaOf(changes, picture);
            for (const std::vector<int>& b : c.m_Bytes)
                picture.Byte(b[0], b[1], b[2] < 0 ? bytes - 1 : b[2]) ^= 0x80;
            EXPECT_EQ(c.m_Area, areaOf(changes, picture)) << c.m_Name << ", " << bytes << " bytes";
            // Taken into what was shown: the next frame changes nothing.
            EXPECT_EQ(std::vector<int>{}, areaOf(changes, picture)) << c.m_Name << ", " << bytes << " bytes";
        }
}

TEST(ChangedArea, AnotherSizeOrPixelSizeIsWhollyNew)
{
    sPicture wide(4), narrow(2);
    cChangedArea changes;
    areaOf(changes, wide);
    // The same 8 x 6 pixels, but 2 bytes each instead of 4.
    EXPECT_EQ((std::vector<int>{0, 0, 8, 6}), areaOf(changes, narrow));
    // The crop keeps the same pixels and pitch; the width alone makes it new.
    cBitmap smaller = narrow.Bitmap().Crop(0, 0, 5, 6);
    int area[4];
    ASSERT_TRUE(changes.Update(smaller, area));
    EXPECT_EQ((std::vector<int>{0, 0, 5, 6}), (std::vector<int>{area[0], area[1], area[2], area[3]}));
    EXPECT_FALSE(changes.Update(smaller, area));
    // An empty bitmap has nothing to show.
    EXPECT_FALSE(changes.Update(cBitmap(), area));
}
