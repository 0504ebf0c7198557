// Declared in windows.h of the native stand-ins.
#pragma once
#include <windows.h>
