// A plug-in that registers its class and then fails: its qelLink returns 0,
// or, built with QEL_REFUSE_AFTER_REGISTER, its qelInfo registers and then
// refuses the version. Either way the library is unloaded again, so the
// plug-in system must not keep its descriptor.
#include "qel_object.h"
#include "qel_pluginsystem.h"

class cApplication;

namespace
{
class cFailingShape : public cObject
{
    QEL_DECLARE_CLASS(cFailingShape)
};
} // namespace

QEL_DEFINE_CLASS(cFailingShape, cObject, "failing shape", 0, true)

extern "C" __declspec(dllexport) bool __cdecl qelInfo(int major, int, int)
{
#ifdef QEL_REFUSE_AFTER_REGISTER
    cPluginSystem::GetInstance()->Register(cFailingShape::Descriptor());
    return major == 0;
#else
    return major == 1;
#endif
}

extern "C" __declspec(dllexport) int __cdecl qelLink(cApplication*, cPluginSystem* plugins)
{
    plugins->Register(cFailingShape::Descriptor());
    return 0;
}
