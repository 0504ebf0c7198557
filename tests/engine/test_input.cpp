#include "engine_support.h"
#include "pp_defaultkeyboard.h"
#include "pp_defaultmouse.h"
#include "pp_directdraw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

const char* const kCaption = "Engine input test";

// The device window with a keyboard made before it (as programs do) and a
// mouse attached to it, driven from the X side with xdotool.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (gUnixPath(gBesideTests("")).empty())
            GTEST_SKIP() << "no Unix side to run xdotool";
        cInitInfo info;
        info.m_Caption = kCaption;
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

    // xdotool's mousemove to a point of the client area.
    std::string MoveTo(int x, int y) const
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

TEST_F(InputTest, MovesAndClicksArriveAsEventsInWindowCoordinates)
{
    std::string drive = "xdotool" + MoveTo(100, 120) + " mousedown 1 sleep 0.1" + MoveTo(150, 130) +
                        " mouseup 1 sleep 0.1" + MoveTo(300, 200);
    ASSERT_EQ(0, gRunUnix(drive));
    gPumpMessages(200);
    std::vector<cMouseEvent> events = Events();
    int down = -1, up = -1;
    for (int i = 0; i < int(events.size()); i++) {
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
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(m_Origin.x, clip.left);
    EXPECT_EQ(m_Origin.y, clip.top);
    EXPECT_EQ(m_Origin.x + 630, clip.right);
    EXPECT_EQ(m_Origin.y + 470, clip.bottom);
    ASSERT_EQ(0, gRunUnix("xdotool" + MoveTo(200, 100) + MoveTo(700, 600) + MoveTo(635, 20)));
    gPumpMessages(200);
    std::vector<cMouseEvent> events = Events();
    ASSERT_FALSE(events.empty());
    bool reachedCorner = false;
    for (const cMouseEvent& e : events) {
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

TEST_F(InputTest, TypedKeysArriveAsCharactersAndF1AsHelp)
{
    EXPECT_FALSE(m_Keyboard.KeyPending());
    EXPECT_EQ(0, m_Keyboard.ReadKey());
    ASSERT_EQ(0, gRunUnix("xdotool type --delay 60 'aB z' && xdotool key --delay 60 BackSpace Return Escape F1"));
    gPumpMessages(200);
    const unsigned short expected[] = {'a', 'B', ' ', 'z', iKeyboard::kyBackspace, iKeyboard::kyEnter,
                                       iKeyboard::kyEscape, iKeyboard::kyHelp};
    for (unsigned short key : expected) {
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
