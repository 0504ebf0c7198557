#include "box_watcher.h"

#include <windows.h>
#include <tlhelp32.h>

namespace
{
// The process that made a window, and the process that started that one.
bool madeHereOrByAChild(HWND window)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    DWORD self = GetCurrentProcessId();
    if (owner == self)
        return true;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    bool child = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !child; more = Process32Next(snapshot, &entry))
        child = entry.th32ProcessID == owner && entry.th32ParentProcessID == self;
    CloseHandle(snapshot);
    return child;
}

// A visible box of that title shown by this test or by a child it started;
// suites running beside it on the same display show boxes of their own.
HWND findOwnBox(const std::string& title)
{
    for (HWND box = nullptr; (box = FindWindowExA(nullptr, box, "#32770", title.c_str())) != nullptr;)
        if (IsWindowVisible(box) && madeHereOrByAChild(box))
            return box;
    return nullptr;
}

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
        HWND box = findOwnBox(m_Title);
        if (box)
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
