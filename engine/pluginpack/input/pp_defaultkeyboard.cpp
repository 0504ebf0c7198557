#include "pp_defaultkeyboard.h"

QEL_DEFINE_CLASS(cDefaultKeyboard, iKeyboard, "Keyboard of the video device's window", 0, true)

cDefaultKeyboard::cDefaultKeyboard()
{
    cDeviceWindow::SubscribeAll(this);
    if (cDeviceWindow* newest = cDeviceWindow::Newest())
        Hook(newest->GetHandle());
}

cDefaultKeyboard::~cDefaultKeyboard()
{
    cDeviceWindow::UnsubscribeAll(this);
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

void cDefaultKeyboard::OnDeviceWindow(cDeviceWindow& window, cDeviceWindow::EEvent event)
{
    // The newest window is the one every keyboard reads.
    if (event == cDeviceWindow::evOpened)
        Hook(window.GetHandle());
    else if (event == cDeviceWindow::evClosing && GetHookedWindow() == window.GetHandle())
        Unhook();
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
