// A library that exports "qelInfo" but no "qelLink": not a plug-in.
#include "qel_log.h"

extern "C" __declspec(dllexport) bool __cdecl qelInfo(int, int, int)
{
    trace("nolink qelInfo called");
    return true;
}
