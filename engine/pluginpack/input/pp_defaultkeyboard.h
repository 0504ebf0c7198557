// cDefaultKeyboard: keys typed into the video device's window. Characters
// of 1 to 255 come as typed (WM_CHAR: letters keep their case, Backspace 8,
// Enter 13, Escape 27, space 32), F1 as kyHelp. Every keyboard reads the
// window of the newest video device, also one made after the keyboard: it
// hears every device's window open and close (cLayoutListeners).
#pragma once

#include "keyboard.h"
#include "pp_layoutlistener.h"
#include "pp_windowhook.h"

#include <deque>

class cDefaultKeyboard : public iKeyboard, private cWindowHook, private iLayoutListener
{
    QEL_DECLARE_CLASS(cDefaultKeyboard)

public:
    cDefaultKeyboard();
    ~cDefaultKeyboard() override;

    bool KeyPending() override;
    unsigned short ReadKey() override;
    void Reset() override;

private:
    enum
    {
        kMaxKeys = 256
    };

    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLayoutEvent(cLayoutListeners& device, EEvent event) override;
    void queue(unsigned short key);

    std::deque<unsigned short> m_Keys;
};
