// A plug-in whose "qelInfo" refuses the library's version; it logs the
// version it was asked about.
#include "qel_log.h"

class cApplication;
class cPluginSystem;

extern "C" __declspec(dllexport) bool __cdecl qelInfo(int major, int minor, int build)
{
    trace("qelInfo(%d, %d, %d)", major, minor, build);
    return false;
}

extern "C" __declspec(dllexport) int __cdecl qelLink(cApplication*, cPluginSystem*)
{
    trace("refuse qelLink called");
    return 1;
}
