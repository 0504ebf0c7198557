// The poller's pure part: thumbnails box-averaged from grabbed pixels, their
// distance as ImageMagick measures it, the screen a thumbnail shows, and the
// picture's place read from a growing log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "poll_place.h"
#include "poll_thumb.h"

namespace
{

// A picture of 0xRRGGBB words, stored as an X server of the given byte order
// and channel shifts would send it, rows padded to a stride of their own.
struct cPicture
{
    int m_Width, m_Height;
    std::vector<uint8_t> m_Bytes;
    // Points into m_Bytes, so a copied cPicture would still refer to the pixels of the one it was
    // copied from.
    cPixels m_Pixels;

    // Each row ends in 8 bytes of 0xee. Code that took the rows to be width * 4 bytes long would
    // read them as pixels and miss the expected colours. The colour function is a plain pointer,
    // so the lambdas given here cannot capture.
    cPicture(int width, int height, uint32_t (*colour)(int x, int y), bool bigEndian = false, int red = 16,
             int green = 8, int blue = 0)
        : m_Width(width), m_Height(height), m_Bytes(static_cast<size_t>(height) * (width * 4 + 8), 0xee)
    {
        int stride = width * 4 + 8;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint32_t rgb = colour(x, y);
                uint32_t word = (rgb >> 16 & 0xff) << red | (rgb >> 8 & 0xff) << green | (rgb & 0xff) << blue;
                uint8_t* p = &m_Bytes[static_cast<size_t>(y) * stride + 4 * x];
                // The word 0x003060c0 is stored as 00 30 60 c0 for big endian and as c0 60 30 00
                // for little endian.
                for (int b = 0; b < 4; ++b)
                    p[b] = static_cast<uint8_t>(word >> (bigEndian ? 24 - 8 * b : 8 * b));
            }
        m_Pixels = {m_Bytes.data(), width, height, stride, red, green, blue, bigEndian};
    }
};

tThumb uniform(float r, float g, float b)
{
    tThumb thumb(kThumbValues);
    for (int i = 0; i < kThumbValues; i += 3)
    {
        thumb[i] = r;
        thumb[i + 1] = g;
        thumb[i + 2] = b;
    }
    return thumb;
}

// A failed ASSERT leaves this helper but not the test that called it, so the first wrong value is
// reported and the test goes on.
void expectThumb(const tThumb& thumb, float r, float g, float b, const std::string& what)
{
    // The size comes first, as the loop below indexes up to kThumbValues.
    ASSERT_EQ(thumb.size(), static_cast<size_t>(kThumbValues)) << what;
    for (int i = 0; i < kThumbValues; i += 3)
    {
        ASSERT_FLOAT_EQ(thumb[i], r) << what << ", pixel " << i / 3;
        ASSERT_FLOAT_EQ(thumb[i + 1], g) << what << ", pixel " << i / 3;
        ASSERT_FLOAT_EQ(thumb[i + 2], b) << what << ", pixel " << i / 3;
    }
}

TEST(Shrink, EachThumbnailPixelIsTheMeanOfItsBox)
{
    // 640 x 480: boxes of 8 x 8, each a different colour.
    cPicture blocks(640, 480, [](int x, int y) { return uint32_t((x / 8) << 16 | (y / 8) << 8 | 0x80); });
    // Red holds the column of the box, 0 to 79, and green its row, 0 to 59, so a cell averaged
    // from the wrong place shows in its values where it came from.
    tThumb thumb = gShrink(blocks.m_Pixels);
    for (int cy = 0; cy < kThumbHeight; ++cy)
        for (int cx = 0; cx < kThumbWidth; ++cx)
        {
            const float* p = &thumb[(cy * kThumbWidth + cx) * 3];
            ASSERT_FLOAT_EQ(p[0], cx);
            ASSERT_FLOAT_EQ(p[1], cy);
            ASSERT_FLOAT_EQ(p[2], 0x80);
        }
    // Black and white columns inside every box average to grey.
    cPicture stripes(640, 480, [](int x, int) { return x % 2 ? 0xffffffu : 0u; });
    // Each box holds four black and four white columns, and 255 / 2 is 127.5: the mean must not be
    // cut to a whole number.
    expectThumb(gShrink(stripes.m_Pixels), 127.5f, 127.5f, 127.5f, "stripes");
}

TEST(Shrink, AnySizeByteOrderAndChannelPlaces)
{
    // Boxes of 12 and 13 pixels (1024 x 768, a scaled picture), one pixel
    // wide (80 x 60), smaller than the thumbnail (7 x 5), in both byte orders
    // and with red and blue exchanged: a plain colour stays that colour.
    struct
    {
        int m_Width, m_Height;
        bool m_BigEndian;
        int m_Red, m_Blue;
    } cases[] = {{1024, 768, false, 16, 0}, {80, 60, false, 16, 0},   {7, 5, false, 16, 0},
                 {640, 480, true, 16, 0},   {800, 600, false, 0, 16}, {641, 479, true, 0, 16}};
    // 641 x 479 divides unevenly on both axes: its boxes are 8 pixels wide but for a last column
    // of 9, and 8 high but for a first row of 7.
    for (const auto& c : cases)
    {
        cPicture plain(
            c.m_Width, c.m_Height, [](int, int) { return 0x3060c0u; }, c.m_BigEndian, c.m_Red, 8, c.m_Blue);
        expectThumb(gShrink(plain.m_Pixels), 0x30, 0x60, 0xc0,
                    std::to_string(c.m_Width) + " x " + std::to_string(c.m_Height) + (c.m_BigEndian ? " MSB" : " LSB"));
    }
    // Every picture pixel counts once: the left half white on 1024 x 768 is
    // the left half of the thumbnail.
    cPicture half(1024, 768, [](int x, int) { return x < 512 ? 0xffffffu : 0u; });
    // Cell 40 begins at 40 * 1024 / 80 = 512, just where the black begins, so no cell mixes the
    // two halves.
    tThumb thumb = gShrink(half.m_Pixels);
    // The index cx * 3 is the red value of the top row; the picture does not change from row to
    // row.
    for (int cx = 0; cx < kThumbWidth; ++cx)
        EXPECT_FLOAT_EQ(thumb[cx * 3], cx < kThumbWidth / 2 ? 255 : 0) << "column " << cx;
}

TEST(Distance, ZeroToOneOverTheThreeChannels)
{
    EXPECT_DOUBLE_EQ(gDistance(uniform(10, 20, 30), uniform(10, 20, 30)), 0);
    EXPECT_DOUBLE_EQ(gDistance(uniform(0, 0, 0), uniform(255, 255, 255)), 1);
    // One channel of three off by 51 everywhere: sqrt(51^2 / 3) / 255.
    EXPECT_NEAR(gDistance(uniform(0, 0, 0), uniform(51, 0, 0)), 0.2 / std::sqrt(3.0), 1e-9);
    // A quarter of the pixels off by 255 in every channel: sqrt(1 / 4).
    tThumb quarter = uniform(0, 0, 0);
    // These are 3600 of the 14400 values, the top 15 rows of the thumbnail. Where they lie does
    // not matter to the distance, just how many they are.
    for (int i = 0; i < kThumbValues / 4; ++i)
        quarter[i] = 255;
    EXPECT_NEAR(gDistance(uniform(0, 0, 0), quarter), 0.5, 1e-9);
}

// Makes the directory on each call, so a test that writes files does not depend on another having
// run before it.
std::string scratch(const std::string& name)
{
    std::filesystem::create_directories(SCREENPOLL_SCRATCH);
    return std::string(SCREENPOLL_SCRATCH) + "/" + name;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // caller reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(Distance, AgreesWithImageMagicksNormalisedRmse)
{
    std::vector<uint8_t> a(kThumbValues), b(kThumbValues);
    for (int i = 0; i < kThumbValues; ++i)
    {
        // b is a plus 0 to 90, wrapped at 256. At i = 10 the values are 70 and 160; at i = 36 they
        // are 252 and 23, so small and large differences both occur.
        a[i] = static_cast<uint8_t>(i * 7 % 256);
        b[i] = static_cast<uint8_t>((i * 7 + (i % 11) * 9) % 256);
    }
    writeBytes(scratch("a.rgb"), a);
    writeBytes(scratch("b.rgb"), b);
    // Raw RGB has no header, so size and depth must be given. compare writes the metric to
    // standard error, hence 2>&1, and null: drops the difference image.
    std::string command = "compare -metric RMSE -size 80x60 -depth 8 rgb:" + scratch("a.rgb") +
                          " rgb:" + scratch("b.rgb") + " null: 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char text[256] = "";
    ASSERT_TRUE(std::fgets(text, sizeof text, pipe));
    // The exit status is not looked at: compare also returns non-zero when the images merely
    // differ, as they do here.
    pclose(pipe);
    double absolute = 0, normalised = -1;
    // The text has the form "absolute (normalised)"; the number in brackets is on the 0 to 1 scale
    // of gDistance.
    ASSERT_EQ(std::sscanf(text, "%lf (%lf)", &absolute, &normalised), 2) << text;
    EXPECT_NEAR(gDistance(gReadReference("a", scratch("a.rgb")).m_Thumb, gReadReference("b", scratch("b.rgb")).m_Thumb),
                normalised, 1e-4);
    // Makes sure that the images really differ; two results near zero would agree without proving
    // anything.
    EXPECT_GT(normalised, 0.05);
}

TEST(References, OnlyWholeRawThumbnailsAreRead)
{
    std::vector<uint8_t> bytes(kThumbValues, 7);
    writeBytes(scratch("good.rgb"), bytes);
    cReference good = gReadReference("good", scratch("good.rgb"));
    EXPECT_EQ(good.m_Name, "good");
    expectThumb(good.m_Thumb, 7, 7, 7, "good.rgb");
    // One byte short and one whole pixel long: a size that is still a multiple of three must be
    // refused too.
    writeBytes(scratch("short.rgb"), std::vector<uint8_t>(kThumbValues - 1));
    writeBytes(scratch("long.rgb"), std::vector<uint8_t>(kThumbValues + 3));
    // missing.rgb is not written by these tests; it is read as zero bytes and fails the same size
    // check.
    for (const char* name : {"short.rgb", "long.rgb", "missing.rgb"})
        EXPECT_THROW(gReadReference("x", scratch(name)), std::runtime_error) << name;
}

TEST(ScreenOf, TheClosestReferenceBelowTheLimit)
{
    // A grey of value v is v / 255 from black and |128 - v| / 255 from grey.
    std::vector<cReference> references = {{"black", uniform(0, 0, 0)}, {"grey", uniform(128, 128, 128)}};
    // At 102 the distance to grey is 26 / 255, equal to the limit, and the strict comparison
    // refuses it; at 103 it is 25 / 255. The whole numbers keep the sum and its root exact, so
    // rounding does not blur the edge. At 64 both references are 64 away and the first one stays.
    struct
    {
        float m_Value;
        double m_Limit;
        int m_Screen;
        const char* m_What;
    } cases[] = {
        {0, 0.12, 0, "exact match"},
        {128, 0.12, 1, "exact match of the second"},
        {30, 0.12, 0, "0.118 from black: below the limit"},
        {31, 0.12, -1, "0.122 from black: past the limit"},
        {255, 0.12, -1, "far from both"},
        {100, 0.9, 1, "both below the limit: the closer one"},
        {20, 0.9, 0, "both below the limit: the closer one, first"},
        {64, 0.9, 0, "equally far: the first reference"},
        {102, 26.0 / 255, -1, "the closest exactly at the limit is past it"},
        {103, 26.0 / 255, 1, "just inside the limit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gScreenOf(uniform(c.m_Value, c.m_Value, c.m_Value), references, c.m_Limit), c.m_Screen) << c.m_What;
    // Without references there is nothing to be closest, and the result is the same -1 as for an
    // unknown screen.
    EXPECT_EQ(gScreenOf(uniform(0, 0, 0), {}, 0.12), -1);
}

TEST(Place, TheDevicesPictureLine)
{
    // The refused lines fail at different steps: one lacks the words after its four numbers, one
    // has a width of 0, and the last two do not contain the prefix. The text around a picture
    // line, before or after, must not matter, and a corner may be negative.
    struct
    {
        const char* m_Line;
        bool m_Read;
        cPlace m_Place;
    } cases[] = {
        {"<font color=\"#000080\">cDirectDraw: picture 1024 x 768 at 0, 0 on the screen, smooth, window</font><br>",
         true,
         {0, 0, 1024, 768}},
        {"Info      : cDirectDraw: picture 640 x 480 at -12, 300 on the screen, sharp 1x, full screen",
         true,
         {-12, 300, 640, 480}},
        {"cDirectDraw: picture 1280 x 960 at 320, -60 on the screen", true, {320, -60, 1280, 960}},
        {"cDirectDraw: picture 640 x 480 at 10, 20", false, {}},
        {"cDirectDraw: picture 0 x 480 at 10, 20 on the screen", false, {}},
        {"cDirectDraw: 2 times the picture does not fit the screen", false, {}},
        {"cShaveGame::MainMenu()", false, {}},
    };
    for (const auto& c : cases)
    {
        // Values that no accepted line in the table gives, so a field left unset would show.
        cPlace place{-1, -1, -1, -1};
        ASSERT_EQ(gParsePlaceLine(c.m_Line, place), c.m_Read) << c.m_Line;
        if (c.m_Read)
        {
            EXPECT_EQ(place.m_X, c.m_Place.m_X) << c.m_Line;
            EXPECT_EQ(place.m_Y, c.m_Place.m_Y) << c.m_Line;
            EXPECT_EQ(place.m_Width, c.m_Place.m_Width) << c.m_Line;
            EXPECT_EQ(place.m_Height, c.m_Place.m_Height) << c.m_Line;
        }
    }
}

// EXPECT rather than ASSERT, so that one failure shows each of the four values that is wrong.
void expectPlace(const cPlace& place, int x, int y, int width, int height, const char* what)
{
    EXPECT_EQ(place.m_X, x) << what;
    EXPECT_EQ(place.m_Y, y) << what;
    EXPECT_EQ(place.m_Width, width) << what;
    EXPECT_EQ(place.m_Height, height) << what;
}

TEST(Place, FollowsTheGrowingLogElseTheWindowCorner)
{
    std::string path = scratch("tondeo.html");
    // A file left from an earlier run would spoil the first step, which needs the log to be
    // missing.
    std::remove(path.c_str());
    // The same object serves each step below: its offset, kept tail and last place are what is
    // being tested, so the order of the steps matters.
    cPlaceLog log(path);
    expectPlace(gPictureAt(&log, 5, 6), 5, 6, 640, 480, "no log yet: the window's corner");
    expectPlace(gPictureAt(nullptr, 7, 8), 7, 8, 640, 480, "no log asked for");
    std::ofstream(path) << "<html>\nInfo : cShaveGame::Init()\n";
    expectPlace(gPictureAt(&log, 5, 6), 5, 6, 640, 480, "a log without a picture line");
    {
        // The block closes the stream, and so writes the text out, before the log is read.
        std::ofstream out(path, std::ios::app);
        out << "cDirectDraw: picture 640 x 480 at 100, 50 on the screen, sharp 1x, window\n"
            << "cDirectDraw: picture 1024 x 768 at 0, 0 on the screen, smooth, full screen\n"
            << "cDirectDraw: picture 800 x 600 at 1, 2 on the";
    }
    // The third line has no newline yet and waits in m_Partial, so the second one, 1024 x 768, is
    // the last that counts.
    expectPlace(gPictureAt(&log, 5, 6), 0, 0, 1024, 768, "the last whole line");
    // Read goes on from its offset, and these bytes join the kept tail: "on the" and " screen"
    // make the line whole.
    std::ofstream(path, std::ios::app) << " screen, smooth, window\nInfo : cShaveGame::MainMenu()\n";
    expectPlace(gPictureAt(&log, 5, 6), 1, 2, 800, 600, "the line completed later");
    // No bytes were gained, so the place comes from m_Place and not from a line read in this call.
    expectPlace(gPictureAt(&log, 5, 6), 1, 2, 800, 600, "nothing new: the place read before");
    // Opening without app empties the file. Its 7 bytes are fewer than the offset reached, which
    // is how Read notices the new log and forgets the old place.
    std::ofstream(path) << "<html>\n";
    expectPlace(gPictureAt(&log, 5, 6), 5, 6, 640, 480, "the log written anew, shorter");
    // After the reset the offset stands at 7, so just this line is new to the next Read.
    std::ofstream(path, std::ios::app) << "cDirectDraw: picture 640 x 480 at 9, 9 on the screen\n";
    expectPlace(gPictureAt(&log, 5, 6), 9, 9, 640, 480, "the new log's line");
}

}
