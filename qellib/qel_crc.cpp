// Checksums and hashes. All arithmetic is done on unsigned 32-bit values,
// where shifts and wrap-around are well defined, and converted to int at
// the end.
#include "qel_crc.h"

#include <cstdint>
#include <cstring>

static uint32_t gCrcTable[256];
static bool gCrcTableBuilt = false;

static const int DefaultPolynomial = 0x04C11DB7;
static const uint32_t HashPolynomial = 0xEDB88320u;
static const uint32_t TopBit = 0x80000000u;

// A byte read as signed char and sign-extended, as the class identifiers
// of every module are defined with.
static uint32_t signExtended(char c)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

// The same 32 bits as a signed value, without relying on how the compiler
// converts out-of-range values.
static int asSigned(uint32_t v)
{
    if (v < TopBit)
        return static_cast<int>(v);
    return static_cast<int>(v - TopBit) - INT32_MAX - 1;
}

void gInitCRC32(int polynomial)
{
    uint32_t poly = static_cast<uint32_t>(polynomial);
    for (uint32_t i = 0; i < 256; i++)
    {
        uint32_t v = i << 24;
        for (int bit = 0; bit < 8; bit++)
            v = (v & TopBit) ? (v << 1) ^ poly : v << 1;
        gCrcTable[i] = v;
    }
    gCrcTableBuilt = true;
}

// Most significant bit first, seeded with the complement of the first four
// bytes; the table index is the top byte after each shift.
int gCRC32(const char* data, int length)
{
    if (!gCrcTableBuilt)
        gInitCRC32(DefaultPolynomial);
    if (length < 4)
        return 0;
    uint32_t r = 0;
    for (int i = 0; i < 4; i++)
        r = (r << 8) | signExtended(data[i]);
    r = ~r;
    for (int i = 4; i < length; i++)
    {
        r = (r << 8) | signExtended(data[i]);
        r ^= gCrcTable[r >> 24];
    }
    return asSigned(~r);
}

int gCRC32(const char* text)
{
    return gCRC32(text, static_cast<int>(strlen(text)));
}

// m runs through a fixed sequence: an arithmetic right shift (the top bit
// is kept), XORed with the polynomial whenever the bit shifted out was set.
int gHash(const char* data, int length)
{
    uint32_t a = 0x9E3779B9u;
    uint32_t m = HashPolynomial;
    for (int i = 0; i < length; i++)
    {
        uint32_t shifted = (m >> 1) | (m & TopBit);
        m = (m & 1) ? shifted ^ HashPolynomial : shifted;
        a = signExtended(data[i]) ^ (a << 3) ^ m;
    }
    return asSigned(a);
}

int gHash(const char* text)
{
    return gHash(text, static_cast<int>(strlen(text)));
}

int gHexToInt(const char* text)
{
    static const char Digits[] = "0123456789ABCDEF";
    uint32_t result = 0;
    for (const char* p = text; *p; p++)
    {
        const char* digit = strchr(Digits, *p);
        if (digit)
            result = result * 16 + static_cast<uint32_t>(digit - Digits);
    }
    return asSigned(result);
}

int gHexToInt(char* text)
{
    return gHexToInt(static_cast<const char*>(text));
}
