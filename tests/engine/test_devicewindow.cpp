/*
 * Opens a real device window and records, in one log, the calls that reach its owner and its
 * layout listeners. cHeard plays both parts, so comparing the log with a list checks the order
 * between the two as well as the calls themselves. A test calls Open, which leaves the log empty,
 * then acts on the window by a method or a sent message and reads what was heard.
 */
#include "pp_devicewindow.h"
#include "videodevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// An owner of a device window that is no video device, and a listener of
// it, writing what they hear into one log.
class cHeard : public iDeviceWindowOwner, public iLayoutListener
{
public:
    void OnToggle() override { m_Log.push_back("toggle"); }
    void OnLayoutChanged() override { m_Log.push_back("owner: layout"); }
    void OnRepaint() override { m_Log.push_back("repaint"); }
    void OnPlaced() override { m_Log.push_back("placed"); }
    void OnLayoutEvent(cLayoutListeners&, EEvent event) override
    {
        // Indexed by the event's value, so these names must follow the order of EEvent.
        static const char* const kEvents[] = {"opened", "layout", "closing"};
        m_Log.push_back(std::string("listener: ") + kEvents[event]);
    }

    std::vector<std::string> m_Log;
};

// The window of a 640 x 480 picture, its owner also listening to every
// device window and to this one.
class DeviceWindowTest : public ::testing::Test
{
protected:
    // Has to come before the window opens: a listener of one window can subscribe only once there
    // is a handle, too late to hear "opened".
    void SetUp() override { cLayoutListeners::SubscribeAll(&m_Heard); }

    void Open()
    {
        m_Heard.m_Log.clear();
        cInitInfo info;
        info.m_Caption = "Engine device window test";
        ASSERT_TRUE(m_Window.Open(info, cDisplayChoice()));
        m_Handle = m_Window.GetHandle();
        ASSERT_NE(nullptr, cLayoutListeners::Of(m_Handle));
        // The same listener is now subscribed in two ways, yet the tests expect each event from it
        // once.
        cLayoutListeners::Of(m_Handle)->Subscribe(&m_Heard);
        EXPECT_EQ(std::vector<std::string>{"listener: opened"}, m_Heard.m_Log);
        m_Heard.m_Log.clear();
    }

    void TearDown() override
    {
        // Also runs after a test has closed the window itself, so a further Close must do no harm.
        // The listener is withdrawn afterwards, before m_Heard goes away.
        m_Window.Close();
        cLayoutListeners::UnsubscribeAll(&m_Heard);
    }

    cHeard m_Heard;
    // Declared after m_Heard, which it refers to, so that it is built later and destroyed earlier.
    cDeviceWindow m_Window{m_Heard};
    // A copy, because the window's own handle is null once closed and the tests still ask about
    // the old one.
    HWND m_Handle = nullptr;
};

}

TEST_F(DeviceWindowTest, TheWindowGoesOnceHoweverItIsClosed)
{
    struct sWay
    {
        const char* m_Name;
        std::function<void(cDeviceWindow&, HWND)> m_Close;
    };
    const sWay ways[] = {
        {"Close", [](cDeviceWindow& window, HWND) { window.Close(); }},
        {"Close twice",
         [](cDeviceWindow& window, HWND) {
             window.Close();
             window.Close();
         }},
        {"destroyed from outside", [](cDeviceWindow&, HWND handle) { DestroyWindow(handle); }},
        {"destroyed from outside, then Close",
         [](cDeviceWindow& window, HWND handle) {
             DestroyWindow(handle);
             window.Close();
         }},
    };
    for (const sWay& way : ways)
    {
        // The same object is opened again for each way, so every way of closing must leave it
        // reusable.
        Open();
        way.m_Close(m_Window, m_Handle);
        EXPECT_EQ(std::vector<std::string>{"listener: closing"}, m_Heard.m_Log) << way.m_Name;
        EXPECT_EQ(nullptr, m_Window.GetHandle()) << way.m_Name;
        EXPECT_FALSE(IsWindow(m_Handle)) << way.m_Name;
        EXPECT_EQ(nullptr, cLayoutListeners::Of(m_Handle)) << way.m_Name;
        EXPECT_EQ(nullptr, cLayoutListeners::Newest()) << way.m_Name;
    }
}

TEST_F(DeviceWindowTest, TheOwnerHearsWhatTheWindowCannotDoItself)
{
    Open();
    // Placed as a window: the new layout reaches the owner before the
    // listeners, then the bars are to be painted.
    m_Window.SetMode(cDeviceWindow::mdWindow);
    m_Window.Place();
    EXPECT_EQ((std::vector<std::string>{"owner: layout", "listener: layout", "repaint"}), m_Heard.m_Log);
    EXPECT_FALSE(m_Window.GetLayout().IsEmpty());

    struct sMessage
    {
        const char* m_Name;
        UINT m_Message;
        WPARAM m_WParam;
        LPARAM m_LParam;
        std::vector<std::string> m_Heard;
    };
    // In a key message bit 29 means Alt is held and bit 30 that the key was already down. So 1 <<
    // 29 | 1 is a fresh Alt+Enter, and with bit 30 added it is a repeat, which must not toggle
    // again.
    const sMessage messages[] = {
        {"Alt+Enter", WM_SYSKEYDOWN, VK_RETURN, 1 << 29 | 1, {"toggle"}},
        {"Alt+Enter held down", WM_SYSKEYDOWN, VK_RETURN, 1 << 30 | 1 << 29 | 1, {}},
        {"Enter", WM_KEYDOWN, VK_RETURN, 1, {}},
        {"a repaint", WM_PAINT, 0, 0, {"repaint"}},
        {"the player starts sizing", WM_ENTERSIZEMOVE, 0, 0, {}},
        {"the player has sized it", WM_EXITSIZEMOVE, 0, 0, {"placed"}},
        {"the player closes it", WM_CLOSE, 0, 0, {}},
    };
    for (const sMessage& m : messages)
    {
        m_Heard.m_Log.clear();
        // Sent, not posted: the window handles the message before the call returns, so the log is
        // complete without a message loop.
        SendMessageA(m_Handle, m.m_Message, m.m_WParam, m.m_LParam);
        EXPECT_EQ(m.m_Heard, m_Heard.m_Log) << m.m_Name;
    }
    // Closing only marks the window; the owner closes it.
    EXPECT_TRUE(IsWindow(m_Handle));
    // The property is the mark left by WM_CLOSE, whose default handling would have destroyed the
    // window.
    EXPECT_NE(nullptr, GetPropA(m_Handle, kWindowClosedProperty));
}
