// cString storage, construction, editing, extraction and formatting.
#include "qel_string.h"

#include "qel_range.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Working buffer of the formatting members; longer output is formatted
// again on the heap.
const int gStringFBuffer = 2052;
// Scratch for the number forms of operator<<; the longest is "%f" of
// -FLT_MAX (47 characters), so every int, unsigned long, float and double
// form fits whole.
const int gNumberBuffer = 64;

// Appends the numeric text of one value with the counted Add.
void addNumber(cString& s, const char* fmt, ...) QEL_PRINTF(2, 3);

void addNumber(cString& s, const char* fmt, ...)
{
    char text[gNumberBuffer];
    va_list args;
    va_start(args, fmt);
    int count = vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
    if (count >= gNumberBuffer)
        count = gNumberBuffer - 1;
    s.Add(text, count < 0 ? 0 : count);
}
} // namespace

// Every constructor comes here: capacity -1 marks "no block yet", so the
// first Resize always allocates, and allocates exactly the length needed.
cString::cString(const char* a, int na, const char* b, int nb) : m_Data(nullptr), m_Length(0), m_Capacity(-1)
{
    Resize(na + nb);
    memcpy(m_Data, a, na);
    memcpy(m_Data + na, b, nb);
    m_Length = na + nb;
    m_Data[m_Length] = 0;
}

cString::cString() : cString("", 0, "", 0) {}

cString::cString(const char* s) : cString(s, static_cast<int>(strlen(s)), "", 0) {}

cString::cString(const char* s, int n) : cString(s, n, "", 0) {}

cString::cString(const cString& s) : cString(s.m_Data, s.m_Length, "", 0) {}

cString::cString(const cString& s, int n) : cString(s.m_Data, gCountWithin(0, n, s.m_Length), "", 0) {}

cString::cString(const cString& a, const cString& b) : cString(a.m_Data, a.m_Length, b.m_Data, b.m_Length) {}

cString::cString(const cString& a, const char& c) : cString(a.m_Data, a.m_Length, &c, 1) {}

cString::cString(const char* a, int na, const char& c) : cString(a, na, &c, 1) {}

cString::~cString()
{
    free(m_Data);
}

void cString::Resize(int n)
{
    if (n == m_Capacity)
        return;
    if (n < m_Length)
        m_Length = n;
    m_Data = static_cast<char*>(realloc(m_Data, n + 1));
    m_Capacity = n;
    m_Data[m_Length] = 0;
}

void cString::assure(int n)
{
    if (m_Capacity < n)
        Resize(n + n / 8 + 5);
}

void cString::AssureSize(int n)
{
    if (n > m_Capacity)
        Resize(n);
    if (m_Length >= n)
        return;
    memset(m_Data + m_Length, ' ', n - m_Length);
    m_Length = n;
    m_Data[n] = 0;
}

void cString::SetLength(int n)
{
    AssureSize(n);
    m_Length = n;
    m_Data[n] = 0;
}

void cString::Shrink()
{
    Resize(m_Length);
}

void cString::Clear(bool release)
{
    m_Length = 0;
    m_Data[0] = 0;
    if (release)
        Resize(0);
}

void cString::Refresh()
{
    if (m_Data)
        m_Length = static_cast<int>(strlen(m_Data));
}

void cString::move(int to, int from, int count)
{
    memmove(m_Data + to, m_Data + from, count);
}

const cString& cString::operator=(const char* s)
{
    int n = static_cast<int>(strlen(s));
    assure(n);
    memcpy(m_Data, s, n);
    m_Length = n;
    m_Data[n] = 0;
    return *this;
}

const cString& cString::operator=(const cString& s)
{
    if (this == &s)
        return *this;
    assure(s.m_Length);
    memcpy(m_Data, s.m_Data, s.m_Length);
    m_Length = s.m_Length;
    m_Data[m_Length] = 0;
    return *this;
}

void cString::Add(const char& c)
{
    // Taken by value first: c may be a character of this string, whose
    // block the growth can move.
    char ch = c;
    Add(&ch, 1);
}

void cString::Add(const char* s)
{
    Add(s, static_cast<int>(strlen(s)));
}

void cString::Add(const char* s, int n)
{
    if (n <= 0)
        return;
    assure(m_Length + n);
    memcpy(m_Data + m_Length, s, n);
    m_Length += n;
    m_Data[m_Length] = 0;
}

void cString::Add(const cString& s)
{
    // The source block is read after the growth, so s may be *this.
    int n = s.m_Length;
    assure(m_Length + n);
    memcpy(m_Data + m_Length, s.m_Data, n);
    m_Length += n;
    m_Data[m_Length] = 0;
}

cString& cString::operator<<(int value)
{
    addNumber(*this, "%d", value);
    return *this;
}

cString& cString::operator<<(unsigned long value)
{
    addNumber(*this, "%lu", value);
    return *this;
}

cString& cString::operator<<(float value)
{
    addNumber(*this, "%f", static_cast<double>(value));
    return *this;
}

cString& cString::operator<<(double value)
{
    addNumber(*this, "%g", value);
    return *this;
}

cString& cString::operator<<(const cString& s)
{
    Add(s);
    return *this;
}

cString& cString::operator<<(const char* s)
{
    Add(s);
    return *this;
}

void cString::Insert(int pos, const char& c)
{
    char ch = c;
    Insert(pos, &ch, 1);
}

void cString::Insert(int pos, const char* s)
{
    Insert(pos, s, static_cast<int>(strlen(s)));
}

// A position beyond the end first pads the gap with spaces; then the tail
// from pos (empty in that case) moves up by n and the bytes go in.
void cString::Insert(int pos, const char* s, int n)
{
    if (n < 0)
        return;
    assure((pos > m_Length ? pos : m_Length) + n);
    if (pos > m_Length)
        AssureSize(pos);
    move(pos + n, pos, m_Length - pos);
    memcpy(m_Data + pos, s, n);
    m_Length += n;
    m_Data[m_Length] = 0;
}

void cString::Insert(int pos, const cString& s)
{
    Insert(pos, s.m_Data, s.m_Length);
}

void cString::Replace(int pos, const char& c)
{
    m_Data[pos] = c;
}

void cString::Replace(int pos, const char* s)
{
    Replace(pos, s, static_cast<int>(strlen(s)));
}

// Overwrites what exists from pos and appends the rest one character at a
// time, so the block grows exactly as a run of single appends would.
void cString::Replace(int pos, const char* s, int n)
{
    if (n < 1)
        return;
    int over = m_Length - pos < n ? m_Length - pos : n;
    memcpy(m_Data + pos, s, over);
    for (int i = over; i < n; i++)
        Add(s[i]);
}

void cString::Replace(int pos, const cString& s)
{
    Replace(pos, s.m_Data, s.m_Length);
}

void cString::DeleteIndex(int pos, int n)
{
    n = gCountWithin(pos, n, m_Length);
    if (n == 0)
        return;
    int tail = m_Length - pos - n;
    if (tail > 0)
        move(pos, pos + n, tail);
    m_Length -= n;
    m_Data[m_Length] = 0;
}

cString& cString::Reverse()
{
    for (int i = 0; i < m_Length / 2; i++)
        Swap(i, m_Length - 1 - i);
    return *this;
}

cString cString::Left(int n) const
{
    return cString(m_Data, gCountWithin(0, n, m_Length));
}

cString cString::Right(int n) const
{
    int count = gCountWithin(0, n, m_Length);
    return cString(m_Data + m_Length - count, count);
}

cString cString::Mid(int start, int count) const
{
    count = gCountWithin(start, count, m_Length);
    return cString(m_Data + (count > 0 ? start : 0), count);
}

// Writes the output of fmt at pos and makes it the end of the string. The
// text is formatted into a buffer of its own first (a stack buffer, or a
// heap block when vsnprintf reports more), because an argument may point
// into this string, whose block the growth moves and the output overwrites.
// The capacity ends equal to the new length.
void cString::formatAt(int pos, const char* fmt, va_list args)
{
    char text[gStringFBuffer];
    va_list pass;
    va_copy(pass, args);
    int count = vsnprintf(text, sizeof(text), fmt, pass);
    va_end(pass);
    if (count < 0)
        count = 0;
    char* output = text;
    if (count >= gStringFBuffer)
    {
        output = static_cast<char*>(malloc(size_t(count) + 1));
        va_copy(pass, args);
        vsnprintf(output, size_t(count) + 1, fmt, pass);
        va_end(pass);
    }
    assure(pos + count);
    memcpy(m_Data + pos, output, count);
    if (output != text)
        free(output);
    m_Length = pos + count;
    m_Data[m_Length] = 0;
    Shrink();
}

cString& cString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatAt(0, fmt, args);
    va_end(args);
    return *this;
}

cString& cString::FormatAdd(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatAt(m_Length, fmt, args);
    va_end(args);
    return *this;
}

cString cString::StringF(const char* fmt, ...)
{
    cString result;
    va_list args;
    va_start(args, fmt);
    result.formatAt(0, fmt, args);
    va_end(args);
    return result;
}

int cString::ToInt() const
{
    return atoi(m_Data);
}

long cString::ToLong() const
{
    return atol(m_Data);
}

float cString::ToFloat() const
{
    return static_cast<float>(atof(m_Data));
}

bool cString::ToBool() const
{
    static const char* const trueTexts[] = {"true", "yes", "ok", "1"};
    for (const char* text : trueTexts)
        if (_stricmp(m_Data, text) == 0)
            return true;
    return false;
}
