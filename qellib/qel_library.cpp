/*
 * Keeps one Windows library loaded through m_Handle, where null means nothing is linked. LinkTo
 * sets the handle, Import resolves names through it, and Unlink or the destructor releases it.
 * Addresses from Import must not be used after that.
 */
#include "qel_library.h"

#include "qel_log.h"

cLibrary::cLibrary() : m_Handle(nullptr) {}

cLibrary::cLibrary(const cString& fileName) : m_Handle(nullptr)
{
    LinkTo(fileName);
}

cLibrary::~cLibrary()
{
    if (IsLinked())
        Unlink();
}

bool cLibrary::LinkTo(const cString& fileName)
{
    m_FileName = fileName;
    if (IsLinked())
    {
        trace(cLog::ltError, "Unlink first");
        return false;
    }
    m_Handle = LoadLibraryA(fileName);
    if (!m_Handle)
    {
        trace(cLog::ltError, "Exception while loading: %s", fileName.GetReadPtr());
        return false;
    }
    return true;
}

void cLibrary::Unlink()
{
    if (m_Handle)
        FreeLibrary(m_Handle);
    m_FileName = "";
    m_Handle = nullptr;
}

void* cLibrary::Import(const cString& name) const
{
    if (!m_Handle)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(m_Handle, name));
}

void* cLibrary::Import(const cString& name)
{
    // The cast reaches the const overload; a plain call would recurse.
    return static_cast<const cLibrary*>(this)->Import(name);
}
