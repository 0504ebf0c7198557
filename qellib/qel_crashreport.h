// gExceptionFilter: the crash handler. Installed with
// SetUnhandledExceptionFilter; reports a processor fault, its address and
// the registers of the faulting thread to the log, once per process.
#pragma once

#include "qel_api.h"

#include <windows.h>

// Returns 1 (end the process) for the reported faults, 0 for any other code.
QELAPI LONG WINAPI gExceptionFilter(EXCEPTION_POINTERS* info);
