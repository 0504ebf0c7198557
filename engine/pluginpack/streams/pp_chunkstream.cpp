#include "pp_chunkstream.h"

#include "qel_log.h"

QEL_DEFINE_CLASS(cChunkStream, cObject, "cChunkStream", idiIOStream, true)

cChunkStream::cChunkStream() {}

bool cChunkStream::Open(const cUrl&, int)
{
    return false;
}

// A written entry reaches the archive file here; when it cannot, the data
// is lost and the log says so.
void cChunkStream::Close()
{
    m_View.Close();
    if (m_Writer.IsOpen() && !m_Writer.Close())
        trace(cLog::ltError, "cChunkStream: the written entry could not be stored in its archive");
}

int cChunkStream::GetSize()
{
    return m_View.IsOpen() ? int(m_View.GetSize()) : -1;
}

int cChunkStream::GetPosition()
{
    return m_View.IsOpen() ? int(m_View.Tell()) : -1;
}

bool cChunkStream::Seek(int position)
{
    return position >= 0 && m_View.Seek(uint32_t(position));
}

int cChunkStream::Read(void* buffer, int count)
{
    return count > 0 ? int(m_View.Read(buffer, size_t(count))) : 0;
}

int cChunkStream::Write(const void* data, int count)
{
    return count > 0 && m_Writer.Write(data, size_t(count)) ? count : 0;
}
