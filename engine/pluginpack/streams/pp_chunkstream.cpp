/*
 * Reads go to the archive view and writes to the archive writer, with one lock around each call.
 * Closing ends both and stores a written entry. An abandoned stream still counts as in use until
 * Close, which keeps it from being handed out again while its holder has it.
 */
#include "pp_chunkstream.h"

#include "qel_log.h"

QEL_DEFINE_CLASS(cChunkStream, cObject, "cChunkStream", idiIOStream, true)

cChunkStream::cChunkStream() {}

bool cChunkStream::Open(const cUrl&, int)
{
    return false;
}

typedef std::lock_guard<std::mutex> tHold;

// A written entry reaches the archive file here; when it cannot, the data
// is lost and the log says so.
void cChunkStream::closeEntry()
{
    // Both callers already hold m_Lock, which is not recursive, so taking it here would deadlock.
    m_View.Close();
    if (m_Writer.IsOpen() && !m_Writer.Close())
        trace(cLog::ltError, "cChunkStream: the written entry could not be stored in its archive");
}

void cChunkStream::Close()
{
    tHold hold(m_Lock);
    closeEntry();
    m_Abandoned = false;
}

void cChunkStream::Abandon()
{
    tHold hold(m_Lock);
    // A stream that is already closed must not be marked, as no later Close would clear the mark.
    if (!m_View.IsOpen() && !m_Writer.IsOpen())
        return;
    closeEntry();
    m_Abandoned = true;
}

bool cChunkStream::IsInUse() const
{
    tHold hold(m_Lock);
    return m_View.IsOpen() || m_Writer.IsOpen() || m_Abandoned;
}

int cChunkStream::GetSize()
{
    tHold hold(m_Lock);
    return m_View.IsOpen() ? int(m_View.GetSize()) : -1;
}

int cChunkStream::GetPosition()
{
    tHold hold(m_Lock);
    return m_View.IsOpen() ? int(m_View.Tell()) : -1;
}

bool cChunkStream::Seek(int position)
{
    tHold hold(m_Lock);
    return position >= 0 && m_View.Seek(uint32_t(position));
}

int cChunkStream::Read(void* buffer, int count)
{
    tHold hold(m_Lock);
    return count > 0 ? int(m_View.Read(buffer, size_t(count))) : 0;
}

int cChunkStream::Write(const void* data, int count)
{
    tHold hold(m_Lock);
    return count > 0 && m_Writer.Write(data, size_t(count)) ? count : 0;
}
