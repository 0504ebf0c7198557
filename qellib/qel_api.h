// Export and import of the library's classes and functions. The native
// builds of the portable sources export nothing.
#pragma once

#if defined(QELLIB_BUILD)
#define QELAPI __declspec(dllexport)
#elif defined(_WIN32)
#define QELAPI __declspec(dllimport)
#else
#define QELAPI
#endif
