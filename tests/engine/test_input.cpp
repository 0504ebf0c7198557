#include "engine_support.h"
#include "pp_defaultkeyboard.h"
#include "pp_defaultmouse.h"
#include "pp_directdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace
{

const char* const kCaption = "Engine input test";

// The device window with a keyboard made before it (as programs do) and a
// mouse attached to it, driven from the X side with xdotool. The window
// shows the picture twice as large on the suite's 1920 x 1080 display.
class InputTest : public ::testing::Test
{
protected:
    virtual bool FullScreen() const { return false; }

    void SetUp() override
    {
        if (gUnixPath(gBesideTests("")).empty())
            GTEST_SKIP() << "no Unix side to run xdotool";
        cInitInfo info;
        info.m_Caption = kCaption;
        info.m_FullScreen = FullScreen();
        ASSERT_TRUE(m_Device.Init(&info));
        ASSERT_TRUE(m_Mouse.Attach(m_Device.GetWindow()));
        gPumpMessages(100);
        // Focus from the X side too, so typed keys reach the window.
        ASSERT_EQ(0, gRunUnix(std::string("xdotool search --sync --name '^") + kCaption + "$' windowfocus --sync"));
        gPumpMessages(200);
        POINT origin{0, 0};
        ClientToScreen(m_Device.GetWindow(), &origin);
        m_Origin = origin;
        while (m_Mouse.NextEvent())
            ;
        m_Keyboard.Reset();
    }

    // xdotool's mousemove to where a point of the picture is shown.
    std::string MoveTo(int x, int y) const
    {
        int areaX, areaY;
        m_Device.GetLayout().ToArea(x, y, areaX, areaY);
        return MoveToArea(areaX, areaY);
    }

    // xdotool's mousemove to a point of the client area.
    std::string MoveToArea(int x, int y) const
    {
        char text[64];
        snprintf(text, sizeof text, " mousemove %ld %ld sleep 0.1", m_Origin.x + x, m_Origin.y + y);
        return text;
    }

    std::vector<cMouseEvent> Events()
    {
        std::vector<cMouseEvent> events;
        while (const cMouseEvent* e = m_Mouse.NextEvent())
            events.push_back(*e);
        return events;
    }

    cLogCapture m_Log{"engine_input_tests.html"};
    cDefaultKeyboard m_Keyboard;
    cDirectDraw m_Device;
    cDefaultMouse m_Mouse;
    POINT m_Origin{0, 0};
};

}

TEST_F(InputTest, MovesAndClicksArriveAsEventsInPictureCoordinates)
{
    ASSERT_EQ(2, m_Device.GetLayout().GetMultiple());
    std::string drive = "xdotool" + MoveTo(100, 120) + " mousedown 1 sleep 0.1" + MoveTo(150, 130) +
                        " mouseup 1 sleep 0.1" + MoveTo(300, 200);
    ASSERT_EQ(0, gRunUnix(drive));
    gPumpMessages(200);
    std::vector<cMouseEvent> events = Events();
    int down = -1, up = -1;
    for (int i = 0; i < int(events.size()); i++)
    {
        if (events[i].m_Type == cMouseEvent::etLeftDown && down < 0)
            down = i;
        if (events[i].m_Type == cMouseEvent::etLeftUp && up < 0)
            up = i;
    }
    ASSERT_GE(down, 0);
    ASSERT_GT(up, down);
    EXPECT_EQ(100, events[down].m_X);
    EXPECT_EQ(120, events[down].m_Y);
    EXPECT_TRUE(events[down].m_Buttons & MK_LBUTTON);
    EXPECT_EQ(150, events[up].m_X);
    EXPECT_EQ(130, events[up].m_Y);
    EXPECT_EQ(cMouseEvent::etMove, events.back().m_Type);
    EXPECT_EQ(300, events.back().m_X);
    EXPECT_EQ(200, events.back().m_Y);
    for (int i = 0; i < down; i++)
        EXPECT_EQ(cMouseEvent::etMove, events[i].m_Type);
    EXPECT_EQ(nullptr, m_Mouse.NextEvent());
}

TEST_F(InputTest, BoundsConfineThePointerAndClampPositions)
{
    const int bounds[4] = {0, 0, 630, 470};
    m_Mouse.SetBounds(bounds);
    // The pointer is confined to where the bounds are shown, twice as large.
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(m_Origin.x, clip.left);
    EXPECT_EQ(m_Origin.y, clip.top);
    EXPECT_EQ(m_Origin.x + 1260, clip.right);
    EXPECT_EQ(m_Origin.y + 940, clip.bottom);
    ASSERT_EQ(0, gRunUnix("xdotool" + MoveTo(200, 100) + MoveTo(700, 600) + MoveTo(635, 20)));
    gPumpMessages(200);
    std::vector<cMouseEvent> events = Events();
    ASSERT_FALSE(events.empty());
    bool reachedCorner = false;
    for (const cMouseEvent& e : events)
    {
        EXPECT_GE(e.m_X, 0);
        EXPECT_LE(e.m_X, 629);
        EXPECT_GE(e.m_Y, 0);
        EXPECT_LE(e.m_Y, 469);
        reachedCorner |= e.m_X == 629 && e.m_Y == 469;
    }
    EXPECT_TRUE(reachedCorner);
    EXPECT_EQ(629, events.back().m_X);
    EXPECT_EQ(20, events.back().m_Y);
    // Closing frees the pointer again.
    m_Mouse.Close();
    GetClipCursor(&clip);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), clip.right - clip.left);
    const int empty[4] = {10, 10, 10, 20};
    m_Mouse.SetBounds(empty);
    EXPECT_EQ(1, m_Log.Count("cDefaultMouse::SetBounds: empty rectangle 10, 10, 10, 20"));
}

namespace
{

// The same on a borderless full-screen window: the picture twice as large
// at (320, 60), black bars around it.
class FullScreenInputTest : public InputTest
{
protected:
    bool FullScreen() const override { return true; }
};

}

TEST_F(FullScreenInputTest, PositionsInTheBarsClampToThePicture)
{
    ASSERT_EQ(cDirectDraw::mdBorderless, m_Device.GetMode());
    ASSERT_EQ(320, m_Device.GetLayout().m_X);
    ASSERT_EQ(60, m_Device.GetLayout().m_Y);
    struct sPoint
    {
        int m_AreaX, m_AreaY, m_X, m_Y;
    };
    const sPoint points[] = {
        {10, 10, 0, 0},     {1900, 1070, 639, 479}, {900, 20, 290, 0},
        {100, 600, 0, 270}, {320, 60, 0, 0},        {321, 61, 0, 0},
        {322, 62, 1, 1},    {1599, 1019, 639, 479}, {320 + 566, 60 + 424, 283, 212},
    };
    std::string drive = "xdotool";
    for (const sPoint& p : points)
        drive += MoveToArea(p.m_AreaX, p.m_AreaY);
    ASSERT_EQ(0, gRunUnix(drive));
    gPumpMessages(200);
    std::vector<cMouseEvent> events = Events();
    size_t next = 0;
    for (const cMouseEvent& e : events)
        if (next < std::size(points) && e.m_X == points[next].m_X && e.m_Y == points[next].m_Y)
            next++;
    EXPECT_EQ(std::size(points), next) << "the point at " << points[std::min(next, std::size(points) - 1)].m_AreaX
                                       << "," << points[std::min(next, std::size(points) - 1)].m_AreaY
                                       << " did not arrive where expected";
}

TEST_F(FullScreenInputTest, TheConfinementFollowsThePictureAcrossAltEnter)
{
    const int bounds[4] = {0, 0, 630, 470};
    m_Mouse.SetBounds(bounds);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(320, clip.left);
    EXPECT_EQ(60, clip.top);
    EXPECT_EQ(320 + 1260, clip.right);
    EXPECT_EQ(60 + 940, clip.bottom);
    m_Device.ToggleFullScreen();
    ASSERT_EQ(cDirectDraw::mdWindow, m_Device.GetMode());
    gPumpMessages(100);
    POINT origin{0, 0};
    ClientToScreen(m_Device.GetWindow(), &origin);
    GetClipCursor(&clip);
    EXPECT_EQ(origin.x, clip.left);
    EXPECT_EQ(origin.y, clip.top);
    EXPECT_EQ(origin.x + 1260, clip.right);
    EXPECT_EQ(origin.y + 940, clip.bottom);
}

TEST_F(InputTest, TypedKeysArriveAsCharactersAndF1AsHelp)
{
    EXPECT_FALSE(m_Keyboard.KeyPending());
    EXPECT_EQ(0, m_Keyboard.ReadKey());
    ASSERT_EQ(0, gRunUnix("xdotool type --delay 60 'aB z' && xdotool key --delay 60 BackSpace Return Escape F1"));
    gPumpMessages(200);
    const unsigned short expected[] = {
        'a', 'B', ' ', 'z', iKeyboard::kyBackspace, iKeyboard::kyEnter, iKeyboard::kyEscape, iKeyboard::kyHelp};
    for (unsigned short key : expected)
    {
        EXPECT_TRUE(m_Keyboard.KeyPending());
        EXPECT_EQ(key, m_Keyboard.ReadKey());
    }
    EXPECT_FALSE(m_Keyboard.KeyPending());
    EXPECT_EQ(0, m_Keyboard.ReadKey());
    ASSERT_EQ(0, gRunUnix("xdotool type --delay 60 'qq'"));
    gPumpMessages(200);
    EXPECT_TRUE(m_Keyboard.KeyPending());
    m_Keyboard.Reset();
    EXPECT_FALSE(m_Keyboard.KeyPending());
}

namespace
{

// Leaves copies of a handle's value in the stack below the caller's frame,
// where the next calls' frames and their locals that are never set will lie.
__attribute__((noinline)) void fillStackWith(HANDLE handle)
{
    volatile UINT_PTR values[8192];
    for (volatile UINT_PTR& value : values)
        value = reinterpret_cast<UINT_PTR>(handle);
}

}

// Under Wine a Unix program is started without a process or thread handle,
// and the process information then holds whatever lay on the stack: the
// helper that runs one closes none of it, or a handle of this process (such
// as the registry's cached root key) goes away with it.
TEST(UnixCommand, RunningOneLeavesTheHandlesOfThisProcessOpen)
{
    if (gUnixPath(gBesideTests("")).empty())
        GTEST_SKIP() << "no Unix side to run commands";
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    for (int run = 0; run < 3; run++)
    {
        fillStackWith(event);
        ASSERT_EQ(0, gRunUnix("true"));
        DWORD flags = 0;
        EXPECT_TRUE(GetHandleInformation(event, &flags)) << "run " << run << " closed a handle of this process";
    }
    CloseHandle(event);
}
