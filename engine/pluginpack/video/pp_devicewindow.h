// cDeviceWindow: the video device's window: its class, caption and icon,
// its place for each way of showing the picture (full screen with or
// without a mode change, or a window), the layout of the picture in it
// (cPresentScale, from the display choice's scale), the log lines of its
// place, activation, the close mark (kWindowClosedProperty, set when the
// player closes it or the session ends) and Alt+Enter.
//
// Listeners hear what happens to a window: the device that owns it, the
// mouse attached to it (Subscribe), and whoever follows every device
// window (SubscribeAll: the keyboards). Events: evOpened (made), evLayout
// (the picture's layout changed; GetShownLayout tells the new one),
// evRepaint (the bars beside the picture need painting again), evToggle
// (Alt+Enter: switch between full screen and the window), evPlaced (the
// player finished moving or sizing the window) and evClosing (about to be
// destroyed). A listener unsubscribes before it is destroyed; one may
// unsubscribe while it is told. All calls on the thread that opened the
// windows.
#pragma once

#include "initinfo.h"
#include "pp_displaychoice.h"
#include "pp_presentscale.h"

#include <windows.h>

#include <vector>

class cDeviceWindow
{
public:
    enum EMode
    {
        mdNone,
        mdExclusive,    // full screen with a mode change
        mdBorderless,   // full screen without one
        mdWindow
    };

    enum EEvent
    {
        evOpened,
        evLayout,
        evRepaint,
        evToggle,
        evPlaced,
        evClosing
    };

    class iListener
    {
    public:
        virtual void OnDeviceWindow(cDeviceWindow& window, EEvent event) = 0;

    protected:
        ~iListener() = default;
    };

    cDeviceWindow();
    ~cDeviceWindow();

    cDeviceWindow(const cDeviceWindow&) = delete;
    cDeviceWindow& operator=(const cDeviceWindow&) = delete;

    // Makes the window, hidden, for a picture of info's size with info's
    // caption and icon, shown as the choice says; false when it cannot be
    // made (GetLastError tells why).
    bool Open(const cInitInfo& info, const cDisplayChoice& choice);
    // Destroys the window; it is inactive from then on.
    void Close();
    // Shows the window in front and reads whether the program is active.
    void Show();

    HWND GetHandle() const { return m_Handle; }
    bool IsInactive() const { return m_Inactive; }
    EMode GetMode() const { return m_Mode; }
    // Only sets the mode: Place and UpdateLayout follow it.
    void SetMode(EMode mode) { m_Mode = mode; }
    // The choice the window follows; the device keeps it.
    cDisplayChoice& GetChoice() { return m_Choice; }
    // Where the picture is in the client area.
    const cPresentScale& GetLayout() const { return m_Layout; }
    // The same while the window shows the picture, null otherwise.
    const cPresentScale* GetShownLayout() const { return m_Mode == mdNone ? nullptr : &m_Layout; }
    // While settling (opening, placing), places are logged only at the end.
    void SetSettling(bool settling) { m_Settling = settling; }

    // Puts the window where the mode shows it.
    void Place();
    // Lays the picture out in the client area; tells evLayout when that
    // changes it.
    void UpdateLayout();
    // Logs the picture's place on the screen when it moved.
    void LogPlace();
    // Keeps the client size of the window mode in the choice.
    void RememberSize();
    // No mode, no layout, no place logged.
    void Reset();
    // The client area in screen coordinates; empty when minimised or closed.
    RECT GetClientOnScreen() const;
    // The monitor the window is on: its whole area or its work area.
    RECT GetMonitor(bool work) const;

    // This window's events.
    void Subscribe(iListener* listener);
    void Unsubscribe(iListener* listener);
    // The events of every device window.
    static void SubscribeAll(iListener* listener);
    static void UnsubscribeAll(iListener* listener);
    // The device window opened last, while it is open; null otherwise.
    static cDeviceWindow* Newest() { return theNewest; }
    // The device window of that handle, null for any other window.
    static cDeviceWindow* Of(HWND handle);
    // How a mode is named in the log.
    static const char* ModeName(EMode mode);

private:
    // The client size of the window mode on a work area of that size.
    SIZE windowSize(const RECT& work) const;
    cPresentScale fitLayout() const;
    void setIcon(int icon);
    void tell(EEvent event);
    // No longer found as an open device window.
    void forget();
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_Handle;
    int m_PictureWidth;
    int m_PictureHeight;
    EMode m_Mode;
    cDisplayChoice m_Choice;
    cPresentScale m_Layout;
    RECT m_LoggedPlace;
    bool m_Settling;
    bool m_Inactive;
    std::vector<iListener*> m_Listeners;

    static std::vector<cDeviceWindow*> theOpen;
    static std::vector<iListener*> theListeners;
    static cDeviceWindow* theNewest;
};
