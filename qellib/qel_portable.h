// The few names of the Windows C runtime that the portable sources use and
// other C libraries lack, for the native builds of that code (sanitizers
// and fuzzers on Linux). Each keeps the runtime's meaning in the "C"
// locale; on Windows the runtime's own functions are used and this header
// adds nothing.
#pragma once

#ifndef _WIN32
#include <cctype>
#include <ctime>
#include <strings.h>

// Compares as if both texts were lower case; the difference of the first
// differing pair, like the runtime's.
inline int _stricmp(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

inline char* _strupr(char* text)
{
    for (char* p = text; *p; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    return text;
}

inline char* _strlwr(char* text)
{
    for (char* p = text; *p; p++)
        *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    return text;
}

// The local date as "mm/dd/yy" and the time as "hh:mm:ss", into buffers of
// at least 9 characters.
inline char* qelLocalTimeText(char* buffer, const char* format)
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(buffer, 9, format, &local);
    return buffer;
}

inline char* _strdate(char* buffer)
{
    return qelLocalTimeText(buffer, "%m/%d/%y");
}

inline char* _strtime(char* buffer)
{
    return qelLocalTimeText(buffer, "%H:%M:%S");
}
#endif
