// cDeviceWindow: a video device's window. It registers the window class
// ("DravonDevice") and makes the window with the caption and icon of a
// cInitInfo, places it for the way the picture is shown (EMode: at the
// picture's size for the exclusive full screen, over the whole monitor
// for the borderless one, a resizable window at the largest whole multiple
// that fits the work area or at the size the player left it at), lays the
// picture out in its client area (cPresentScale, from the display choice's
// scale), logs the picture's place on the screen once it has settled,
// follows activation, sets the close mark (kWindowClosedProperty) when the
// player closes it or the session ends, and remembers the window's size in
// the display choice it follows.
//
// The device that owns it hears through an iDeviceWindowOwner what it has
// to do itself: switch on Alt+Enter, drop what it made for the old layout,
// paint the bars again, keep the choice when the player has placed the
// window. The window's cLayoutListeners hear that it opened, that the
// layout changed and that it is about to go, also when it is destroyed
// from outside; the listeners see the layout while the mode is not mdNone.
//
// Not safe from any thread: every call on the thread that opened the
// window (the thread of its messages).
#pragma once

#include "initinfo.h"
#include "pp_displaychoice.h"
#include "pp_layoutlistener.h"
#include "pp_presentscale.h"

#include <windows.h>

class iDeviceWindowOwner
{
public:
    // Alt+Enter: between full screen and the window.
    virtual void OnToggle() = 0;
    // The layout changed: what was made for the old one goes, and the
    // bars beside the picture are painted again.
    virtual void OnLayoutChanged() = 0;
    // The screen beside the picture needs painting again.
    virtual void OnRepaint() = 0;
    // The player finished moving or sizing the window; its size is
    // remembered in the choice.
    virtual void OnPlaced() = 0;

protected:
    ~iDeviceWindowOwner() = default;
};

class cDeviceWindow
{
public:
    enum EMode
    {
        mdNone,
        mdExclusive,  // full screen with a mode change
        mdBorderless, // full screen without one
        mdWindow
    };

    explicit cDeviceWindow(iDeviceWindowOwner& owner);
    ~cDeviceWindow();

    cDeviceWindow(const cDeviceWindow&) = delete;
    cDeviceWindow& operator=(const cDeviceWindow&) = delete;

    // Closes any window first, then makes the window, hidden, for a picture
    // of info's size shown as choice says, and tells the listeners
    // evOpened; false when it cannot be made (GetLastError says why).
    bool Open(const cInitInfo& info, const cDisplayChoice& choice);
    // Tells the listeners evClosing, takes the close mark off and destroys
    // the window; inactive from then on. Again, or without a window, it
    // only marks it inactive.
    void Close();
    // Shows the window in front and reads whether the program is active.
    void Show();

    // Null before Open, after Close and once the window was destroyed.
    HWND GetHandle() const { return m_Handle; }
    bool IsInactive() const { return m_Inactive; }
    EMode GetMode() const { return m_Mode; }
    // How the picture is shown from now on; Place and UpdateLayout follow.
    void SetMode(EMode mode);
    // The choice the window follows; the device keeps it.
    cDisplayChoice& GetChoice() { return m_Choice; }
    // Where the picture is in the client area.
    const cPresentScale& GetLayout() const { return m_Layout; }
    // While settling, places and layouts are not logged; the one who
    // settles logs the place at the end (LogPlace).
    void SetSettling(bool settling) { m_Settling = settling; }

    // Puts the window where the mode shows it.
    void Place();
    // Lays the picture out in the client area; when that changes the
    // layout, the owner and the listeners hear it.
    void UpdateLayout();
    // Logs the picture's place on the screen when it is not the one logged.
    void LogPlace();
    // The client size of the window mode into the choice, unless the
    // window is minimised or maximised.
    void RememberSize();
    // No mode, no layout, no place logged.
    void Reset();
    // The client area in screen coordinates; empty when minimised or gone.
    RECT GetClientOnScreen() const;
    // The monitor the window is on: its whole area or its work area.
    RECT GetMonitor(bool work) const;

    // How a mode is named in the log.
    static const char* ModeName(EMode mode);

private:
    // The client size of the window mode on a work area of that size.
    SIZE windowSize(const RECT& work) const;
    cPresentScale fitLayout() const;
    void setIcon(int icon);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    iDeviceWindowOwner& m_Owner;
    HWND m_Handle;
    int m_PictureWidth;
    int m_PictureHeight;
    EMode m_Mode;
    cDisplayChoice m_Choice;
    cPresentScale m_Layout;
    RECT m_LoggedPlace;
    // While the window is opened, placed or sized, its place is logged
    // once at the end instead of at every step.
    bool m_Settling;
    bool m_Inactive;
    // Told when the window opens and goes and when the layout changes;
    // shows the layout while the mode is not mdNone.
    cLayoutListeners m_Listeners;
};
