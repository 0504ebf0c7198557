// cUniqueID: the text form, reading text back (partial, noisy and long
// texts), raw bytes and the byte order.
#include "qel_uniqueid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// All bytes differ, so a swapped or reordered group shows up in the text. The first group must
// read 00112233, not 33221100 as a little-endian integer would print.
const unsigned char kCounting[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
const char* const kCountingText = "{00112233-4455-6677-8899-AABBCCDDEEFF}";

std::string text(cUniqueID id)
{
    cString s;
    id.ToString(s);
    return std::string(s.GetReadPtr(), s.GetLength());
}

// An identifier whose bytes are all the same value.
cUniqueID filled(unsigned char value)
{
    unsigned char bytes[16];
    memset(bytes, value, sizeof bytes);
    return cUniqueID(bytes);
}
} // namespace

TEST(UniqueID, PrintsItsBytesInStorageOrder)
{
    EXPECT_EQ(text(cUniqueID()), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(text(cUniqueID(kCounting)), kCountingText);
    // Small values check that each byte prints as two digits, 0x01 as "01", and that letters come
    // out in upper case.
    unsigned char odd[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                             0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0xf0};
    EXPECT_EQ(text(cUniqueID(odd)), "{01020304-0506-0708-090A-0B0C0D0E0FF0}");
}

TEST(UniqueID, ReadsItsTextFormAndLooserForms)
{
    // Braces, dashes, spaces and colons are skipped wherever they stand, and digits of either case
    // are paired in the order they appear.
    const char* texts[] = {
        kCountingText,
        "00112233445566778899aabbccddeeff",
        "{00112233-4455-6677-8899-aabbccddeeff}",
        "0011 2233-44:55:66:77:88:99:Aa:Bb:Cc:Dd:Ee:Ff",
    };
    for (const char* t : texts)
    {
        SCOPED_TRACE(t);
        cUniqueID fromChars(t);
        // The braces matter: with parentheses this line would declare a function taking a cString
        // named t.
        cUniqueID fromString{cString(t)};
        EXPECT_TRUE(fromChars == cUniqueID(kCounting));
        EXPECT_TRUE(fromString == cUniqueID(kCounting));
    }
}

TEST(UniqueID, TextSetsOnlyTheBytesItsDigitPairsReach)
{
    struct sCase
    {
        std::string m_Text;
        std::string m_Result; // starting from all bytes 0x5A
    };
    // A pair of digits fills one byte, starting at byte 0, and other characters are passed over:
    // "ab-cd" sets two bytes. In "123" the 3 has no partner and is dropped, so only 0x12 is
    // stored.
    const sCase cases[] = {
        {"{12}", "{125A5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A}"},
        {"xyz", "{5A5A5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A}"},
        {"", "{5A5A5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A}"},
        {"123", "{125A5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A}"},
        {"ab-cd", "{ABCD5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A}"},
        // Only the first 50 characters are read: 30 spaces leave room for
        // 17 digits, of which the unpaired last one is dropped.
        {std::string(30, ' ') + "00112233-4455-6677-8899-AABBCCDDEEFF", "{00112233-4455-6677-5A5A-5A5A5A5A5A5A}"},
        // Digits beyond the 32nd have no byte to go to.
        {"00112233445566778899AABBCCDDEEFF"
         "0123456789",
         kCountingText},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_Text);
        // Starting from 0x5A makes an untouched byte tell apart from one that was cleared.
        cUniqueID byChars = filled(0x5A);
        // The assignment must write into the existing object. Going through a temporary built from
        // the text would bring zeros to the bytes the text does not reach.
        byChars = c.m_Text.c_str();
        EXPECT_EQ(text(byChars), c.m_Result);
        cUniqueID byString = filled(0x5A);
        byString = cString(c.m_Text.c_str());
        EXPECT_EQ(text(byString), c.m_Result);
    }
    // Construction, unlike assignment, has no earlier bytes to keep, so the rest is zero.
    EXPECT_EQ(text(cUniqueID("{12}")), "{12000000-0000-0000-0000-000000000000}");
}

TEST(UniqueID, TextFormReadsBackToTheSameBytes)
{
    unsigned char bytes[16];
    for (int seed = 0; seed < 50; seed++)
    {
        // The cast keeps the low 8 bits of the sum. As 101 is odd, the 16 bytes of one identifier
        // all differ, so a byte read back into the wrong place is noticed.
        for (int i = 0; i < 16; i++)
            bytes[i] = static_cast<unsigned char>(seed * 37 + i * 101);
        cUniqueID id(bytes);
        cString s;
        id.ToString(s);
        // 32 digits, 4 dashes and 2 braces make 38, without the terminator.
        ASSERT_EQ(s.GetLength(), 38);
        EXPECT_TRUE(cUniqueID(s) == id) << s.GetReadPtr();
    }
}

TEST(UniqueID, CopiesAndAssignsBytes)
{
    cUniqueID a(kCounting);
    cUniqueID b(a);
    cUniqueID c;
    c = a;
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(c == a);
    c = filled(0x01);
    EXPECT_EQ(text(c), "{01010101-0101-0101-0101-010101010101}");
    // An array of unsigned char is taken as 16 raw bytes, while a char pointer is read as text.
    c = kCounting;
    EXPECT_EQ(text(c), kCountingText);
    // Assigning an object to itself must leave its bytes as they were.
    c = c;
    EXPECT_EQ(text(c), kCountingText);
}

TEST(UniqueID, OrdersByUnsignedBytesFromTheFirst)
{
    // The remaining bytes are zero, while low has 0xFF in all but its first. So high is the
    // greater only if byte 0 decides and is unsigned: 0x80 is 128 against 127, but -128 as a
    // signed char.
    unsigned char high[16] = {0x80};
    unsigned char low[16];
    memset(low, 0xFF, sizeof low);
    low[0] = 0x7F;
    unsigned char lastDiffers[16] = {0};
    lastDiffers[15] = 1;

    struct sCase
    {
        const char* m_Name;
        cUniqueID m_A;
        cUniqueID m_B;
        int m_Order; // sign of a - b
    };
    const sCase cases[] = {
        {"byte 0 decides, unsigned", cUniqueID(high), cUniqueID(low), 1},
        {"reversed", cUniqueID(low), cUniqueID(high), -1},
        {"equal", cUniqueID(kCounting), cUniqueID(kCountingText), 0},
        {"last byte", cUniqueID(), cUniqueID(lastDiffers), -1},
    };
    for (sCase c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // All six operators are derived from one sign, so none can contradict the others.
        EXPECT_EQ(c.m_A == c.m_B, c.m_Order == 0);
        EXPECT_EQ(c.m_A != c.m_B, c.m_Order != 0);
        EXPECT_EQ(c.m_A < c.m_B, c.m_Order < 0);
        EXPECT_EQ(c.m_A <= c.m_B, c.m_Order <= 0);
        EXPECT_EQ(c.m_A > c.m_B, c.m_Order > 0);
        EXPECT_EQ(c.m_A >= c.m_B, c.m_Order >= 0);
    }
}
