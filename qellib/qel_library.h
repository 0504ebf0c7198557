// cLibrary: one dynamically loaded library. Loads it by file name, looks up
// its exports by name and releases it again. The object owns the loaded
// library, so it is never copied.
#pragma once

#include "qel_api.h"
#include "qel_string.h"
#include "qel_unknown.h"

#include <windows.h>

class QELAPI cLibrary : public cUnknown
{
public:
    cLibrary();
    // Links fileName; ask IsLinked for the result.
    explicit cLibrary(const cString& fileName);
    virtual ~cLibrary();

    cLibrary(const cLibrary&) = delete;
    cLibrary& operator=(const cLibrary&) = delete;

    // Refused with an Error line while a library is linked; a failed load
    // writes an Error line too. The name is kept in both cases.
    bool LinkTo(const cString& fileName);
    void Unlink();
    // Address of an exported symbol, or null.
    void* Import(const cString& name) const;
    // The first interface's form, without const.
    void* Import(const cString& name);

    bool IsLinked() const { return m_Handle != nullptr; }
    HMODULE GetHandle() const { return m_Handle; }
    const cString& GetFileName() const { return m_FileName; }

private:
    HMODULE m_Handle;
    cString m_FileName;
};
