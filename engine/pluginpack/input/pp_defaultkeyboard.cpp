/*
 * Turns window messages into a queue of key codes that ReadKey empties from the front, giving 0
 * when there is none. The constructor subscribes to window events and also hooks the newest window
 * already open, since its opening was missed. When the hooked window closes, no keys arrive until
 * another one opens, but those already queued can still be read.
 */
#include "pp_defaultkeyboard.h"

QEL_DEFINE_CLASS(cDefaultKeyboard, iKeyboard, "Keyboard of the video device's window", 0, true)

cDefaultKeyboard::cDefaultKeyboard()
{
    cLayoutListeners::SubscribeAll(this);
    if (cLayoutListeners* newest = cLayoutListeners::Newest())
        Hook(newest->GetWindow());
}

cDefaultKeyboard::~cDefaultKeyboard()
{
    cLayoutListeners::UnsubscribeAll(this);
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

void cDefaultKeyboard::OnLayoutEvent(cLayoutListeners& device, EEvent event)
{
    // The window opened last is the one every keyboard reads.
    if (event == evOpened)
        Hook(device.GetWindow());
    else if (event == evClosing && GetHookedWindow() == device.GetWindow())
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
    // At 256 waiting keys the oldest is dropped to make room, so the latest typing is kept.
    if (m_Keys.size() >= kMaxKeys)
        m_Keys.pop_front();
    m_Keys.push_back(key);
}
