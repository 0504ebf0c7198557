// cRegistry: structured access to the Windows registry below one root key.
// Opened keys form a stack: opening or creating a key makes it current,
// reads and writes act on the current key, closing returns to the key below.
// Every failing registry call throws cException with the system's text for
// the error code and leaves the stack as it was; the reads with a default
// return the default for a missing or unsuitable value instead.
// Threads (README, "Threads"): nothing is locked; one object is used by one
// thread at a time, separate objects are independent.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_string.h"
#include "qel_unknown.h"

#include <windows.h>

class QELAPI cRegistry : public cUnknown
{
public:
    explicit cRegistry(HKEY root);
    // Closes every key still open above the root.
    virtual ~cRegistry();

    // Two objects must not close the same handles.
    cRegistry(const cRegistry&) = delete;
    cRegistry& operator=(const cRegistry&) = delete;

    // A path may hold several levels; it takes one stack entry. OpenKey asks
    // for read and write access; OpenKeyToRead for read access only, so it
    // also opens a key the user may only read (writes to it then fail).
    void OpenKey(const cString& path);
    void OpenKeyToRead(const cString& path);
    void CreateKey(const cString& path);
    void DeleteKey(const cString& path);
    // Does nothing at the root.
    void CloseKey();

    // Replace the array's content with the names of the current key's
    // subkeys or values, in the order the system enumerates them.
    void GetKeys(tArray<cString>& keys) const;
    void GetValues(tArray<cString>& values) const;

    int ReadInteger(const cString& name, int def) const;
    bool ReadBool(const cString& name, bool def) const;
    float ReadFloat(const cString& name, float def) const;
    cString ReadString(const cString& name, const cString& def) const;
    // Copies the raw value into buffer; returns the bytes copied, or the
    // size the value needs when buffer is too small.
    unsigned long ReadData(const cString& name, void* buffer, unsigned long size) const;

    // The reads as the first interface declared them, without const, which
    // modules built against it call by these names.
    void GetKeys(tArray<cString>& keys);
    void GetValues(tArray<cString>& values);
    int ReadInteger(const cString& name, int def);
    bool ReadBool(const cString& name, bool def);
    float ReadFloat(const cString& name, float def);
    cString ReadString(const cString& name, const cString& def);
    unsigned long ReadData(const cString& name, void* buffer, unsigned long size);

    void WriteInteger(const cString& name, int value);
    void WriteBool(const cString& name, bool value);
    void WriteFloat(const cString& name, float value);
    // REG_SZ without a terminating zero.
    void WriteString(const cString& name, const cString& value);
    void WriteData(const cString& name, const void* data, unsigned long size);

private:
    void open(const cString& path, REGSAM access, int line);
    void push(HKEY key);
    void write(const cString& name, DWORD type, const void* data, unsigned long size, int line);

    HKEY m_Root;
    HKEY m_Current;
    tArray<HKEY> m_KeyStack;
};
