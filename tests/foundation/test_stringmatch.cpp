// cString searching, comparison, masks, trimming, splitting and wrapping.
#include "qel_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The largest 32-bit int, far beyond the end of each text below. Passed to RFind as the start, it
// must mean "search the whole text" and not run off the end or fail.
const int gFromEnd = 2147483647;

// Copies by length, not up to a terminator, so that NUL bytes inside the text survive and a
// comparison sees them. EXPECT_STREQ would stop at the first NUL.
std::string bytes(const cString& s)
{
    return std::string(s.GetReadPtr(), s.GetLength());
}

// Hands over pointer and length together, because a bare char pointer would cut "a\0b" down to
// "a".
cString make(const std::string& s)
{
    return cString(s.data(), static_cast<int>(s.size()));
}

// Turns the array into a standard vector, so one EXPECT_EQ checks count, order and bytes.
std::vector<std::string> pieces(const tArray<cString>& a)
{
    std::vector<std::string> out;
    for (int i = 0; i < a.GetLength(); i++)
        out.push_back(bytes(a[i]));
    return out;
}

// --- searching --------------------------------------------------------------

struct sFindCase
{
    // A std::string with an explicit length lets a row hold NUL bytes, which a plain literal would
    // lose.
    std::string m_Text;
    std::string m_Needle;
    // For Find, the first index looked at. For RFind, the highest index at which a match may
    // begin.
    int m_Start;
    // Counted from the start of the text, not from m_Start; -1 means no match.
    int m_Expected;
};

// Starting "abcb" at 2 skips the 'b' at index 1 and reports the one at 3. A start equal to the
// length, 4 here, is allowed and finds nothing. The last row shows that a NUL is searched for like
// any other character.
const sFindCase gFindCharCases[] = {
    {"abcb", "b", 2, 3},
    {"abcb", "b", 4, -1},
    {"abcb", "b", 0, 1},
    {"abcb", "a", 1, -1},
    {"abcb", "z", 0, -1},
    {"", "a", 0, -1},
    {std::string("a\0b", 3), std::string("\0", 1), 0, 1},
};

TEST(StringFind, Char)
{
    for (const sFindCase& c : gFindCharCases)
    {
        SCOPED_TRACE(c.m_Text + " / " + c.m_Needle);
        // Takes the first character of the needle only, so a row in the character tables needs a
        // needle of at least one character.
        EXPECT_EQ(make(c.m_Text).Find(c.m_Needle[0], c.m_Start), c.m_Expected);
    }
}

// In "aaab" the needle "aab" fails at index 0 on its third character, and the search must resume
// at index 1, not after the part already matched. "bd" matches its first character at the last
// position of "abcb" and must not run on past the end. An empty needle gives -1, whereas
// std::string::find would give 0.
const sFindCase gFindTextCases[] = {
    {"abcb", "cb", 0, 2},   {"abcb", "b", 2, 3},
    {"abcb", "cb", 3, -1},  {"abcb", "abcb", 0, 0},
    {"abc", "abcd", 0, -1}, {"abcb", "", 0, -1},
    {"", "a", 0, -1},       {"aaab", "aab", 0, 1},
    {"abcb", "bd", 0, -1},  {std::string("a\0bc", 4), std::string("\0b", 2), 0, 1},
};

TEST(StringFind, Text)
{
    for (const sFindCase& c : gFindTextCases)
    {
        SCOPED_TRACE(c.m_Text + " / " + c.m_Needle);
        cString text = make(c.m_Text);
        EXPECT_EQ(text.Find(make(c.m_Needle), c.m_Start), c.m_Expected);
        // The pointer-and-count form must agree with the cString form. The count is what carries
        // the needle holding a NUL.
        EXPECT_EQ(text.Find(c.m_Needle.data(), static_cast<int>(c.m_Needle.size()), c.m_Start), c.m_Expected);
    }
}

// The start itself is included: from 0 the 'a' at index 0 is still found, while from 2 the 'b' at
// 3 is out of reach and the one at 1 is returned.
const sFindCase gRFindCharCases[] = {
    {"abcb", "b", gFromEnd, 3}, {"abcb", "b", 2, 1},         {"abcb", "b", 0, -1},
    {"abcb", "a", 0, 0},        {"abcb", "z", gFromEnd, -1}, {"", "b", gFromEnd, -1},
};

TEST(StringRFind, Char)
{
    for (const sFindCase& c : gRFindCharCases)
    {
        // The start is part of the trace because several rows share text and needle and differ
        // only there.
        SCOPED_TRACE(c.m_Text + " / " + c.m_Needle + " @" + std::to_string(c.m_Start));
        EXPECT_EQ(make(c.m_Text).RFind(c.m_Needle[0], c.m_Start), c.m_Expected);
    }
}

// The start limits where a match begins, not where it ends. "cb" in "abcb" is found from 2
// although it runs on to index 3, and is not found from 1. In "abab" a start of 1 rules out the
// match at 2 and leaves the one at 0. A needle that is empty or longer than the text gives -1.
const sFindCase gRFindTextCases[] = {
    {"abcb", "cb", gFromEnd, 2}, {"abcb", "cb", 1, -1},         {"abcb", "cb", 2, 2},        {"abcb", "b", gFromEnd, 3},
    {"abab", "ab", gFromEnd, 2}, {"abab", "ab", 1, 0},          {"ab", "abc", gFromEnd, -1}, {"abcb", "", gFromEnd, -1},
    {"", "a", gFromEnd, -1},     {"abcb", "abcb", gFromEnd, 0},
};

TEST(StringRFind, Text)
{
    for (const sFindCase& c : gRFindTextCases)
    {
        SCOPED_TRACE(c.m_Text + " / " + c.m_Needle + " @" + std::to_string(c.m_Start));
        cString text = make(c.m_Text);
        EXPECT_EQ(text.RFind(make(c.m_Needle), c.m_Start), c.m_Expected);
        EXPECT_EQ(text.RFind(c.m_Needle.data(), static_cast<int>(c.m_Needle.size()), c.m_Start), c.m_Expected);
    }
}

// --- comparison -------------------------------------------------------------

TEST(StringCompare, UnsignedBytesUpToFirstNul)
{
    // Byte 0xE9 is 233 and sorts after 'z' (122); read as a signed char it would be -23 and sort
    // before it. In the last row the texts differ only after a NUL, where the comparison has
    // already stopped, so they count as equal. A text that is a prefix of the other sorts first.
    const struct
    {
        std::string m_A;
        std::string m_B;
        // The exact result, not just its sign: Compare has to return -1, 0 or 1.
        int m_Expected;
    } cases[] = {
        {"abc", "abd", -1},
        {"abd", "abc", 1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"abc", "abc", 0},
        {"", "", 0},
        {"", "a", -1},
        {"\xE9", "z", 1},
        {"z", "\xE9", -1},
        {"Z", "a", -1},
        {std::string("a\0x", 3), std::string("a\0y", 3), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_A + " vs " + c.m_B);
        cString a = make(c.m_A);
        EXPECT_EQ(a.Compare(make(c.m_B)), c.m_Expected);
        // IsEqual must agree with Compare, which includes ignoring whatever follows the first NUL.
        EXPECT_EQ(a.IsEqual(make(c.m_B)), c.m_Expected == 0);
    }
}

TEST(StringCompare, NoCaseFoldsToLower)
{
    cString hello("Hello");
    EXPECT_TRUE(hello.IsEqualNoCase("hELLO"));
    EXPECT_FALSE(hello.IsEqual("hELLO"));
    EXPECT_EQ(hello.CompareNoCase("hELLO"), 0);
    // By plain byte value 'B' (0x42) comes before 'a' (0x61). Folded, it is 'b' (0x62) and comes
    // after, so these two lines fail if the case is not folded.
    EXPECT_LT(cString("a").CompareNoCase("B"), 0);
    EXPECT_GT(cString("B").CompareNoCase("a"), 0);
    // Folding to lower case puts '_' (0x5F) before every letter.
    EXPECT_LT(cString("_").CompareNoCase("A"), 0);
    // A matching prefix is not enough; the lengths must agree too.
    EXPECT_FALSE(cString("ab").IsEqualNoCase("abc"));
}

TEST(StringMask, ExactAndLooseClasses)
{
    // In the exact form 'd' stands for a digit, 'a' and 'A' for a lower or upper case letter, and
    // 'x' and 'X' for a hex digit whose letters have that case. The loose form drops the case, and
    // its letter classes take digits as well, as "7Q" against "aA" shows. Other mask characters
    // stand for themselves, and even the loose form does not fold them: "k" fails against "K". The
    // mask must cover the whole text, so "abc" fails against "aa". Byte 0xE9 and NUL are no
    // letters.
    const struct
    {
        std::string m_Text;
        const char* m_Mask;
        bool m_Exact;
        bool m_NoCase;
    } cases[] = {
        {"FF0a", "XXdx", true, true},
        {"ff0a", "XXdx", false, true},
        {"FF0A", "XXdx", false, true},
        {"12ab", "ddxx", true, true},
        {"A7", "AX", true, true},
        {"A7", "aX", false, true},
        {"7Q", "aA", false, true},
        {"Zz", "Aa", true, true},
        {"G1", "Xd", false, false},
        {"a1", "dd", false, false},
        {"abc", "aa", false, false},
        {"", "", true, true},
        {"a-1", "a-d", true, true},
        {"a_1", "a-d", false, false},
        {"k", "K", false, false},
        {"\xE9", "a", false, false},
        {std::string("\0", 1), "a", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Text + " ~ " + c.m_Mask);
        cString text = make(c.m_Text);
        EXPECT_EQ(text.IsMasked(c.m_Mask), c.m_Exact);
        EXPECT_EQ(text.IsMaskedNoCase(c.m_Mask), c.m_NoCase);
    }
}

// --- trimming ---------------------------------------------------------------

struct sTrimCase
{
    const char* m_Name;
    const char* m_Start;
    // A std::function lets one table hold calls to different methods and overloads. Each gets the
    // string to change in place.
    std::function<void(cString&)> m_Trim;
    const char* m_Expected;
};

// Stands ahead of the table at namespace scope, so the lambdas can use it without a capture.
const cString gSetXY("xy");

// The Trim forms, TrimQuotes and RemoveWhiteSpace work on the ends only, while the Compact forms
// remove matches everywhere. White space here means the space character alone; tabs and line ends
// stay. A set with count 0 or an empty set trims nothing. In the own-character rows 'x' must go on
// being the character removed even after 'a' has moved to index 0.
const sTrimCase gTrimCases[] = {
    {"TrimQuotes", "\"\"a\"b\"\"", [](cString& s) { s.TrimQuotes(); }, "a\"b"},
    {"TrimQuotes only quotes", "\"\"\"", [](cString& s) { s.TrimQuotes(); }, ""},
    {"RemoveWhiteSpace", "  a b  ", [](cString& s) { s.RemoveWhiteSpace(); }, "a b"},
    {"RemoveWhiteSpace keeps tabs", "\ta b\t", [](cString& s) { s.RemoveWhiteSpace(); }, "\ta b\t"},
    {"CompactWhiteSpace", "  a b  ", [](cString& s) { s.CompactWhiteSpace(); }, "ab"},
    {"CompactWhiteSpace keeps tabs", " \ta\r\n ", [](cString& s) { s.CompactWhiteSpace(); }, "\ta\r\n"},
    {"Compact", "xaxbxx", [](cString& s) { s.Compact('x'); }, "ab"},
    {"TrimLeft char", "xxaxx", [](cString& s) { s.TrimLeft('x'); }, "axx"},
    {"TrimRight char", "xxaxx", [](cString& s) { s.TrimRight('x'); }, "xxa"},
    {"Trim char", "xxaxx", [](cString& s) { s.Trim('x'); }, "a"},
    {"TrimLeft all", "xxx", [](cString& s) { s.TrimLeft('x'); }, ""},
    {"TrimRight all", "xxx", [](cString& s) { s.TrimRight('x'); }, ""},
    {"TrimLeft counted set", "yxxay", [](cString& s) { s.TrimLeft("xy", 2); }, "ay"},
    {"TrimLeft string set", "yxxay", [](cString& s) { s.TrimLeft(gSetXY); }, "ay"},
    {"TrimRight counted set", "yxxay", [](cString& s) { s.TrimRight("xy", 2); }, "yxxa"},
    {"TrimRight string set", "yxxay", [](cString& s) { s.TrimRight(gSetXY); }, "yxxa"},
    {"Trim counted set", "yxaxy", [](cString& s) { s.Trim("xy", 2); }, "a"},
    {"Trim string set", "yxaxy", [](cString& s) { s.Trim(gSetXY); }, "a"},
    {"Trim counted set of zero", "yxaxy", [](cString& s) { s.Trim("xy", 0); }, "yxaxy"},
    {"Trim empty set", "yxaxy", [](cString& s) { s.Trim(cString()); }, "yxaxy"},
    {"Trim empty text", "", [](cString& s) { s.Trim(gSetXY); }, ""},
    // The character to trim is one of the string's own.
    {"Trim own char", "xaxx", [](cString& s) { s.Trim(s[0]); }, "a"},
    {"Compact own char", "xaxbx", [](cString& s) { s.Compact(s[0]); }, "ab"},
};

TEST(StringTrim, Forms)
{
    for (const sTrimCase& c : gTrimCases)
    {
        SCOPED_TRACE(c.m_Name);
        cString s(c.m_Start);
        // Taken before the call, because trimming has to work within the existing block: even a
        // result of "" must leave the capacity as it was.
        int capacity = s.GetCapacity();
        c.m_Trim(s);
        EXPECT_STREQ(s, c.m_Expected);
        // Checked apart from the text, since a stored length that was not updated would still pass
        // the comparison above, which stops at the terminator.
        EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.m_Expected)));
        EXPECT_EQ(s.GetCapacity(), capacity);
    }
}

TEST(StringTrim, ReturnsItself)
{
    cString s(" a ");
    // Comparing addresses proves that the call returns the string itself and not a copy, which is
    // what lets calls be chained.
    EXPECT_EQ(&s.Trim(' '), &s);
    EXPECT_EQ(&s.TrimQuotes(), &s);
    EXPECT_EQ(&s.CompactWhiteSpace(), &s);
}

// --- splitting --------------------------------------------------------------

TEST(StringSplit, SplitOnFirstCharacter)
{
    const cString kv("key=value=2");
    // Filled beforehand to show that a split replaces the old text and does not append to it.
    cString left("old left"), right("old right");
    // The cut falls on the '=' at index 3, so the second '=' stays in the right part. The flag
    // says whether the separator is dropped: with true it vanishes, with false it stays at the
    // front of the right part.
    ASSERT_TRUE(kv.SplitOn('=', true, left, right));
    EXPECT_STREQ(left, "key");
    EXPECT_STREQ(right, "value=2");
    ASSERT_TRUE(kv.SplitOn('=', false, left, right));
    EXPECT_STREQ(left, "key");
    EXPECT_STREQ(right, "=value=2");
}

TEST(StringSplit, RSplitOnLastCharacter)
{
    const cString path("c:\\a\\b.exe");
    cString dir, name;
    // The last backslash is at index 4, which leaves "c:\a" on the left; the one at index 2 is
    // ignored.
    ASSERT_TRUE(path.RSplitOn('\\', true, dir, name));
    EXPECT_STREQ(dir, "c:\\a");
    EXPECT_STREQ(name, "b.exe");
    cString self("c:\\a\\b.exe");
    // The form with one output delivers only the right part and leaves the source whole.
    ASSERT_TRUE(self.RSplitOn('\\', false, name));
    EXPECT_STREQ(name, "\\b.exe");
    EXPECT_STREQ(self, "c:\\a\\b.exe");
}

TEST(StringSplit, NotFoundLeavesOutputsAlone)
{
    // The outputs start with known text, because callers may preset defaults and rely on a failed
    // split to keep them.
    cString text("novalue");
    cString left("L"), right("R");
    EXPECT_FALSE(text.SplitOn('=', true, left, right));
    EXPECT_FALSE(text.RSplitOn('=', true, left, right));
    EXPECT_FALSE(text.SplitOn('=', true, right));
    EXPECT_FALSE(text.RSplitOn('=', true, right));
    EXPECT_STREQ(left, "L");
    EXPECT_STREQ(right, "R");
}

TEST(StringSplit, OneOutputLeavesTheStringUnchanged)
{
    cString text("abc=def");
    cString right;
    // Index 3 is the '='. Split cuts by position and takes the same flag for dropping the
    // character there.
    text.Split(3, true, right);
    EXPECT_STREQ(right, "def");
    EXPECT_STREQ(text, "abc=def");
    ASSERT_TRUE(text.SplitOn('=', false, right));
    EXPECT_STREQ(right, "=def");
}

TEST(StringSplit, EdgesAndKeptBlocks)
{
    // The explicit length is needed to get "cd" past the NUL at index 2. That NUL is an ordinary
    // character here and even serves as the split point below.
    const cString text("ab\0cd", 5);
    cString left("a block with room for the result");
    cString right("another block with room");
    // Both outputs start with more room than any result needs, so each split must reuse their
    // blocks; the capacities are compared after the last one.
    const int leftCapacity = left.GetCapacity();
    const int rightCapacity = right.GetCapacity();
    // A cut at 0 that keeps the character puts everything on the right.
    text.Split(0, false, left, right);
    EXPECT_EQ(bytes(left), "");
    EXPECT_EQ(bytes(right), std::string("ab\0cd", 5));
    text.Split(2, true, left, right);
    EXPECT_EQ(bytes(left), "ab");
    EXPECT_EQ(bytes(right), "cd");
    // Index 4 is the last character, 'd'. Dropping it leaves nothing for the right part.
    text.Split(4, true, left, right);
    EXPECT_EQ(bytes(left), std::string("ab\0c", 4));
    EXPECT_EQ(bytes(right), "");
    EXPECT_EQ(left.GetCapacity(), leftCapacity);
    EXPECT_EQ(right.GetCapacity(), rightCapacity);
}

// Every split form whose output is the string itself gives what it gives
// with a copy as the source.
TEST(StringSplit, OutputIsTheStringItself)
{
    // Each row starts from "key=value=2". When an output is also the source, writing it too early
    // would destroy text still needed for the other part.
    const struct
    {
        const char* m_Name;
        // Returns bool so that the Split rows, which have no result to pass on, can simply answer
        // true.
        std::function<bool(cString&, cString&)> m_Split;
        const char* m_Self;
        const char* m_Other;
    } cases[] = {
        {"SplitOn into left", [](cString& s, cString& r) { return s.SplitOn('=', true, s, r); }, "key", "value=2"},
        {"SplitOn into right", [](cString& s, cString& l) { return s.SplitOn('=', true, l, s); }, "value=2", "key"},
        {"SplitOn kept", [](cString& s, cString& r) { return s.SplitOn('=', false, s, r); }, "key", "=value=2"},
        {"RSplitOn into left", [](cString& s, cString& r) { return s.RSplitOn('=', true, s, r); }, "key=value", "2"},
        {"RSplitOn into right", [](cString& s, cString& l) { return s.RSplitOn('=', true, l, s); }, "2", "key=value"},
        {"one output SplitOn", [](cString& s, cString&) { return s.SplitOn('=', true, s); }, "value=2", ""},
        {"one output RSplitOn", [](cString& s, cString&) { return s.RSplitOn('=', false, s); }, "=2", ""},
        {"Split into both",
         [](cString& s, cString&) {
             // With one string as both outputs the right part must win, so it has to be stored
             // last.
             s.Split(3, true, s, s);
             return true;
         },
         "value=2", ""},
        {"one output at the end",
         [](cString& s, cString&) {
             // 11 is the length of the text, one past its last character. There is nothing to
             // drop, and the right part is empty.
             s.Split(11, true, s);
             return true;
         },
         "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cString self("key=value=2");
        cString other;
        EXPECT_TRUE(c.m_Split(self, other));
        EXPECT_STREQ(self, c.m_Self);
        EXPECT_STREQ(other, c.m_Other);
        // The terminator must sit exactly at the stored length, also after the text has moved
        // within its own block.
        EXPECT_EQ(self.GetReadPtr()[self.GetLength()], '\0');
    }
}

struct sExplodeCase
{
    std::string m_Text;
    // A set of single characters, not one separator string: "/\\" cuts at either slash.
    const char* m_Separators;
    // When true, each run of separators becomes a piece of its own between its neighbours.
    bool m_Keep;
    std::vector<std::string> m_Expected;
};

// Neighbouring separators act as one cut, so "a,,b" gives two pieces. A leading separator makes no
// empty piece, but a trailing one does: "a," gives "a" and "", and "," alone gives one empty
// piece. Empty text gives no pieces at all. With keep, the run ", " comes out whole as one piece.
const sExplodeCase gExplodeCases[] = {
    {"a,b", ",", false, {"a", "b"}},
    {"a,,b", ",", false, {"a", "b"}},
    {",a", ",", false, {"a"}},
    {"a,", ",", false, {"a", ""}},
    {",", ",", false, {""}},
    {"", ",", false, {}},
    {"abc", ",", false, {"abc"}},
    {"a, b", ", ", true, {"a", ", ", "b"}},
    {",a", ",", true, {",", "a"}},
    {"a,", ",", true, {"a", ",", ""}},
    {"gfx\\sub/sparks.bmp", "/\\", false, {"gfx", "sub", "sparks.bmp"}},
    {std::string("a\0b,c", 5), ",", false, {std::string("a\0b", 3), "c"}},
};

TEST(StringExplode, Pieces)
{
    for (const sExplodeCase& c : gExplodeCases)
    {
        SCOPED_TRACE("\"" + c.m_Text + "\" keep=" + std::to_string(c.m_Keep));
        tArray<cString> out;
        make(c.m_Text).Explode(out, c.m_Separators, c.m_Keep);
        EXPECT_EQ(pieces(out), c.m_Expected);
    }
}

TEST(StringExplode, AppendsWithoutEmptying)
{
    tArray<cString> out;
    out.Add("first");
    const cString text("x y");
    // Explode only adds to the array, so a caller who wants just the new pieces must pass an empty
    // one.
    text.Explode(out, " ", false);
    text.Explode(out, " ", false);
    EXPECT_EQ(pieces(out), (std::vector<std::string>{"first", "x", "y", "x", "y"}));
}

// --- word wrapping ----------------------------------------------------------

class StringWrap : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so each one gets its own three words of two letters.
    void SetUp() override
    {
        for (const char* w : {"ab", "cd", "ef"})
            m_Words.Add(w);
    }

    tArray<cString> m_Words;
};

TEST_F(StringWrap, OneLine)
{
    // The first word is taken whatever the width, so 0 still gives "ab". A further word joins if
    // line, word and one separator fit: at width 8 "ab cd " needs 6+2+1=9 and stops, at 9 it fits.
    // A separator follows a word only while the line stays shorter than the width, hence "ab cd"
    // without a trailing space at 6. Separator 0 adds no character, so "abcd" fits into 4. A start
    // at or past the word count gives an empty line.
    const struct
    {
        int m_Width;
        char m_Separator;
        int m_Start;
        const char* m_Line;
        int m_Index;
    } cases[] = {
        {6, ' ', 0, "ab cd", 2},   {8, ' ', 0, "ab cd ", 2}, {9, ' ', 0, "ab cd ef", 3},
        {2, ' ', 0, "ab", 1},      {0, ' ', 0, "ab", 1},     {4, 0, 0, "abcd", 2},
        {99, ' ', 1, "cd ef ", 3}, {9, ' ', 3, "", 3},       {9, ' ', 7, "", 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("width " + std::to_string(c.m_Width) + " from " + std::to_string(c.m_Start));
        // Goes in as the first word to use and comes back as the first word not used.
        int index = c.m_Start;
        cString line = cString::WordWrapped(m_Words, index, c.m_Width, c.m_Separator);
        EXPECT_STREQ(line, c.m_Line);
        EXPECT_EQ(index, c.m_Index);
    }
}

TEST_F(StringWrap, EmptyWordList)
{
    tArray<cString> none;
    int index = 0;
    EXPECT_TRUE(cString::WordWrapped(none, index, 10, ' ').IsEmpty());
    EXPECT_EQ(index, 0);
}

// Repeated calls with one index walk all words, then give empty lines.
TEST_F(StringWrap, WalksAllWords)
{
    tArray<cString> words;
    cString("the quick brown fox jumps over a lazy dog").Explode(words, " ", false);
    std::vector<std::string> lines;
    int index = 0;
    // The guard ends the loop if a call fails to advance the index; 20 is well above the five
    // lines expected.
    for (int guard = 0; index < words.GetLength() && guard < 20; guard++)
        lines.push_back(bytes(cString::WordWrapped(words, index, 10, ' ')));
    // "jumps " has 6 characters, and "over" with a separator would make 11, so at width 10 the
    // line ends there and keeps its trailing space.
    EXPECT_EQ(lines, (std::vector<std::string>{"the quick", "brown fox", "jumps ", "over a ", "lazy dog "}));
    EXPECT_EQ(index, words.GetLength());
    EXPECT_TRUE(cString::WordWrapped(words, index, 10, ' ').IsEmpty());
    EXPECT_EQ(index, words.GetLength());
}

TEST_F(StringWrap, OverlongWordStartsItsOwnLine)
{
    tArray<cString> words;
    words.Add("a");
    words.Add("enormous");
    words.Add("b");
    int index = 0;
    // "a " plus "enormous" would exceed 4, so the long word waits for the next call. There it
    // comes first and is taken whole, without a separator, though it has 8 characters. Were it
    // refused, the index would never move on.
    EXPECT_STREQ(cString::WordWrapped(words, index, 4, ' '), "a ");
    EXPECT_STREQ(cString::WordWrapped(words, index, 4, ' '), "enormous");
    EXPECT_STREQ(cString::WordWrapped(words, index, 4, ' '), "b ");
    EXPECT_EQ(index, 3);
}

} // namespace
