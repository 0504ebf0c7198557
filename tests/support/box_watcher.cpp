#include "box_watcher.h"

#include <windows.h>

namespace
{
BOOL CALLBACK collectStatic(HWND child, LPARAM param)
{
    char cls[32];
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0)
        return TRUE;
    char text[4096];
    if (GetWindowTextA(child, text, sizeof text) > 0)
    {
        std::string& all = *reinterpret_cast<std::string*>(param);
        if (!all.empty())
            all += '|';
        all += text;
    }
    return TRUE;
}
// The icon of the box's icon control, if it has one.
BOOL CALLBACK findIcon(HWND child, LPARAM param)
{
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
        return TRUE;
    char cls[32];
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0)
        return TRUE;
    *reinterpret_cast<void**>(param) = reinterpret_cast<void*>(SendMessageA(child, STM_GETICON, 0, 0));
    return FALSE;
}
} // namespace

cBoxWatcher::cBoxWatcher(const std::string& title, int timeoutMs)
    : m_Title(title), m_TimeoutMs(timeoutMs), m_Thread(&cBoxWatcher::watch, this)
{
}

cBoxWatcher::~cBoxWatcher()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

bool cBoxWatcher::Wait()
{
    if (m_Thread.joinable())
        m_Thread.join();
    return m_Found;
}

void cBoxWatcher::watch()
{
    for (int waited = 0; waited < m_TimeoutMs; waited += 50)
    {
        HWND box = FindWindowA("#32770", m_Title.c_str());
        if (box && IsWindowVisible(box))
        {
            EnumChildWindows(box, collectStatic, reinterpret_cast<LPARAM>(&m_Text));
            EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&m_Icon));
            m_Found = true;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(50);
    }
}

bool cBoxWatcher::ShowedErrorIcon() const
{
    return m_Icon && m_Icon == LoadIconA(nullptr, IDI_ERROR);
}
