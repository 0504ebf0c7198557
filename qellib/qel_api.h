// Export and import of the library's classes and functions.
#pragma once

#ifdef QELLIB_BUILD
#define QELAPI __declspec(dllexport)
#else
#define QELAPI __declspec(dllimport)
#endif
