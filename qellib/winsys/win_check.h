// Failure checks of the toolkit: each turns a failed platform call into a
// cException that records the caller's source file and line.
#pragma once

#include "qel_exception.h"

#include <windows.h>

// Throws with the Win32 error code when the call failed.
#define QEL_WIN32_REQUIRE(ok)                     \
    do                                            \
    {                                             \
        if (!(ok))                                \
            throw cException(__FILE__, __LINE__); \
    } while (0)

// Runs the call with the error code cleared and throws with the code when the
// call failed and set one.
#define QEL_WIN32_CHECK(ok)                       \
    do                                            \
    {                                             \
        SetLastError(0);                          \
        if (!(ok) && GetLastError() != 0)         \
            throw cException(__FILE__, __LINE__); \
    } while (0)

// Throws with the text when the call failed.
#define QEL_REQUIRE(ok, text)                           \
    do                                                  \
    {                                                   \
        if (!(ok))                                      \
            throw cException(__FILE__, __LINE__, text); \
    } while (0)
