// Conversion of pictures into display formats: sources whose channels are
// whole bytes take a table-driven path, every other source goes through
// cPixelFormat::Unpack. Both must give the same bytes, keyed or not.
#include "canvas.h"
#include "drv_blitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

struct sFormat
{
    const char* m_Name;
    cPixelFormat m_Format;
};

// What the devices draw into: 16 bits 5:6:5 and 5:5:5, 32 bits with red
// high or low, 16 bits with blue high.
const sFormat kTargets[] = {
    {"R5G6B5", gFormat565()},
    {"X1R5G5B5", gFormat555()},
    {"X8R8G8B8", gFormat8888()},
    {"X8B8G8R8", cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000)},
    {"B5G6R5", cPixelFormat(16, 0x001f, 0x07e0, 0xf800)},
};

// Byte-channel sources: the pictures' R, G, B bytes, B, G, R bytes and
// 32-bit pixels of both orders.
const sFormat kByteSources[] = {
    {"R8G8B8 bytes", gFormatRGB24()},
    {"B8G8R8 bytes", cPixelFormat(24, 0xff0000, 0x00ff00, 0x0000ff)},
    {"X8R8G8B8", gFormat8888()},
    {"X8B8G8R8", cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000)},
};

// 8:8:8 off the byte borders: only the general path reads it.
const cPixelFormat kShifted(32, 0x0ff00000, 0x000ff000, 0x00000ff0);

const uint32_t kGameKeys[] = {0xff00ff, 0x0000ff};

// Every value of red and green, blue mixed in, and every colour near the
// game's keys, where the key rule moves pixels.
std::vector<uint32_t> testColours()
{
    std::vector<uint32_t> colours;
    for (uint32_t r = 0; r < 256; r++)
        for (uint32_t g = 0; g < 256; g++)
            colours.push_back(r << 16 | g << 8 | ((r * 37 + g * 101) & 0xff));
    for (uint32_t key : kGameKeys)
        for (int dr = -6; dr <= 6; dr++)
            for (int dg = -6; dg <= 6; dg++)
                for (int db = -6; db <= 6; db++)
                {
                    int r = int(key >> 16) + dr, g = int(key >> 8 & 0xff) + dg, b = int(key & 0xff) + db;
                    if (r >= 0 && r < 256 && g >= 0 && g < 256 && b >= 0 && b < 256)
                        colours.push_back(uint32_t(r << 16 | g << 8 | b));
                }
    return colours;
}

const int kWidth = 256;

void paint(cCanvas& picture, const std::vector<uint32_t>& colours)
{
    const cPixelFormat& format = picture.Bitmap().m_Format;
    for (size_t i = 0; i < colours.size(); i++)
        picture.Set(int(i % kWidth), int(i / kWidth), format.Pack(colours[i]));
}

// Rows of the target that differ between the two conversions.
int differingRows(const cCanvas& a, const cCanvas& b)
{
    const cBitmap& x = a.Bitmap();
    size_t rowBytes = size_t(x.m_Width) * x.m_Format.GetBytesPerPixel();
    int rows = 0;
    for (int y = 0; y < x.m_Height; y++)
        rows += memcmp(x.GetRow(y), b.Bitmap().GetRow(y), rowBytes) != 0;
    return rows;
}

}

TEST(Conversion, ByteChannelSourcesGiveTheGeneralPathsBytesInEveryDisplayFormat)
{
    std::vector<uint32_t> colours = testColours();
    int height = int((colours.size() + kWidth - 1) / kWidth);
    cCanvas general(kWidth, height, kShifted);
    paint(general, colours);
    for (const sFormat& source : kByteSources)
    {
        cCanvas picture(kWidth, height, source.m_Format);
        paint(picture, colours);
        for (const sFormat& target : kTargets)
        {
            SCOPED_TRACE(std::string(source.m_Name) + " into " + target.m_Name);
            cCanvas fast(kWidth, height, target.m_Format), slow(kWidth, height, target.m_Format);
            ASSERT_TRUE(gConvert(fast.Bitmap(), picture.Bitmap()));
            ASSERT_TRUE(gConvert(slow.Bitmap(), general.Bitmap()));
            EXPECT_EQ(0, differingRows(fast, slow));
            EXPECT_EQ(target.m_Format.Pack(colours[777]), fast.At(777 % kWidth, 777 / kWidth));
            for (uint32_t key : kGameKeys)
            {
                uint32_t fastKey = 0, slowKey = 1;
                ASSERT_TRUE(gConvertKeyed(fast.Bitmap(), picture.Bitmap(), key, fastKey));
                ASSERT_TRUE(gConvertKeyed(slow.Bitmap(), general.Bitmap(), key, slowKey));
                EXPECT_EQ(slowKey, fastKey);
                EXPECT_EQ(0, differingRows(fast, slow)) << std::hex << key;
            }
        }
    }
}
