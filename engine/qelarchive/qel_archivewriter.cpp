/*
 * Passes data on to the archive under the serial and id it was given.
 */
#include "qel_archivewriter.h"

#include "qel_archive.h"

bool cArchiveWriter::IsOpen() const
{
    return m_Archive != nullptr;
}

bool cArchiveWriter::Write(const void* data, size_t count)
{
    return m_Archive && m_Archive->AppendData(m_Serial, m_Id, data, count);
}

bool cArchiveWriter::Close()
{
    // The copy keeps what CloseWriter needs after the reset.
    cArchiveWriter closing = *this;
    *this = cArchiveWriter();
    return closing.m_Archive && closing.m_Archive->CloseWriter(closing.m_Serial, closing.m_Id);
}
