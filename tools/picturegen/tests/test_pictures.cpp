// Runs picturegen twice into folders of its own, then reads the pictures
// back the way the game does (stb_image) and checks names, strip sizes,
// colour keys, the match of opaque sprites with the screen behind them,
// the placing of objects on their hit boxes, and byte-identical output.
#include "gamepictures.h"
#include "gamegeometry.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// gNoKey has its top byte set, while cImage::At returns values of 24 bits at most. No pixel can
// equal it, so in a picture without a colour key gCoverage and gOvershoot count each pixel as
// visible.
constexpr uint32_t gBlue = 0x0000ff, gNoKey = 0xffffffffu;

// Every picture the game loads: file, frames and colour key from the game's
// table, and the frame size each one must have.
struct cExpected
{
    const char* m_File;
    int m_Frames;
    uint32_t m_Key;
    cSize m_Frame;
};

constexpr cSize gBoxSize(const cBox& b)
{
    return {b.m_W, b.m_H};
}

// QEL_EXPECTED_ROW pastes "Size" onto the sprite's name, so these constants are found by their
// exact spelling. A picture added to the game's table needs one here, or gExpected does not
// compile.
constexpr cSize gSprLoadingSize = gLoadingFrame;
constexpr cSize gSprMainScreenSize = gScreen;
constexpr cSize gSprMenuHelpSize = gBoxSize(gMenuHelp);
constexpr cSize gSprMenuHighSize = gBoxSize(gMenuHigh);
constexpr cSize gSprMenuLeaveSize = gBoxSize(gMenuLeave);
constexpr cSize gSprLogoSize = gLogoFrame;
constexpr cSize gSprMenuStartSize = gBoxSize(gMenuStart);
constexpr cSize gSprPulldogSize = gPulldogFrame;
constexpr cSize gSprMain02Size = gScreen;
constexpr cSize gSprHelpBackSize = gScreen;
constexpr cSize gSprHelpButtonSize = gBoxSize(gHelpBack);
constexpr cSize gSprScoresBackSize = gScreen;
constexpr cSize gSprScoresButtonSize = gBoxSize(gScoresButton);
constexpr cSize gSprElectroDogSize = gDogFrame;
constexpr cSize gSprHockenSize = gDogFrame;
constexpr cSize gSprHeadBaseSize = gDogFrame;
constexpr cSize gSprHeadRidgeSize = gDogFrame;
constexpr cSize gSprBodyBaseSize = gDogFrame;
constexpr cSize gSprBodyRidgeSize = gDogFrame;
constexpr cSize gSprBodyNakedSize = gDogFrame;
constexpr cSize gSprHeadPantingSize = gDogFrame;
constexpr cSize gSprGrowlSize = gDogFrame;
constexpr cSize gSprPawingSize = gDogFrame;
constexpr cSize gSprCoughSize = gDogFrame;
constexpr cSize gSprShakeSize = gDogFrame;
constexpr cSize gSprTailFullSize = gDogFrame;
constexpr cSize gSprTailNakedSize = gDogFrame;
constexpr cSize gSprWagSize = gDogFrame;
constexpr cSize gSprHeadHowlSize = gHowlFrame;
constexpr cSize gSprPlayBackSize = gScreen;
constexpr cSize gSprCloudsSize = gCloudsFrame;
constexpr cSize gSprFlowersSize = gFlowersFrame;
constexpr cSize gSprShaverSize = gShaverLook.m_Frame;
constexpr cSize gSprCanSize = gCanLook.m_Frame;
constexpr cSize gSprSwatterSize = gSwatterLook.m_Frame;
constexpr cSize gSprPaintingSize = gBoxSize(gPaintingBox);
constexpr cSize gSprRadioOnSize = gBoxSize(gRadioSwitch);
constexpr cSize gSprCatSize = gCatFrame;
constexpr cSize gSprFuseSize = gBoxSize(gFuseSwitch);
constexpr cSize gSprFontSize = gGlyphFrame;
// Written as plain numbers, unlike the other sizes, so a change of the fly's frame has to be made
// here by hand.
constexpr cSize gSprFlySize = {56, 67};
constexpr cSize gSprFlakesSize = gFlakeFrame;
constexpr cSize gSprFlaconSize = gFlaconLook.m_Frame;
constexpr cSize gSprBowSize = gBowFrame;
constexpr cSize gSprScentSize = gScentLook.m_Frame;
constexpr cSize gSprSparksSize = gSparkFrame;
constexpr cSize gSprProductInfoSize = gScreen;

// A key of 0 in the table means that the picture has no key and becomes gNoKey, so black cannot
// serve as a key colour. A key of 0x0000ff passes through unchanged.
#define QEL_EXPECTED_ROW(name, cls, key, file, frames, refresh, beforeGame) \
    {file, frames, key ? uint32_t(key) : gNoKey, name##Size},
const cExpected gExpected[] = {QEL_GAME_PICTURES(QEL_EXPECTED_ROW)};
#undef QEL_EXPECTED_ROW

// A decoded picture, RGB.
struct cImage
{
    int m_W = 0, m_H = 0;
    std::vector<uint8_t> m_Rgb;

    // Packs a pixel as 0xRRGGBB, so the bytes 0, 0, 255 give 0x0000ff, which equals gBlue. x
    // counts across the whole strip: callers add frame times frame width themselves. The index
    // goes straight into the vector, so x and y must lie inside a picture that did decode.
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &m_Rgb[(size_t(y) * m_W + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Asks stb_image for three channels whatever the file holds, which is what the factor 3 in At and
// in the copy relies on. A file that cannot be read leaves m_Rgb empty instead of throwing, so
// tests look at m_Rgb.empty() before they touch pixels.
cImage gDecode(const fs::path& path)
{
    cImage image;
    int n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &image.m_W, &image.m_H, &n, 3),
                                                   stbi_image_free);
    if (data)
        image.m_Rgb.assign(data.get(), data.get() + size_t(image.m_W) * image.m_H * 3);
    return image;
}

// The largest difference in a single channel, not the sum of the three. 0x1400f0 against 0x0000ff
// differs by 20 in red, 0 in green and 15 in blue, and gives 20. Against 0 it gives the brightest
// channel.
int gChannelDiff(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return worst;
}

// A file that cannot be opened reads as an empty string. Two missing files would therefore compare
// equal, which is why the comparison of the runs also checks that the content is not empty.
std::string gReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's path is quoted but args goes to the shell as it is. That lets "one two" arrive as
// two arguments, and it means a folder passed here may hold no spaces. A shell that does not end
// normally gives -1, which cannot be mistaken for success or for the usage code 2.
int gRun(const std::string& args)
{
    const std::string command = std::string("\"") + PICTUREGEN_EXE + "\" " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class cPictureGen : public ::testing::Test
{
protected:
    // googletest calls this once before the first test of the suite, so the tests share two
    // finished runs and must only read them. The scratch folder is emptied first, or pictures left
    // from an earlier run could hide one that is no longer written. The gfx folders are not made
    // here: picturegen has to create them with their parents.
    static void SetUpTestSuite()
    {
        const fs::path scratch = PICTUREGEN_SCRATCH;
        fs::remove_all(scratch);
        gRunA = scratch / "a";
        gRunB = scratch / "b";
        gExitA = gRun((gRunA / "gfx").string());
        // A trailing slash must still put the contact sheet beside the folder.
        gExitB = gRun((gRunB / "gfx").string() + "/");
    }

    static fs::path Gfx(const char* file) { return gRunA / "gfx" / file; }
    // Returns a reference into gExpected, which lives as long as the program. The name must match
    // the table letter for letter, case included; an unknown one throws, and googletest reports
    // that as a failure of the calling test.
    static const cExpected& Expected(const char* file)
    {
        for (const cExpected& e : gExpected)
            if (std::string(e.m_File) == file)
                return e;
        throw std::runtime_error(file);
    }

    static fs::path gRunA, gRunB;
    static int gExitA, gExitB;
};

fs::path cPictureGen::gRunA, cPictureGen::gRunB;
int cPictureGen::gExitA = -1, cPictureGen::gExitB = -1;

// A keyed sprite drawn at a screen position: which screen pixels it covers.
struct cCoverage
{
    int m_Inside = 0, m_Total = 0;
};

// Counts the pixels of one frame that are not the key colour, and how many of them fall in the box
// once the frame's top left corner is put at the given spot. Right() and Bottom() count as outside
// here, whereas gOvershoot accepts them.
cCoverage gCoverage(const cImage& strip, const cExpected& e, int frame, cSpot at, const cBox& box)
{
    cCoverage c;
    for (int y = 0; y < e.m_Frame.m_H; ++y)
        for (int x = 0; x < e.m_Frame.m_W; ++x)
        {
            if (strip.At(frame * e.m_Frame.m_W + x, y) == e.m_Key)
                continue;
            const int sx = at.m_X + x, sy = at.m_Y + y;
            ++c.m_Total;
            c.m_Inside += sx >= box.m_X && sx < box.Right() && sy >= box.m_Y && sy < box.Bottom();
        }
    return c;
}
}

TEST_F(cPictureGen, WritesEveryPictureUnderItsExactName)
{
    ASSERT_EQ(gExitA, 0);
    ASSERT_EQ(gExitB, 0);
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(gRunA / "gfx"))
        written.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const cExpected& e : gExpected)
        expected.insert(e.m_File);
    // The set drops duplicates, so two rows of the table naming the same file would bring the
    // count below 47. The number also has to be raised by hand when the game gains a picture.
    EXPECT_EQ(expected.size(), 47u);
    // Equality works both ways: a missing picture fails, and so does an extra file in the folder.
    // The contact sheet must for that reason lie outside gfx.
    EXPECT_EQ(written, expected);
}

TEST_F(cPictureGen, EachPictureIsAStripOfItsFrames)
{
    for (const cExpected& e : gExpected)
    {
        SCOPED_TRACE(e.m_File);
        const cImage image = gDecode(Gfx(e.m_File));
        ASSERT_FALSE(image.m_Rgb.empty()) << "does not decode";
        // Frames stand side by side in a single row. The other tests find a pixel of a frame at
        // frame * width + x, so they depend on this layout.
        EXPECT_EQ(image.m_W, e.m_Frames * e.m_Frame.m_W);
        EXPECT_EQ(image.m_H, e.m_Frame.m_H);
    }
    // The file types the loader picks by extension.
    EXPECT_EQ(gReadAll(Gfx("sparks.bmp")).substr(0, 2), "BM");
    EXPECT_EQ(gReadAll(Gfx("playback.jpg")).substr(0, 2), "\xff\xd8");
    // 24-bit BMP: bits per pixel at offset 28.
    EXPECT_EQ(gReadAll(Gfx("font.bmp"))[28], 24);
}

TEST_F(cPictureGen, KeyColourShowsOnlyAroundTheObjects)
{
    for (const cExpected& e : gExpected)
    {
        if (e.m_Key == gNoKey)
            continue;
        SCOPED_TRACE(e.m_File);
        const cImage image = gDecode(Gfx(e.m_File));
        ASSERT_FALSE(image.m_Rgb.empty());
        for (int frame = 0; frame < e.m_Frames; ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const int x0 = frame * e.m_Frame.m_W, w = e.m_Frame.m_W, h = e.m_Frame.m_H;
            // border counts object pixels on the outermost rows and columns, and object counts all
            // that is not exactly the key. fringe catches colours blended with the key by smoothed
            // edges: against a key of 0x0000ff, 0x2000f0 is off by 32 and counts, while 0x4000ff
            // is off by 64 and passes as real paint.
            int border = 0, object = 0, fringe = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const uint32_t c = image.At(x0 + x, y);
                    const bool onBorder = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    if (c == e.m_Key)
                        continue;
                    ++object;
                    border += onBorder;
                    // Almost the key colour but not quite: a fringe the key leaves visible.
                    fringe += gChannelDiff(c, e.m_Key) <= 48;
                }
            EXPECT_EQ(border, 0) << "the object touches the frame's edge";
            EXPECT_GT(object, 40) << "empty frame";
            EXPECT_EQ(fringe, 0);
        }
    }
}

// Looks at one pixel per frame, with the centre rounded down. In the fly's frame of 56 by 67 that
// is column 28 of row 33, and in the second frame column 56 + 28 = 84 of the strip.
TEST_F(cPictureGen, WholeObjectsSitInTheMiddleOfTheirFrames)
{
    // Sprites whose object is centred: the centre of every frame is object.
    for (const char* file : {"fly.bmp", "sparks.bmp", "shaver.bmp", "flacon.bmp", "schleife.bmp"})
    {
        SCOPED_TRACE(file);
        const cExpected& e = Expected(file);
        const cImage image = gDecode(Gfx(file));
        ASSERT_FALSE(image.m_Rgb.empty());
        for (int frame = 0; frame < e.m_Frames; ++frame)
            EXPECT_NE(image.At(frame * e.m_Frame.m_W + e.m_Frame.m_W / 2, e.m_Frame.m_H / 2), e.m_Key)
                << "frame " << frame;
    }
}

TEST_F(cPictureGen, OpaqueSpritesMatchTheScreenBehindThem)
{
    // Sprite, the picture it is drawn over, where. Along the frame's edge the
    // sprite must show what the picture shows (within JPEG noise); inside,
    // it must show something else.
    struct cOver
    {
        const char* m_Sprite;
        const char* m_Back;
        cSpot m_At;
    };
    const cOver overs[] = {
        {"MainHelp01.bmp", "mainscreen.jpg", {gMenuHelp.m_X, gMenuHelp.m_Y}},
        {"MainHigh01.bmp", "mainscreen.jpg", {gMenuHigh.m_X, gMenuHigh.m_Y}},
        {"MainLeave01.bmp", "mainscreen.jpg", {gMenuLeave.m_X, gMenuLeave.m_Y}},
        {"MainStart01.bmp", "mainscreen.jpg", {gMenuStart.m_X, gMenuStart.m_Y}},
        {"Pulldog.jpg", "mainscreen.jpg", gPulldogAt},
        {"HelpBtn.jpg", "HelpBG.jpg", {gHelpBack.m_X, gHelpBack.m_Y}},
        {"ScrBtn.bmp", "scoresback.jpg", {gScoresButton.m_X, gScoresButton.m_Y}},
        {"flowers.jpg", "playback.jpg", {gFlowersBox.m_X, gFlowersBox.m_Y}},
        {"painting.bmp", "playback.jpg", {gPaintingBox.m_X, gPaintingBox.m_Y}},
        {"radioon.bmp", "playback.jpg", {gRadioSwitch.m_X, gRadioSwitch.m_Y}},
        {"cat.bmp", "playback.jpg", gCatAt},
    };
    for (const cOver& o : overs)
    {
        SCOPED_TRACE(o.m_Sprite);
        const cExpected& e = Expected(o.m_Sprite);
        const cImage sprite = gDecode(Gfx(o.m_Sprite)), back = gDecode(Gfx(o.m_Back));
        ASSERT_FALSE(sprite.m_Rgb.empty());
        ASSERT_FALSE(back.m_Rgb.empty());
        for (int frame = 0; frame < e.m_Frames; ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            // The two zones are averaged apart, so single noisy JPEG pixels do not fail the test
            // but a visible seam does. A frame of 10 by 6 would have 28 edge pixels and 32 inner
            // ones.
            double edgeDiff = 0, innerDiff = 0;
            int edge = 0, inner = 0;
            for (int y = 0; y < e.m_Frame.m_H; ++y)
                for (int x = 0; x < e.m_Frame.m_W; ++x)
                {
                    // The sprite is read at its frame's place in the strip, the picture behind it
                    // at screen coordinates. Each frame is held against the same still background,
                    // so frame 0 must differ from it inside as well.
                    const int d = gChannelDiff(sprite.At(frame * e.m_Frame.m_W + x, y),
                                               back.At(o.m_At.m_X + x, o.m_At.m_Y + y));
                    if (x == 0 || y == 0 || x == e.m_Frame.m_W - 1 || y == e.m_Frame.m_H - 1)
                        edgeDiff += d, ++edge;
                    else
                        innerDiff += d, ++inner;
                }
            EXPECT_LT(edgeDiff / edge, 8.0) << "seam against the screen";
            EXPECT_GT(innerDiff / inner, 3.0) << "shows no change";
        }
    }
}

TEST_F(cPictureGen, FlickerAndDarkSpritesStayInPlace)
{
    // Main02 flickers only the lamp: where highlights and the dog are drawn
    // over it, it equals the title picture.
    const cImage title = gDecode(Gfx("mainscreen.jpg")), flicker = gDecode(Gfx("Main02.jpg"));
    ASSERT_FALSE(flicker.m_Rgb.empty());
    // The dog has a drawing spot and a frame size but no box of its own, so one is put together to
    // go through the same loop as the menu items.
    const cBox dog{gPulldogAt.m_X, gPulldogAt.m_Y, gPulldogFrame.m_W, gPulldogFrame.m_H};
    for (const cBox& b : {gMenuHelp, gMenuHigh, gMenuLeave, gMenuStart, dog})
        for (int y = b.m_Y; y < b.Bottom(); ++y)
            for (int x = b.m_X; x < b.Right(); ++x)
                ASSERT_LE(gChannelDiff(title.At(x, y), flicker.At(x, y)), 24) << x << ", " << y;
    // Uses the same limit of 24 as the loop above, so a pixel counts as flickering only when it
    // differs by more than is put down to JPEG noise there.
    int changed = 0;
    for (int y = gMenuLampGlow.m_Y; y < gMenuLampGlow.Bottom(); ++y)
        for (int x = gMenuLampGlow.m_X; x < gMenuLampGlow.Right(); ++x)
            changed += gChannelDiff(title.At(x, y), flicker.At(x, y)) > 24;
    EXPECT_GT(changed, 2000) << "the lamp does not flicker";
    // The blown fuse only shows in the dark room: black along its edge.
    const cImage fuse = gDecode(Gfx("sicherung.bmp"));
    ASSERT_FALSE(fuse.m_Rgb.empty());
    // Walks the top and bottom rows across the full strip, so one loop covers all frames. The left
    // and right columns are not read.
    for (int x = 0; x < fuse.m_W; ++x)
    {
        EXPECT_LE(gChannelDiff(fuse.At(x, 0), 0), 12);
        EXPECT_LE(gChannelDiff(fuse.At(x, fuse.m_H - 1), 0), 12);
    }
}

TEST_F(cPictureGen, ObjectsSitOnTheirHitBoxes)
{
    struct cPlaced
    {
        const char* m_File;
        int m_Frame;
        cSpot m_At;
        cBox m_Box;
        // Less than 1 because part of a piece may stick out of the box. The share is taken of the
        // visible pixels, so the size of the empty frame around the object does not matter.
        double m_Share; // of the object's pixels at least inside the box
    };
    std::vector<cPlaced> placed = {
        {"poodle_body_base.bmp", 0, gDogAt, gDogBody, 0.97},
        {"poodle_body_nekkid.bmp", 0, gDogAt, gDogBody, 0.97},
        {"poodle_head_base.bmp", 0, gDogAt, gDogBody, 0.9},
        {"poodle_hocken.bmp", 9, gDogAt, gDogBody, 0.95},
        {"poodle_head_howl.bmp", 8, gHowlAt, gDogBody, 0.9},
        {"schleife.bmp", 0, gBowOnDogAt, gBowOnDog, 0.95},
        {"schleife.bmp", 0, {gBowShelf.m_X, gBowShelf.m_Y}, gBowShelf, 0.95},
    };
    // Tools lying on the rack and the perfume place: at least half on the place.
    const char* tools[cToolLook::tlCount] = {"shaver.bmp", "kanne.bmp", "swatter.bmp", "flacon.bmp"};
    // The same index picks the file name and the row of gToolLying, so the names above must stand
    // in the order of cToolLook's enum. A tool added to the enum needs its file in that list, or
    // its entry would be a null pointer.
    for (int tool = 0; tool < cToolLook::tlCount; ++tool)
        for (int place = 0; place < 3; ++place)
            placed.push_back({tools[tool], 0, gToolLying[tool][place], *gToolPlaces[place], 0.5});
    for (const cPlaced& p : placed)
    {
        SCOPED_TRACE(std::string(p.m_File) + " at " + std::to_string(p.m_At.m_X) + ", " + std::to_string(p.m_At.m_Y));
        const cImage image = gDecode(Gfx(p.m_File));
        ASSERT_FALSE(image.m_Rgb.empty());
        const cCoverage c = gCoverage(image, Expected(p.m_File), p.m_Frame, p.m_At, p.m_Box);
        // Guards the division below: a frame made up of nothing but key colour has no share to
        // compute.
        ASSERT_GT(c.m_Total, 0);
        EXPECT_GE(double(c.m_Inside) / c.m_Total, p.m_Share);
    }
    // The face box holds the dog's eye and nose: dark pixels.
    const cImage head = gDecode(Gfx("poodle_head_base.bmp"));
    // The face box is in screen coordinates, so gDogAt is subtracted to reach the frame: with the
    // dog at 100, 50, the screen point 120, 70 is pixel 20, 20. Dark means that the brightest
    // channel is below 80, which leaves out the blue key with its 255.
    int dark = 0;
    for (int y = gDogFace.m_Y; y < gDogFace.Bottom(); ++y)
        for (int x = gDogFace.m_X; x < gDogFace.Right(); ++x)
            dark += gChannelDiff(head.At(x - gDogAt.m_X, y - gDogAt.m_Y), 0) < 80;
    EXPECT_GT(dark, 30);
}

namespace
{
// How far a picture's visible pixels reach past a box, on each side.
struct cOvershoot
{
    // Each side keeps the largest distance found and starts at 0, so a picture inside the box
    // reports 0 and not a negative gap. m_Pixels tells that case from one where nothing was
    // visible at all.
    int m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0, m_Pixels = 0;
    int Worst() const { return std::max(std::max(m_Left, m_Top), std::max(m_Right, m_Bottom)); }
};

// For a box from 10 to a Right() of 30, a pixel at 33 gives m_Right 3, one at 7 gives m_Left 3 and
// one at 30 gives 0. The optional test narrows the measure to one kind of pixel, such as the water
// in the can's picture; without it, everything but the key counts.
cOvershoot gOvershoot(const cImage& strip, const cExpected& e, int frame, cSpot at, const cBox& box,
                      bool (*visible)(uint32_t) = nullptr)
{
    cOvershoot o;
    for (int y = 0; y < e.m_Frame.m_H; ++y)
        for (int x = 0; x < e.m_Frame.m_W; ++x)
        {
            const uint32_t c = strip.At(frame * e.m_Frame.m_W + x, y);
            if (c == e.m_Key || (visible && !visible(c)))
                continue;
            const int sx = at.m_X + x, sy = at.m_Y + y;
            ++o.m_Pixels;
            // Bounds included, as the game's hit test has them.
            o.m_Left = std::max(o.m_Left, box.m_X - sx);
            o.m_Top = std::max(o.m_Top, box.m_Y - sy);
            o.m_Right = std::max(o.m_Right, sx - box.Right());
            o.m_Bottom = std::max(o.m_Bottom, sy - box.Bottom());
        }
    return o;
}

std::string gDescribe(const cOvershoot& o)
{
    return "past the box: left " + std::to_string(o.m_Left) + ", top " + std::to_string(o.m_Top) + ", right " +
           std::to_string(o.m_Right) + ", bottom " + std::to_string(o.m_Bottom);
}

// Water: light blue drops and their darker rims, nothing of the can.
bool gIsWater(uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    // The fill of gDrawCan's drops, 0x8ad0f0, has blue 240 against red 138 and green 208 and
    // passes; so does their rim, 0x2a6a9a, with 154 against 42 and 106. The can's green 0x5ab85a
    // has blue equal to red and fails.
    return b > r + 60 && b > g + 10;
}

// The live cable: dark grey, or its bare wires and their sparks (orange
// to yellow).
bool gIsCable(uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    // Dark and nearly grey: 0x3a3a3a passes, while the brown 0x402010 fails because red and blue
    // lie 48 apart and the limit is below 48. Green only has to stay under the brightness limit.
    const bool sheath = std::max(std::max(r, g), b) < 0x78 && std::abs(r - b) < 0x30;
    return sheath || (r > 200 && g > 100 && b < 140);
}

// How many pixels the art may miss its box by. The shock ring test uses it as a search distance
// instead, giving a square of 9 by 9 pixels around each point.
constexpr int kMargin = 4;

bool gInRing(int x, int y)
{
    // Both boxes include their edges, so a point on the border of gTableLive belongs to the ring
    // and one on the border of gTableTop does not.
    const auto in = [&](const cBox& b) { return b.m_X <= x && x <= b.Right() && b.m_Y <= y && y <= b.Bottom(); };
    return in(gTableLive) && !in(gTableTop);
}
}

TEST_F(cPictureGen, WhatThePlayerSeesLiesOnTheBoxesTheGameTests)
{
    // (picture, frames, draw position, box): every visible pixel of those
    // frames lies in the box, give or take a few pixels.
    struct cFit
    {
        const char* m_File;
        // Both ends are included, so 2 and 5 stand for four frames.
        int m_First, m_Last;
        cSpot m_At;
        cBox m_Box;
        bool (*m_Visible)(uint32_t);
    };
    std::vector<cFit> fits;
    const char* tools[cToolLook::tlCount] = {"shaver.bmp", "kanne.bmp", "swatter.bmp", "flacon.bmp"};
    for (int tool = 0; tool < cToolLook::tlCount; ++tool)
        for (int place = 0; place < 3; ++place)
            fits.push_back({tools[tool], 0, 0, gToolLying[tool][place], *gToolPlaces[place], nullptr});
    for (const char* tail : {"poodle_tailfull.bmp", "poodle_tailnekkid.bmp", "poodle_wedeln.bmp"})
        fits.push_back({tail, 0, 9, gDogAt, gDogBody, nullptr});
    // The water of a pour falls on the pointer, the point the game tests.
    const cSpot can{0, 0};
    // With the can drawn at 0, 0, frame and screen coordinates are the same. The box reaches 12
    // pixels to either side of the hot spot, 30 above it and 12 below. gDrawCan centres its lowest
    // drops about 11 pixels below the hot spot, and kMargin takes up their radius of 3 and the
    // outline.
    const cBox splash{gCanLook.m_HotSpot.m_X - 12, gCanLook.m_HotSpot.m_Y - 30, 24, 42};
    // Starts at frame 2 because gDrawCan returns before drawing any drops in frames 0 and 1.
    fits.push_back({"kanne.bmp", 2, 5, can, splash, gIsWater});
    for (const cFit& f : fits)
        for (int frame = f.m_First; frame <= f.m_Last; ++frame)
        {
            SCOPED_TRACE(std::string(f.m_File) + " frame " + std::to_string(frame) + " at " +
                         std::to_string(f.m_At.m_X) + ", " + std::to_string(f.m_At.m_Y));
            const cImage image = gDecode(Gfx(f.m_File));
            ASSERT_FALSE(image.m_Rgb.empty());
            const cOvershoot o = gOvershoot(image, Expected(f.m_File), frame, f.m_At, f.m_Box, f.m_Visible);
            // Needed beside the next check: a frame without a single visible pixel has an
            // overshoot of 0 and would pass as a perfect fit.
            EXPECT_GT(o.m_Pixels, 0);
            EXPECT_LE(o.Worst(), kMargin) << gDescribe(o);
        }
    // And the water of every pouring frame reaches the pointer.
    const cImage kanne = gDecode(Gfx("kanne.bmp"));
    for (int frame = 2; frame <= 5; ++frame)
    {
        int above = 0, below = 0;
        for (int y = 0; y < gCanLook.m_Frame.m_H; ++y)
            for (int x = 0; x < gCanLook.m_Frame.m_W; ++x)
                if (gIsWater(kanne.At(frame * gCanLook.m_Frame.m_W + x, y)) &&
                    std::abs(x - gCanLook.m_HotSpot.m_X) <= 6)
                    (y <= gCanLook.m_HotSpot.m_Y ? above : below) += 1;
        EXPECT_GT(above, 0) << "frame " << frame << ": no water falls onto the pointer";
        EXPECT_GT(below, 0) << "frame " << frame << ": the water stops above the pointer";
    }
}

TEST_F(cPictureGen, TheDogsFaceHoldsItsNose)
{
    // Nothing of the head reaches left of the face box, where the nose is.
    for (const char* head : {"poodle_head_base.bmp", "poodle_head_ridge.bmp"})
    {
        SCOPED_TRACE(head);
        const cImage image = gDecode(Gfx(head));
        // Starts at the frame's width and shrinks to the leftmost head pixel, kept as a screen
        // coordinate. The two limits below then pin it from both sides: for a face box starting at
        // 50, anything from 46 to 54 passes.
        int left = gDogFrame.m_W;
        for (int y = 0; y < gDogFrame.m_H; ++y)
            for (int x = 0; x < gDogFrame.m_W; ++x)
                if (image.At(x, y) != gBlue)
                    left = std::min(left, gDogAt.m_X + x);
        EXPECT_GE(left, gDogFace.m_X - kMargin);
        EXPECT_LE(left, gDogFace.m_X + kMargin) << "the nose is not at the face box's edge";
    }
}

TEST_F(cPictureGen, TheLiveCableFillsTheShockRing)
{
    // Every point of the ring the razor is shocked in lies within a few
    // pixels of the drawn cable.
    const cImage room = gDecode(Gfx("playback.jpg"));
    ASSERT_FALSE(room.m_Rgb.empty());
    // Counts ring points with no cable pixel anywhere in the square around them; a single one
    // fails the test. Only the first is kept for the message, which is enough to find the gap.
    int bare = 0;
    std::string first;
    for (int y = gTableLive.m_Y; y <= gTableLive.Bottom(); ++y)
        for (int x = gTableLive.m_X; x <= gTableLive.Right(); ++x)
        {
            if (!gInRing(x, y))
                continue;
            bool near = false;
            // The search leaves both loops at the first hit. It reads up to kMargin pixels beyond
            // the ring, so gTableLive must keep at least that distance from the picture's edges.
            for (int dy = -kMargin; dy <= kMargin && !near; ++dy)
                for (int dx = -kMargin; dx <= kMargin && !near; ++dx)
                    near = gIsCable(room.At(x + dx, y + dy));
            if (!near && first.empty())
                first = std::to_string(x) + ", " + std::to_string(y);
            bare += !near;
        }
    EXPECT_EQ(0, bare) << "first bare point of the ring at " << first;
}

TEST_F(cPictureGen, WateringTheFlowersStaysClearOfTheFuseBox)
{
    // The two watering boxes do not meet (bounds included), and what changes
    // as the flowers wilt lies in the flowers' box.
    const bool apart = gFlowersWater.Right() < gFuseBoxArea.m_X || gFuseBoxArea.Right() < gFlowersWater.m_X ||
                       gFlowersWater.Bottom() < gFuseBoxArea.m_Y || gFuseBoxArea.Bottom() < gFlowersWater.m_Y;
    EXPECT_TRUE(apart);
    const cImage flowers = gDecode(Gfx("flowers.jpg"));
    ASSERT_FALSE(flowers.m_Rgb.empty());
    int right = 0;
    // Frame 0 is the reference, and each later frame is compared with it pixel by pixel.
    // Differences up to 40 are passed over, and only the rightmost changed column is kept, moved
    // to screen coordinates by adding gFlowersBox.m_X.
    for (int frame = 1; frame < 5; ++frame)
        for (int y = 0; y < gFlowersFrame.m_H; ++y)
            for (int x = 0; x < gFlowersFrame.m_W; ++x)
                if (gChannelDiff(flowers.At(x, y), flowers.At(frame * gFlowersFrame.m_W + x, y)) > 40)
                    right = std::max(right, gFlowersBox.m_X + x);
    EXPECT_LE(right, gFlowersWater.Right() + kMargin);
}

TEST_F(cPictureGen, TheBackButtonLightsOnlyWhereItIsClicked)
{
    const cImage back = gDecode(Gfx("scoresback.jpg")), lit = gDecode(Gfx("ScrBtn.bmp"));
    ASSERT_FALSE(lit.m_Rgb.empty());
    cOvershoot o;
    for (int y = 0; y < lit.m_H; ++y)
        for (int x = 0; x < lit.m_W; ++x)
        {
            const int sx = gScoresButton.m_X + x, sy = gScoresButton.m_Y + y;
            // The lit button is a BMP and the screen behind it a JPEG, so small differences are
            // not taken as light. What differs by more must lie in the click box exactly, with no
            // kMargin allowed.
            if (gChannelDiff(lit.At(x, y), back.At(sx, sy)) <= 24)
                continue;
            const cBox& b = gScoresButtonClick;
            ++o.m_Pixels;
            o.m_Left = std::max(o.m_Left, b.m_X - sx);
            o.m_Top = std::max(o.m_Top, b.m_Y - sy);
            o.m_Right = std::max(o.m_Right, sx - b.Right());
            o.m_Bottom = std::max(o.m_Bottom, sy - b.Bottom());
        }
    EXPECT_GT(o.m_Pixels, 0);
    EXPECT_EQ(0, o.Worst()) << gDescribe(o);
}

TEST_F(cPictureGen, PiecesOfTheDogJoin)
{
    // The head and the tail overlap the body they are drawn over, whatever
    // the hair: no gap between the pieces.
    for (const char* body : {"poodle_body_base.bmp", "poodle_body_ridge.bmp", "poodle_body_nekkid.bmp"})
        for (const char* piece :
             {"poodle_head_base.bmp", "poodle_head_ridge.bmp", "poodle_tailfull.bmp", "poodle_tailnekkid.bmp"})
        {
            SCOPED_TRACE(std::string(piece) + " on " + body);
            const cImage b = gDecode(Gfx(body)), p = gDecode(Gfx(piece));
            // The pieces share one frame size, so the same x and y mean the same spot on the dog
            // and no offsets are needed. Only the first frame of each strip is compared.
            int touching = 0;
            for (int y = 0; y < gDogFrame.m_H; ++y)
                for (int x = 0; x < gDogFrame.m_W; ++x)
                    touching += p.At(x, y) != gBlue && b.At(x, y) != gBlue;
            EXPECT_GT(touching, 60);
        }
}

TEST_F(cPictureGen, EveryRunWritesTheSameBytes)
{
    for (const cExpected& e : gExpected)
    {
        SCOPED_TRACE(e.m_File);
        // Identical output depends on drawing code that takes its random numbers from fixed seeds,
        // as gDrawCan does with 300 + frame. A seed from the clock would fail here. The strings
        // are compared inside EXPECT_TRUE, so a mismatch does not print whole binary files.
        const std::string a = gReadAll(gRunA / "gfx" / e.m_File), b = gReadAll(gRunB / "gfx" / e.m_File);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b);
    }
    const std::string a = gReadAll(gRunA / "contact_sheet.png"), b = gReadAll(gRunB / "contact_sheet.png");
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

TEST_F(cPictureGen, ContactSheetLiesBesideThePictures)
{
    const cImage sheet = gDecode(gRunA / "contact_sheet.png");
    ASSERT_FALSE(sheet.m_Rgb.empty());
    EXPECT_GE(sheet.m_W, gScreen.m_W);
    EXPECT_GE(sheet.m_H, gScreen.m_H * 4);
    // The review of the art against the boxes: six screens, three a row.
    const cImage boxes = gDecode(gRunA / "box_sheet.png");
    ASSERT_FALSE(boxes.m_Rgb.empty());
    EXPECT_GE(boxes.m_W, gScreen.m_W * 3);
    EXPECT_GE(boxes.m_H, gScreen.m_H * 2);
    EXPECT_EQ(gReadAll(gRunA / "box_sheet.png"), gReadAll(gRunB / "box_sheet.png"));
}

// A plain TEST under a suite name of its own, so the fixture's two runs are neither needed nor
// touched; the work folder lies beside theirs.
TEST(cPictureGenCommandLine, RefusesBadUse)
{
    EXPECT_EQ(gRun(""), 2);
    EXPECT_EQ(gRun("one two"), 2);
    // An output folder that cannot be made: a regular file stands in its way.
    const fs::path scratch = fs::path(PICTUREGEN_SCRATCH).parent_path() / "blocked";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // picturegen runs. Its path is then used as if it were a folder, which makes creating gfx
    // below it impossible.
    std::ofstream(scratch / "file") << "x";
    EXPECT_NE(gRun((scratch / "file" / "gfx").string()), 0);
    EXPECT_FALSE(fs::exists(scratch / "contact_sheet.png"));
}
