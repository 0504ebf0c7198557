/*
 * Creates the device's window, sizes it for the current mode and lays the picture out again when
 * its client area changes. Messages arrive in windowProc, which ties the handle to its object and
 * hands them to onMessage; a size message leads to UpdateLayout, which tells the owner and then
 * the listeners. SetMode moves nothing itself, so Place and UpdateLayout have to follow it.
 * m_Settling holds back the logging while a place is still in motion.
 */
#include "pp_devicewindow.h"

#include "qel_log.h"
#include "videodevice.h"

#include <algorithm>
#include <cstdio>

namespace
{

const char* const kWindowClass = "DravonDevice";
const DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
const DWORD kFullScreenStyle = WS_POPUP;
// Indexed by EMode, so the order must match the enum.
const char* const kModeNames[] = {"closed", "full screen", "full screen without a mode change", "window"};

// The module this code is in, whose window class the device registers.
HINSTANCE thisModule()
{
    HMODULE module = nullptr;
    // Looks the module up by an address inside it, which also works from a library. The reference
    // count is left alone, so nothing has to be freed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

bool registerWindowClass(WNDPROC proc)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The class outlives a closed window, and registering the same name twice fails, so an
    // existing one is used again.
    if (GetClassInfoExA(thisModule(), kWindowClass, &windowClass))
        return true;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = thisModule();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

int widthOf(const RECT& r)
{
    return r.right - r.left;
}

int heightOf(const RECT& r)
{
    return r.bottom - r.top;
}

bool sameLayout(const cPresentScale& a, const cPresentScale& b)
{
    // The multiple counts too: the same rectangle can be shown sharp or smooth.
    return a.m_X == b.m_X && a.m_Y == b.m_Y && a.m_Width == b.m_Width && a.m_Height == b.m_Height &&
           a.GetMultiple() == b.GetMultiple();
}

}

cDeviceWindow::cDeviceWindow(iDeviceWindowOwner& owner)
    : m_Owner(owner), m_Handle(nullptr), m_PictureWidth(640), m_PictureHeight(480), m_Mode(mdNone), m_LoggedPlace(),
      m_Settling(false), m_Inactive(true)
{
}

cDeviceWindow::~cDeviceWindow()
{
    Close();
}

bool cDeviceWindow::Open(const cInitInfo& info, const cDisplayChoice& choice)
{
    Close();
    m_PictureWidth = info.m_Width;
    m_PictureHeight = info.m_Height;
    m_Choice = choice;
    if (!registerWindowClass(windowProc))
        return false;
    // The result is not needed: windowProc stores the handle in m_Handle while this call runs.
    // Without WS_VISIBLE the window stays hidden, and its size is provisional until Place.
    CreateWindowExA(0, kWindowClass, info.m_Caption.GetReadPtr(), kFullScreenStyle, 0, 0, m_PictureWidth,
                    m_PictureHeight, nullptr, nullptr, thisModule(), this);
    if (!m_Handle)
        return false;
    setIcon(info.m_Icon);
    m_Listeners.Opened(m_Handle);
    return true;
}

void cDeviceWindow::setIcon(int icon)
{
    if (!icon)
        return;
    // The icon comes from the executable, not from this module. LR_SHARED leaves its ownership
    // with the system, so it is never destroyed here.
    HANDLE image = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(icon), IMAGE_ICON, 0, 0,
                              LR_DEFAULTSIZE | LR_SHARED);
    if (!image)
    {
        trace(cLog::ltWarning, "cDirectDraw: the executable has no icon %d", icon);
        return;
    }
    SendMessageA(m_Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(image));
    SendMessageA(m_Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(image));
}

void cDeviceWindow::Close()
{
    if (m_Handle)
    {
        // Told first, while the handle still names a living window.
        m_Listeners.Closing();
        // The window is no longer this one's while it goes: its last
        // messages are the platform's.
        HWND handle = m_Handle;
        m_Handle = nullptr;
        RemovePropA(handle, kWindowClosedProperty);
        DestroyWindow(handle);
    }
    m_Inactive = true;
}

void cDeviceWindow::Show()
{
    ShowWindow(m_Handle, SW_SHOW);
    SetForegroundWindow(m_Handle);
    UpdateWindow(m_Handle);
    // Windows may refuse to bring the window to the front, so the outcome is read back instead of
    // assumed.
    m_Inactive = GetForegroundWindow() != m_Handle;
}

void cDeviceWindow::SetMode(EMode mode)
{
    m_Mode = mode;
    m_Listeners.Show(mode == mdNone ? nullptr : &m_Layout);
}

void cDeviceWindow::Place()
{
    DWORD style = m_Mode == mdWindow ? kWindowedStyle : kFullScreenStyle;
    RECT place{0, 0, m_PictureWidth, m_PictureHeight};
    if (m_Mode == mdBorderless)
    {
        place = GetMonitor(false);
    }
    else if (m_Mode == mdWindow)
    {
        RECT work = GetMonitor(true);
        SIZE client = windowSize(work);
        RECT frame{0, 0, client.cx, client.cy};
        AdjustWindowRect(&frame, style, FALSE);
        // Centres the whole frame: 1296 pixels in a work area 1920 wide leave 312 on the left. The
        // lower limit of 0 keeps the caption and left edge in view when the frame is larger than
        // the work area.
        int x = work.left + std::max(0, (widthOf(work) - widthOf(frame)) / 2);
        int y = work.top + std::max(0, (heightOf(work) - heightOf(frame)) / 2);
        place = RECT{x, y, x + widthOf(frame), y + heightOf(frame)};
    }
    // The new style replaces the old one entirely, so the visible bit has to be carried over.
    style |= GetWindowLongPtrA(m_Handle, GWL_STYLE) & WS_VISIBLE;
    // The sizes and places passed through on the way are not logged.
    bool settling = m_Settling;
    m_Settling = true;
    SetWindowLongPtrA(m_Handle, GWL_STYLE, style);
    // Sends WM_SIZE before it returns if the size changes, so UpdateLayout can run inside this
    // call. SWP_FRAMECHANGED makes the new style's borders take effect.
    SetWindowPos(m_Handle, m_Mode == mdExclusive ? HWND_TOPMOST : HWND_NOTOPMOST, place.left, place.top, widthOf(place),
                 heightOf(place), SWP_FRAMECHANGED | SWP_NOACTIVATE);
    m_Settling = settling;
    m_Owner.OnRepaint();
}

SIZE cDeviceWindow::windowSize(const RECT& work) const
{
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty client area yields the borders alone; the work area less these is the
    // room for a client area.
    AdjustWindowRect(&frame, kWindowedStyle, FALSE);
    int roomWidth = widthOf(work) - widthOf(frame);
    int roomHeight = heightOf(work) - heightOf(frame);
    SIZE wanted{m_Choice.m_WindowWidth, m_Choice.m_WindowHeight};
    if (wanted.cx <= 0 || wanted.cy <= 0)
    {
        // Without a remembered size, a chosen multiple of 1 or more is taken as it is, and
        // otherwise the largest that fits, but at least 1. Multiple 2 of a 640 x 480 picture asks
        // for 1280 x 960.
        int multiple = m_Choice.m_Scale >= 1 ? m_Choice.m_Scale
                                             : std::max(1, cPresentScale::LargestMultiple(
                                                               m_PictureWidth, m_PictureHeight, roomWidth, roomHeight));
        wanted = SIZE{m_PictureWidth * multiple, m_PictureHeight * multiple};
    }
    if (wanted.cx <= roomWidth && wanted.cy <= roomHeight)
        return wanted;
    cPresentScale fit = cPresentScale::Fit(m_PictureWidth, m_PictureHeight, roomWidth, roomHeight,
                                           cPresentScale::fiSharp);
    SIZE fallback = fit.IsEmpty() ? SIZE{m_PictureWidth, m_PictureHeight} : SIZE{fit.m_Width, fit.m_Height};
    trace(cLog::ltInfo, "cDirectDraw: a window of %ld x %ld does not fit the screen, opening it at %ld x %ld",
          wanted.cx, wanted.cy, fallback.cx, fallback.cy);
    return fallback;
}

void cDeviceWindow::UpdateLayout()
{
    cPresentScale layout = fitLayout();
    if (sameLayout(layout, m_Layout))
        return;
    // Stored before anyone is told, so an owner that calls GetLayout from OnLayoutChanged gets the
    // new layout.
    m_Layout = layout;
    m_Owner.OnLayoutChanged();
    m_Listeners.Changed();
    if (!m_Settling)
        LogPlace();
}

cPresentScale cDeviceWindow::fitLayout() const
{
    if (m_Mode == mdNone)
        return cPresentScale();
    // Fits the picture to its own size instead of the client area, so the layout does not depend
    // on the window's size during a mode change.
    if (m_Mode == mdExclusive)
        return cPresentScale::Fit(m_PictureWidth, m_PictureHeight, m_PictureWidth, m_PictureHeight,
                                  cPresentScale::fiSharp);
    RECT client{0, 0, 0, 0};
    if (m_Handle)
        GetClientRect(m_Handle, &client);
    int width = widthOf(client), height = heightOf(client);
    int scale = m_Choice.m_Scale;
    // Automatic lets the sizes decide and kSmooth forces smooth scaling; other values, such as a
    // multiple of 3, are sharp.
    cPresentScale::EFilter filter = scale == cDisplayChoice::kAutomatic
                                        ? cPresentScale::DefaultFilter(m_PictureWidth, m_PictureHeight, width, height)
                                    : scale == cDisplayChoice::kSmooth ? cPresentScale::fiSmooth
                                                                       : cPresentScale::fiSharp;
    // A chosen multiple limits full screen; a window shows what its size holds.
    int most = m_Mode == mdBorderless && scale >= 1 ? scale : 0;
    cPresentScale layout = cPresentScale::Fit(m_PictureWidth, m_PictureHeight, width, height, filter, most);
    // m_Layout is still the former layout here, as UpdateLayout stores the new one afterwards.
    // Comparing the widths keeps the message from repeating when the same result is computed
    // again.
    if (most && layout.GetMultiple() != most && layout.m_Width != m_Layout.m_Width)
        trace(cLog::ltInfo, "cDirectDraw: %d times the picture does not fit the screen, showing it %s", most,
              layout.GetMultiple() ? "as large as fits" : "smoothly scaled down");
    return layout;
}

void cDeviceWindow::LogPlace()
{
    RECT client = GetClientOnScreen();
    if (m_Mode == mdNone || IsRectEmpty(&client) || m_Layout.IsEmpty())
        return;
    // The last two members hold width and height, not edges. That serves here because the
    // rectangle is only compared with m_LoggedPlace, which is stored in the same form.
    RECT place{client.left + m_Layout.m_X, client.top + m_Layout.m_Y, m_Layout.m_Width, m_Layout.m_Height};
    if (EqualRect(&place, &m_LoggedPlace))
        return;
    m_LoggedPlace = place;
    char scale[32] = "smooth";
    if (m_Layout.GetMultiple() > 0)
        snprintf(scale, sizeof scale, "sharp %dx", m_Layout.GetMultiple());
    trace(cLog::ltInfo, "cDirectDraw: picture %d x %d at %ld, %ld on the screen, %s, %s", m_Layout.m_Width,
          m_Layout.m_Height, place.left, place.top, scale, kModeNames[m_Mode]);
}

void cDeviceWindow::RememberSize()
{
    RECT client;
    // A minimised or maximised window does not have a size to reopen at, so the choice keeps the
    // earlier one.
    if (m_Mode != mdWindow || IsIconic(m_Handle) || IsZoomed(m_Handle) || !GetClientRect(m_Handle, &client) ||
        IsRectEmpty(&client))
        return;
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    m_Choice.m_WindowWidth = client.right;
    m_Choice.m_WindowHeight = client.bottom;
}

void cDeviceWindow::Reset()
{
    // Goes first, so that the listeners are given a null layout before the layout is cleared.
    SetMode(mdNone);
    m_Layout = cPresentScale();
    m_LoggedPlace = RECT{0, 0, 0, 0};
}

RECT cDeviceWindow::GetClientOnScreen() const
{
    RECT client{0, 0, 0, 0};
    if (!m_Handle || IsIconic(m_Handle) || !GetClientRect(m_Handle, &client))
        return RECT{0, 0, 0, 0};
    // Maps the rectangle as two points, its left top and right bottom corners.
    MapWindowPoints(m_Handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

RECT cDeviceWindow::GetMonitor(bool work) const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A window on no monitor gets the primary one. If the query fails, the primary screen's size
    // stands in for both kinds of area.
    if (!GetMonitorInfoA(MonitorFromWindow(m_Handle, MONITOR_DEFAULTTOPRIMARY), &info))
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work ? info.rcWork : info.rcMonitor;
}

const char* cDeviceWindow::ModeName(EMode mode)
{
    return kModeNames[mode];
}

LRESULT cDeviceWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ACTIVATEAPP:
        m_Inactive = !wParam;
        break;
    case WM_SETCURSOR:
        // The program draws its own pointer over the display.
        if (LOWORD(lParam) == HTCLIENT)
        {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        // Claims the background as erased; otherwise the class's black brush would be painted over
        // the picture and flicker.
        return 1;
    case WM_PAINT:
        // The default procedure must still run after this: it validates the window, without which
        // WM_PAINT would keep coming.
        m_Owner.OnRepaint();
        break;
    case WM_SIZE:
        // Runs while settling too, so the picture follows the frame during a drag; only the log
        // waits.
        UpdateLayout();
        break;
    case WM_MOVE:
        if (!m_Settling)
            LogPlace();
        break;
    case WM_ENTERSIZEMOVE:
        m_Settling = true;
        break;
    case WM_EXITSIZEMOVE:
        m_Settling = false;
        LogPlace();
        // Comes before OnPlaced, so the owner finds the new size in the choice.
        RememberSize();
        m_Owner.OnPlaced();
        break;
    case WM_DPICHANGED:
        // The monitor's scale changed, or the window moved to a monitor of
        // another scale: a window takes the size the system suggests for it.
        if (m_Mode == mdWindow)
        {
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(m_Handle, nullptr, suggested.left, suggested.top, widthOf(suggested), heightOf(suggested),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        [[fallthrough]];
    case WM_DISPLAYCHANGE:
        // Full screen follows the monitor's new size.
        if (m_Mode == mdBorderless)
        {
            // Place logs nothing and brings no WM_SIZE if the size stays the same, so the layout
            // and the log are brought up to date explicitly.
            Place();
            UpdateLayout();
            LogPlace();
        }
        break;
    case WM_SYSKEYDOWN:
        // Alt+Enter; held keys repeat, which switches nothing more.
        if (wParam == VK_RETURN && (lParam & (1 << 29)))
        {
            if (!(lParam & (1 << 30)))
                m_Owner.OnToggle();
            return 0;
        }
        break;
    case WM_SYSCHAR:
        // Swallowed because the default procedure beeps at an Alt+Enter that no menu takes.
        if (wParam == VK_RETURN)
            return 0;
        break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // The player closed the window (close box, Alt+F4, the taskbar) or
        // the session ends: the program sees the mark and ends itself; the
        // window stays until Close, so the display does not go away under it.
        SetPropA(m_Handle, kWindowClosedProperty, m_Handle);
        // TRUE lets the session end. WM_CLOSE returns 0 without reaching the default procedure,
        // which would destroy the window.
        return message == WM_QUERYENDSESSION;
    }
    return DefWindowProcA(m_Handle, message, wParam, lParam);
}

LRESULT CALLBACK cDeviceWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        cDeviceWindow* creator = static_cast<cDeviceWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // Set this early so that the messages sent during creation already find their object. The
        // pointer is the one Open passed as the last argument of CreateWindowExA.
        creator->m_Handle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    }
    cDeviceWindow* target = reinterpret_cast<cDeviceWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Covers messages that arrive before WM_NCCREATE, and those after Close has cleared m_Handle.
    // The latter include WM_NCDESTROY, so the listeners do not hear of the closing twice.
    if (!target || target->m_Handle != window)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        // Destroyed from outside: the listeners still hear it go.
        target->m_Listeners.Closing();
        target->m_Handle = nullptr;
        // Cuts the link, so a later message cannot reach the object through this window.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return target->onMessage(message, wParam, lParam);
}
