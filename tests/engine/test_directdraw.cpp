#include "canvas.h"
#include "engine_support.h"
#include "pp_directdraw.h"
#include "drv_blitter.h"
#include "pp_russiansprite.h"
#include "qel_application.h"
#include "readonly_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace
{

const uint32_t kRed = 0xff0000;
const uint32_t kGreen = 0x00ff00;
const uint32_t kBlue = 0x0000ff;
const uint32_t kMagenta = 0xff00ff;
const uint32_t kPaper = 0x204060;

// Two frames of 20 x 20: red left and green right half with a magenta
// square at 8..11 in frame 0; blue in frame 1.
void makeTestSprite(cSprite& sprite, const cPixelFormat& format)
{
    std::vector<unsigned char> rgb(40 * 20 * 3);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++)
        {
            bool hole = x >= 8 && x < 12 && y >= 8 && y < 12;
            uint32_t colour = x >= 20 ? kBlue : hole ? kMagenta : x < 10 ? kRed : kGreen;
            unsigned char* p = &rgb[(size_t(y) * 40 + x) * 3];
            p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
        }
    cSprite reader;
    reader.SetPicture(rgb.data(), 40, 20);
    sprite.SetPixelFormat(&format);
    sprite.SetColorKey(kMagenta);
    ASSERT_TRUE(sprite.CreateFrom(&reader, 2, cSprite::lyStrip));
}

struct sProbe
{
    int m_X, m_Y;
    uint32_t m_RGB;
};

// Frame 0 at (100, 50) and (-10, -10), frame 1 at (630, 470), on paper.
const sProbe kProbes[] = {
    {105, 55, kRed},   {115, 55, kGreen},  {110, 60, kPaper}, {119, 69, kGreen}, {120, 60, kPaper}, {635, 475, kBlue},
    {639, 479, kBlue}, {629, 479, kPaper}, {0, 0, kPaper},    {5, 5, kGreen},    {9, 9, kGreen},    {300, 300, kPaper},
};

cInitInfo testInfo(const char* caption, bool fullScreen)
{
    cInitInfo info;
    info.m_BitsPerPixel = 16;
    info.m_BackBuffers = 2;
    info.m_FullScreen = fullScreen;
    info.m_Caption = caption;
    info.m_Icon = 102;
    return info;
}

long long threadCpuMs()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
}

// The whole X display as ImageMagick's import takes it.
class cScreenShot
{
public:
    // False when there is no Unix side to take it.
    bool Take(int width, int height)
    {
        std::string file = gBesideTests("engine_screenshot.rgb");
        DeleteFileA(file.c_str());
        if (gUnixPath(file).empty())
            return false;
        char command[512];
        snprintf(command, sizeof command, "import -window root -depth 8 'rgb:%s'", gUnixPath(file).c_str());
        EXPECT_EQ(0, gRunUnix(command));
        m_RGB = gReadBytes(file);
        DeleteFileA(file.c_str());
        m_Width = width;
        EXPECT_EQ(size_t(width) * height * 3, m_RGB.size());
        return true;
    }
    uint32_t At(int x, int y) const
    {
        size_t at = (size_t(y) * m_Width + x) * 3;
        if (at + 3 > m_RGB.size())
            return 0xdeadbe;
        return uint32_t(m_RGB[at]) << 16 | uint32_t(m_RGB[at + 1]) << 8 | m_RGB[at + 2];
    }

private:
    std::vector<unsigned char> m_RGB;
    int m_Width = 0;
};

// Probes of the picture seen on the screen, the picture's corner at
// (left, top), each pixel a square of multiple x multiple.
void expectShown(const cScreenShot& shot, const cPixelFormat& format, const std::vector<sProbe>& probes, int left,
                 int top, int multiple, const char* when)
{
    for (const sProbe& p : probes)
        for (int i = 0; i < multiple * multiple; i++)
            EXPECT_EQ(format.Unpack(format.Pack(p.m_RGB)),
                      shot.At(left + p.m_X * multiple + i % multiple, top + p.m_Y * multiple + i / multiple))
                << when << ": screen at " << p.m_X << "," << p.m_Y << " + " << i;
}

// The bars beside a picture shown twice on the 1920 x 1080 screen.
void expectBlackBars(const cScreenShot& shot, const char* when)
{
    for (const sProbe& bar : std::vector<sProbe>{{0, 0, 0},
                                                 {319, 500, 0},
                                                 {1600, 500, 0},
                                                 {900, 59, 0},
                                                 {900, 1020, 0},
                                                 {1919, 1079, 0},
                                                 {319, 59, 0},
                                                 {1600, 1020, 0}})
        EXPECT_EQ(0u, shot.At(bar.m_X, bar.m_Y)) << when << ": bar at " << bar.m_X << "," << bar.m_Y;
}

class DirectDrawTest : public ::testing::Test
{
protected:
    cLogCapture m_Log{"engine_device_tests.html"};
    cDirectDraw m_Device;
};

}

// The suite's display is 1920 x 1080 (see CMakeLists.txt).
const int kScreenWidth = 1920;
const int kScreenHeight = 1080;

TEST_F(DirectDrawTest, FullScreenCoversTheMonitorWithoutAModeChange)
{
    cInitInfo info = testInfo("Engine device test", true);
    ASSERT_TRUE(m_Device.Init(&info));
    HWND window = m_Device.GetWindow();
    ASSERT_TRUE(IsWindow(window));
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ("Engine device test", caption);
    HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), IMAGE_ICON, 0, 0,
                             LR_DEFAULTSIZE | LR_SHARED);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(reinterpret_cast<LRESULT>(icon), SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    // A borderless window covers the screen.
    ASSERT_EQ(cDirectDraw::mdBorderless, m_Device.GetMode());
    // On a desktop larger than the picture no mode change is tried.
    EXPECT_EQ(0, m_Log.Count("cDirectDraw: full screen at 640 x 480 cannot be had, scaling the picture to the screen"));
    RECT place;
    GetWindowRect(window, &place);
    EXPECT_EQ(0, place.left);
    EXPECT_EQ(0, place.top);
    EXPECT_EQ(kScreenWidth, place.right);
    EXPECT_EQ(kScreenHeight, place.bottom);
    EXPECT_FALSE(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION);
    // Twice fits the height: sharp, centred, with bars on all sides.
    const cPresentScale& layout = m_Device.GetLayout();
    EXPECT_EQ(2, layout.GetMultiple());
    EXPECT_EQ(320, layout.m_X);
    EXPECT_EQ(60, layout.m_Y);
    EXPECT_EQ(1280, layout.m_Width);
    EXPECT_EQ(960, layout.m_Height);
    EXPECT_EQ(1, m_Log.Count("cDirectDraw: picture 1280 x 960 at 320, 60 on the screen, sharp 2x, "
                             "full screen without a mode change"));
    // The pixel format is the display's, whatever was asked.
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    const cPixelFormat* format = m_Device.GetPixelFormat();
    ASSERT_NE(nullptr, format);
    EXPECT_EQ(bits, format->GetBitsPerPixel());
    EXPECT_TRUE(format->IsValid());
    char line[100];
    snprintf(line, sizeof line, "cDirectDraw: 640 x 480, %d bits, full screen without a mode change", bits);
    EXPECT_EQ(1, m_Log.Count(line));
}

TEST_F(DirectDrawTest, TheWindowOpensAtTheLargestMultipleAndFollowsItsSize)
{
    cInitInfo info = testInfo("Engine window test", false);
    ASSERT_TRUE(m_Device.Init(&info));
    ASSERT_EQ(cDirectDraw::mdWindow, m_Device.GetMode());
    HWND window = m_Device.GetWindow();
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(1280, client.right);
    EXPECT_EQ(960, client.bottom);
    EXPECT_EQ(0, m_Device.GetLayout().m_X);
    EXPECT_EQ(2, m_Device.GetLayout().GetMultiple());

    // Made wider and less tall: less than twice fits, so the picture is
    // scaled smoothly to the height, with bars left and right.
    RECT frame{0, 0, 1100, 700};
    AdjustWindowRect(&frame, style, FALSE);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(window, &client);
    ASSERT_EQ(1100, client.right);
    ASSERT_EQ(700, client.bottom);
    const cPresentScale& layout = m_Device.GetLayout();
    EXPECT_EQ(0, layout.GetMultiple());
    EXPECT_EQ(83, layout.m_X);
    EXPECT_EQ(0, layout.m_Y);
    EXPECT_EQ(933, layout.m_Width);
    EXPECT_EQ(700, layout.m_Height);

    // Smooth scaling blends neighbours: stripes of one black and one white
    // pixel become greys between them.
    cPixelFormat format = *m_Device.GetPixelFormat();
    cSurface* back = m_Device.GetSurface(iVideoDevice::sfBack);
    ASSERT_TRUE(back->Lock());
    const cBitmap* pixels = back->GetPixels();
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            gFill(*pixels, x, y, x + 1, y + 1, format.Pack(x % 2 ? 0xffffff : 0));
    back->Unlock();
    ASSERT_TRUE(m_Device.Flip(0));
    cSurface* front = m_Device.GetSurface(iVideoDevice::sfFront);
    ASSERT_TRUE(front->Lock());
    const cBitmap* shown = front->GetPixels();
    ASSERT_EQ(933, shown->m_Width);
    int greys = 0;
    for (int x = 0; x < shown->m_Width; x++)
    {
        uint32_t rgb = format.Unpack(gPixelAt(*shown, x, 350));
        greys += rgb != 0 && rgb != 0xffffff;
    }
    front->Unlock();
    EXPECT_GT(greys, shown->m_Width / 4);
}

TEST_F(DirectDrawTest, AltEnterSwitchesBetweenFullScreenAndTheWindow)
{
    cInitInfo info = testInfo("Engine switch test", true);
    ASSERT_TRUE(m_Device.Init(&info));
    ASSERT_EQ(cDirectDraw::mdBorderless, m_Device.GetMode());
    HWND window = m_Device.GetWindow();
    // Alt held: bit 29 of the key message.
    SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, 1 << 29 | 1);
    EXPECT_EQ(cDirectDraw::mdWindow, m_Device.GetMode());
    EXPECT_EQ(1, m_Log.Count("cDirectDraw: switched to window"));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(1280, client.right);
    EXPECT_EQ(960, client.bottom);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(m_Device.Flip(0));
    // A held key repeats (bit 30) and switches nothing more.
    SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, 1 << 30 | 1 << 29 | 1);
    EXPECT_EQ(cDirectDraw::mdWindow, m_Device.GetMode());
    // Enter without Alt is the program's key.
    SendMessageA(window, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(cDirectDraw::mdWindow, m_Device.GetMode());
    SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, 1 << 29 | 1);
    EXPECT_EQ(cDirectDraw::mdBorderless, m_Device.GetMode());
    GetClientRect(window, &client);
    EXPECT_EQ(kScreenWidth, client.right);
    EXPECT_EQ(kScreenHeight, client.bottom);
    EXPECT_EQ(2, m_Device.GetLayout().GetMultiple());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(m_Device.Flip(0));
    // A display change (another program's mode, a screen lock) keeps the
    // window over the monitor and the picture's scale.
    SendMessageA(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(kScreenWidth, kScreenHeight));
    GetClientRect(window, &client);
    EXPECT_EQ(kScreenWidth, client.right);
    EXPECT_EQ(2, m_Device.GetLayout().GetMultiple());
    EXPECT_EQ(320, m_Device.GetLayout().m_X);
    EXPECT_TRUE(m_Device.Flip(0));
}

TEST_F(DirectDrawTest, FlipShowsTheDrawnFrameSharplyScaled)
{
    cInitInfo info = testInfo("Engine flip test", true);
    ASSERT_TRUE(m_Device.Init(&info));
    ASSERT_EQ(2, m_Device.GetLayout().GetMultiple());
    cPixelFormat format = *m_Device.GetPixelFormat();
    cRussianSprite sprite;
    makeTestSprite(sprite, format);
    cSurface* back = m_Device.GetSurface(iVideoDevice::sfBack);
    ASSERT_NE(nullptr, back);
    const int screen[4] = {0, 0, 640, 480};
    EXPECT_TRUE(back->FillRect(screen, cColor(0x20, 0x40, 0x60)));
    ASSERT_TRUE(back->Lock());
    EXPECT_TRUE(sprite.Draw(back, 100, 50, 0));
    EXPECT_TRUE(sprite.Draw(back, 630, 470, 1));
    EXPECT_TRUE(sprite.Draw(back, -10, -10, 0));
    back->Unlock();
    ASSERT_TRUE(m_Device.Flip(1));
    gPumpMessages(200);

    // What the front buffer holds: every picture pixel a square of two by two.
    cSurface* front = m_Device.GetSurface(iVideoDevice::sfFront);
    ASSERT_TRUE(front->Lock());
    const cBitmap* pixels = front->GetPixels();
    ASSERT_NE(nullptr, pixels);
    ASSERT_EQ(1280, pixels->m_Width);
    ASSERT_EQ(960, pixels->m_Height);
    for (const sProbe& p : kProbes)
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(format.Unpack(format.Pack(p.m_RGB)),
                      format.Unpack(gPixelAt(*pixels, p.m_X * 2 + i % 2, p.m_Y * 2 + i / 2)))
                << "front buffer at " << p.m_X << "," << p.m_Y << " + " << i;
    front->Unlock();

    // What the X display shows: the picture where the layout says, and
    // black bars around it.
    cScreenShot shot;
    if (!shot.Take(kScreenWidth, kScreenHeight))
        GTEST_SKIP() << "no Unix side to take a screenshot";
    expectShown(shot, format, std::vector<sProbe>(std::begin(kProbes), std::end(kProbes)), 320, 60, 2, "first frame");
    expectBlackBars(shot, "first frame");
}

// Only what changes is presented: the screen must still show every frame
// whole, and the bars black, when a part of the picture changes, when
// nothing does, and after the window was switched, resized or the display
// changed with the picture unchanged.
TEST_F(DirectDrawTest, TheScreenShowsEveryFrameWholeWithBlackBars)
{
    cInitInfo info = testInfo("Engine change test", true);
    ASSERT_TRUE(m_Device.Init(&info));
    ASSERT_EQ(2, m_Device.GetLayout().GetMultiple());
    HWND window = m_Device.GetWindow();
    cPixelFormat format = *m_Device.GetPixelFormat();
    cRussianSprite sprite;
    makeTestSprite(sprite, format);
    cSurface* back = m_Device.GetSurface(iVideoDevice::sfBack);
    const int all[4] = {0, 0, 640, 480};
    ASSERT_TRUE(back->FillRect(all, cColor(0x20, 0x40, 0x60)));
    ASSERT_TRUE(back->Lock());
    ASSERT_TRUE(sprite.Draw(back, 100, 50, 0));
    back->Unlock();
    ASSERT_TRUE(m_Device.Flip(1));
    gPumpMessages(200);
    cScreenShot shot;
    if (!shot.Take(kScreenWidth, kScreenHeight))
        GTEST_SKIP() << "no Unix side to take a screenshot";
    const std::vector<sProbe> before{{105, 55, kRed}, {115, 55, kGreen}, {305, 205, kPaper}, {639, 479, kPaper}};
    expectShown(shot, format, before, 320, 60, 2, "first frame");

    // The sprite moves: its old place and its new one change.
    const int old[4] = {100, 50, 120, 70};
    ASSERT_TRUE(back->FillRect(old, cColor(0x20, 0x40, 0x60)));
    ASSERT_TRUE(back->Lock());
    ASSERT_TRUE(sprite.Draw(back, 300, 200, 0));
    back->Unlock();
    ASSERT_TRUE(m_Device.Flip(1));
    // A frame that changes nothing leaves the screen as it is.
    ASSERT_TRUE(m_Device.Flip(1));
    gPumpMessages(200);
    const std::vector<sProbe> after{{105, 55, kPaper},  {115, 55, kPaper}, {305, 205, kRed},  {315, 205, kGreen},
                                    {310, 210, kPaper}, {0, 0, kPaper},    {639, 479, kPaper}};
    shot.Take(kScreenWidth, kScreenHeight);
    expectShown(shot, format, after, 320, 60, 2, "moved sprite");
    expectBlackBars(shot, "moved sprite");

    // The same picture after each step; the window shows it twice, bars
    // only in full screen.
    struct sStep
    {
        const char* m_Name;
        UINT m_Message;
        WPARAM m_WParam;
        LPARAM m_LParam;
    };
    const sStep steps[] = {{"Alt+Enter to the window", WM_SYSKEYDOWN, VK_RETURN, 1 << 29 | 1},
                           {"the window repainted", WM_PAINT, 0, 0},
                           {"Alt+Enter to full screen", WM_SYSKEYDOWN, VK_RETURN, 1 << 29 | 1},
                           {"a display change", WM_DISPLAYCHANGE, 32, MAKELPARAM(kScreenWidth, kScreenHeight)}};
    for (const sStep& step : steps)
    {
        if (step.m_Message == WM_PAINT)
            InvalidateRect(window, nullptr, TRUE);
        else
            SendMessageA(window, step.m_Message, step.m_WParam, step.m_LParam);
        gPumpMessages(100);
        ASSERT_TRUE(m_Device.Flip(1));
        gPumpMessages(200);
        POINT corner{m_Device.GetLayout().m_X, m_Device.GetLayout().m_Y};
        ClientToScreen(window, &corner);
        ASSERT_EQ(2, m_Device.GetLayout().GetMultiple()) << step.m_Name;
        shot.Take(kScreenWidth, kScreenHeight);
        expectShown(shot, format, after, corner.x, corner.y, 2, step.m_Name);
        if (m_Device.GetMode() == cDirectDraw::mdBorderless)
            expectBlackBars(shot, step.m_Name);
    }
}

namespace
{

// A change of the picture: the rectangles filled, one frame each.
struct sChange
{
    const char* m_Name;
    std::vector<std::array<int, 4>> m_Frames;
};

// The changed part is scaled in bands of a few dozen rows from its top:
// changes inside one band, across several, at the picture's edges, and
// columns of every height up to 120 rows, one a frame (so that the parts
// end at many rows of their last band), side by side so that a
// later one never covers what an earlier one showed.
std::vector<sChange> partChanges()
{
    std::vector<sChange> changes{{"a small block and the last pixel", {{200, 100, 204, 103}, {639, 479, 640, 480}}},
                                 {"the first pixel", {{0, 0, 1, 1}}},
                                 {"a column through every band", {{321, 0, 322, 480}}},
                                 {"the top rows", {{0, 0, 640, 3}}},
                                 {"a block over several bands", {{10, 40, 600, 200}}},
                                 {"columns of every height, one a frame", {}}};
    for (int height = 1; height <= 120; height++)
    {
        int x = (height - 1) * 5, y = height * 37 % (480 - height);
        changes.back().m_Frames.push_back({x, y, x + 1, y + height});
    }
    return changes;
}

// Differences between the screen's part that shows the picture and the
// whole picture scaled at once.
int wrongPixels(cDirectDraw& device, const cBitmap& whole)
{
    cSurface* front = device.GetSurface(iVideoDevice::sfFront);
    if (!front->Lock())
        return -1;
    const cBitmap* shown = front->GetPixels();
    int wrong = shown->m_Width == whole.m_Width && shown->m_Height == whole.m_Height ? 0 : -1;
    for (int y = 0; wrong >= 0 && y < shown->m_Height; y++)
        for (int x = 0; x < shown->m_Width; x++)
            wrong += gPixelAt(*shown, x, y) != gPixelAt(whole, x, y);
    front->Unlock();
    return wrong;
}

}

// Only the changed part is scaled and presented, in bands: what the screen
// holds must still be the whole picture scaled, pixel for pixel, sharp in
// full screen and smooth in a window that does not hold twice the picture.
TEST_F(DirectDrawTest, APartlyChangedFrameIsShownAsIfScaledWhole)
{
    const std::vector<sChange> changes = partChanges();
    for (bool smooth : {false, true})
    {
        SCOPED_TRACE(smooth ? "smooth" : "sharp");
        cInitInfo info = testInfo("Engine part test", !smooth);
        ASSERT_TRUE(m_Device.Init(&info));
        if (smooth)
        {
            RECT frame{0, 0, 1100, 700};
            AdjustWindowRect(&frame, GetWindowLongPtrA(m_Device.GetWindow(), GWL_STYLE), FALSE);
            SetWindowPos(m_Device.GetWindow(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                         SWP_NOMOVE | SWP_NOZORDER);
        }
        const cPresentScale& layout = m_Device.GetLayout();
        ASSERT_EQ(smooth ? 0 : 2, layout.GetMultiple());
        cPixelFormat format = *m_Device.GetPixelFormat();
        cSurface* back = m_Device.GetSurface(iVideoDevice::sfBack);
        ASSERT_TRUE(back->Lock());
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                gFill(
                    *back->GetPixels(), x, y, x + 1, y + 1,
                    format.Pack(uint32_t(x * 5 & 0xff) << 16 | uint32_t(y * 3 & 0xff) << 8 | uint32_t((x + y) & 0xff)));
        back->Unlock();
        cCanvas whole(layout.m_Width, layout.m_Height, format);
        for (const sChange& change : changes)
        {
            // The whole picture first: reading the screen has it shown again.
            ASSERT_TRUE(m_Device.Flip(0));
            for (size_t i = 0; i < change.m_Frames.size(); i++)
            {
                const std::array<int, 4>& r = change.m_Frames[i];
                ASSERT_TRUE(back->Lock());
                gFill(*back->GetPixels(), r[0], r[1], r[2], r[3], format.Pack(i % 2 ? 0 : 0xffffff));
                back->Unlock();
                ASSERT_TRUE(m_Device.Flip(0));
            }
            ASSERT_TRUE(back->Lock());
            ASSERT_TRUE(smooth ? gScaleSmooth(*back->GetPixels(), whole.Bitmap())
                               : gScaleSharp(*back->GetPixels(), whole.Bitmap(), 2));
            back->Unlock();
            EXPECT_EQ(0, wrongPixels(m_Device, whole.Bitmap())) << change.m_Name;
        }
        m_Device.Close();
    }
}

TEST_F(DirectDrawTest, FlipWaitsForTheFrameWithoutSpinning)
{
    cInitInfo info = testInfo("Engine pacing test", false);
    ASSERT_TRUE(m_Device.Init(&info));
    const int flips = 30;
    DWORD start = GetTickCount();
    long long cpuStart = threadCpuMs();
    for (int i = 0; i < flips; i++)
        ASSERT_TRUE(m_Device.Flip(1));
    long long elapsed = GetTickCount() - start;
    long long cpu = threadCpuMs() - cpuStart;
    // At most 240 frames a second, and mostly asleep while waiting.
    EXPECT_GE(elapsed, flips * 1000 / 240);
    EXPECT_LE(cpu, elapsed / 2) << elapsed << " ms for " << flips << " flips";
}

TEST_F(DirectDrawTest, ActivationOfTheProgramIsFollowed)
{
    cInitInfo info = testInfo("Engine activation test", false);
    ASSERT_TRUE(m_Device.Init(&info));
    gPumpMessages(100);
    EXPECT_EQ(m_Device.GetWindow(), GetForegroundWindow());
    EXPECT_FALSE(m_Device.IsInactive());
    SendMessageA(m_Device.GetWindow(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(m_Device.IsInactive());
    SendMessageA(m_Device.GetWindow(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_FALSE(m_Device.IsInactive());
    // The close box works; closing marks the window for the program, which
    // ends itself, and the window stays until Close.
    HWND window = m_Device.GetWindow();
    EXPECT_FALSE(GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(nullptr, GetPropA(window, kWindowClosedProperty));
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_NE(nullptr, GetPropA(window, kWindowClosedProperty));
}

TEST_F(DirectDrawTest, SurfacesExistBeforeInitAndAfterClose)
{
    cSurface* before = m_Device.GetSurface(iVideoDevice::sfBack);
    ASSERT_NE(nullptr, before);
    EXPECT_TRUE(before->Lock());
    before->Unlock();
    EXPECT_FALSE(m_Device.Flip(1));
    cInitInfo info = testInfo("Engine close test", false);
    ASSERT_TRUE(m_Device.Init(&info));
    HWND window = m_Device.GetWindow();
    EXPECT_NE(before, m_Device.GetSurface(iVideoDevice::sfBack));
    m_Device.Close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, m_Device.GetWindow());
    EXPECT_EQ(before, m_Device.GetSurface(iVideoDevice::sfBack));
    EXPECT_EQ(before, m_Device.GetSurface(iVideoDevice::sfFront));
    EXPECT_FALSE(m_Device.Flip(1));
    m_Device.Close();
    // And it opens again.
    ASSERT_TRUE(m_Device.Init(&info));
    EXPECT_TRUE(m_Device.Flip(0));
    EXPECT_FALSE(m_Device.Init(nullptr));
    EXPECT_EQ(1, m_Log.Count("cDirectDraw::Init: no usable display size given"));
}

namespace
{

class cProfileApp : public cApplication
{
public:
    explicit cProfileApp(const char* name) : cApplication(name) {}
    bool Init() override { return true; }
    void Run() override {}
    void Finish() override {}
};

}

// Where the user may only read the program's profile, the window kept there
// is still opened; only keeping the choice fails, with a warning.
TEST(DirectDrawProfile, AKeptWindowIsReadFromAProfileThatMayOnlyBeRead)
{
    const char* kKey = "Software\\QelTests\\EngineProfile";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
    {
        cReadOnlyKey section(std::string(kKey) + "\\Display");
        cReadOnlyKey key(kKey);
        ASSERT_TRUE(section.Lock("Scale", 1, "FullScreen", 0)) << "the fixture cannot deny writing";
        ASSERT_TRUE(key.Lock(nullptr, 0));
        cProfileApp application("QelTests\\EngineProfile");
        cLogCapture log("engine_profile_tests.html");
        cDirectDraw device;
        cInitInfo info = testInfo("Engine profile test", true);
        ASSERT_TRUE(device.Init(&info));
        EXPECT_EQ(cDirectDraw::mdWindow, device.GetMode());
        EXPECT_EQ(1, device.GetLayout().GetMultiple()) << "the kept scale was not read";
        EXPECT_EQ(0, log.Count("cDirectDraw: the display choice cannot be read from the profile"));
        EXPECT_EQ(1, log.Count("cDirectDraw: the display choice cannot be kept in the profile"));
        device.Close();
    }
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
}
