// The two exports of a plug-in library, for a list of classes. Include this
// header in exactly one source file of the library and list its classes:
//
//   #include "qel_plugin.h"
//   QEL_PLUGIN_BEGIN
//       QEL_PLUGIN_CLASS(cDirectDraw)
//       QEL_PLUGIN_CLASS(cBmpSprite)
//   QEL_PLUGIN_END
//
// qelInfo accepts the library's major version 1; qelLink registers the
// static descriptor of every listed class (declared with QEL_DECLARE_CLASS
// and QEL_DEFINE_CLASS, qel_object.h) and returns 1. The game then makes
// the objects with cPluginSystem::GetInstance()->Create(gCRC32("cDirectDraw"))
// after LinkDLL of the library.
#pragma once

#include "qel_pluginsystem.h"

class cApplication;

#define QEL_PLUGIN_BEGIN                                                                   \
    extern "C" __declspec(dllexport) bool __cdecl qelInfo(int major, int, int)             \
    {                                                                                      \
        return major == 1;                                                                 \
    }                                                                                      \
    extern "C" __declspec(dllexport) int __cdecl qelLink(cApplication*, cPluginSystem* ps) \
    {                                                                                      \
        static_cast<void>(ps);

#define QEL_PLUGIN_CLASS(X) ps->Register(X::Descriptor());

#define QEL_PLUGIN_END \
    return 1;          \
    }
