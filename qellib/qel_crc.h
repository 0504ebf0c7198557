// Checksums and hashes of byte strings. gCRC32 of a class name is the class
// identifier, so every module must compute it bit for bit alike: bytes are
// read as signed chars, and the result's 32 bits are the same whether read
// as int or as unsigned long.
#pragma once

#include "qel_api.h"

// Builds the checksum table for polynomial (gCRC32 builds it for
// 0x04C11DB7 on its first call when no table exists yet).
QELAPI void gInitCRC32(int polynomial);

// Checksum of length bytes; 0 for fewer than four bytes.
QELAPI int gCRC32(const char* data, int length);
QELAPI int gCRC32(const char* text);

// A second, independent hash of length bytes.
QELAPI int gHash(const char* data, int length);
QELAPI int gHash(const char* text);

// Value of the upper-case hexadecimal digits in text; other characters,
// lower-case digits included, are skipped.
QELAPI int gHexToInt(const char* text);
// The first interface's form.
QELAPI int gHexToInt(char* text);
