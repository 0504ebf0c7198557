// cDefaultKeyboard: keys typed into the video device's window. Characters
// of 1 to 255 come as typed (WM_CHAR: letters keep their case, Backspace 8,
// Enter 13, Escape 27, space 32), F1 as kyHelp. Every keyboard reads the
// window of the newest video device, also one made after the keyboard.
#pragma once

#include "keyboard.h"
#include "pp_windowhook.h"

#include <deque>
#include <vector>

class cDefaultKeyboard : public iKeyboard, private cWindowHook
{
    QEL_DECLARE_CLASS(cDefaultKeyboard)

public:
    cDefaultKeyboard();
    ~cDefaultKeyboard() override;

    bool KeyPending() override;
    unsigned short ReadKey() override;
    void Reset() override;

    // The video device tells its window when it has made it and when it
    // is about to destroy it.
    static void FollowDeviceWindow(HWND window);
    static void LeaveDeviceWindow(HWND window);

private:
    enum { kMaxKeys = 256 };

    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void queue(unsigned short key);

    std::deque<unsigned short> m_Keys;

    static std::vector<cDefaultKeyboard*> theKeyboards;
    static HWND theDeviceWindow;
};
