// gRunApplication: the entry protocol of a program built on the library.
// The program's entry point calls it once its global application object
// exists:
//   int main() { return gRunApplication(cApplication::atGame); }
// It stores the application type, calls Init and, when Init succeeds, Run
// and Finish, then Shutdown. A cException escaping these leads to
// ShutdownCritical and the exception's report; any other std::exception
// (std::bad_alloc among them) to ShutdownCritical and the report of a
// cException that names it. Without an application
// object it shows an error and returns 1; otherwise it returns 0.
#pragma once

#include "qel_api.h"
#include "qel_application.h"

QELAPI int gRunApplication(cApplication::EAppType type);
