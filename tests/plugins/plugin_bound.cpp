// A plug-in library that the tests reach only through the Windows registry
// entry of its classes. cBoundThrower cannot be made: its constructor throws.
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_object.h"
#include "qel_plugin.h"

#include <windows.h>

#include <cstdint>

namespace
{
class cBoundThing : public cObject
{
    QEL_DECLARE_CLASS(cBoundThing)

public:
    ~cBoundThing() override { trace("destroyed %08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))); }
};

class cBoundThrower : public cObject
{
    QEL_DECLARE_CLASS(cBoundThrower)

public:
    cBoundThrower() { throw cException("plugin_bound", 1, "cannot make a thrower"); }
};
} // namespace

QEL_DEFINE_CLASS(cBoundThing, cObject, "bound thing", 0, true)
QEL_DEFINE_CLASS(cBoundThrower, cObject, "bound thrower", 0, true)

QEL_PLUGIN_BEGIN
    QEL_PLUGIN_CLASS(cBoundThing)
    QEL_PLUGIN_CLASS(cBoundThrower)
QEL_PLUGIN_END

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        trace("detach plugin_bound");
    return TRUE;
}
