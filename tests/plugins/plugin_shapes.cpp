// A plug-in library as every plug-in is written: two classes, the second
// derived from the first and adding an interface, listed with qel_plugin.h.
// Destructors and the library's detach write log lines, so tests can see
// the order in which the plug-in system tears things down.
#include "qel_log.h"
#include "qel_object.h"
#include "qel_plugin.h"

#include <windows.h>

#include <cstdint>

namespace
{
class cTestShape : public cObject
{
    QEL_DECLARE_CLASS(cTestShape)

public:
    ~cTestShape() override { trace("destroyed %08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))); }
};

class cTestCircle : public cTestShape
{
    QEL_DECLARE_CLASS(cTestCircle)
};
} // namespace

QEL_DEFINE_CLASS(cTestShape, cObject, "test shape", idiThread.GetMask(), true)
QEL_DEFINE_CLASS(cTestCircle, cTestShape, "test circle", idiUpdate.GetMask(), true)

QEL_PLUGIN_BEGIN
    QEL_PLUGIN_CLASS(cTestShape)
    QEL_PLUGIN_CLASS(cTestCircle)
QEL_PLUGIN_END

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        trace("detach plugin_shapes");
    return TRUE;
}
