/*
 * Exercises cRegistry against the real registry, comparing what it writes and reads with what
 * plain system calls see on the same key. The fixture creates a scratch key below HKLM for each
 * test and hands its handle to the cRegistry under test as the root, so the tests need the right
 * to write there. Values are planted with the raw helpers when the reading side is tested, and
 * fetched with them when the writing side is. Several tests write a value after a failed call and
 * look for it at the root, which shows that the current key has not moved.
 */
#include "qel_exception.h"
#include "qel_registry.h"

#include "child_process.h"
#include "readonly_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* kKey = "Software\\QelTests\\Registry";

// A set, because the registry promises no order for enumeration. It also hides duplicates, which
// is why the tests check the length of the array separately.
std::set<std::string> asSet(const tArray<cString>& names)
{
    std::set<std::string> set;
    for (int i = 0; i < names.GetLength(); i++)
        set.insert(names[i].GetReadPtr());
    return set;
}

// The message the system gives for an error code, to compare with the text of a cException. Stays
// empty when the system has no message.
std::string systemText(DWORD code)
{
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 1024, text,
                             sizeof text, nullptr);
    // System messages end with a line break, which the exception texts do not carry. Both
    // characters are cut, one per round.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n'))
        text[--n] = 0;
    return text;
}

// Every test starts with an empty key of its own below HKLM and removes it
// again; the raw helpers read and write it with the plain system calls.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an aborted run may have left. It fails when there is nothing to delete,
        // which does not matter.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_Key, nullptr));
    }

    void TearDown() override
    {
        RegCloseKey(m_Key);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
    }

    void rawSet(const char* name, DWORD type, const void* data, DWORD size)
    {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(m_Key, name, 0, type, static_cast<const BYTE*>(data), size));
    }

    // The size leaves out the terminating zero, so the tests can plant texts that do not end in
    // one, and texts with zeros inside.
    void rawSetText(const char* name, DWORD type, const std::string& text)
    {
        rawSet(name, type, text.data(), static_cast<DWORD>(text.size()));
    }

    // Type and bytes of a value as the system holds it.
    std::pair<DWORD, std::string> rawGet(HKEY key, const char* name)
    {
        // The first call asks only for type and size, the second fetches the bytes. A missing
        // value comes back as REG_NONE, which hasValue relies on.
        DWORD type = 0, size = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, "missing"};
        std::string data(size, '\0');
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
        data.resize(size);
        return {type, data};
    }

    // The bytes as the system stores them (texts in UTF-16, with what the
    // system adds of its own).
    std::string storedBytes(HKEY key, const char* name)
    {
        // Widens the name character by character, which is right only for ASCII names.
        std::wstring wide(name, name + strlen(name));
        DWORD size = 0;
        if (RegQueryValueExW(key, wide.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return "missing";
        std::string data(size, '\0');
        RegQueryValueExW(key, wide.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&data[0]), &size);
        data.resize(size);
        return data;
    }

    // A value that was really stored with type REG_NONE would count as missing, so no test should
    // plant one and ask here.
    bool hasValue(HKEY key, const char* name) { return rawGet(key, name).first != REG_NONE; }

    HKEY m_Key = nullptr;
};

template <class T>
std::string bytesOf(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies the bits instead of converting the number, so 1 becomes the smallest positive float and
// not 1.0f.
float floatFromBits(int bits)
{
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}
} // namespace

TEST_F(RegistryTest, WritesTheDocumentedFormats)
{
    cRegistry reg(m_Key);
    reg.WriteInteger("int", -7);
    reg.WriteFloat("float", 1.5f);
    reg.WriteBool("yes", true);
    reg.WriteBool("no", false);
    reg.WriteString("text", "abc");
    // The zero inside the data shows that the given length counts, not the first zero byte.
    reg.WriteData("data", "\x01\x02\x00\x03", 4);
    // An empty name addresses the default value of the key.
    reg.WriteString("", "default value");

    struct sRow
    {
        const char* m_Name;
        DWORD m_Type;
        std::string m_Data;
    };
    const sRow rows[] = {
        {"int", REG_DWORD, bytesOf(-7)},
        {"float", REG_DWORD, bytesOf(1.5f)},
        {"yes", REG_BINARY, std::string(1, '\x01')},
        {"no", REG_BINARY, std::string(1, '\x00')},
        {"text", REG_SZ, "abc"},
        {"data", REG_BINARY, std::string("\x01\x02\x00\x03", 4)},
        {"", REG_SZ, "default value"},
    };
    for (const sRow& r : rows)
    {
        auto raw = rawGet(m_Key, r.m_Name);
        // This overwrites the same value in each round, so it always holds the bytes of the
        // current row.
        EXPECT_EQ(r.m_Type, raw.first) << r.m_Name;
        // The same bytes written straight to the system are the reference,
        // so whatever the system adds to a text is compared too.
        rawSetText("reference", r.m_Type, r.m_Data);
        EXPECT_EQ(rawGet(m_Key, "reference").second, raw.second) << r.m_Name;
        EXPECT_EQ(storedBytes(m_Key, "reference"), storedBytes(m_Key, r.m_Name)) << r.m_Name;
    }
}

TEST_F(RegistryTest, TypedReadsInterpretEveryValueType)
{
    const int bigEndianOne = 1;
    // Stored little-endian as 00 01 00 00: not zero as a number, but its first byte is.
    const int dword256 = 256;
    rawSet("bigendian", REG_DWORD_BIG_ENDIAN, &bigEndianOne, 4);
    rawSet("dword256", REG_DWORD, &dword256, 4);
    rawSet("multi", REG_MULTI_SZ, "1\0\0", 3);
    rawSetText("yes", REG_SZ, "yes");
    rawSetText("number", REG_SZ, "42");
    rawSetText("real", REG_SZ, "2.5");

    cRegistry reg(m_Key);
    reg.WriteFloat("float", 1.5f);
    reg.WriteInteger("one", 1);
    reg.WriteInteger("minus", -7);
    reg.WriteBool("true", true);

    // Floats are stored as their bits in a REG_DWORD: 1.5f is 0x3FC00000, which read as an integer
    // is 1069547520.
    EXPECT_EQ(1069547520, reg.ReadInteger("float", 0));
    // The reverse direction, where the integer 1 is taken as float bits. The comparison is exact
    // because nothing is computed.
    EXPECT_EQ(floatFromBits(1), reg.ReadFloat("one", 9.0f));
    EXPECT_FLOAT_EQ(1.5f, reg.ReadFloat("float", 0));
    EXPECT_EQ(-7, reg.ReadInteger("minus", 0));
    // -7 is stored as F9 FF FF FF, and its first byte is not zero.
    EXPECT_TRUE(reg.ReadBool("minus", false));
    EXPECT_EQ(1, reg.ReadInteger("bigendian", 0)) << "no byte swapping";
    EXPECT_FALSE(reg.ReadBool("dword256", true)) << "only the first byte counts";
    EXPECT_TRUE(reg.ReadBool("true", false));
    // The single byte 01 is read as 01 00 00 00. The default 9 plays no part, because the value
    // exists.
    EXPECT_EQ(1, reg.ReadInteger("true", 9)) << "a one-byte value reads as if padded with zeros";
    EXPECT_TRUE(reg.ReadBool("yes", false));
    EXPECT_EQ(42, reg.ReadInteger("number", 0));
    EXPECT_FLOAT_EQ(2.5f, reg.ReadFloat("real", 0));

    // A type the reader cannot use gives the default, just like a missing value, and no exception.
    // ReadString does the same for a number and does not turn it into text.
    EXPECT_EQ(5, reg.ReadInteger("multi", 5));
    EXPECT_TRUE(reg.ReadBool("multi", true));
    EXPECT_FLOAT_EQ(0.25f, reg.ReadFloat("multi", 0.25f));
    EXPECT_EQ("def", std::string(reg.ReadString("multi", "def")));
    EXPECT_EQ("def", std::string(reg.ReadString("one", "def")));
    EXPECT_EQ(5, reg.ReadInteger("missing", 5));
    EXPECT_FALSE(reg.ReadBool("missing", false));
    EXPECT_FLOAT_EQ(-1.0f, reg.ReadFloat("missing", -1.0f));
    EXPECT_EQ("def", std::string(reg.ReadString("missing", "def")));
}

TEST_F(RegistryTest, StringsEndAtTheirDataAndExpandTheEnvironment)
{
    const char* windir = getenv("WINDIR");
    ASSERT_NE(nullptr, windir);
    // Expansion changes the length: if WINDIR is C:\Windows, the 8 characters of %WINDIR% become
    // 10 and the result is 610 characters long.
    std::string longTail(600, 'y');
    rawSetText("expand", REG_EXPAND_SZ, std::string("%WINDIR%\\x"));
    rawSetText("expand_long", REG_EXPAND_SZ, "%WINDIR%" + longTail);
    // Five bytes are stored, but the text read back ends at the zero after "ab".
    rawSetText("embedded", REG_SZ, std::string("ab\0cd", 5));
    rawSetText("unterminated", REG_SZ, "plain");

    cRegistry reg(m_Key);
    EXPECT_EQ(std::string(windir) + "\\x", std::string(reg.ReadString("expand", "")));
    EXPECT_EQ(std::string(windir) + longTail, std::string(reg.ReadString("expand_long", "")));
    EXPECT_EQ("ab", std::string(reg.ReadString("embedded", "")));
    EXPECT_EQ("plain", std::string(reg.ReadString("unterminated", "")));
}

// Values as large as the read buffers, or larger, and texts that fill a
// buffer without a terminating zero: nothing is cut, nothing read past.
TEST_F(RegistryTest, ValuesAtAndBeyondTheBufferSizesReadWhole)
{
    // Exactly 64 bytes without a zero at the end. Reading it as an integer has to stop at the
    // first x and give 7.
    std::string text64 = "7" + std::string(63, 'x');
    std::string text256(256, 'q');
    // The different last character makes a result that lost its end easy to see.
    std::string text300 = std::string(299, 'w') + "!";
    std::string binary100(100, '\x55');
    // The first four bytes become 05 00 00 00 and the other 96 stay 0x55, so an integer read must
    // take just the front of the value.
    binary100.replace(0, 4, bytesOf(5));
    // 3 digits and 97 blanks make 100 bytes. The blanks after the number must not spoil it.
    std::string number100 = "123" + std::string(97, ' ');
    rawSetText("text64", REG_SZ, text64);
    rawSetText("text256", REG_SZ, text256);
    rawSetText("text300", REG_SZ, text300);
    rawSetText("binary100", REG_BINARY, binary100);
    rawSetText("number100", REG_SZ, number100);

    cRegistry reg(m_Key);
    EXPECT_EQ(7, reg.ReadInteger("text64", 0));
    EXPECT_EQ(text64, std::string(reg.ReadString("text64", "")));
    EXPECT_EQ(text256, std::string(reg.ReadString("text256", "")));
    EXPECT_EQ(text300, std::string(reg.ReadString("text300", "")));
    EXPECT_EQ(5, reg.ReadInteger("binary100", 0));
    EXPECT_TRUE(reg.ReadBool("binary100", false));
    EXPECT_EQ(123, reg.ReadInteger("number100", 0));
}

TEST_F(RegistryTest, ReadDataCopiesRawBytesAndReportsTheSizeNeeded)
{
    std::string twelve = "0123456789AB";
    rawSetText("raw", REG_BINARY, twelve);
    cRegistry reg(m_Key);

    unsigned char buffer[16];
    memset(buffer, 0xCC, sizeof buffer);
    // A buffer that is too small is no error: the call returns 12 although only 8 bytes were
    // offered. The caller has to compare the result with its own size to notice. What the first 8
    // bytes then hold is not checked.
    EXPECT_EQ(12ul, reg.ReadData("raw", buffer, 8)) << "the size the value needs";
    for (int i = 8; i < 16; i++)
        EXPECT_EQ(0xCC, buffer[i]) << "written past the given size at " << i;

    memset(buffer, 0xCC, sizeof buffer);
    EXPECT_EQ(12ul, reg.ReadData("raw", buffer, sizeof buffer));
    EXPECT_EQ(twelve, std::string(reinterpret_cast<char*>(buffer), 12));
    // The fill byte right behind the data shows that no terminating zero is added.
    EXPECT_EQ(0xCC, buffer[12]);

    try
    {
        // ReadData takes no default, so a missing value can only be reported by an exception.
        reg.ReadData("missing", buffer, sizeof buffer);
        FAIL() << "no exception";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("qel_registry", e.GetSourceFile());
        EXPECT_GT(e.GetLine(), 0);
        EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND), e.GetErrorMessage());
    }
}

TEST_F(RegistryTest, KeyStackOpensClosesAndSurvivesFailures)
{
    cRegistry reg(m_Key);
    reg.CloseKey(); // at the root: nothing happens
    reg.WriteInteger("root1", 1);
    EXPECT_TRUE(hasValue(m_Key, "root1"));

    // The key must be opened before the current one is given up. The write that follows lands at
    // the root only if that holds.
    EXPECT_THROW(reg.OpenKey("missing"), cException);
    reg.WriteInteger("root2", 2);
    EXPECT_TRUE(hasValue(m_Key, "root2")) << "a failed open moved the current key";

    // Creates both levels and makes b the current key, but as a single step on the key stack. One
    // CloseKey therefore returns to the root and not to a.
    reg.CreateKey("a\\b");
    reg.WriteInteger("deep", 3);
    reg.CloseKey();
    reg.WriteInteger("root3", 3);
    EXPECT_TRUE(hasValue(m_Key, "root3")) << "one close leaves a two-level path";

    reg.OpenKey("a\\b");
    EXPECT_EQ(3, reg.ReadInteger("deep", 0));
    EXPECT_THROW(reg.DeleteKey("nothing"), cException);
    reg.CloseKey();
    reg.WriteInteger("root4", 4);
    EXPECT_TRUE(hasValue(m_Key, "root4")) << "a failed delete moved the current key";
}

TEST_F(RegistryTest, CreateAndDeleteKeys)
{
    cRegistry reg(m_Key);
    // The missing parents x and x\y are created along with z.
    reg.CreateKey("x\\y\\z");
    reg.CloseKey();
    reg.OpenKey("x\\y");
    // Deletes a child of the current key, and x\y stays current, as the listing below and the
    // second delete rely on.
    reg.DeleteKey("z");
    tArray<cString> keys;
    reg.GetKeys(keys);
    EXPECT_EQ(0, keys.GetLength());
    EXPECT_THROW(reg.DeleteKey("z"), cException);
    reg.CloseKey();
    HKEY gone;
    // Asks the system directly, so the check does not depend on cRegistry's own view.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(m_Key, "x\\y\\z", 0, KEY_READ, &gone));
}

TEST_F(RegistryTest, EnumeratesKeysAndValues)
{
    cRegistry reg(m_Key);
    reg.CreateKey("k1");
    reg.CloseKey();
    reg.CreateKey("k2");
    reg.CloseKey();
    reg.WriteInteger("v1", 1);
    reg.WriteString("v2", "two");

    tArray<cString> names;
    // Leftover entries must be dropped, not added to. The same array is passed on from call to
    // call for that reason.
    names.Add("stale");
    reg.GetKeys(names);
    EXPECT_EQ((std::set<std::string>{"k1", "k2"}), asSet(names));
    EXPECT_EQ(2, names.GetLength());
    reg.GetValues(names);
    EXPECT_EQ((std::set<std::string>{"v1", "v2"}), asSet(names));
    EXPECT_EQ(2, names.GetLength());

    reg.OpenKey("k1");
    names.Add("stale");
    reg.GetKeys(names);
    // An empty key must clear the array as well, not leave it as it was.
    EXPECT_EQ(0, names.GetLength());
    reg.GetValues(names);
    EXPECT_EQ(0, names.GetLength());
}

TEST_F(RegistryTest, ANameBeyondTheCapacityFailsKeepingTheNamesBefore)
{
    rawSetText("a_short", REG_SZ, "s"); // sorts before the long name
    // The registry accepts a value name of 300 characters, so planting it works and only the
    // enumeration fails.
    std::string longName(300, 'n');
    rawSetText(longName.c_str(), REG_SZ, "l");
    cRegistry reg(m_Key);
    tArray<cString> names;
    try
    {
        reg.GetValues(names);
        FAIL() << "no exception";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("qel_registry", e.GetSourceFile());
        EXPECT_EQ(systemText(ERROR_MORE_DATA), e.GetErrorMessage());
    }
    // The names read before the failure stay in the array, so a caller that catches the exception
    // holds a partial list.
    ASSERT_EQ(1, names.GetLength());
    EXPECT_STREQ("a_short", names[0]);
}

// The system's own command-line client reads back what cRegistry wrote.
TEST_F(RegistryTest, OutsideClientReadsTheWrittenValues)
{
    {
        // The block ends before the client starts, so the object is gone by the time its values
        // are read.
        cRegistry reg(HKEY_LOCAL_MACHINE);
        reg.CreateKey(cString(kKey) + "\\Outside");
        reg.WriteInteger("Int", 42);
        reg.WriteFloat("Float", 1.5f);
        reg.WriteBool("Flag", true);
        reg.WriteString("Text", "hello world");
        reg.WriteData("Data", "\xAB\xCD", 2);
    }
    std::string dir = "registry_outside";
    ASSERT_EQ(0, gRunExact("", std::string("reg.exe query HKLM\\") + kKey + "\\Outside", dir, "query.txt"));
    std::string output = gReadFile(dir + "\\query.txt");
    // 42 shows as 0x2a and 1.5f as its bits, 0x3fc00000. The \s behind each value rejects longer
    // ones, such as 0x2a0, and icase allows hex digits in either case.
    const char* lines[] = {
        "Int\\s+REG_DWORD\\s+0x2a\\s",      "Float\\s+REG_DWORD\\s+0x3fc00000\\s", "Flag\\s+REG_BINARY\\s+01\\s",
        "Text\\s+REG_SZ\\s+hello world\\s", "Data\\s+REG_BINARY\\s+ABCD\\s",
    };
    for (const char* line : lines)
        EXPECT_TRUE(std::regex_search(output, std::regex(line, std::regex::icase))) << line << " in\n" << output;
}

// A key the user may only read: opened to read, it reads; opened for
// writing, or written through, it fails with the system's text.
TEST_F(RegistryTest, AKeyThatMayOnlyBeReadIsOpenedToRead)
{
    cReadOnlyKey locked(std::string(kKey) + "\\Locked");
    ASSERT_TRUE(locked.Lock("kept", 7)) << "the fixture cannot deny writing";

    cRegistry reg(m_Key);
    reg.OpenKeyToRead("Locked");
    EXPECT_EQ(7, reg.ReadInteger("kept", 0));
    tArray<cString> values;
    reg.GetValues(values);
    EXPECT_EQ(std::set<std::string>{"kept"}, asSet(values));
    try
    {
        reg.WriteInteger("kept", 8);
        // ADD_FAILURE lets the test go on where FAIL would leave it, so the checks below still
        // run.
        ADD_FAILURE() << "a key opened to read took a write";
    }
    catch (cException& e)
    {
        EXPECT_EQ(systemText(ERROR_ACCESS_DENIED), e.GetErrorMessage());
    }
    // Back to the root first, because the next OpenKey looks for "Locked" below the current key.
    reg.CloseKey();
    EXPECT_THROW(reg.OpenKey("Locked"), cException) << "OpenKey asks for write access too";
    reg.WriteInteger("root", 1);
    EXPECT_TRUE(hasValue(m_Key, "root")) << "a failed open moved the current key";
}
