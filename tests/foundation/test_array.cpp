// tArray: growth rule, removal, exact capacities and element lifetimes.
#include "qel_array.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Element that counts how many instances are alive, so every construction
// must be matched by exactly one destruction.
int gAlive = 0;

// The declared copy constructor suppresses the implicit move, so moving an element counts as a
// copy as well. Assignment creates no instance and rightly leaves gAlive alone. There is no
// default constructor, so array code that default-constructs elements can't be used with this
// type.
class cCounted
{
public:
    explicit cCounted(char value) : m_Value(value) { gAlive++; }
    cCounted(const cCounted& other) : m_Value(other.m_Value) { gAlive++; }
    ~cCounted() { gAlive--; }

    char m_Value;
};

class ArrayTest : public ::testing::Test
{
protected:
    // Starting from 0 keeps a leak in one test from failing the next.
    void SetUp() override { gAlive = 0; }
    // Runs after the test body, when its local arrays are gone; above 0 means a leak, below 0 a
    // double destruction.
    void TearDown() override { EXPECT_EQ(gAlive, 0) << "elements leaked or destroyed twice"; }

    // Appends without clearing first. Each temporary dies right after its Add, so afterwards
    // gAlive counts just stored elements.
    static void fill(tArray<cCounted>& array, const std::string& values)
    {
        for (char c : values)
            array.Add(cCounted(c));
    }

    static std::string contents(const tArray<cCounted>& array)
    {
        std::string text;
        for (int i = 0; i < array.GetLength(); i++)
            text += array[i].m_Value;
        return text;
    }
};

} // namespace

TEST_F(ArrayTest, DefaultIsEmpty)
{
    tArray<cCounted> array;
    EXPECT_EQ(array.GetLength(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST_F(ArrayTest, GrowthSequenceKeepsElements)
{
    tArray<cCounted> array;
    std::vector<int> capacities;
    std::string added;
    // The 37th element is the first that doesn't fit in 36, so it brings out the last step, to 46.
    for (int i = 0; i < 37; i++)
    {
        char value = static_cast<char>('A' + i);
        array.Add(cCounted(value));
        added += value;
        if (capacities.empty() || capacities.back() != array.GetCapacity())
            capacities.push_back(array.GetCapacity());
        ASSERT_EQ(contents(array), added);
        ASSERT_EQ(gAlive, array.GetLength());
    }
    // The steps fit old + old / 8 + 6 in whole numbers: 0 gives 6, 12 gives 12 + 1 + 6 = 19, and
    // 36 gives 36 + 4 + 6 = 46.
    EXPECT_EQ(capacities, (std::vector<int>{6, 12, 19, 27, 36, 46}));
}

TEST_F(ArrayTest, SevenAppendsGiveCapacityTwelve)
{
    tArray<cCounted> array;
    fill(array, "abcdef");
    EXPECT_EQ(array.GetCapacity(), 6);
    array.Add(cCounted('g'));
    EXPECT_EQ(array.GetLength(), 7);
    EXPECT_EQ(array.GetCapacity(), 12);
}

// A count past the end is cut to what is there; a count of zero or less, or an index at the
// length, removes nothing. With index 2 and INT_MAX the sum index + count would overflow an int,
// so the limit has to be found without it. Capacity stays as it was in every case.
TEST_F(ArrayTest, DeleteIndex)
{
    const struct
    {
        const char* m_Start;
        int m_Index;
        int m_Count;
        const char* m_Result;
    } cases[] = {
        {"", 0, 1, ""},
        {"abc", 0, 1, "bc"},
        {"abc", 1, 99, "a"},
        {"abc", 1, 1, "ac"},
        {"abc", 2, 1, "ab"},
        {"abc", 0, 3, ""},
        {"abc", 1, 0, "abc"},
        {"abc", 3, 1, "abc"},
        {"abcdefgh", 2, 3, "abfgh"},
        {"abcde", 2, INT_MAX, "ab"},
        {"abcde", 0, INT_MAX, ""},
        {"abc", 1, -1, "abc"},
        {"abc", 0, INT_MIN, "abc"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Start) + " " + std::to_string(c.m_Index) + "," + std::to_string(c.m_Count));
        tArray<cCounted> array;
        fill(array, c.m_Start);
        int capacity = array.GetCapacity();
        array.DeleteIndex(c.m_Index, c.m_Count);
        EXPECT_EQ(contents(array), c.m_Result);
        EXPECT_EQ(array.GetCapacity(), capacity);
        EXPECT_EQ(gAlive, array.GetLength());
    }
}

TEST_F(ArrayTest, ResizeShrinksAndDestroys)
{
    tArray<cCounted> array;
    fill(array, "abc");
    array.Resize(1);
    EXPECT_EQ(contents(array), "a");
    // Resize sets the capacity itself, so shrinking to 1 destroys "b" and "c" and gives up the
    // spare room of the 6 that Add had reserved.
    EXPECT_EQ(array.GetCapacity(), 1);
    EXPECT_EQ(gAlive, 1);
}

TEST_F(ArrayTest, ResizeGrowsExactlyAndKeepsElements)
{
    tArray<cCounted> array;
    fill(array, "abc");
    array.Resize(10);
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(contents(array), "abc");
    // Seven more make exactly 10, so the growth rule must not step in yet.
    fill(array, "defghij");
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(contents(array), "abcdefghij");
}

TEST_F(ArrayTest, ResizeToZeroEmpties)
{
    tArray<cCounted> array;
    fill(array, "abc");
    array.Resize(0);
    EXPECT_EQ(array.GetLength(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(gAlive, 0);
    // An array emptied this way must still accept elements, starting again without a block.
    fill(array, "x");
    EXPECT_EQ(contents(array), "x");
}

TEST_F(ArrayTest, ClearKeepsOrReleasesCapacity)
{
    tArray<cCounted> array;
    fill(array, "abcdefg");
    array.Clear(false);
    EXPECT_EQ(array.GetLength(), 0);
    // Seven elements had grown the array to 12, and clearing without release keeps that.
    EXPECT_EQ(array.GetCapacity(), 12);
    EXPECT_EQ(gAlive, 0);

    fill(array, "xyz");
    EXPECT_EQ(array.GetCapacity(), 12);
    array.Clear(true);
    EXPECT_EQ(array.GetLength(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(gAlive, 0);

    // Releasing twice must do no harm: the second call finds no elements and no capacity.
    array.Clear(true);
    fill(array, "q");
    EXPECT_EQ(contents(array), "q");
    // Growth starts over at 6, as for a new array.
    EXPECT_EQ(array.GetCapacity(), 6);
}

TEST_F(ArrayTest, CopyAllocatesExactlyAndIsIndependent)
{
    tArray<cCounted> source;
    fill(source, "abcdefg");
    tArray<cCounted> copy(source);
    // The copy is sized by the 7 elements, not by the source's capacity of 12.
    EXPECT_EQ(copy.GetCapacity(), 7);
    EXPECT_EQ(contents(copy), "abcdefg");
    copy[0].m_Value = 'z';
    EXPECT_EQ(contents(source), "abcdefg");
    // Seven in each array; a shared block would leave the count at 7.
    EXPECT_EQ(gAlive, 14);
}

TEST_F(ArrayTest, CopyOfEmptyAllocatesNothing)
{
    tArray<cCounted> neverUsed;
    tArray<cCounted> cleared;
    fill(cleared, "abc");
    // This source has length 0 but still capacity 6, so the copy must go by length.
    cleared.Clear(false);
    for (const tArray<cCounted>* source : {&neverUsed, &cleared})
    {
        tArray<cCounted> copy(*source);
        EXPECT_EQ(copy.GetLength(), 0);
        EXPECT_EQ(copy.GetCapacity(), 0);
    }
}

TEST_F(ArrayTest, AssignmentReplacesElements)
{
    tArray<cCounted> source;
    fill(source, "abc");

    tArray<cCounted> larger;
    fill(larger, "vwxyz");
    larger = source;
    EXPECT_EQ(contents(larger), "abc");
    // Three elements fit in the existing 6, so the larger array keeps its capacity.
    EXPECT_EQ(larger.GetCapacity(), 6);

    tArray<cCounted> smaller;
    fill(smaller, "a");
    // Cuts the capacity from 6 to 1, so that the assignment has to grow. It then takes exactly 3,
    // where the rule used by Add would give 1 + 0 + 6 = 7.
    smaller.Resize(1);
    smaller = source;
    EXPECT_EQ(contents(smaller), "abc");
    EXPECT_EQ(smaller.GetCapacity(), 3);

    tArray<cCounted> empty;
    empty = source;
    EXPECT_EQ(empty.GetCapacity(), 3);
    larger = tArray<cCounted>();
    EXPECT_EQ(larger.GetLength(), 0);
    // Three each in source, smaller and empty, none in larger; the assigned temporary is already
    // gone.
    EXPECT_EQ(gAlive, 9);
}

TEST_F(ArrayTest, SelfAssignmentKeepsElements)
{
    tArray<cCounted> array;
    fill(array, "abc");
    tArray<cCounted>& same = array;
    // Source and target are one object, so an assignment that destroyed its elements before
    // copying would lose them.
    array = same;
    EXPECT_EQ(contents(array), "abc");
    EXPECT_EQ(gAlive, 3);
}

TEST_F(ArrayTest, DestructorDestroysElements)
{
    {
        // The inner block ends the array's life before the test does, so the count can be checked
        // after its destructor.
        tArray<cCounted> array;
        fill(array, "abcdefgh");
        EXPECT_EQ(gAlive, 8);
    }
    EXPECT_EQ(gAlive, 0);
}

TEST(ArraySetLength, GrowsExactlyAndNeverShrinks)
{
    tArray<int> array;
    array.SetLength(5);
    EXPECT_EQ(array.GetLength(), 5);
    EXPECT_EQ(array.GetCapacity(), 5);
    for (int i = 0; i < 5; i++)
        array[i] = i * 10;
    // Shrinking changes the length and leaves the capacity at 5, unlike Resize.
    array.SetLength(2);
    EXPECT_EQ(array.GetLength(), 2);
    EXPECT_EQ(array.GetCapacity(), 5);
    array.SetLength(8);
    EXPECT_EQ(array.GetCapacity(), 8);
    // The value 1 * 10 set before must survive both the shrink and the growth to 8.
    EXPECT_EQ(array[1], 10);
}

TEST(ArraySelfAdd, AddingAnOwnElementToAFullArrayCopiesIt)
{
    struct sRecord
    {
        char m_Text[64];
    };
    tArray<sRecord> array;
    for (int i = 0; i < 6; i++)
    {
        sRecord r;
        // Fills the whole text with one letter and no terminator, which is why the check below
        // builds its strings with an explicit length of 64.
        memset(r.m_Text, 'a' + i, sizeof r.m_Text);
        array.Add(r);
    }
    // The array must be full here, or the first Add below would not grow it.
    ASSERT_EQ(6, array.GetCapacity());
    // A block allocated now tends to lie right behind the array's, so the
    // growth below has to move the array.
    void* neighbour = malloc(64);
    // The first Add gets a reference into the very block that growth replaces; if that block were
    // freed before the copy, the new element would be read from freed memory. The other five fit
    // within 12.
    for (int i = 0; i < 6; i++)
        array.Add(array[i]);
    free(neighbour);
    ASSERT_EQ(12, array.GetLength());
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(std::string(64, char('a' + i % 6)), std::string(array[i].m_Text, 64)) << i;
}
