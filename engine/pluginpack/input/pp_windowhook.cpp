/*
 * Hook installs subclassProc on a window; each message then goes to OnMessage first and on to the
 * window through DefSubclassProc. A failed Hook leaves nothing hooked.
 */
#include "pp_windowhook.h"

#include <commctrl.h>

cWindowHook::cWindowHook() : m_Window(nullptr) {}

cWindowHook::~cWindowHook()
{
    Unhook();
}

bool cWindowHook::Hook(HWND window)
{
    if (window && window == m_Window)
        return true;
    Unhook();
    // Window subclassing does not work across threads.
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return false;
    // The object's address serves as the id, which keeps several hooks on one window apart.
    if (!SetWindowSubclass(window, subclassProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_Window = window;
    return true;
}

void cWindowHook::Unhook()
{
    if (m_Window)
        RemoveWindowSubclass(m_Window, subclassProc, reinterpret_cast<UINT_PTR>(this));
    m_Window = nullptr;
}

LRESULT CALLBACK cWindowHook::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data)
{
    cWindowHook* hook = reinterpret_cast<cWindowHook*>(data);
    hook->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        hook->Unhook();
    return DefSubclassProc(window, message, wParam, lParam);
}
