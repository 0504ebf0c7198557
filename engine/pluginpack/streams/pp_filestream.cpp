/*
 * Wraps one Win32 file handle, with INVALID_HANDLE_VALUE meaning closed. Open picks access and
 * creation flags from a table by mode, and the other calls check the handle first. Sizes and
 * positions are int, which limits usable files to 0x7FFFFFFF bytes.
 */
#include "pp_filestream.h"

QEL_DEFINE_CLASS(cFileStream, cObject, "cFileStream", idiIOStream, true)

namespace
{
struct sFileMode
{
    DWORD m_Access;
    DWORD m_Creation;
};

// By mode 1 to 3.
const sFileMode gFileModes[] = {
    {GENERIC_WRITE, CREATE_ALWAYS},
    {GENERIC_READ, OPEN_EXISTING},
    {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
};
} // namespace

cFileStream::cFileStream() : m_File(INVALID_HANDLE_VALUE) {}

cFileStream::~cFileStream()
{
    Close();
}

bool cFileStream::Open(const cUrl& url, int mode)
{
    // Closing first releases the previous handle; even a refused mode therefore leaves the stream
    // closed.
    Close();
    if (mode < 1 || mode > 3)
        return false;
    const sFileMode& m = gFileModes[mode - 1];
    // FILE_SHARE_READ lets others open the file for reading meanwhile, but not for writing.
    m_File = CreateFileA(url.GetFullFile().GetReadPtr(), m.m_Access, FILE_SHARE_READ, nullptr, m.m_Creation,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_File != INVALID_HANDLE_VALUE;
}

void cFileStream::Close()
{
    if (m_File == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(m_File);
    m_File = INVALID_HANDLE_VALUE;
}

int cFileStream::GetSize()
{
    LARGE_INTEGER size;
    if (m_File == INVALID_HANDLE_VALUE || !GetFileSizeEx(m_File, &size) || size.QuadPart > 0x7FFFFFFF)
        return -1;
    return int(size.QuadPart);
}

int cFileStream::GetPosition()
{
    LARGE_INTEGER zero = {}, position;
    // Moving by zero from the current place changes nothing and reports the position.
    if (m_File == INVALID_HANDLE_VALUE || !SetFilePointerEx(m_File, zero, &position, FILE_CURRENT))
        return -1;
    return int(position.QuadPart);
}

bool cFileStream::Seek(int position)
{
    // GetSize gives -1 for a closed or too large file, so even position 0 is refused then; the end
    // itself is allowed.
    if (position < 0 || position > GetSize())
        return false;
    LARGE_INTEGER to;
    to.QuadPart = position;
    return SetFilePointerEx(m_File, to, nullptr, FILE_BEGIN) != 0;
}

int cFileStream::Read(void* buffer, int count)
{
    DWORD read = 0;
    // End of file and a failed read both give 0, so callers cannot tell them apart.
    if (m_File == INVALID_HANDLE_VALUE || count <= 0 || !ReadFile(m_File, buffer, DWORD(count), &read, nullptr))
        return 0;
    return int(read);
}

int cFileStream::Write(const void* data, int count)
{
    DWORD written = 0;
    if (m_File == INVALID_HANDLE_VALUE || count <= 0 || !WriteFile(m_File, data, DWORD(count), &written, nullptr))
        return 0;
    return int(written);
}
