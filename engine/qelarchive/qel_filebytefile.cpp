// Every access seeks first and clears the stream state afterwards, so a
// short read at the end of the file does not spoil the accesses after it.
#include "qel_filebytefile.h"

#include <limits>

bool cFileByteFile::Open(const std::string& path, EOpenMode mode)
{
    // Indexed by EOpenMode, so the order must follow the enum. Only the last mode creates a
    // missing file, since in and out without trunc need an existing one.
    static const std::ios::openmode Modes[] = {
        std::ios::in | std::ios::binary,
        std::ios::in | std::ios::out | std::ios::binary,
        std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary,
    };
    Close();
    m_File.open(path, Modes[mode]);
    m_Writable = mode != omRead;
    return m_File.is_open();
}

void cFileByteFile::Close()
{
    if (m_File.is_open())
        m_File.close();
    // Error bits outlast close, so they are cleared separately.
    m_File.clear();
    m_Writable = false;
}

bool cFileByteFile::IsOpen() const
{
    return m_File.is_open();
}

uint64_t cFileByteFile::GetSize()
{
    m_File.clear();
    m_File.seekg(0, std::ios::end);
    std::streamoff end = m_File.tellg();
    m_File.clear();
    // tellg gives -1 on failure, as with a closed file, which is reported as size 0.
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

bool cFileByteFile::SeekTo(uint64_t offset)
{
    m_File.clear();
    // streamoff is signed; a larger offset could turn negative in the cast below.
    if (!m_File.is_open() || offset > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max()))
        return false;
    m_File.seekg(static_cast<std::streamoff>(offset));
    return !m_File.fail();
}

bool cFileByteFile::ReadAt(uint64_t offset, void* buffer, size_t count)
{
    if (count > static_cast<size_t>(std::numeric_limits<std::streamsize>::max()) || !SeekTo(offset))
        return false;
    m_File.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    // The byte count decides, not the stream state, and a count of 0 is complete.
    bool complete = static_cast<size_t>(m_File.gcount()) == count;
    m_File.clear();
    return complete;
}

bool cFileByteFile::WriteAt(uint64_t offset, const void* data, size_t count)
{
    if (!m_Writable || count > static_cast<size_t>(std::numeric_limits<std::streamsize>::max()) || !SeekTo(offset))
        return false;
    // A file stream has to be repositioned when it turns from reading to writing.
    m_File.seekp(static_cast<std::streamoff>(offset));
    m_File.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    // Success means that the stream took the bytes; they may stay in its buffer until Flush.
    bool written = !m_File.fail();
    m_File.clear();
    return written;
}

bool cFileByteFile::Flush()
{
    m_File.clear();
    m_File.flush();
    bool flushed = !m_File.fail();
    m_File.clear();
    return flushed;
}
