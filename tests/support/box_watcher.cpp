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
            m_Found = true;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(50);
    }
}
