#include "engine_support.h"
#include "pp_defaultkeyboard.h"
#include "pp_defaultmouse.h"
#include "pp_devicewindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

typedef cDeviceWindow::EEvent EEvent;

// Records what windows tell it; told once, it can unsubscribe a listener
// (itself or another) from the window that told it.
class cRecorder : public cDeviceWindow::iListener
{
public:
    void OnDeviceWindow(cDeviceWindow& window, EEvent event) override
    {
        m_Heard.push_back(sHeard{&window, event});
        if (m_Drop)
            window.Unsubscribe(m_Drop);
        m_Drop = nullptr;
    }

    int Count(EEvent event, const cDeviceWindow* window = nullptr) const
    {
        return int(std::count_if(m_Heard.begin(), m_Heard.end(), [&](const sHeard& h) {
            return h.m_Event == event && (!window || h.m_Window == window);
        }));
    }

    struct sHeard
    {
        cDeviceWindow* m_Window;
        EEvent m_Event;
    };
    std::vector<sHeard> m_Heard;
    cDeviceWindow::iListener* m_Drop = nullptr;
};

// A 320 x 240 picture in a window at twice its size.
void openWindow(cDeviceWindow& window, const char* caption)
{
    cInitInfo info;
    info.m_Width = 320;
    info.m_Height = 240;
    info.m_Caption = caption;
    cDisplayChoice choice;
    choice.m_FullScreen = false;
    choice.m_Scale = 2;
    ASSERT_TRUE(window.Open(info, choice));
    window.SetMode(cDeviceWindow::mdWindow);
    window.Place();
    window.UpdateLayout();
}

// Sizes the window's client area.
void sizeClient(const cDeviceWindow& window, int width, int height)
{
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(window.GetHandle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int multipleOf(const cDeviceWindow& window)
{
    const cPresentScale* layout = window.GetShownLayout();
    return layout ? layout->GetMultiple() : -1;
}

// Fills the memory of a destroyed object, so that a call through a pointer
// still kept to it fails at once.
template <class tObject>
void spoil(tObject* object)
{
    std::memset(static_cast<void*>(object), 0xdd, sizeof(tObject));
}

}

TEST(DeviceWindow, AListenerHearsTheLayoutUntilItUnsubscribes)
{
    cLogCapture log("engine_window_tests.html");
    cDeviceWindow window;
    cRecorder recorder;
    window.Subscribe(&recorder);
    window.Subscribe(&recorder);
    openWindow(window, "Device window test");
    ASSERT_FALSE(recorder.m_Heard.empty());
    EXPECT_EQ(cDeviceWindow::evOpened, recorder.m_Heard.front().m_Event);
    EXPECT_EQ(1, recorder.Count(cDeviceWindow::evOpened)) << "subscribed twice, told twice";
    EXPECT_EQ(1, recorder.Count(cDeviceWindow::evLayout));
    EXPECT_LE(1, recorder.Count(cDeviceWindow::evRepaint)) << "a placed window paints its bars again";
    EXPECT_EQ(2, multipleOf(window));

    sizeClient(window, 960, 720);
    EXPECT_EQ(2, recorder.Count(cDeviceWindow::evLayout));
    EXPECT_EQ(3, multipleOf(window));
    sizeClient(window, 961, 721);
    EXPECT_EQ(2, recorder.Count(cDeviceWindow::evLayout)) << "the layout did not change";

    window.Unsubscribe(&recorder);
    size_t heard = recorder.m_Heard.size();
    sizeClient(window, 640, 480);
    window.Close();
    EXPECT_EQ(heard, recorder.m_Heard.size());
}

TEST(DeviceWindow, AListenerMayUnsubscribeItselfOrAnotherWhileItIsTold)
{
    cLogCapture log("engine_window_tests.html");
    cDeviceWindow window;
    cRecorder leaving, dropping, dropped, staying;
    leaving.m_Drop = &leaving;
    dropping.m_Drop = &dropped;
    for (cRecorder* recorder : {&leaving, &dropping, &dropped, &staying})
        window.Subscribe(recorder);
    openWindow(window, "Device window test");
    EXPECT_EQ(1u, leaving.m_Heard.size());
    EXPECT_EQ(0u, dropped.m_Heard.size());
    EXPECT_EQ(dropping.m_Heard.size(), staying.m_Heard.size());
    EXPECT_EQ(1, staying.Count(cDeviceWindow::evLayout));
    window.Close();
    EXPECT_EQ(1, staying.Count(cDeviceWindow::evClosing));
    window.Unsubscribe(&dropping);
    window.Unsubscribe(&staying);
}

TEST(DeviceWindow, TwoWindowsTellTheirOwnListenersAndTheOnesOfEveryWindow)
{
    cLogCapture log("engine_window_tests.html");
    cDeviceWindow first, second;
    cRecorder ofFirst, ofSecond, ofEvery;
    first.Subscribe(&ofFirst);
    second.Subscribe(&ofSecond);
    cDeviceWindow::SubscribeAll(&ofEvery);
    openWindow(first, "First device window");
    openWindow(second, "Second device window");
    EXPECT_EQ(&second, cDeviceWindow::Newest());
    EXPECT_EQ(&first, cDeviceWindow::Of(first.GetHandle()));
    EXPECT_EQ(&second, cDeviceWindow::Of(second.GetHandle()));
    EXPECT_EQ(nullptr, cDeviceWindow::Of(GetDesktopWindow()));
    EXPECT_EQ(nullptr, cDeviceWindow::Of(nullptr));

    sizeClient(first, 960, 720);
    EXPECT_EQ(2, ofFirst.Count(cDeviceWindow::evLayout));
    EXPECT_EQ(1, ofSecond.Count(cDeviceWindow::evLayout));
    EXPECT_EQ(2, ofEvery.Count(cDeviceWindow::evLayout, &first));
    EXPECT_EQ(1, ofEvery.Count(cDeviceWindow::evOpened, &second));

    HWND secondHandle = second.GetHandle();
    second.Close();
    EXPECT_EQ(1, ofSecond.Count(cDeviceWindow::evClosing));
    EXPECT_EQ(0, ofFirst.Count(cDeviceWindow::evClosing));
    EXPECT_EQ(1, ofEvery.Count(cDeviceWindow::evClosing, &second));
    EXPECT_EQ(nullptr, cDeviceWindow::Of(secondHandle));
    EXPECT_EQ(nullptr, cDeviceWindow::Newest()) << "the newest window closed; the older is no newer for it";
    cDeviceWindow::UnsubscribeAll(&ofEvery);
    first.Close();
    EXPECT_EQ(0, ofEvery.Count(cDeviceWindow::evClosing, &first));
}

// The mouse maps positions through the layout the window tells it, and
// either of the two may go first.
TEST(DeviceWindow, TheMouseFollowsTheLayoutAndEitherItOrTheWindowMayGoFirst)
{
    cLogCapture log("engine_window_tests.html");
    cDeviceWindow window;
    openWindow(window, "Device window test");
    cDefaultMouse mouse;
    ASSERT_TRUE(mouse.Attach(window.GetHandle()));
    SendMessageA(window.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    sizeClient(window, 960, 720);
    SendMessageA(window.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 150));
    for (int expected : {50, 100}) {
        const cMouseEvent* e = mouse.NextEvent();
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(expected, e->m_X);
        EXPECT_EQ(expected / 2, e->m_Y);
    }

    // A mouse destroyed before the window is told nothing more.
    alignas(cDefaultMouse) unsigned char mouseMemory[sizeof(cDefaultMouse)];
    cDefaultMouse* gone = new (mouseMemory) cDefaultMouse;
    ASSERT_TRUE(gone->Attach(window.GetHandle()));
    gone->~cDefaultMouse();
    spoil(gone);
    sizeClient(window, 640, 480);
    EXPECT_EQ(2, multipleOf(window));
    window.Close();

    // A window destroyed before its mouse.
    alignas(cDeviceWindow) unsigned char windowMemory[sizeof(cDeviceWindow)];
    cDeviceWindow* closing = new (windowMemory) cDeviceWindow;
    openWindow(*closing, "Device window test");
    ASSERT_TRUE(mouse.Attach(closing->GetHandle()));
    closing->~cDeviceWindow();
    spoil(closing);
    const int bounds[4] = {0, 0, 100, 100};
    mouse.SetBounds(bounds);
    mouse.Close();
    EXPECT_EQ(nullptr, mouse.NextEvent());
}

// Every keyboard reads the newest device window, also one made before it.
TEST(DeviceWindow, KeyboardsReadTheNewestWindow)
{
    cLogCapture log("engine_window_tests.html");
    cDefaultKeyboard before;
    cDeviceWindow first, second;
    openWindow(first, "First device window");
    cDefaultKeyboard after;
    SendMessageA(first.GetHandle(), WM_CHAR, 'a', 0);
    openWindow(second, "Second device window");
    SendMessageA(first.GetHandle(), WM_CHAR, 'b', 0);
    SendMessageA(second.GetHandle(), WM_CHAR, 'c', 0);
    second.Close();
    SendMessageA(first.GetHandle(), WM_CHAR, 'd', 0);
    for (cDefaultKeyboard* keyboard : {&before, &after}) {
        EXPECT_EQ('a', keyboard->ReadKey());
        EXPECT_EQ('c', keyboard->ReadKey());
        EXPECT_FALSE(keyboard->KeyPending());
    }
    first.Close();
}
