// Checksums and hashes must match bit for bit in every module: the values
// below are fixed class identifiers and hashes.
#include "qel_crc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

struct cByteCase
{
    std::string m_Bytes;
    unsigned long m_Expected;
};

const cByteCase crcCases[] = {
    {"cObject", 0x782420B0ul},
    {"cApplication", 0x509A8102ul},
    {"cDirectDraw", 0xADB3198Eul},
    {"abcde", 0x76B3D9D7ul},
    {"abcd", 0x61626364ul},
    {"abc", 0},
    {"a", 0},
    {"", 0},
    // A byte above 0x7F is sign-extended and wipes the bits before it.
    {"ab\xE9"
     "cdef\n",
     0xD9648584ul},
};

const cByteCase hashCases[] = {
    {"", 0x9E3779B9ul},
    {"abc", 0xFF251B17ul},
    {"cObject", 0xA4BA759Aul},
    {"abcde", 0xC0F7430Cul},
};

// Compares as unsigned 32-bit, the way class identifiers are stored.
unsigned long asKey(int value)
{
    return static_cast<unsigned long>(static_cast<unsigned int>(value));
}

} // namespace

TEST(Crc, CheckValuesWithAndWithoutLength)
{
    for (const cByteCase& c : crcCases)
    {
        SCOPED_TRACE(c.m_Bytes);
        EXPECT_EQ(asKey(gCRC32(c.m_Bytes.data(), static_cast<int>(c.m_Bytes.size()))), c.m_Expected);
        EXPECT_EQ(asKey(gCRC32(c.m_Bytes.c_str())), c.m_Expected);
    }
}

TEST(Crc, ResultIsSignedInt)
{
    EXPECT_EQ(gCRC32("cObject"), 2015633584);
    EXPECT_EQ(gCRC32("cDirectDraw"), -1380771442);
    EXPECT_EQ(gHash("abc"), -14345449);
}

TEST(Crc, LengthSelectsPrefix)
{
    EXPECT_EQ(asKey(gCRC32("cObject", 4)), 0x634F626Aul);
    EXPECT_EQ(gCRC32("cObject", 3), 0);
    EXPECT_EQ(gCRC32("cObjectXYZ", 7), gCRC32("cObject"));
}

// The table is private, so its entries are read back through the checksum:
// for the five bytes FF, ~i, 0, 0, 0 the register after the fifth shift is
// (i << 24) | 0x00FFFF00, so it selects entry i, and the result is the
// complement of that register XOR entry i.
TEST(Crc, TableEntriesOfDefaultPolynomial)
{
    const struct
    {
        unsigned int m_Index;
        unsigned int m_Entry;
    } entries[] = {{0, 0}, {1, 0x04C11DB7u}, {2, 0x09823B6Eu}, {128, 0x690CE0EEu}, {255, 0xB1F740B4u}};

    gInitCRC32(0x04C11DB7);
    for (const auto& e : entries)
    {
        SCOPED_TRACE(e.m_Index);
        const char bytes[5] = {'\xFF', static_cast<char>(~e.m_Index), 0, 0, 0};
        unsigned int reg = (e.m_Index << 24) | 0x00FFFF00u;
        EXPECT_EQ(~static_cast<unsigned int>(gCRC32(bytes, 5)) ^ reg, e.m_Entry);
    }
}

TEST(Crc, InitReplacesTable)
{
    gInitCRC32(0x1EDC6F41);
    int other = gCRC32("cObject");
    gInitCRC32(0x04C11DB7);
    EXPECT_NE(other, gCRC32("cObject"));
    EXPECT_EQ(asKey(gCRC32("cObject")), 0x782420B0ul);
}

TEST(Hash, CheckValuesWithAndWithoutLength)
{
    for (const cByteCase& c : hashCases)
    {
        SCOPED_TRACE(c.m_Bytes);
        EXPECT_EQ(asKey(gHash(c.m_Bytes.data(), static_cast<int>(c.m_Bytes.size()))), c.m_Expected);
        EXPECT_EQ(asKey(gHash(c.m_Bytes.c_str())), c.m_Expected);
    }
    EXPECT_EQ(gHash("abcdef", 3), gHash("abc"));
}

// A byte above 0x7F enters the hash sign-extended: for E9 alone the result
// is FFFFFFE9 ^ (9E3779B9 << 3) ^ F6DC4190 (m after one arithmetic shift).
TEST(Hash, HighByteIsSignExtended)
{
    EXPECT_EQ(asKey(gHash("\xE9")), 0xF89873B1ul);
}

TEST(HexToInt, Table)
{
    const struct
    {
        const char* m_Text;
        int m_Expected;
    } cases[] = {
        {"", 0},
        {"FF", 255},
        {"10", 16},
        {"7F-01", 0x7F01},
        {"ff", 0},
        {"1a2", 0x12},
        {"G1", 1},
        {"DEADBEEF", -559038737}, // 0xDEADBEEF read as signed
        {"123456789", 0x23456789},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Text);
        EXPECT_EQ(gHexToInt(c.m_Text), c.m_Expected);
    }
}
