/*
 * Checks that cMemoryBlock holds exactly the bytes added to it, owns its storage apart from its
 * copies, and survives a failed append. Contents are compared through bytesOf, which copies them
 * into a string.
 */
#include "qel_exception.h"
#include "qel_memblock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string bytesOf(const cMemoryBlock& b)
{
    // The explicit length keeps zero bytes, which a plain C string conversion would stop at.
    return std::string(static_cast<const char*>(b.GetReadPtr()), b.GetLength());
}
} // namespace

TEST(MemoryBlock, AppendsExactly)
{
    cMemoryBlock b;
    EXPECT_EQ(0, b.GetLength());
    EXPECT_EQ(nullptr, b.GetReadPtr());
    b.Add("abc", 3);
    b.Add("defgh", 5);
    EXPECT_EQ("abcdefgh", bytesOf(b));
    b.Add("zz", 0);
    EXPECT_EQ("abcdefgh", bytesOf(b));
    cMemoryBlock fromBytes("x\0y", 3);
    EXPECT_EQ(std::string("x\0y", 3), bytesOf(fromBytes));
}

TEST(MemoryBlock, AppendsBlocksAndItself)
{
    cMemoryBlock a("ab", 2), b("cd", 2);
    a.Add(b);
    EXPECT_EQ("abcd", bytesOf(a));
    EXPECT_EQ("cd", bytesOf(b));
    // Source and target are one object, so the length to append is the one before growth.
    a.Add(a);
    EXPECT_EQ("abcdabcd", bytesOf(a));
    // Bytes from inside the block itself, while it moves.
    a.Add(static_cast<const char*>(a.GetReadPtr()) + 2, 4);
    // Four bytes from offset 2 of "abcdabcd" are "cdab".
    EXPECT_EQ("abcdabcdcdab", bytesOf(a));
}

TEST(MemoryBlock, CopiesAreIndependent)
{
    // On the heap so that it can be destroyed before the copies are read; shared storage would
    // show up there.
    cMemoryBlock* source = new cMemoryBlock("hello", 5);
    cMemoryBlock copy(*source);
    cMemoryBlock assigned;
    assigned = *source;
    static_cast<char*>(copy.GetPtr())[0] = 'J';
    static_cast<char*>(assigned.GetPtr())[4] = '!';
    EXPECT_EQ("hello", bytesOf(*source));
    delete source;
    EXPECT_EQ("Jello", bytesOf(copy));
    EXPECT_EQ("hell!", bytesOf(assigned));
    assigned = cMemoryBlock();
    EXPECT_EQ(0, assigned.GetLength());
}

TEST(MemoryBlock, OutOfMemoryThrowsAndKeepsTheBlock)
{
    cMemoryBlock b("abc", 3);
    try
    {
        // The new length, 0x7FFFFFF3, still fits an int. Only 3 bytes are readable at the source,
        // so the exception must come before any copying.
        b.Add(b.GetReadPtr(), 0x7FFFFFF0);
        FAIL() << "no exception";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("Out of memory", e.GetErrorMessage());
        EXPECT_STREQ("qel_memblock", e.GetSourceFile());
        EXPECT_EQ(57, e.GetLine());
    }
    EXPECT_EQ("abc", bytesOf(b));
}
