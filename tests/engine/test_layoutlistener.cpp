/*
 * Checks how a device tells listeners that its window opened, changed its layout or is closing,
 * and how the mouse and the keyboard follow those devices. Listeners write into one shared log, so
 * a single comparison settles who heard what, from which device and in which order. Listeners to
 * all devices are registered through static calls and not with a device, so the tests take them
 * off again before they die. The mouse and keyboard tests send messages straight to hidden windows
 * and read back what the input object made of them.
 */
#include "pp_defaultkeyboard.h"
#include "pp_defaultmouse.h"
#include "pp_layoutlistener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace
{

// One line of the shared log. The device is kept as a bare address that is compared and printed
// but not followed, so an entry may outlive its device.
struct sHeard
{
    std::string m_Who;
    cLayoutListeners* m_Device;
    iLayoutListener::EEvent m_Event;

    bool operator==(const sHeard& other) const
    {
        return m_Who == other.m_Who && m_Device == other.m_Device && m_Event == other.m_Event;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print logs that differ. The
// event's value indexes the names, so they must stay in the order of the enumerators.
void PrintTo(const sHeard& h, std::ostream* out)
{
    static const char* const kEvents[] = {"opened", "layout", "closing"};
    *out << h.m_Who << " heard " << kEvents[h.m_Event] << " of " << h.m_Device;
}

// Writes what it hears into a log it shares with the other listeners; may
// do something more when told.
class cHearing : public iLayoutListener
{
public:
    // The log is held by reference and must outlive the listener; here it is a member of the test
    // fixture, while the listeners are locals of the test bodies.
    cHearing(const char* name, std::vector<sHeard>& log) : m_Name(name), m_Log(log) {}

    void OnLayoutEvent(cLayoutListeners& device, EEvent event) override
    {
        // The entry is written before m_Then runs, so a listener that unsubscribes itself in
        // m_Then has still logged the event that made it do so.
        m_Log.push_back(sHeard{m_Name, &device, event});
        if (m_Then)
            m_Then(device, event);
    }

    std::string m_Name;
    std::vector<sHeard>& m_Log;
    std::function<void(cLayoutListeners&, EEvent)> m_Then;
};

// Plain windows of this thread stand for the device windows.
class LayoutListenersTest : public ::testing::Test
{
protected:
    // The window is created without WS_VISIBLE and so never appears during the run. The fixture
    // owns it: tests use the handle and leave the destroying to TearDown.
    HWND MakeWindow()
    {
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(nullptr, window);
        m_Windows.push_back(window);
        return window;
    }

    // Runs after the test body has ended, so the devices, mice and keyboards local to it are
    // destroyed while their windows still exist.
    void TearDown() override
    {
        for (HWND window : m_Windows)
            DestroyWindow(window);
    }

    std::vector<HWND> m_Windows;
    std::vector<sHeard> m_Log;
};

const auto evOpened = iLayoutListener::evOpened;
const auto evLayout = iLayoutListener::evLayout;
const auto evClosing = iLayoutListener::evClosing;

}

// The listener to all devices is subscribed before the windows open and so hears both openings;
// the other two join after that and miss them. The expected log also shows that a layout change
// reaches the device's own listener alone, and that on closing this listener is told before the
// one to all devices.
TEST_F(LayoutListenersTest, ListenersHearTheirDeviceAndEveryOneHearsWindowsOpenAndClose)
{
    cLayoutListeners first, second;
    cHearing ofFirst("first's", m_Log), ofSecond("second's", m_Log), ofAll("all", m_Log);
    cLayoutListeners::SubscribeAll(&ofAll);
    HWND firstWindow = MakeWindow(), secondWindow = MakeWindow();
    first.Opened(firstWindow);
    second.Opened(secondWindow);
    first.Subscribe(&ofFirst);
    // Subscribing a second time must change nothing: the expected log holds a single layout event
    // for this listener.
    first.Subscribe(&ofFirst);
    second.Subscribe(&ofSecond);
    EXPECT_EQ(&first, cLayoutListeners::Of(firstWindow));
    EXPECT_EQ(&second, cLayoutListeners::Of(secondWindow));
    EXPECT_EQ(nullptr, cLayoutListeners::Of(MakeWindow()));
    EXPECT_EQ(&second, cLayoutListeners::Newest());

    first.Changed();
    second.Closing();
    // A device that has closed tells nobody about later changes, so this call leaves no entry in
    // the expected log.
    second.Changed();
    first.Closing();
    cLayoutListeners::UnsubscribeAll(&ofAll);

    std::vector<sHeard> expected{
        {"all", &first, evOpened},        {"all", &second, evOpened},  {"first's", &first, evLayout},
        {"second's", &second, evClosing}, {"all", &second, evClosing}, {"first's", &first, evClosing},
        {"all", &first, evClosing},
    };
    EXPECT_EQ(expected, m_Log);
    EXPECT_EQ(nullptr, cLayoutListeners::Of(firstWindow));
    EXPECT_EQ(nullptr, cLayoutListeners::Of(secondWindow));
    // The window opened last closed: no other one takes its place.
    EXPECT_EQ(nullptr, cLayoutListeners::Newest());
}

TEST_F(LayoutListenersTest, TheLayoutIsShownOnlyWhileTheWindowIsOpenAndTheDeviceShowsIt)
{
    cLayoutListeners device;
    cPresentScale layout = cPresentScale::Fit(640, 480, 1480, 1060, cPresentScale::fiSharp);
    // The layout is handed over before there is a window; the device has to remember it, because
    // it is expected right after Opened without another Show.
    device.Show(&layout);
    EXPECT_EQ(nullptr, device.GetLayout()) << "no window yet";
    device.Opened(MakeWindow());
    EXPECT_EQ(&layout, device.GetLayout());
    device.Show(nullptr);
    EXPECT_EQ(nullptr, device.GetLayout());
    device.Show(&layout);
    // Closing hides the layout even though the device was last told to show it.
    device.Closing();
    EXPECT_EQ(nullptr, device.GetLayout());
}

// Covers listeners that leave while an event is being delivered. In the first round the first
// listener removes itself, which must not make the loop skip the second, and the second removes
// the third before its turn. The second round then reaches only the second listener, whose
// repeated removal of the third must do no harm.
TEST_F(LayoutListenersTest, UnsubscribedListenersAreNotTold)
{
    cLayoutListeners device;
    device.Opened(MakeWindow());
    cHearing quits("quits", m_Log), dropsOther("drops the other", m_Log), dropped("dropped", m_Log),
        left("left", m_Log);
    quits.m_Then = [&](cLayoutListeners& d, iLayoutListener::EEvent) { d.Unsubscribe(&quits); };
    dropsOther.m_Then = [&](cLayoutListeners& d, iLayoutListener::EEvent) { d.Unsubscribe(&dropped); };
    for (cHearing* listener : {&quits, &dropsOther, &dropped, &left})
        device.Subscribe(listener);
    device.Unsubscribe(&left);
    device.Changed();
    device.Changed();
    std::vector<sHeard> expected{
        {"quits", &device, evLayout},
        {"drops the other", &device, evLayout},
        {"drops the other", &device, evLayout},
    };
    EXPECT_EQ(expected, m_Log);
}

TEST_F(LayoutListenersTest, AListenerDestroyedBeforeTheDeviceIsNotToldAgain)
{
    cLayoutListeners device;
    device.Opened(MakeWindow());
    // Held in an optional so that the listener can be destroyed in the middle of the test, while
    // the device lives on.
    std::optional<cHearing> gone(std::in_place, "gone", m_Log);
    cHearing stays("stays", m_Log);
    device.Subscribe(&*gone);
    device.Subscribe(&stays);
    cLayoutListeners::SubscribeAll(&*gone);
    // As the mouse and keyboard do in their destructors.
    device.Unsubscribe(&*gone);
    cLayoutListeners::UnsubscribeAll(&*gone);
    gone.reset();
    device.Changed();
    device.Closing();
    std::vector<sHeard> expected{{"stays", &device, evLayout}, {"stays", &device, evClosing}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(LayoutListenersTest, ADeviceDestroyedBeforeItsListenersTellsThemOnceAndForgetsThem)
{
    auto device = std::make_unique<cLayoutListeners>();
    // The address is taken while the device exists; after the reset get() would give null. One
    // entry is expected although the listener is subscribed both to the device and to all devices.
    std::vector<sHeard> expected{{"both", device.get(), evClosing}};
    HWND window = MakeWindow();
    device->Opened(window);
    cHearing both("both", m_Log);
    device->Subscribe(&both);
    cLayoutListeners::SubscribeAll(&both);
    device.reset();
    // The subscription to all devices outlives the device, so it has to be taken back before the
    // listener goes out of scope.
    cLayoutListeners::UnsubscribeAll(&both);
    EXPECT_EQ(expected, m_Log);
    EXPECT_EQ(nullptr, cLayoutListeners::Of(window));
    EXPECT_EQ(nullptr, cLayoutListeners::Newest());
}

namespace
{

struct sPoint
{
    int m_X;
    int m_Y;
};

// A move to x, y of the window's client area, as the mouse reports it.
sPoint MouseAt(cDefaultMouse& mouse, HWND window, int x, int y)
{
    // Empties the queue first, so that the event read below comes from this move and not from an
    // earlier one.
    while (mouse.NextEvent())
        ;
    // SendMessage to a window of the same thread runs its window procedure before it returns, so
    // no message loop is needed before the event is read.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    const cMouseEvent* e = mouse.NextEvent();
    return e ? sPoint{e->m_X, e->m_Y} : sPoint{-1, -1};
}

}

TEST_F(LayoutListenersTest, TheMouseMapsThroughTheLayoutOfItsDeviceWhileShown)
{
    // Twice the picture at 100, 50 in the second device's window, at its
    // size in the first's.
    cPresentScale twice = cPresentScale::Fit(640, 480, 1480, 1060, cPresentScale::fiSharp);
    cPresentScale once = cPresentScale::Fit(640, 480, 640, 480, cPresentScale::fiSharp);
    cLayoutListeners first;
    // The second device goes first; its memory is then spoiled, so that a
    // mouse still holding it fails at once.
    alignas(cLayoutListeners) unsigned char memory[sizeof(cLayoutListeners)];
    cLayoutListeners* second = new (memory) cLayoutListeners;
    HWND firstWindow = MakeWindow(), secondWindow = MakeWindow(), plain = MakeWindow();
    first.Opened(firstWindow);
    first.Show(&once);
    second->Opened(secondWindow);
    second->Show(&twice);
    cDefaultMouse mouse;

    struct sCase
    {
        const char* m_Why;
        std::function<void()> m_Step;
        HWND m_Window;
        sPoint m_Expected;
    };
    // The steps build on each other and must run in this order. The move goes to 300, 250 each
    // time; under the doubled layout that is (300 - 100) / 2 = 100 across and (250 - 50) / 2 = 100
    // down, and with no scaling it stays 300, 250.
    const sCase cases[] = {
        {"the second device's layout", [&] { ASSERT_TRUE(mouse.Attach(secondWindow)); }, secondWindow, {100, 100}},
        {"a window of no device", [&] { ASSERT_TRUE(mouse.Attach(plain)); }, plain, {300, 250}},
        {"the first device's layout", [&] { ASSERT_TRUE(mouse.Attach(firstWindow)); }, firstWindow, {300, 250}},
        {"the second device again", [&] { ASSERT_TRUE(mouse.Attach(secondWindow)); }, secondWindow, {100, 100}},
        {"the device shows no picture", [&] { second->Show(nullptr); }, secondWindow, {300, 250}},
        {"the device shows it again", [&] { second->Show(&twice); }, secondWindow, {100, 100}},
        {"the device is gone",
         [&] {
             // The destructor is called by hand because the object was built with placement new.
             // The window stays open, so the mouse goes on receiving moves and must report them
             // unmapped.
             second->~cLayoutListeners();
             std::memset(memory, 0xdd, sizeof memory);
         },
         secondWindow,
         {300, 250}},
    };
    for (const sCase& c : cases)
    {
        c.m_Step();
        sPoint at = MouseAt(mouse, c.m_Window, 300, 250);
        EXPECT_EQ(c.m_Expected.m_X, at.m_X) << c.m_Why;
        EXPECT_EQ(c.m_Expected.m_Y, at.m_Y) << c.m_Why;
    }
    mouse.Close();
}

namespace
{

// The key a keyboard reads after a character was sent to the window; 0 for none.
unsigned short KeyVia(cDefaultKeyboard& keyboard, HWND window, char c)
{
    // Reset comes before the character is sent, so that a key left from an earlier call is not
    // read as the answer to this one.
    keyboard.Reset();
    SendMessageA(window, WM_CHAR, static_cast<WPARAM>(c), 0);
    return keyboard.ReadKey();
}

}

// Each step sends a different letter, so a key left over from another step could not pass for the
// expected one.
TEST_F(LayoutListenersTest, KeyboardsReadTheDeviceWindowOpenedLast)
{
    HWND firstWindow = MakeWindow(), secondWindow = MakeWindow();
    cDefaultKeyboard before;
    cLayoutListeners first, second;
    EXPECT_EQ(0, KeyVia(before, firstWindow, 'a')) << "no device window yet";
    first.Opened(firstWindow);
    EXPECT_EQ('b', KeyVia(before, firstWindow, 'b')) << "a keyboard made before the device";
    second.Opened(secondWindow);
    EXPECT_EQ('c', KeyVia(before, secondWindow, 'c')) << "the window opened last";
    EXPECT_EQ(0, KeyVia(before, firstWindow, 'd')) << "the window opened before it";
    {
        cDefaultKeyboard after;
        EXPECT_EQ('e', KeyVia(after, secondWindow, 'e')) << "a keyboard made after the device";
    }
    second.Closing();
    EXPECT_EQ(0, KeyVia(before, secondWindow, 'f')) << "a closed device window";
    cDefaultKeyboard afterClosing;
    // The first window is still open here, yet it does not take over when the newer one closes,
    // just as Newest gives null in that state.
    EXPECT_EQ(0, KeyVia(afterClosing, firstWindow, 'g')) << "only the window opened last is followed";
}
