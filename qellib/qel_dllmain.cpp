// Entry point of qellib.dll: names the main thread for crash reports when
// the program loads the library at its start (on its main thread), and
// closes a log that is still open when the library leaves the process.
#include "qel_crashreport.h"
#include "qel_log.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // A non-null reserved argument: loaded with the program, not by LoadLibrary.
    if (reason == DLL_PROCESS_ATTACH && reserved)
        gSetCrashThreadName("main");
    if (reason == DLL_PROCESS_DETACH)
        cLog::Delete();
    return TRUE;
}
