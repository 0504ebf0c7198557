/*
 * Reads an RCDATA resource in place from the loaded executable, without a copy of its own. Open
 * finds, loads and locks it, and a null m_Data marks the stream as closed for the other methods.
 * Close only forgets the pointer, since Win32 resource memory goes with its module.
 */
#include "pp_resourcestream.h"

#include <windows.h>

#include <cstring>

QEL_DEFINE_CLASS(cResourceStream, cObject, "cResourceStream", idiIOStream, true)

cResourceStream::cResourceStream() : m_Data(nullptr), m_Size(0), m_Position(0) {}

bool cResourceStream::Open(const cUrl& url, int mode)
{
    Close();
    if (mode != iInStream::amRead)
        return false;
    // A null name means the process's executable, even when this code runs in a library.
    HMODULE program = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(program, url.GetFullFile().GetReadPtr(), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(program, resource) : nullptr;
    m_Data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    m_Size = m_Data ? int(SizeofResource(program, resource)) : 0;
    return m_Data != nullptr;
}

void cResourceStream::Close()
{
    m_Data = nullptr;
    m_Size = 0;
    m_Position = 0;
}

int cResourceStream::GetSize()
{
    return m_Data ? m_Size : -1;
}

int cResourceStream::GetPosition()
{
    return m_Data ? m_Position : -1;
}

bool cResourceStream::Seek(int position)
{
    if (!m_Data || position < 0 || position > m_Size)
        return false;
    m_Position = position;
    return true;
}

int cResourceStream::Read(void* buffer, int count)
{
    if (!m_Data || count <= 0)
        return 0;
    // Seek and Read keep the position at most m_Size, so n is never negative: size 100, position
    // 90, count 20 give 10.
    int n = m_Size - m_Position < count ? m_Size - m_Position : count;
    memcpy(buffer, m_Data + m_Position, n);
    m_Position += n;
    return n;
}

int cResourceStream::Write(const void*, int)
{
    return 0;
}
