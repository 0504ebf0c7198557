// cString searching, comparison, masks, trimming, splitting and wrapping.
#include "qel_string.h"

#include "qel_range.h"

namespace
{
// What a mask character accepts: IsMasked tests membership of the exact
// set, IsMaskedNoCase the looser character class. Any other mask character
// stands for itself.
struct sMaskClass
{
    char m_Mask;
    const char* m_Exact;
    int (*m_Loose)(int);
};

// Ignoring case, 'A' and 'a' share isalnum, which takes digits too: the mask "A" accepts "7" in
// IsMaskedNoCase but not in IsMasked.
const sMaskClass gMaskClasses[] = {
    {'A', "ABCDEFGHIJKLMNOPQRSTUVWXYZ", isalnum},
    {'a', "abcdefghijklmnopqrstuvwxyz", isalnum},
    {'X', "0123456789ABCDEF", isxdigit},
    {'x', "0123456789abcdef", isxdigit},
    {'d', "0123456789", isdigit},
};

bool maskAccepts(char mask, char c, bool noCase)
{
    for (const sMaskClass& mc : gMaskClasses)
    {
        if (mc.m_Mask != mask)
            continue;
        // The character classes are undefined for negative values, hence the cast of a possibly
        // signed char.
        if (noCase)
            return mc.m_Loose(static_cast<unsigned char>(c)) != 0;
        // strchr also finds the terminating NUL of the set, so a NUL in the text has to be refused
        // first.
        return c != 0 && strchr(mc.m_Exact, c) != nullptr;
    }
    // A literal mask character has to match exactly, even when case is ignored.
    return c == mask;
}

// Each mask character stands for exactly one text character, so the lengths must agree; an empty
// text matches an empty mask.
bool matchesMask(const cString& text, const cString& mask, bool noCase)
{
    if (text.GetLength() != mask.GetLength())
        return false;
    for (int i = 0; i < text.GetLength(); i++)
        if (!maskAccepts(mask[i], text[i], noCase))
            return false;
    return true;
}

// Number of leading / trailing characters of s that qualify.
template <class tQualifies>
int leadingRun(const cString& s, tQualifies qualifies)
{
    int count = 0;
    while (count < s.GetLength() && qualifies(s[count]))
        count++;
    return count;
}

// Counts back from the last character; when every character qualifies the result is the whole
// length, and the trims then empty the string.
template <class tQualifies>
int trailingRun(const cString& s, tQualifies qualifies)
{
    int count = 0;
    while (count < s.GetLength() && qualifies(s[s.GetLength() - 1 - count]))
        count++;
    return count;
}

// The characters of s from 'from' to the end; empty when from is beyond it.
cString tailOf(const cString& s, int from)
{
    int count = gCountWithin(from, s.GetLength(), s.GetLength());
    // With nothing to copy the offset is 0, so no pointer beyond the block is formed for a
    // position past the end.
    return cString(s.GetReadPtr() + (count > 0 ? from : 0), count);
}
} // namespace

int cString::Find(const char& c, int start) const
{
    if (start >= m_Length)
        return -1;
    // memchr goes by the count, so the search passes over embedded NULs.
    const void* hit = memchr(m_Data + start, c, m_Length - start);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - m_Data) : -1;
}

int cString::Find(const char* s, int n, int start) const
{
    // An empty pattern is never found, nor is one longer than the text left after start.
    if (m_Length == 0 || n < 1 || n > m_Length - start)
        return -1;
    for (int i = start; i <= m_Length - n; i++)
        if (memcmp(m_Data + i, s, n) == 0)
            return i;
    return -1;
}

int cString::Find(const cString& s, int start) const
{
    return Find(s.m_Data, s.m_Length, start);
}

int cString::RFind(const char& c, int start) const
{
    // start is the highest index tried, clipped to the last character. An empty string begins at
    // -1 and skips the loop.
    for (int i = start < m_Length - 1 ? start : m_Length - 1; i >= 0; i--)
        if (m_Data[i] == c)
            return i;
    return -1;
}

int cString::RFind(const char* s, int n, int start) const
{
    if (n < 1 || n > m_Length)
        return -1;
    // start limits where a match begins, not where it ends: "ab" in "abab" from 1 tries 1, then
    // matches at 0.
    for (int i = start < m_Length - n ? start : m_Length - n; i >= 0; i--)
        if (memcmp(m_Data + i, s, n) == 0)
            return i;
    return -1;
}

int cString::RFind(const cString& s, int start) const
{
    return RFind(s.m_Data, s.m_Length, start);
}

int cString::findin(const char* set, int n, const char& c) const
{
    // Also keeps a negative n from turning into a huge unsigned count in memchr.
    if (n < 1)
        return -1;
    const void* hit = memchr(set, c, n);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - set) : -1;
}

// strcmp compares the bytes as unsigned values; its sign is made -1 or +1.
int cString::Compare(const cString& o) const
{
    int r = strcmp(m_Data, o.m_Data);
    return (r > 0) - (r < 0);
}

int cString::CompareNoCase(const cString& o) const
{
    // Only the sign means something here; unlike Compare, the value is not reduced to -1 or +1.
    return _stricmp(m_Data, o.m_Data);
}

bool cString::IsEqual(const cString& o) const
{
    return Compare(o) == 0;
}

bool cString::IsEqualNoCase(const cString& o) const
{
    return _stricmp(m_Data, o.m_Data) == 0;
}

bool cString::IsMasked(const cString& mask) const
{
    return matchesMask(*this, mask, false);
}

bool cString::IsMaskedNoCase(const cString& mask) const
{
    return matchesMask(*this, mask, true);
}

cString& cString::TrimLeft(const char& c)
{
    DeleteIndex(0, leadingRun(*this, [c](char ch) { return ch == c; }));
    return *this;
}

cString& cString::TrimLeft(const char* set, int n)
{
    DeleteIndex(0, leadingRun(*this, [&](char ch) { return findin(set, n, ch) >= 0; }));
    return *this;
}

cString& cString::TrimLeft(const cString& set)
{
    DeleteIndex(0, leadingRun(*this, [&](char ch) { return set.Find(ch, 0) >= 0; }));
    return *this;
}

cString& cString::TrimRight(const char& c)
{
    int count = trailingRun(*this, [c](char ch) { return ch == c; });
    // With no run to trim, this asks for 0 characters at the end and DeleteIndex changes nothing.
    DeleteIndex(m_Length - count, count);
    return *this;
}

cString& cString::TrimRight(const char* set, int n)
{
    int count = trailingRun(*this, [&](char ch) { return findin(set, n, ch) >= 0; });
    DeleteIndex(m_Length - count, count);
    return *this;
}

cString& cString::TrimRight(const cString& set)
{
    int count = trailingRun(*this, [&](char ch) { return set.Find(ch, 0) >= 0; });
    DeleteIndex(m_Length - count, count);
    return *this;
}

// c is copied first: it may be a character of this string, which the left
// trim moves.
cString& cString::Trim(const char& c)
{
    char ch = c;
    TrimLeft(ch);
    return TrimRight(ch);
}

cString& cString::Trim(const char* set, int n)
{
    TrimLeft(set, n);
    return TrimRight(set, n);
}

cString& cString::Trim(const cString& set)
{
    TrimLeft(set);
    return TrimRight(set);
}

cString& cString::Compact(const char& c)
{
    // Copied because c may refer to a character of this string, which the loop overwrites.
    char ch = c;
    int kept = 0;
    // kept never passes i, so the text is packed in place without losing unread characters: "a b
    // c" without spaces ends with kept = 3.
    for (int i = 0; i < m_Length; i++)
        if (m_Data[i] != ch)
            m_Data[kept++] = m_Data[i];
    m_Length = kept;
    m_Data[kept] = 0;
    return *this;
}

// Both pieces are taken before either output is written, so an output may
// be this string itself; assigning keeps the outputs' blocks when they fit.
void cString::Split(int pos, bool skip, cString& left, cString& right) const
{
    cString head(m_Data, gCountWithin(0, pos, m_Length));
    cString tail(tailOf(*this, skip ? pos + 1 : pos));
    left = head;
    right = tail;
}

void cString::Split(int pos, bool skip, cString& right)
{
    // tailOf builds a separate string before the assignment, so right may be this string.
    right = tailOf(*this, skip ? pos + 1 : pos);
}

bool cString::SplitOn(const char& c, bool skip, cString& left, cString& right) const
{
    int pos = Find(c, 0);
    // On a miss the outputs are left untouched, here and in the other SplitOn and RSplitOn forms.
    if (pos < 0)
        return false;
    Split(pos, skip, left, right);
    return true;
}

bool cString::SplitOn(const char& c, bool skip, cString& right)
{
    int pos = Find(c, 0);
    if (pos < 0)
        return false;
    Split(pos, skip, right);
    return true;
}

bool cString::RSplitOn(const char& c, bool skip, cString& left, cString& right) const
{
    // The largest int as start is clipped by RFind to the last character, so the whole string is
    // searched.
    int pos = RFind(c, 2147483647);
    if (pos < 0)
        return false;
    Split(pos, skip, left, right);
    return true;
}

bool cString::RSplitOn(const char& c, bool skip, cString& right)
{
    int pos = RFind(c, 2147483647);
    if (pos < 0)
        return false;
    Split(pos, skip, right);
    return true;
}

// Alternating runs of separators and of other characters; a NUL byte in
// the text is an ordinary character, not a separator.
void cString::Explode(tArray<cString>& out, const char* separators, bool keepSeparators) const
{
    // strchr would report the NUL that ends separators as a match, so 0 is ruled out first.
    auto isSeparator = [separators](char ch) { return ch != 0 && strchr(separators, ch) != nullptr; };
    int pos = 0;
    while (pos < m_Length)
    {
        int start = pos;
        while (pos < m_Length && isSeparator(m_Data[pos]))
            pos++;
        if (keepSeparators && pos > start)
            out.Add(cString(m_Data + start, pos - start));
        start = pos;
        while (pos < m_Length && !isSeparator(m_Data[pos]))
            pos++;
        // Added even when empty, which happens when the text ends in separators: "a,b," split on
        // "," gives "a", "b" and "". Adjacent separators form one run and leave no empty piece
        // between them.
        out.Add(cString(m_Data + start, pos - start));
    }
}

// Builds one line and moves index past the words used, so calling again with the same index gives
// the next line. With "ab", "cd", "ef", width 6 and a space, each word costs 3: "ab" leaves 3,
// "cd" leaves 0, "ef" does not fit, and "ab cd" returns with index 2.
cString cString::WordWrapped(const tArray<cString>& words, int& index, int width, char separator)
{
    cString line;
    int remaining = width;
    while (index < words.GetLength())
    {
        const cString& word = words[index];
        int cost = word.GetLength() + (separator != 0 ? 1 : 0);
        // The first word is taken even when wider than the line; otherwise index would never move
        // past it.
        if (line.IsEmpty() || remaining >= cost)
        {
            line.Add(word);
            index++;
        }
        // Subtracted for a refused word too: its cost exceeds what remains, so the result is
        // negative and ends the loop below.
        remaining -= cost;
        // Added before the next word is known to fit, so a line can end with a separator.
        if (separator != 0 && remaining > 0)
            line.Add(separator);
        if (remaining < 0)
            break;
    }
    return line;
}
