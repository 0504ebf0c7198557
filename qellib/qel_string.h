// cString: the text type of the library. A heap block of 8-bit characters
// with a length and a capacity, always NUL-terminated. Everything that
// allocates, copies or frees lives in the library (qel_string.cpp,
// qel_stringmatch.cpp), so a string's block is always handled by the
// runtime library qellib uses, whichever module holds the string.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_portable.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

// Lets the compiler check format strings; every module formats with
// MinGW-w64's C99 printf family (the native builds with their C library's).
#ifdef _WIN32
#define QEL_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
// The two numbers are argument positions counted with the hidden this, so members pass 2 and 3
// while the static StringF passes 1 and 2.
#define QEL_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#endif

// Once constructed, a string owns a block of m_Capacity + 1 bytes, even when empty, and
// m_Data[m_Length] is 0. Every edit must restore that terminator, because the conversions and
// comparisons hand m_Data to C functions.
class QELAPI cString
{
public:
    cString();
    cString(const char* s);
    cString(const char* s, int n);
    cString(const cString& s);
    cString(const cString& s, int n);
    cString(const cString& a, const cString& b);
    cString(const cString& a, const char& c);
    // Joins two counted pieces with a single allocation; operator+ relies on this.
    cString(const char* a, int na, const char* b, int nb);
    cString(const char* a, int na, const char& c);
    ~cString();

    // Accessors
    int GetLength() const { return m_Length; }
    int GetCapacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Length == 0; }
    // Writing through the pointer leaves m_Length as it was, so call Refresh when the text now
    // ends elsewhere. The pointer holds only until a call that resizes the block.
    char* GetPtr() { return m_Data; }
    const char* GetReadPtr() const { return m_Data; }
    operator char*() { return m_Data; }
    operator const char*() const { return m_Data; }
    char& GetFirst() { return m_Data[0]; }
    const char& GetFirst() const { return m_Data[0]; }
    // Needs a string that is not empty, since the index is m_Length - 1.
    char& GetLast() { return m_Data[m_Length - 1]; }
    const char& GetLast() const { return m_Data[m_Length - 1]; }
    // The index is not checked; m_Length itself is the terminating NUL.
    char& operator[](int i) { return m_Data[i]; }
    const char& operator[](int i) const { return m_Data[i]; }

    void Swap(int i, int j)
    {
        if (i == j)
            return;
        char c = m_Data[i];
        m_Data[i] = m_Data[j];
        m_Data[j] = c;
    }

    // The shared empty string, for returning a const reference to nothing.
    static const cString& Zero()
    {
        static cString strZero;
        return strZero;
    }

    // Capacity and length
    void Resize(int n);
    // Pads with spaces up to n and never shortens: "ab" with n = 4 becomes "ab" and two spaces.
    void AssureSize(int n);
    // Makes the length exactly n, cutting or padding with spaces: "abc" with n = 2 becomes "ab".
    void SetLength(int n);
    void Shrink();
    // Without release the block is kept for reuse; with it the block shrinks to the single byte of
    // the NUL.
    void Clear(bool release);
    // Counts the length anew with strlen, so the text ends at its first NUL.
    void Refresh();

    // Assignment and appending
    const cString& operator=(const char* s);
    const cString& operator=(const cString& s);
    void Add(const char& c);
    void Add(const char* s);
    void Add(const char* s, int n);
    void Add(const cString& s);
    const cString& operator+=(const cString& s)
    {
        Add(s);
        return *this;
    }
    const cString& operator+=(const char* s)
    {
        Add(s);
        return *this;
    }
    const cString& operator+=(char c)
    {
        Add(c);
        return *this;
    }
    cString& operator<<(int value);
    cString& operator<<(unsigned long value);
    // A float is written with "%f" and a double with "%g": 0.5f appends "0.500000", 0.5 appends
    // "0.5".
    cString& operator<<(float value);
    cString& operator<<(double value);
    cString& operator<<(const cString& s);
    cString& operator<<(const char* s);

    // Editing in place
    void Insert(int pos, const char& c);
    void Insert(int pos, const char* s);
    void Insert(int pos, const char* s, int n);
    void Insert(int pos, const cString& s);
    void Replace(int pos, const char& c);
    void Replace(int pos, const char* s);
    // Text that passes the end is appended: "xy" at 3 in "abcd" gives "abcxy".
    void Replace(int pos, const char* s, int n);
    void Replace(int pos, const cString& s);
    void DeleteIndex(int pos, int n);
    cString& Reverse();
    const cString& Upper()
    {
        // Stops at the first NUL, so characters after an embedded one keep their case.
        _strupr(m_Data);
        return *this;
    }
    const cString& Lower()
    {
        _strlwr(m_Data);
        return *this;
    }

    const cString& Capitalize()
    {
        Lower();
        // The cast matters because toupper is undefined for negative char values. In an empty
        // string this rewrites the NUL with itself.
        m_Data[0] = static_cast<char>(toupper(static_cast<unsigned char>(m_Data[0])));
        return *this;
    }

    // Extraction
    cString Left(int n) const;
    cString Right(int n) const;
    cString Mid(int start, int count) const;

    // Formatting and conversion
    cString& Format(const char* fmt, ...) QEL_PRINTF(2, 3);
    cString& FormatAdd(const char* fmt, ...) QEL_PRINTF(2, 3);
    static cString StringF(const char* fmt, ...) QEL_PRINTF(1, 2);
    int ToInt() const;
    long ToLong() const;
    float ToFloat() const;
    // True for "true", "yes", "ok" and "1" in either case; any other text, "2" included, is false.
    bool ToBool() const;

    // Searching; every search gives -1 for "not found"
    int Find(const char& c, int start) const;
    int Find(const char* s, int n, int start) const;
    int Find(const cString& s, int start) const;
    int RFind(const char& c, int start) const;
    int RFind(const char* s, int n, int start) const;
    int RFind(const cString& s, int start) const;

    // Comparison, up to the first NUL
    int Compare(const cString& o) const;
    int CompareNoCase(const cString& o) const;
    bool IsEqual(const cString& o) const;
    bool IsEqualNoCase(const cString& o) const;
    // The mask "dd-X" accepts "12-F" but not "12-f", which IsMaskedNoCase does accept.
    bool IsMasked(const cString& mask) const;
    bool IsMaskedNoCase(const cString& mask) const;

    // Trimming and compacting
    cString& TrimLeft(const char& c);
    cString& TrimLeft(const char* set, int n);
    cString& TrimLeft(const cString& set);
    cString& TrimRight(const char& c);
    cString& TrimRight(const char* set, int n);
    cString& TrimRight(const cString& set);
    cString& Trim(const char& c);
    cString& Trim(const char* set, int n);
    cString& Trim(const cString& set);
    cString& Compact(const char& c);
    const cString& TrimQuotes() { return Trim('"'); }
    // Takes spaces off both ends only; inner spaces and tabs stay.
    const cString& RemoveWhiteSpace() { return Trim(' '); }
    // Removes every space, not just repeated ones: "a  b" becomes "ab".
    const cString& CompactWhiteSpace() { return Compact(' '); }

    // Splitting and wrapping
    void Split(int pos, bool skip, cString& left, cString& right) const;
    // The string is not changed unless right is the string itself, which then keeps only its tail.
    void Split(int pos, bool skip, cString& right);
    bool SplitOn(const char& c, bool skip, cString& left, cString& right) const;
    bool SplitOn(const char& c, bool skip, cString& right);
    bool RSplitOn(const char& c, bool skip, cString& left, cString& right) const;
    bool RSplitOn(const char& c, bool skip, cString& right);
    void Explode(tArray<cString>& out, const char* separators, bool keepSeparators) const;
    static cString WordWrapped(const tArray<cString>& words, int& index, int width, char separator);

protected:
    // Grows only when n exceeds the capacity, and then to n + n / 8 + 5, so 80 gives 95 and a run
    // of appends seldom reallocates.
    void assure(int n);
    void move(int to, int from, int count);
    int findin(const char* set, int n, const char& c) const;

private:
    void formatAt(int pos, const char* fmt, va_list args);

    char* m_Data;
    int m_Length;
    // Characters that fit without the NUL; -1 only until the constructor's first Resize.
    int m_Capacity;
};

inline cString operator+(const cString& a, const char* b)
{
    return cString(a.GetReadPtr(), a.GetLength(), b, static_cast<int>(strlen(b)));
}

inline cString operator+(const char* a, const cString& b)
{
    return cString(a, static_cast<int>(strlen(a)), b.GetReadPtr(), b.GetLength());
}
