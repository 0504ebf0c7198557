// A plug-in whose "qelLink" fails; it logs what it was handed.
#include "qel_log.h"

#include <cstdint>

class cApplication;
class cPluginSystem;

extern "C" __declspec(dllexport) bool __cdecl qelInfo(int major, int, int)
{
    return major == 1;
}

extern "C" __declspec(dllexport) int __cdecl qelLink(cApplication* application, cPluginSystem* plugins)
{
    trace("qelLink(%08lx, %08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(application)),
          static_cast<unsigned long>(reinterpret_cast<uintptr_t>(plugins)));
    return 0;
}
