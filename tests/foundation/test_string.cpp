// cString storage, construction, editing, extraction and formatting.
#include "qel_string.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{

// All bytes of a string, embedded NULs included.
std::string bytes(const cString& s)
{
    // Without the length, std::string would stop at the first NUL and hide lost bytes behind it.
    return std::string(s.GetReadPtr(), s.GetLength());
}

// The invariants every public operation must leave behind.
void expectSound(const cString& s)
{
    EXPECT_GE(s.GetLength(), 0);
    // Capacity counts characters without the terminator, so length may equal capacity and the NUL
    // below still lies inside the block.
    EXPECT_LE(s.GetLength(), s.GetCapacity());
    EXPECT_EQ(s.GetReadPtr()[s.GetLength()], '\0');
}

// --- layout and construction ---------------------------------------------

TEST(StringLayout, ThreeWordsDataLengthCapacity)
{
    // Mirrors the expected member order, so the raw bytes of a cString can be read back field by
    // field.
    struct sRaw
    {
        char* m_Data;
        int m_Length;
        int m_Capacity;
    };
    EXPECT_EQ(sizeof(cString), sizeof(sRaw));
    cString s("abc");
    // Makes length and capacity differ: a need of 4 grows the block to 4 + 0 + 5 = 9. With both at
    // 3, swapped fields would go unnoticed.
    s.Add('d');
    sRaw raw;
    memcpy(&raw, &s, sizeof(raw));
    EXPECT_EQ(raw.m_Data, s.GetPtr());
    EXPECT_EQ(raw.m_Length, 4);
    EXPECT_EQ(raw.m_Capacity, 9);
}

TEST(StringConstruct, DefaultIsEmptyWithOneByteBlock)
{
    cString s;
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_TRUE(s.IsEmpty());
    // Even an empty string owns a readable terminator, so callers can use the pointer without a
    // null check.
    ASSERT_NE(s.GetReadPtr(), nullptr);
    EXPECT_EQ(s.GetReadPtr()[0], '\0');
}

struct sConstructCase
{
    const char* m_Name;
    // Builds the string while the test runs, so each row exercises its constructor inside the
    // traced loop and not during static initialization.
    std::function<cString()> m_Make;
    std::string m_Expected;
};

const cString gAbcd("abcd");
// Three characters with a NUL in the middle. The counted constructor is needed because the plain C
// string form would end at the NUL. Later tables use it to show which operations go by length.
const cString gWithNul("a\0b", 3);

const sConstructCase gConstructCases[] = {
    {"c string", [] { return cString("abc"); }, "abc"},
    {"counted keeps NUL", [] { return cString("a\0b", 3); }, std::string("a\0b", 3)},
    {"copy keeps NUL", [] { return cString(gWithNul); }, std::string("a\0b", 3)},
    {"prefix longer than source", [] { return cString(gAbcd, 10); }, "abcd"},
    {"prefix", [] { return cString(gAbcd, 2); }, "ab"},
    {"prefix of zero", [] { return cString(gAbcd, 0); }, ""},
    {"two strings", [] { return cString(gAbcd, gWithNul); }, std::string("abcda\0b", 7)},
    {"string and char", [] { return cString(gAbcd, 'x'); }, "abcdx"},
    {"two counted runs", [] { return cString("ab?", 2, "c\0d", 3); }, std::string("abc\0d", 5)},
    {"counted run and char", [] { return cString("ab?", 2, 'z'); }, "abz"},
    {"string + c string", [] { return gAbcd + "ef"; }, "abcdef"},
    {"c string + string", [] { return "ef" + gAbcd; }, "efabcd"},
};

// Constructors allocate exactly what they produce.
TEST(StringConstruct, ContentAndExactCapacity)
{
    for (const sConstructCase& c : gConstructCases)
    {
        SCOPED_TRACE(c.m_Name);
        cString s = c.m_Make();
        EXPECT_EQ(bytes(s), c.m_Expected);
        // No slack here, unlike Add and assignment, which follow the growth rule. Other tests rely
        // on this to start with a full block.
        EXPECT_EQ(s.GetCapacity(), s.GetLength());
        expectSound(s);
    }
}

TEST(StringConstruct, CopiesAreDeep)
{
    cString a("abc");
    cString b(a);
    // Writes through the reference returned by operator[], which would show up in a as well if the
    // two shared a block.
    b[0] = 'X';
    EXPECT_NE(a.GetReadPtr(), b.GetReadPtr());
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "Xbc");
}

TEST(StringZero, SharedEmptyString)
{
    const cString& z = cString::Zero();
    // Compares addresses: both calls must return the same object, not two equal ones.
    EXPECT_EQ(&z, &cString::Zero());
    EXPECT_TRUE(z.IsEmpty());
    EXPECT_EQ(z.GetCapacity(), 0);
    EXPECT_STREQ(z, "");
}

// --- accessors ------------------------------------------------------------

TEST(StringAccess, IndexFirstLastSwap)
{
    cString s("abc");
    EXPECT_EQ(s[1], 'b');
    EXPECT_EQ(s.GetFirst(), 'a');
    EXPECT_EQ(s.GetLast(), 'c');
    // GetFirst and GetLast return references, so they can be assigned through.
    s.GetFirst() = 'A';
    s.GetLast() = 'C';
    // Swapping a position with itself must leave the character intact.
    s.Swap(1, 1);
    EXPECT_STREQ(s, "AbC");
    s.Swap(0, 2);
    EXPECT_STREQ(s, "CbA");
}

// --- capacity and length --------------------------------------------------

// A need of n characters grows the capacity to n + n/8 + 5.
TEST(StringGrowth, OneAppendFromEmpty)
{
    // The division by 8 truncates: 20 + 2 + 5 = 27, 100 + 12 + 5 = 117 and 1024 + 128 + 5 = 1157.
    const struct
    {
        int m_Need;
        int m_Capacity;
    } cases[] = {{1, 6}, {20, 27}, {100, 117}, {1024, 1157}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Need);
        std::string text(c.m_Need, 'q');
        cString s;
        s.Add(text.c_str(), c.m_Need);
        EXPECT_EQ(s.GetCapacity(), c.m_Capacity);
        EXPECT_EQ(bytes(s), text);
    }
}

TEST(StringGrowth, AppendsReuseSlackThenGrowAgain)
{
    cString s("abc");
    EXPECT_EQ(s.GetCapacity(), 3);
    // The block is full at 3, so this need of 4 grows it to 4 + 0 + 5 = 9.
    s.Add('d');
    EXPECT_EQ(s.GetCapacity(), 9);
    const char* block = s.GetReadPtr();
    // Brings the length to exactly 9, which still fits, so neither the capacity nor the block
    // address may change.
    s.Add("efghi");
    EXPECT_EQ(s.GetCapacity(), 9);
    EXPECT_EQ(s.GetReadPtr(), block);
    // A need of 10 is one too many and grows the capacity to 10 + 1 + 5 = 16.
    s.Add('j');
    EXPECT_EQ(s.GetCapacity(), 16);
    EXPECT_STREQ(s, "abcdefghij");
}

TEST(StringResize, CutsGrowsOrKeeps)
{
    cString s("hello");
    // Resize sets the capacity, and the text is cut only because it no longer fits.
    s.Resize(2);
    EXPECT_STREQ(s, "he");
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.GetCapacity(), 2);
    // The capacity is taken as given, where the growth rule would make it 40 + 5 + 5 = 50. The
    // length stays at 2, unlike with SetLength.
    s.Resize(40);
    EXPECT_STREQ(s, "he");
    EXPECT_EQ(s.GetCapacity(), 40);
    const char* block = s.GetReadPtr();
    // Asking for the present capacity must not reallocate, so pointers into the block stay valid.
    s.Resize(40);
    EXPECT_EQ(s.GetReadPtr(), block);
    EXPECT_EQ(s.GetCapacity(), 40);
    expectSound(s);
}

TEST(StringLength, SetLengthPadsWithSpacesOrCuts)
{
    cString s("ab");
    // Grows to exactly 5, not to the 10 of the growth rule, and fills the three new places with
    // spaces.
    s.SetLength(5);
    EXPECT_EQ(bytes(s), "ab   ");
    EXPECT_EQ(s.GetCapacity(), 5);
    // Cutting moves only the end of the text; the block keeps its size.
    s.SetLength(1);
    EXPECT_EQ(bytes(s), "a");
    EXPECT_EQ(s.GetCapacity(), 5);
    expectSound(s);
}

TEST(StringLength, AssureSizeNeverShortens)
{
    cString s("abc");
    s.AssureSize(1);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.GetCapacity(), 3);
    // Raises the length too, not just the capacity: the three added characters are spaces and
    // count as text.
    s.AssureSize(6);
    EXPECT_EQ(bytes(s), "abc   ");
    EXPECT_EQ(s.GetCapacity(), 6);
}

// The protocol of outside writers: room, write into the block, Refresh.
TEST(StringLength, RefreshAfterOutsideWrite)
{
    cString s;
    // The length is now 10, all spaces, and stays so until Refresh, whatever is written through
    // GetPtr.
    s.AssureSize(10);
    EXPECT_EQ(s.GetLength(), 10);
    strcpy(s.GetPtr(), "hi");
    // The length becomes the position of the NUL written by strcpy; the capacity of 10 is kept for
    // the next write.
    s.Refresh();
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.GetCapacity(), 10);
    EXPECT_STREQ(s, "hi");
}

TEST(StringLength, ClearAndShrink)
{
    cString s("abc");
    // A need of 7 grows the capacity to 12, which leaves the slack that Shrink has to give back.
    s.Add("defg");
    ASSERT_GT(s.GetCapacity(), s.GetLength());
    s.Shrink();
    EXPECT_EQ(s.GetCapacity(), 7);
    EXPECT_STREQ(s, "abcdefg");
    // With false only the text goes and the block remains; with true, further down, the capacity
    // drops to 0 as well.
    s.Clear(false);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 7);
    expectSound(s);
    s = "xyz";
    s.Clear(true);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 0);
    expectSound(s);
}

// --- assignment and appending -----------------------------------------------

TEST(StringAssign, ReusesBlockThatFits)
{
    cString s("a long enough text");
    const char* block = s.GetReadPtr();
    s = "short";
    EXPECT_EQ(s.GetReadPtr(), block);
    // Still the 18 characters of the first text: assigning something shorter does not give memory
    // back.
    EXPECT_EQ(s.GetCapacity(), 18);
    s = cString("tiny");
    EXPECT_EQ(s.GetReadPtr(), block);
    EXPECT_STREQ(s, "tiny");
}

TEST(StringAssign, GrowsByRuleAndCopiesAllBytes)
{
    cString s;
    // Assignment into a block that is too small follows the growth rule, so four characters give
    // 9, where constructing from "abcd" would give 4.
    s = "abcd";
    EXPECT_EQ(s.GetCapacity(), 9);
    s = gWithNul;
    EXPECT_EQ(bytes(s), std::string("a\0b", 3));
    // Source and target are the same block, so the text must not be cleared or freed before it is
    // copied.
    s = s;
    EXPECT_EQ(bytes(s), std::string("a\0b", 3));
    expectSound(s);
}

TEST(StringAdd, StringAddedToItselfDoubles)
{
    cString a("ab");
    // The source is the block being grown: a need of 4 exceeds the capacity of 2, so the
    // characters must be read from wherever the text lives after the move.
    a.Add(a);
    EXPECT_STREQ(a, "abab");
    cString b("ab");
    b += b;
    // The other path: the first doubling left a capacity of 9, so the 8 characters fit and the
    // text is copied within one block, over its own old terminator.
    b += b;
    EXPECT_STREQ(b, "abababab");
    expectSound(b);
}

// The appended or inserted character may live in the block that the growth
// moves; a block allocated right behind keeps realloc from growing in place.
TEST(StringAdd, OwnCharacterSurvivesGrowth)
{
    // Several block sizes, because whether realloc moves a block depends on the allocator and the
    // size.
    for (int n : {3, 40, 200, 3000})
    {
        SCOPED_TRACE(n);
        std::string text(n, 'a');
        // Distinct marks at both ends, so a character read from a stale or shifted place shows up
        // as something other than Q or Z.
        text[0] = 'Q';
        text[n - 1] = 'Z';
        cString s(text.c_str());
        cString blocker(text.c_str());
        // Guards the setup: only a full block makes the following Add grow.
        ASSERT_EQ(s.GetCapacity(), s.GetLength());
        s.Add(s[0]);
        EXPECT_EQ(s.GetLast(), 'Q');
        cString t(text.c_str());
        cString tBlocker(text.c_str());
        // Harder than Add, since the character lies behind the insert position and is shifted as
        // well as moved. For n = 3, "QaZ" must become "QZaZ", not "QaaZ".
        t.Insert(1, t[n - 1]);
        EXPECT_EQ(t[1], 'Z');
        EXPECT_EQ(bytes(t), text.substr(0, 1) + "Z" + text.substr(1));
    }
}

TEST(StringAdd, CountedKeepsNulAndForwardsReturnSelf)
{
    cString s("x");
    s.Add("\0y", 2);
    EXPECT_EQ(bytes(s), std::string("x\0y", 3));
    cString t;
    // Bound to a reference so that the next line can compare addresses; a returned copy would
    // fail.
    const cString& r = (t += "ab");
    EXPECT_EQ(&r, &t);
    t += 'c';
    t += cString("d");
    EXPECT_STREQ(t, "abcd");
}

struct sStreamCase
{
    const char* m_Name;
    std::function<void(cString&)> m_Stream;
    const char* m_Expected;
};

// float and double differ in form: a float gets six decimals, a double the short form with an
// exponent when large, so 2.5f gives 2.500000 and 2.5 gives 2.5.
const sStreamCase gStreamCases[] = {
    {"int", [](cString& s) { s << -3; }, "n=-3"},
    {"unsigned long", [](cString& s) { s << 4000000000ul; }, "n=4000000000"},
    {"float", [](cString& s) { s << 2.5f; }, "n=2.500000"},
    {"double", [](cString& s) { s << 2.5; }, "n=2.5"},
    {"double exponent", [](cString& s) { s << 1e30; }, "n=1e+30"},
    {"string", [](cString& s) { s << cString("ab"); }, "n=ab"},
    {"c string", [](cString& s) { s << "ab"; }, "n=ab"},
    {"chain", [](cString& s) { s << 1 << "," << 0.25 << "," << 7ul; }, "n=1,0.25,7"},
};

TEST(StringStream, TextForms)
{
    for (const sStreamCase& c : gStreamCases)
    {
        SCOPED_TRACE(c.m_Name);
        // Starting with text proves that streaming appends and does not replace.
        cString s("n=");
        c.m_Stream(s);
        EXPECT_STREQ(s, c.m_Expected);
        expectSound(s);
    }
}

// "%f" of large floats runs past 31 characters; the whole text arrives.
TEST(StringStream, HugeFloatsAppendTheirWholeText)
{
    const struct
    {
        float m_Value;
        // Characters before the decimal point, sign included: -FLT_MAX has 39 digits and a minus,
        // hence 40.
        int m_Digits;
    } cases[] = {{1e30f, 31}, {-FLT_MAX, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        cString s("<");
        s << c.m_Value;
        s << ">";
        std::string text = bytes(s);
        // The opening "<", the digits, ".000000" with its 7 characters and the closing ">": 40 in
        // all for 1e30f.
        ASSERT_EQ(static_cast<int>(text.size()), 1 + c.m_Digits + 7 + 1);
        EXPECT_EQ(text.substr(text.size() - 8), ".000000>");
        double parsed = atof(text.c_str() + 1);
        // Compares the ratio, because an absolute tolerance means nothing at this magnitude.
        EXPECT_NEAR(parsed / static_cast<double>(c.m_Value), 1.0, 1e-6);
        expectSound(s);
    }
}

// --- editing in place -------------------------------------------------------

struct sEditCase
{
    const char* m_Start;
    int m_Pos;
    std::string m_Text;
    std::string m_Expected;
    int m_Capacity; // -1: not checked
};

// A position past the end first fills the gap with spaces: "X" at 5 in "ab" needs 5 + 1 = 6
// characters, so the capacity becomes 6 + 0 + 5 = 11. Inserting nothing leaves the full block of 3
// alone.
const sEditCase gInsertCases[] = {
    {"", 0, "x", "x", 6},
    {"ab", 5, "X", "ab   X", 11},
    {"ab", 2, "X", "abX", 8},
    {"abc", 1, "XY", "aXYbc", 10},
    {"abc", 0, "Z", "Zabc", 9},
    {"abc", 1, "", "abc", 3},
    {"abc", 1, std::string("\0\0", 2), std::string("a\0\0bc", 5), 10},
};

TEST(StringInsert, CountedPositionsAndGap)
{
    for (const sEditCase& c : gInsertCases)
    {
        SCOPED_TRACE(std::string(c.m_Start) + " @" + std::to_string(c.m_Pos));
        cString s(c.m_Start);
        s.Insert(c.m_Pos, c.m_Text.data(), static_cast<int>(c.m_Text.size()));
        EXPECT_EQ(bytes(s), c.m_Expected);
        EXPECT_EQ(s.GetCapacity(), c.m_Capacity);
        expectSound(s);
    }
}

TEST(StringInsert, CharStringAndCStringForms)
{
    cString s("ac");
    s.Insert(1, 'b');
    s.Insert(0, "<<");
    s.Insert(s.GetLength(), cString(">>"));
    // The text is "<<abc>>" with 7 characters by now, so position 9 leaves a gap of two spaces and
    // the length ends at 9 + 3 = 12.
    s.Insert(9, gWithNul);
    EXPECT_EQ(bytes(s), std::string("<<abc>>  a\0b", 12));
}

// Replace overwrites from the position and extends the text only where it runs past the end. The
// capacity of 9 for five characters is what a need of 4 gives; a single growth for all five would
// give 10. So the first character past the end grows the block and the next one finds room.
const sEditCase gReplaceCases[] = {
    {"abc", 2, "XYZ", "abXYZ", 9}, {"abc", 0, "X", "Xbc", 3},
    {"abc", 0, "XYZ", "XYZ", 3},   {"abc", 3, "de", "abcde", 9},
    {"abc", 1, "", "abc", 3},      {"abc", 1, std::string("\0", 1), std::string("a\0c", 3), 3},
};

TEST(StringReplace, OverwritesThenGrowsAtTheEnd)
{
    for (const sEditCase& c : gReplaceCases)
    {
        SCOPED_TRACE(std::string(c.m_Start) + " @" + std::to_string(c.m_Pos));
        cString counted(c.m_Start);
        counted.Replace(c.m_Pos, c.m_Text.data(), static_cast<int>(c.m_Text.size()));
        EXPECT_EQ(bytes(counted), c.m_Expected);
        EXPECT_EQ(counted.GetCapacity(), c.m_Capacity);
        expectSound(counted);
        // The cString form must give the same bytes as the counted one, also for a text that is a
        // single NUL.
        cString whole(c.m_Start);
        whole.Replace(c.m_Pos, cString(c.m_Text.data(), static_cast<int>(c.m_Text.size())));
        EXPECT_EQ(bytes(whole), c.m_Expected);
    }
}

TEST(StringReplace, CharAndCStringForms)
{
    cString s("abc");
    s.Replace(1, 'X');
    EXPECT_STREQ(s, "aXc");
    // Overwrites the c with y and appends z, so the text grows by one.
    s.Replace(2, "yz");
    EXPECT_STREQ(s, "aXyz");
    // An empty replacement changes nothing; in particular it does not cut the text at the
    // position.
    s.Replace(0, "");
    s.Replace(0, cString());
    EXPECT_STREQ(s, "aXyz");
}

TEST(StringDelete, CutsCountAtTheEndKeepsCapacity)
{
    // The count is limited to what follows the position, and a negative one deletes nothing. With
    // position 2 and INT_MAX the sum of both would overflow an int, so the limit has to come from
    // length minus position. Position 4, the length itself, is allowed and deletes nothing.
    const struct
    {
        int m_Pos;
        int m_Count;
        const char* m_Expected;
    } cases[] = {
        {1, 99, "a"},    {1, 2, "ad"},         {0, 4, ""},           {0, 0, "abcd"},
        {4, 1, "abcd"},  {3, 1, "abc"},        {2, INT_MAX, "ab"},   {0, INT_MAX, ""},
        {1, -1, "abcd"}, {0, INT_MIN, "abcd"}, {4, INT_MAX, "abcd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_Pos) + "," + std::to_string(c.m_Count));
        cString s("abcd");
        s.DeleteIndex(c.m_Pos, c.m_Count);
        EXPECT_STREQ(s, c.m_Expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.m_Expected)));
        EXPECT_EQ(s.GetCapacity(), 4);
    }
}

TEST(StringDelete, MovesEmbeddedNulAlong)
{
    cString s("ab\0cd", 5);
    // Shifts the tail by length, not by C string rules, so "cd" behind the NUL moves along.
    s.DeleteIndex(1, 1);
    EXPECT_EQ(bytes(s), std::string("a\0cd", 4));
}

TEST(StringCase, ChangesStopAtFirstNul)
{
    // Capitalize raises the first character and lowers the others, so the second word of "hELLO
    // wORLD" ends up in lower case. A leading digit stays and does not pass the capital on to the
    // next letter.
    const struct
    {
        std::string m_Start;
        std::function<void(cString&)> m_Change;
        std::string m_Expected;
    } cases[] = {
        {"hELLO wORLD", [](cString& s) { s.Capitalize(); }, "Hello world"},
        {"", [](cString& s) { s.Capitalize(); }, ""},
        {"1abc", [](cString& s) { s.Capitalize(); }, "1abc"},
        {"mIx3d!", [](cString& s) { s.Upper(); }, "MIX3D!"},
        {"mIx3d!", [](cString& s) { s.Lower(); }, "mix3d!"},
        {std::string("ab\0cd", 5), [](cString& s) { s.Upper(); }, std::string("AB\0cd", 5)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Start);
        cString s(c.m_Start.data(), static_cast<int>(c.m_Start.size()));
        c.m_Change(s);
        EXPECT_EQ(bytes(s), c.m_Expected);
    }
}

TEST(StringReverse, InPlace)
{
    // Odd and even lengths cover a middle character that stays put and one that does not exist.
    // Reversal goes by length, so the embedded NUL counts as an ordinary character.
    const struct
    {
        std::string m_Start;
        std::string m_Expected;
    } cases[] = {
        {"abcde", "edcba"}, {"abcd", "dcba"}, {"a", "a"}, {"", ""}, {std::string("a\0b", 3), std::string("b\0a", 3)},
    };
    for (const auto& c : cases)
    {
        cString s(c.m_Start.data(), static_cast<int>(c.m_Start.size()));
        EXPECT_EQ(&s.Reverse(), &s);
        EXPECT_EQ(bytes(s), c.m_Expected);
    }
}

// --- extraction -------------------------------------------------------------

TEST(StringExtract, LeftRightMid)
{
    const cString abcd("abcd");
    // Counts beyond the end are cut and negative ones give an empty string. The INT_MAX rows
    // matter for Mid, where adding position and count would overflow an int.
    const struct
    {
        const char* m_Name;
        cString m_Result;
        std::string m_Expected;
    } cases[] = {
        {"Left 0", abcd.Left(0), ""},
        {"Left 2", abcd.Left(2), "ab"},
        {"Left 4", abcd.Left(4), "abcd"},
        {"Left 99", abcd.Left(99), "abcd"},
        {"Right 0", abcd.Right(0), ""},
        {"Right 2", abcd.Right(2), "cd"},
        {"Right 99", abcd.Right(99), "abcd"},
        {"Mid 1,99", abcd.Mid(1, 99), "bcd"},
        {"Mid 1,2", abcd.Mid(1, 2), "bc"},
        {"Mid 1,0", abcd.Mid(1, 0), ""},
        {"Mid 4,1", abcd.Mid(4, 1), ""},
        {"Mid over NUL", gWithNul.Mid(0, 3), std::string("a\0b", 3)},
        {"Mid 2,INT_MAX", abcd.Mid(2, INT_MAX), "cd"},
        {"Mid 0,INT_MAX", abcd.Mid(0, INT_MAX), "abcd"},
        {"Mid 4,INT_MAX", abcd.Mid(4, INT_MAX), ""},
        {"Mid 1,-1", abcd.Mid(1, -1), ""},
        {"Left INT_MAX", abcd.Left(INT_MAX), "abcd"},
        {"Left -1", abcd.Left(-1), ""},
        {"Right INT_MAX", abcd.Right(INT_MAX), "abcd"},
        {"Right -1", abcd.Right(-1), ""},
        {"prefix of -1", cString(abcd, -1), ""},
        {"Right over NUL", gWithNul.Right(2), std::string("\0b", 2)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(bytes(c.m_Result), c.m_Expected);
        // Extracted strings carry no slack, just like those from the constructors.
        EXPECT_EQ(c.m_Result.GetCapacity(), c.m_Result.GetLength());
        expectSound(c.m_Result);
    }
}

// --- formatting and conversion ---------------------------------------------

TEST(StringFormat, ReplacesContentCapacityIsLength)
{
    cString s("old content that is longer");
    s.Format("%d-%s", 7, "x");
    EXPECT_STREQ(s, "7-x");
    EXPECT_EQ(s.GetLength(), 3);
    // The block is fitted to the output, so the room of the longer old text is not kept, unlike
    // with assignment.
    EXPECT_EQ(s.GetCapacity(), 3);
    cString n("n=");
    EXPECT_EQ(&n.FormatAdd("%d", 42), &n);
    EXPECT_STREQ(n, "n=42");
    EXPECT_EQ(n.GetCapacity(), 4);
    cString f = cString::StringF("%5d|%s", 42, "ok");
    EXPECT_STREQ(f, "   42|ok");
    EXPECT_EQ(f.GetCapacity(), 8);
}

TEST(StringFormat, EmptyOutput)
{
    cString s("abc");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 0);
    expectSound(s);
    // Grows from 0 to a capacity of 2 + 0 + 5 = 7, so the 2 checked below shows that FormatAdd
    // trims the slack even when it adds nothing.
    s = "ab";
    s.FormatAdd("%s", "");
    EXPECT_STREQ(s, "ab");
    EXPECT_EQ(s.GetCapacity(), 2);
}

// Lengths around the first room (1157 after the growth of 1024), the
// StringF stack buffer (2051) and far beyond: output is never cut or
// written past the block, and the capacity ends equal to the length.
class StringFormatLength : public ::testing::TestWithParam<int>
{
};

TEST_P(StringFormatLength, OutputArrivesWhole)
{
    const int n = GetParam();
    std::string text(n, 'w');
    // Changes every seventh character to a varying letter, so that a lost, repeated or shifted
    // stretch is noticed and not just a wrong total length.
    for (int i = 0; i < n; i += 7)
        text[i] = static_cast<char>('a' + i % 26);

    cString s("to be replaced");
    s.Format("%s", text.c_str());
    EXPECT_EQ(bytes(s), text);
    EXPECT_EQ(s.GetCapacity(), n);
    expectSound(s);

    // The four leading characters shift the total against the tested lengths and must survive any
    // move of the block.
    cString a("pre:");
    a.FormatAdd("%s", text.c_str());
    EXPECT_EQ(bytes(a), "pre:" + text);
    EXPECT_EQ(a.GetCapacity(), n + 4);
    expectSound(a);

    // The extra character moves the length by one, so n = 2050 yields 2051 characters.
    cString f = cString::StringF("%s!", text.c_str());
    EXPECT_EQ(bytes(f), text + "!");
    EXPECT_EQ(f.GetCapacity(), n + 1);
    expectSound(f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringFormatLength,
                         ::testing::Values(1, 1023, 1024, 1156, 1157, 1158, 2050, 2051, 2052, 5000, 70000));

TEST(StringFormat, LongOutputKeepsArgumentsAfterIt)
{
    std::string text(5000, 'z');
    cString s;
    // The number and "tail" come after the text that overflows the first room. If formatting is
    // repeated in a bigger block, the argument list must start afresh, as a va_list cannot be
    // walked twice.
    s.Format("%s|%d|%s", text.c_str(), 12345, "tail");
    EXPECT_EQ(bytes(s), text + "|12345|tail");
    cString f = cString::StringF("%d|%s|%d", -1, text.c_str(), 99);
    EXPECT_EQ(bytes(f), "-1|" + text + "|99");
}

// An argument that points into the receiving string gives the same text as
// a copy of it would, also when the output needs a bigger block.
TEST(StringFormat, ArgumentsInsideTheStringItself)
{
    const std::string longText(3000, 'q');
    const struct
    {
        const char* m_Name;
        std::string m_Start;
        std::function<void(cString&)> m_Format;
        // Computes the result from a separate copy of the starting text, so it does not depend on
        // what the call does to the string.
        std::function<std::string(const std::string&)> m_Expected;
    } cases[] = {
        {"FormatAdd", "abc", [](cString& s) { s.FormatAdd("[%s]", s.GetReadPtr()); },
         [](const std::string& t) { return t + "[" + t + "]"; }},
        {"Format", "abc", [](cString& s) { s.Format("[%s]", s.GetReadPtr()); },
         [](const std::string& t) { return "[" + t + "]"; }},
        {"Format twice", "abc", [](cString& s) { s.Format("%s%s", s.GetReadPtr(), s.GetReadPtr()); },
         [](const std::string& t) { return t + t; }},
        {"StringF", "abc", [](cString& s) { s = cString::StringF("<%s>", s.GetReadPtr()); },
         [](const std::string& t) { return "<" + t + ">"; }},
        {"FormatAdd long", longText, [](cString& s) { s.FormatAdd("[%s]", s.GetReadPtr()); },
         [](const std::string& t) { return t + "[" + t + "]"; }},
        {"Format long", longText, [](cString& s) { s.Format("%s|%s", s.GetReadPtr(), s.GetReadPtr()); },
         [](const std::string& t) { return t + "|" + t; }},
        {"StringF long", longText, [](cString& s) { s = cString::StringF("%s.", s.GetReadPtr()); },
         [](const std::string& t) { return t + "."; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cString s(c.m_Start.c_str());
        // Removes any slack, so an output longer than the text cannot fit into the present block
        // while the argument still points there.
        s.Shrink();
        c.m_Format(s);
        EXPECT_EQ(bytes(s), c.m_Expected(c.m_Start));
        expectSound(s);
    }
}

TEST(StringConvert, Numbers)
{
    // Conversion skips leading blanks, stops at the first character that does not belong to the
    // number and gives 0 when there are no digits.
    EXPECT_EQ(cString("42abc").ToInt(), 42);
    EXPECT_EQ(cString("  -17").ToInt(), -17);
    EXPECT_EQ(cString("x1").ToInt(), 0);
    EXPECT_EQ(cString("2147483647").ToLong(), 2147483647L);
    EXPECT_EQ(cString("-5").ToLong(), -5L);
    EXPECT_FLOAT_EQ(cString("2.5e1").ToFloat(), 25.0f);
    EXPECT_FLOAT_EQ(cString("").ToFloat(), 0.0f);
    // The literal is split because "\034" in one piece would be read as a single octal escape. The
    // five characters are 1, 2, NUL, 3, 4, and conversion ends at the NUL.
    EXPECT_EQ(cString("12\0"
                      "34",
                      5)
                  .ToInt(),
              12);
}

TEST(StringConvert, ToBool)
{
    // The whole text must match one of the accepted words, in either case. Blanks are not trimmed
    // and a longer text such as "yess" or "11" does not match by its beginning; everything else,
    // "on" included, is false.
    const struct
    {
        const char* m_Text;
        bool m_Expected;
    } cases[] = {
        {"true", true}, {"TRUE", true},   {"Yes", true},    {"yes", true},    {"ok", true},
        {"OK", true},   {"1", true},      {"0", false},     {"false", false}, {"on", false},
        {"", false},    {" true", false}, {"true ", false}, {"yess", false},  {"11", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cString(c.m_Text).ToBool(), c.m_Expected) << '"' << c.m_Text << '"';
}

} // namespace
