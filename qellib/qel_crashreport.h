// gExceptionFilter: the crash handler. Installed with
// SetUnhandledExceptionFilter; reports a processor fault, its address and
// the registers of the faulting thread to the log, once per process. After
// those lines it says where the fault is: the module and offset of the
// faulting address, the faulting thread, the return addresses on its stack
// as module and offset, and whether a minidump (the executable's name plus
// ".dmp", in the current folder, where the application's log is) was
// written. scripts/crash-lines turns those lines into functions and lines.
//
// Threads: gExceptionFilter and gSetCrashThreadName are safe from any thread.
#pragma once

#include "qel_api.h"

#include <windows.h>

// Returns 1 (end the process) for the reported faults, 0 for any other code.
QELAPI LONG WINAPI gExceptionFilter(EXCEPTION_POINTERS* info);

// Names the calling thread in crash reports (the text is copied, up to 47
// characters); null forgets its name. The library names its main thread
// "main" and each iThread after its class. Names beyond 64 threads are
// dropped, and those threads are reported unnamed.
QELAPI void gSetCrashThreadName(const char* name);
