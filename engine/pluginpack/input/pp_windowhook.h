// cWindowHook: reads the messages of one window before the window does,
// through the platform's window subclassing, so that several readers (the
// mouse, the keyboard) can share a window they did not create. The hook
// lets go by itself when the window is destroyed.
#pragma once

#include <windows.h>

class cWindowHook
{
public:
    cWindowHook();
    virtual ~cWindowHook();

    cWindowHook(const cWindowHook&) = delete;
    cWindowHook& operator=(const cWindowHook&) = delete;

    // Reads this window from now on instead of the one before; false when
    // it is no window of this thread.
    bool Hook(HWND window);
    void Unhook();
    HWND GetHookedWindow() const { return m_Window; }

protected:
    // Every message of the window; the window itself gets it afterwards.
    virtual void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    HWND m_Window;
};
