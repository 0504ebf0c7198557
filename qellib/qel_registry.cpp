/*
 * Keeps a stack of open registry keys with the root at the bottom and the top entry mirrored in
 * m_Current, which reads, writes and enumerations act on. Typed reads build a cValue, which
 * fetches the whole value and sorts its type into a kind; the read then picks a conversion or
 * returns the caller's default. Error codes from opening, writing and enumerating go to check,
 * which throws. A key is pushed only after its call has succeeded.
 */
#include "qel_registry.h"

#include "qel_exception.h"

#include <cstring>
#include <vector>

namespace
{
const char* const kSourceFile = "qel_registry";
const DWORD kNameCapacity = 250;
const DWORD kTypedBuffer = 64;
const DWORD kStringBuffer = 256;
const DWORD kExpandBuffer = 512;

void check(LONG result, int line)
{
    if (result != ERROR_SUCCESS)
        throw cException(kSourceFile, line, static_cast<int>(result));
}

// One value as the registry holds it. The query starts with a buffer of the
// given size; a value that does not fit is read again whole into a block of
// the size it needs, so nothing is cut and nothing is read past. The bytes
// after the data are zero, so short values read as if padded and texts
// always end.
class cValue
{
public:
    enum EKind
    {
        vkNone,
        vkBytes,
        vkText,
        vkExpandText
    };

    cValue(HKEY key, const cString& name, DWORD size) : m_Type(REG_NONE), m_Size(0), m_Read(false)
    {
        LONG result = ERROR_MORE_DATA;
        while (result == ERROR_MORE_DATA)
        {
            // The extra zero bytes let As read a full int from short data: a single byte 05 yields
            // 5 and an empty value 0.
            m_Data.assign(size + sizeof(int), 0);
            m_Size = size;
            result = RegQueryValueExA(key, name, nullptr, &m_Type, reinterpret_cast<BYTE*>(m_Data.data()), &m_Size);
            // A 100-byte text queried with 64 bytes is retried with 100; doubling covers a
            // reported size no larger than the last one, so each retry has more room.
            size = m_Size > size ? m_Size : size * 2;
        }
        m_Read = result == ERROR_SUCCESS;
    }

    EKind GetKind() const
    {
        if (!m_Read)
            return vkNone;
        switch (m_Type)
        {
        case REG_BINARY:
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN:
            return vkBytes;
        case REG_SZ:
            return vkText;
        case REG_EXPAND_SZ:
            // Kept apart from vkText because only ReadString expands it; the integer, bool and
            // float reads treat this kind as unsuitable and return their default.
            return vkExpandText;
        default:
            return vkNone;
        }
    }

    // The first bytes in machine order.
    template <class T>
    T As() const
    {
        T value;
        // T may take at most sizeof(int) bytes, which the padding guarantees; copying avoids an
        // unaligned or type-punned access.
        memcpy(&value, m_Data.data(), sizeof value);
        return value;
    }

    // Up to the first zero byte or the end of the data.
    cString GetText() const { return cString(m_Data.data(), static_cast<int>(strnlen(m_Data.data(), m_Size))); }

private:
    std::vector<char> m_Data;
    DWORD m_Type;
    DWORD m_Size;
    bool m_Read;
};

cString expandEnvironment(const cString& text)
{
    std::vector<char> out(kExpandBuffer);
    DWORD n = ExpandEnvironmentStringsA(text, out.data(), static_cast<DWORD>(out.size()));
    // The result counts the terminating zero and gives the needed size when the buffer is too
    // small, so 700 leads to a second call with 700 bytes.
    if (n > out.size())
    {
        out.assign(n, 0);
        n = ExpandEnvironmentStringsA(text, out.data(), n);
    }
    return n == 0 || n > out.size() ? text : cString(out.data());
}

// Enumerates names with next(index, buffer, length) until the system has no
// more; any other answer throws, keeping the names found so far.
template <class tNext>
void enumerate(tArray<cString>& names, tNext next)
{
    names.Clear(false);
    char name[kNameCapacity];
    for (DWORD index = 0;; index++)
    {
        // Reset for every name, because the call replaces the capacity with the length of the name
        // it stored, without the zero.
        DWORD length = kNameCapacity;
        LONG result = next(index, name, &length);
        if (result == ERROR_NO_MORE_ITEMS)
            return;
        check(result, __LINE__);
        names.Add(cString(name, static_cast<int>(length)));
    }
}
} // namespace

cRegistry::cRegistry(HKEY root) : m_Root(root), m_Current(root)
{
    m_KeyStack.Add(root);
}

cRegistry::~cRegistry()
{
    // Stops above entry 0 because this object did not open the root handle, and skips other
    // entries equal to it. Close results are ignored, since throwing from a destructor would end
    // the program.
    for (int i = m_KeyStack.GetLength() - 1; i > 0; i--)
        if (m_KeyStack[i] != m_Root)
            RegCloseKey(m_KeyStack[i]);
}

void cRegistry::push(HKEY key)
{
    m_KeyStack.Add(key);
    m_Current = key;
}

void cRegistry::open(const cString& path, REGSAM access, int line)
{
    HKEY key;
    // Throws before push, so a failed open leaves the stack unchanged; the line passed in tells
    // which public method failed.
    check(RegOpenKeyExA(m_Current, path, 0, access, &key), line);
    push(key);
}

void cRegistry::OpenKey(const cString& path)
{
    open(path, KEY_READ | KEY_WRITE, __LINE__);
}

void cRegistry::OpenKeyToRead(const cString& path)
{
    open(path, KEY_READ, __LINE__);
}

void cRegistry::CreateKey(const cString& path)
{
    HKEY key;
    check(RegCreateKeyExA(m_Current, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                          nullptr),
          __LINE__);
    push(key);
}

void cRegistry::DeleteKey(const cString& path)
{
    // The system refuses a key that still has subkeys, and that refusal throws.
    check(RegDeleteKeyA(m_Current, path), __LINE__);
}

void cRegistry::CloseKey()
{
    int n = m_KeyStack.GetLength();
    if (m_Current == m_Root || n < 2)
        return;
    check(RegCloseKey(m_Current), __LINE__);
    m_KeyStack.DeleteIndex(n - 1, 1);
    // n is the length before the removal: with three entries, entry 2 goes and entry 1 becomes
    // current.
    m_Current = m_KeyStack[n - 2];
}

void cRegistry::GetKeys(tArray<cString>& keys) const
{
    enumerate(keys, [this](DWORD index, char* name, DWORD* length) {
        return RegEnumKeyExA(m_Current, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

void cRegistry::GetValues(tArray<cString>& values) const
{
    enumerate(values, [this](DWORD index, char* name, DWORD* length) {
        return RegEnumValueA(m_Current, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

int cRegistry::ReadInteger(const cString& name, int def) const
{
    cValue value(m_Current, name, kTypedBuffer);
    switch (value.GetKind())
    {
    case cValue::vkBytes:
        return value.As<int>();
    case cValue::vkText:
        return value.GetText().ToInt();
    default:
        return def;
    }
}

bool cRegistry::ReadBool(const cString& name, bool def) const
{
    cValue value(m_Current, name, kTypedBuffer);
    switch (value.GetKind())
    {
    case cValue::vkBytes:
        // Tests the first byte only, which is all WriteBool stores; a REG_DWORD of 1 has its low
        // byte first and reads as true.
        return value.As<char>() != 0;
    case cValue::vkText:
        return value.GetText().ToBool();
    default:
        return def;
    }
}

float cRegistry::ReadFloat(const cString& name, float def) const
{
    cValue value(m_Current, name, kTypedBuffer);
    switch (value.GetKind())
    {
    case cValue::vkBytes:
        // Takes the bits as WriteFloat stored them, without numeric conversion: 1.0f is held as
        // the REG_DWORD 0x3F800000.
        return value.As<float>();
    case cValue::vkText:
        return value.GetText().ToFloat();
    default:
        return def;
    }
}

cString cRegistry::ReadString(const cString& name, const cString& def) const
{
    cValue value(m_Current, name, kStringBuffer);
    switch (value.GetKind())
    {
    case cValue::vkText:
        return value.GetText();
    case cValue::vkExpandText:
        return expandEnvironment(value.GetText());
    default:
        return def;
    }
}

unsigned long cRegistry::ReadData(const cString& name, void* buffer, unsigned long size) const
{
    DWORD n = size;
    LONG result = RegQueryValueExA(m_Current, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &n);
    // A buffer too small is no error here: 4 bytes offered for a 10-byte value return 10, so the
    // caller must compare the result with size before using the data.
    if (result != ERROR_MORE_DATA)
        check(result, __LINE__);
    return n;
}

void cRegistry::write(const cString& name, DWORD type, const void* data, unsigned long size, int line)
{
    check(RegSetValueExA(m_Current, name, 0, type, static_cast<const BYTE*>(data), size), line);
}

void cRegistry::WriteInteger(const cString& name, int value)
{
    write(name, REG_DWORD, &value, sizeof value, __LINE__);
}

void cRegistry::WriteBool(const cString& name, bool value)
{
    unsigned char byte = value ? 1 : 0;
    write(name, REG_BINARY, &byte, 1, __LINE__);
}

void cRegistry::WriteFloat(const cString& name, float value)
{
    write(name, REG_DWORD, &value, sizeof value, __LINE__);
}

void cRegistry::WriteString(const cString& name, const cString& value)
{
    write(name, REG_SZ, value.GetReadPtr(), value.GetLength(), __LINE__);
}

void cRegistry::WriteData(const cString& name, const void* data, unsigned long size)
{
    write(name, REG_BINARY, data, size, __LINE__);
}

void cRegistry::GetKeys(tArray<cString>& keys)
{
    // The cast selects the const overload; without it each of these forwarding methods would call
    // itself without end.
    static_cast<const cRegistry*>(this)->GetKeys(keys);
}

void cRegistry::GetValues(tArray<cString>& values)
{
    static_cast<const cRegistry*>(this)->GetValues(values);
}

int cRegistry::ReadInteger(const cString& name, int def)
{
    return static_cast<const cRegistry*>(this)->ReadInteger(name, def);
}

bool cRegistry::ReadBool(const cString& name, bool def)
{
    return static_cast<const cRegistry*>(this)->ReadBool(name, def);
}

float cRegistry::ReadFloat(const cString& name, float def)
{
    return static_cast<const cRegistry*>(this)->ReadFloat(name, def);
}

cString cRegistry::ReadString(const cString& name, const cString& def)
{
    return static_cast<const cRegistry*>(this)->ReadString(name, def);
}

unsigned long cRegistry::ReadData(const cString& name, void* buffer, unsigned long size)
{
    return static_cast<const cRegistry*>(this)->ReadData(name, buffer, size);
}
