/*
 * Collects mouse messages from a hooked window and hands them out one at a time through NextEvent.
 * Attach hooks the window and, if it belongs to a video device, subscribes to that device, whose
 * layout converts both reported positions and the confined area. The confinement is worked out
 * again whenever the bounds, layout, activation, position or size change.
 */
#include "pp_defaultmouse.h"

#include "qel_log.h"

#include <windowsx.h>

QEL_DEFINE_CLASS(cDefaultMouse, iMouse, "Mouse of a window", 0, true)

namespace
{

struct sMouseMessage
{
    UINT m_Message;
    int m_Type;
};

// A double-click message replaces the second press, so it is queued as an ordinary button down.
const sMouseMessage kMouseMessages[] = {
    {WM_MOUSEMOVE, cMouseEvent::etMove},         {WM_LBUTTONDOWN, cMouseEvent::etLeftDown},
    {WM_LBUTTONDBLCLK, cMouseEvent::etLeftDown}, {WM_LBUTTONUP, cMouseEvent::etLeftUp},
    {WM_RBUTTONDOWN, cMouseEvent::etRightDown},  {WM_RBUTTONDBLCLK, cMouseEvent::etRightDown},
    {WM_RBUTTONUP, cMouseEvent::etRightUp},
};

int clampTo(int value, LONG low, LONG high)
{
    return value < low ? low : value > high ? high : value;
}

}

cDefaultMouse::cDefaultMouse() : m_Current(), m_Bounded(false), m_Bounds(), m_Confining(false), m_Device(nullptr) {}

cDefaultMouse::~cDefaultMouse()
{
    Close();
}

bool cDefaultMouse::Attach(HWND window)
{
    // The old attachment is given up before the new window is tried, so a failed Attach leaves the
    // mouse without window or device.
    unconfine();
    m_Queue.clear();
    leaveDevice();
    if (!Hook(window))
    {
        trace(cLog::ltError, "cDefaultMouse::Attach: %p is no window of this thread", static_cast<void*>(window));
        return false;
    }
    m_Device = cLayoutListeners::Of(window);
    if (m_Device)
        m_Device->Subscribe(this);
    confine();
    return true;
}

void cDefaultMouse::Close()
{
    unconfine();
    // Must come before Unhook, which forgets the window. Capture held by another window is left
    // alone.
    if (GetHookedWindow() && GetCapture() == GetHookedWindow())
        ReleaseCapture();
    Unhook();
    leaveDevice();
    m_Queue.clear();
}

void cDefaultMouse::OnLayoutEvent(cLayoutListeners&, EEvent event)
{
    if (event == evLayout)
        confine();
    else if (event == evClosing)
        leaveDevice();
}

void cDefaultMouse::leaveDevice()
{
    if (m_Device)
        m_Device->Unsubscribe(this);
    m_Device = nullptr;
}

const cPresentScale* cDefaultMouse::layout() const
{
    return m_Device ? m_Device->GetLayout() : nullptr;
}

void cDefaultMouse::SetBounds(const int* rect)
{
    // A rectangle without width or height is refused and the earlier bounds stay; null removes the
    // bounds, and confine then frees the pointer.
    if (rect && (rect[2] <= rect[0] || rect[3] <= rect[1]))
    {
        trace(cLog::ltError, "cDefaultMouse::SetBounds: empty rectangle %d, %d, %d, %d", rect[0], rect[1], rect[2],
              rect[3]);
        return;
    }
    m_Bounded = rect != nullptr;
    if (rect)
        m_Bounds = RECT{rect[0], rect[1], rect[2], rect[3]};
    confine();
}

const cMouseEvent* cDefaultMouse::NextEvent()
{
    if (m_Queue.empty())
        return nullptr;
    // The caller gets a pointer to this copy, which the next event taken overwrites.
    m_Current = m_Queue.front();
    m_Queue.pop_front();
    return &m_Current;
}

void cDefaultMouse::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const sMouseMessage& m : kMouseMessages)
        if (m.m_Message == message)
            queue(m.m_Type, wParam, lParam);
    // Capture keeps a drag reporting outside the window. It ends only when both buttons are up:
    // releasing left while right is held still carries MK_RBUTTON.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetCapture(GetHookedWindow());
    else if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && !(wParam & (MK_LBUTTON | MK_RBUTTON)) &&
             GetCapture() == GetHookedWindow())
        ReleaseCapture();
    else if (message == WM_ACTIVATEAPP || message == WM_MOVE || message == WM_SIZE)
        confine();
    else if (message == WM_NCDESTROY)
        unconfine();
}

void cDefaultMouse::queue(int type, WPARAM wParam, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    if (const cPresentScale* shown = layout())
        shown->ToPicture(x, y, x, y);
    if (m_Bounded)
    {
        // Right and bottom are exclusive: bounds from 0 to 640 let x reach 639.
        x = clampTo(x, m_Bounds.left, m_Bounds.right - 1);
        y = clampTo(y, m_Bounds.top, m_Bounds.bottom - 1);
    }
    if (m_Queue.size() >= kMaxEvents)
        m_Queue.pop_front();
    m_Queue.push_back(cMouseEvent{type, x, y, static_cast<int32_t>(wParam), static_cast<int32_t>(GetMessageTime())});
}

bool cDefaultMouse::isActive() const
{
    HWND window = GetHookedWindow();
    // The hooked window may be a child, while the foreground window is top-level, so its root is
    // compared.
    return window && GetAncestor(window, GA_ROOT) == GetForegroundWindow() && !IsIconic(window);
}

void cDefaultMouse::confine()
{
    if (!m_Bounded || !isActive())
    {
        unconfine();
        return;
    }
    RECT screen = m_Bounds;
    if (const cPresentScale* shown = layout())
    {
        int left, top, right, bottom;
        shown->ToArea(m_Bounds.left, m_Bounds.top, left, top);
        shown->ToArea(m_Bounds.right, m_Bounds.bottom, right, bottom);
        screen = RECT{left, top, right, bottom};
    }
    // ClipCursor wants screen coordinates; the rectangle is converted as its two corner points.
    MapWindowPoints(GetHookedWindow(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    m_Confining = ClipCursor(&screen) != FALSE;
}

void cDefaultMouse::unconfine()
{
    // The clip is shared by the whole desktop, so it is lifted only if this mouse set it.
    if (m_Confining)
        ClipCursor(nullptr);
    m_Confining = false;
}
