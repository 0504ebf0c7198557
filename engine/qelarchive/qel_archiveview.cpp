/*
 * Serves bounded reads of one entry, from its inflated bytes or from the archive file, while the
 * archive session that opened it lasts.
 */
#include "qel_archiveview.h"

#include "qel_archive.h"

#include <cstring>

bool cArchiveView::IsOpen() const
{
    return m_Archive != nullptr;
}

uint32_t cArchiveView::GetSize() const
{
    return m_Size;
}

uint32_t cArchiveView::Tell() const
{
    return m_Position;
}

bool cArchiveView::Seek(uint32_t position)
{
    if (!m_Archive || position > m_Size)
        return false;
    m_Position = position;
    return true;
}

size_t cArchiveView::Read(void* buffer, size_t count)
{
    // Cannot wrap: Seek and Read keep m_Position at or below m_Size.
    uint32_t left = m_Size - m_Position;
    size_t n = count < left ? count : left;
    // Checked for both sources, so inflated bytes held here also stop with the session.
    if (!m_Archive || n == 0 || !m_Archive->IsSession(m_Serial))
        return 0;
    if (m_Inflated)
        memcpy(buffer, m_Inflated->data() + m_Position, n);
    else if (!m_Archive->ReadData(m_Serial, uint64_t(m_Offset) + m_Position, buffer, n))
        return 0;
    m_Position += uint32_t(n);
    return n;
}

void cArchiveView::Close()
{
    *this = cArchiveView();
}
