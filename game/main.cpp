// The program's entry: one copy at a time; drives the one application
// object through Init, Run and Finish and the ordered shutdown.
#include "shavegame.h"

#include "qel_program.h"

#include <windows.h>

#include <cstring>

// The game object takes its single-instance lock while it is made, before
// it opens its log, so a second copy leaves the first one's log whole.
cShaveGame gGame(true);

// Nothing is called on it; it exists as the engine asks.
static cFastFloat gFastFloat;

namespace
{
// How long a second copy waits for the first one's window to appear.
const int kWindowWaitMs = 5000;

// The file name of a program's path, without its folder.
const char* fileNameOf(const char* path)
{
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

DWORD processOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Whether another process of a program of that file name owns the window.
bool otherCopyOwns(HWND window, const char* ours)
{
    DWORD process = processOf(window);
    if (process == GetCurrentProcessId())
        return false;
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle)
        return false;
    char path[MAX_PATH];
    DWORD size = sizeof path;
    bool same = QueryFullProcessImageNameA(handle, 0, path, &size) && _stricmp(fileNameOf(path), ours) == 0;
    CloseHandle(handle);
    return same;
}

struct sSearch
{
    const char* m_Program;
    HWND m_Found;
};

BOOL CALLBACK findGameWindow(HWND window, LPARAM data)
{
    sSearch& search = *reinterpret_cast<sSearch*>(data);
    char caption[64];
    if (GetWindowTextA(window, caption, sizeof caption) <= 0 || strcmp(caption, kWindowCaption) != 0 ||
        !otherCopyOwns(window, search.m_Program))
        return TRUE;
    search.m_Found = window;
    return FALSE;
}

// Brings the running copy's window to the front, waiting a little for it
// when that copy is still starting.
void showFirstCopy()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    sSearch search{fileNameOf(n < sizeof path ? path : ""), nullptr};
    for (int waited = 0; !search.m_Found && waited < kWindowWaitMs; waited += 100)
    {
        EnumWindows(findGameWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.m_Found)
            Sleep(100);
    }
    if (!search.m_Found)
        return;
    if (IsIconic(search.m_Found))
        ShowWindow(search.m_Found, SW_RESTORE);
    SetForegroundWindow(search.m_Found);
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!cApplication::GetInstance())
    {
        MessageBoxA(nullptr, "No application found", "Fatal Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    // The lock was taken when gGame was made; this reads its answer.
    if (gGame.CheckInstance())
    {
        showFirstCopy();
        return 0;
    }
    gRunApplication(cApplication::atGame);
    return 0;
}
