/*
 * Holds a 16-byte identifier and converts it to and from text. Construction and assignment from a
 * value take one of two paths: a copy of 16 raw bytes, or FromString, which overwrites just the
 * bytes the text supplies. The relational operators share one compare, so their answers always
 * agree with each other.
 */
#include "qel_uniqueid.h"

#include "qel_crc.h"

#include <cctype>
#include <cstring>

static_assert(sizeof(cUniqueID) == 16, "an identifier is its 16 bytes");

namespace
{
const int kExamined = 50;
const char kHexDigits[] = "0123456789ABCDEFabcdef";
} // namespace

cUniqueID::cUniqueID()
{
    memset(m_Bytes, 0, sizeof m_Bytes);
}

cUniqueID::cUniqueID(const unsigned char* const bytes)
{
    memcpy(m_Bytes, bytes, sizeof m_Bytes);
}

cUniqueID::cUniqueID(const cUniqueID& other) : cUniqueID(other.m_Bytes) {}

// Delegating to the default constructor zeroes the bytes first, so those a short text does not
// reach are 0 and not indeterminate.
cUniqueID::cUniqueID(const char* text) : cUniqueID()
{
    FromString(cString(text));
}

cUniqueID::cUniqueID(const cString& text) : cUniqueID()
{
    FromString(text);
}

const cUniqueID& cUniqueID::operator=(const unsigned char* const bytes)
{
    // Self-assignment arrives here with source and destination the same array, an overlap that
    // memcpy does not permit.
    memmove(m_Bytes, bytes, sizeof m_Bytes);
    return *this;
}

const cUniqueID& cUniqueID::operator=(const cUniqueID& other)
{
    return *this = other.m_Bytes;
}

// Nothing is cleared first, unlike in the constructor: assigning "AB" sets byte 0 to 0xAB and
// keeps bytes 1 to 15.
const cUniqueID& cUniqueID::operator=(const char* text)
{
    FromString(cString(text));
    return *this;
}

const cUniqueID& cUniqueID::operator=(const cString& text)
{
    FromString(text);
    return *this;
}

void cUniqueID::ToString(cString& out)
{
    const unsigned char* b = m_Bytes;
    out.Format("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1], b[2], b[3], b[4],
               b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

void cUniqueID::FromString(const cString& text)
{
    char pair[3] = {0, 0, 0};
    int digits = 0;
    int examined = text.GetLength() < kExamined ? text.GetLength() : kExamined;
    for (int i = 0; i < examined && digits < 2 * int(sizeof m_Bytes); i++)
    {
        char c = text[i];
        // strchr also finds the terminating zero of kHexDigits, so a zero character needs its own
        // test.
        if (c == 0 || !strchr(kHexDigits, c))
            continue;
        pair[digits % 2] = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        digits++;
        // An even count completes a pair: "{0A1b" stores 0x0A in byte 0 at count 2 and 0x1B in
        // byte 1 at count 4.
        if (digits % 2 == 0)
            m_Bytes[digits / 2 - 1] = static_cast<unsigned char>(gHexToInt(pair));
    }
}

int cUniqueID::compare(const cUniqueID& other) const
{
    return memcmp(m_Bytes, other.m_Bytes, sizeof m_Bytes);
}

bool cUniqueID::operator==(const cUniqueID& other)
{
    return compare(other) == 0;
}
bool cUniqueID::operator!=(const cUniqueID& other)
{
    return compare(other) != 0;
}
bool cUniqueID::operator<(const cUniqueID& other)
{
    return compare(other) < 0;
}
bool cUniqueID::operator<=(const cUniqueID& other)
{
    return compare(other) <= 0;
}
bool cUniqueID::operator>(const cUniqueID& other)
{
    return compare(other) > 0;
}
bool cUniqueID::operator>=(const cUniqueID& other)
{
    return compare(other) >= 0;
}
