// cUniqueID from any text: the bytes are the hexadecimal digit pairs among
// the first 50 characters, bytes the text does not reach keep their value,
// and the text form it prints reads back as the same identifier.
#include "fuzz_check.h"
#include "qel_uniqueid.h"

#include <cctype>

namespace
{
// Fills the bytes the text names, counted here digit by digit, over the
// bytes given; the number of bytes reached.
int readDigits(const cString& text, unsigned char* bytes)
{
    int digits = 0;
    int high = 0;
    for (int i = 0; i < text.GetLength() && i < 50 && digits < 32; i++)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isxdigit(c))
            continue;
        int value = isdigit(c) ? c - '0' : toupper(c) - 'A' + 10;
        if (digits % 2 == 0)
            high = value;
        else
            bytes[digits / 2] = static_cast<unsigned char>(high * 16 + value);
        digits++;
    }
    return digits / 2;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cString text = gFuzzText(data, size);
    cUniqueID id(text);

    unsigned char bytes[16] = {};
    readDigits(text, bytes);
    FUZZ_CHECK(id == cUniqueID(bytes));

    unsigned char over[16];
    memset(over, 0xa5, sizeof over);
    cUniqueID assigned(over);
    int reached = readDigits(text, over);
    assigned = text;
    FUZZ_CHECK(assigned == cUniqueID(over));
    FUZZ_CHECK(reached == 16 ? assigned == id : true);

    cString printed;
    id.ToString(printed);
    FUZZ_CHECK(printed.GetLength() == 38 && printed[0] == '{' && printed[37] == '}');
    FUZZ_CHECK(printed[9] == '-' && printed[14] == '-' && printed[19] == '-' && printed[24] == '-');
    cUniqueID back(printed);
    FUZZ_CHECK(back == id && !(back != id) && back <= id && back >= id && !(back < id) && !(back > id));
    return 0;
}
