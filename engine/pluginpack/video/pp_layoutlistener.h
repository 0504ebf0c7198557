// iLayoutListener, cLayoutListeners: how the mouse and keyboard hear of a
// video device's window and of the picture's layout in it, without knowing
// the device. The device owns a cLayoutListeners and tells it when its
// window opened (Opened), where the picture is while it is shown (Show),
// when that layout changed (Changed) and when the window is about to go
// (Closing). A listener hears one device (Subscribe: the mouse attached to
// its window) or every device (SubscribeAll: the keyboards, which read the
// window opened last). A listener unsubscribes before it is destroyed and
// may unsubscribe or subscribe while it is told; a device closed or
// destroyed first tells its listeners evClosing and forgets them, so none
// keeps it. Not safe from any thread: every call on the thread that owns
// the device windows.
#pragma once

#include "pp_presentscale.h"

#include <windows.h>

#include <vector>

class cLayoutListeners;

class iLayoutListener
{
public:
    enum EEvent
    {
        evOpened, // the device's window was made
        evLayout, // the picture's layout in it changed
        evClosing // the window is about to be destroyed
    };

    virtual void OnLayoutEvent(cLayoutListeners& device, EEvent event) = 0;

protected:
    ~iLayoutListener() = default;
};

class cLayoutListeners
{
public:
    cLayoutListeners();
    ~cLayoutListeners();

    cLayoutListeners(const cLayoutListeners&) = delete;
    cLayoutListeners& operator=(const cLayoutListeners&) = delete;

    // The device made this window: evOpened to every SubscribeAll listener.
    void Opened(HWND window);
    // The layout while the device shows the picture, null while it does not;
    // it stays the device's and tells nobody.
    void Show(const cPresentScale* layout) { m_Layout = layout; }
    // evLayout to this device's listeners.
    void Changed();
    // evClosing to every listener; the window is no device's from then on.
    void Closing();

    HWND GetWindow() const { return m_Window; }
    const cPresentScale* GetLayout() const { return m_Window ? m_Layout : nullptr; }

    void Subscribe(iLayoutListener* listener);
    void Unsubscribe(iLayoutListener* listener);
    static void SubscribeAll(iLayoutListener* listener);
    static void UnsubscribeAll(iLayoutListener* listener);

    // The device of that open window, null for any other window.
    static cLayoutListeners* Of(HWND window);
    // The device whose window opened last, while that window is open.
    static cLayoutListeners* Newest() { return theNewest; }

private:
    void tell(std::vector<iLayoutListener*> listeners, iLayoutListener::EEvent event);

    HWND m_Window;
    const cPresentScale* m_Layout;
    std::vector<iLayoutListener*> m_Listeners;

    static std::vector<cLayoutListeners*> theOpen;
    static std::vector<iLayoutListener*> theAll;
    static cLayoutListeners* theNewest;
};
