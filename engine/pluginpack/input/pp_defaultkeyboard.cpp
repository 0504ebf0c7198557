#include "pp_defaultkeyboard.h"

#include <algorithm>

QEL_DEFINE_CLASS(cDefaultKeyboard, iKeyboard, "Keyboard of the video device's window", 0, true)

std::vector<cDefaultKeyboard*> cDefaultKeyboard::theKeyboards;
HWND cDefaultKeyboard::theDeviceWindow = nullptr;

cDefaultKeyboard::cDefaultKeyboard()
{
    theKeyboards.push_back(this);
    if (theDeviceWindow)
        Hook(theDeviceWindow);
}

cDefaultKeyboard::~cDefaultKeyboard()
{
    theKeyboards.erase(std::remove(theKeyboards.begin(), theKeyboards.end(), this), theKeyboards.end());
}

bool cDefaultKeyboard::KeyPending()
{
    return !m_Keys.empty();
}

unsigned short cDefaultKeyboard::ReadKey()
{
    if (m_Keys.empty())
        return 0;
    unsigned short key = m_Keys.front();
    m_Keys.pop_front();
    return key;
}

void cDefaultKeyboard::Reset()
{
    m_Keys.clear();
}

void cDefaultKeyboard::FollowDeviceWindow(HWND window)
{
    theDeviceWindow = window;
    for (cDefaultKeyboard* keyboard : theKeyboards)
        keyboard->Hook(window);
}

void cDefaultKeyboard::LeaveDeviceWindow(HWND window)
{
    if (window != theDeviceWindow)
        return;
    theDeviceWindow = nullptr;
    for (cDefaultKeyboard* keyboard : theKeyboards)
        keyboard->Unhook();
}

void cDefaultKeyboard::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_CHAR && wParam >= 1 && wParam <= 255)
        queue(static_cast<unsigned short>(wParam));
    else if (message == WM_KEYDOWN && wParam == VK_F1)
        queue(kyHelp);
}

void cDefaultKeyboard::queue(unsigned short key)
{
    if (m_Keys.size() >= kMaxKeys)
        m_Keys.pop_front();
    m_Keys.push_back(key);
}
