// Entry point of qellib.dll: closes a log that is still open when the
// library leaves the process.
#include "qel_log.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        cLog::Delete();
    return TRUE;
}
