// What the fuzz targets share: a failed expectation is a finding like a
// sanitizer's report (libFuzzer saves the input and the run fails), and
// text from the fuzzer's bytes, NUL bytes included.
#pragma once

#include "qel_string.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : gFuzzFailed(#condition, __FILE__, __LINE__))

[[noreturn]] inline void gFuzzFailed(const char* condition, const char* file, int line)
{
    fprintf(stderr, "%s:%d: expectation failed: %s\n", file, line, condition);
    abort();
}

// The bytes as a string of that length; inputs beyond 64 KiB are cut there.
inline cString gFuzzText(const uint8_t* data, size_t size)
{
    return cString(reinterpret_cast<const char*>(data), static_cast<int>(size < 65536 ? size : 65536));
}

// Equal lengths and bytes, NUL bytes included.
inline bool gSameBytes(const cString& a, const cString& b)
{
    return a.GetLength() == b.GetLength() && memcmp(a.GetReadPtr(), b.GetReadPtr(), size_t(a.GetLength())) == 0;
}

// a followed by b.
inline cString gJoined(const cString& a, const cString& b)
{
    return cString(a, b);
}
