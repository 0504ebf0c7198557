// cUniqueID: a 128-bit identifier of the shape of a GUID. Sixteen bytes
// that compare and order byte by byte from byte 0, print as
// "{00112233-4455-6677-8899-AABBCCDDEEFF}" in storage order (no reordering
// of the first groups, unlike the system's GUID text) and read back from
// text. It makes no identifiers of its own.
#pragma once

#include "qel_api.h"
#include "qel_string.h"

class QELAPI cUniqueID
{
public:
    cUniqueID();
    cUniqueID(const unsigned char* const bytes);
    cUniqueID(const cUniqueID& other);
    cUniqueID(const char* text);
    cUniqueID(const cString& text);

    const cUniqueID& operator=(const unsigned char* const bytes);
    const cUniqueID& operator=(const cUniqueID& other);
    const cUniqueID& operator=(const char* text);
    const cUniqueID& operator=(const cString& text);

    // The braced text form, 38 characters, upper-case digits.
    void ToString(cString& out);

    bool operator==(const cUniqueID& other);
    bool operator!=(const cUniqueID& other);
    bool operator<(const cUniqueID& other);
    bool operator<=(const cUniqueID& other);
    bool operator>(const cUniqueID& other);
    bool operator>=(const cUniqueID& other);

private:
    // Reads the hexadecimal digits among the first 50 characters in pairs,
    // pair i into byte i; everything else is skipped, an unpaired last digit
    // and digits beyond the 32nd are ignored, and bytes the text does not
    // reach keep their value. It never fails.
    void FromString(const cString& text);
    int compare(const cUniqueID& other) const;

    unsigned char m_Bytes[16];
};
