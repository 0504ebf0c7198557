/*
 * Keeps named byte blocks in one map and lets each open stream work on one of them through a
 * pointer and a position of its own. Open finds or makes the block under the lock; later calls
 * reach its bytes through the pointer without it. Nothing here erases a map entry, so the pointer
 * stays good while other names are added.
 */
#include "pp_memorystream.h"

#include <cstring>
#include <map>
#include <mutex>

QEL_DEFINE_CLASS(cMemoryStream, cObject, "cMemoryStream", idiIOStream, true)

namespace
{
std::map<std::string, std::vector<char>>& blocks()
{
    // Built at the first call, so a stream opened during static construction finds a ready map.
    static std::map<std::string, std::vector<char>> named;
    return named;
}

// Held while a stream finds or makes its block, on any thread.
std::mutex gBlocksLock;
} // namespace

cMemoryStream::cMemoryStream() : m_Block(nullptr), m_Position(0), m_Writable(false) {}

bool cMemoryStream::Open(const cUrl& url, int mode)
{
    Close();
    if (mode < 1 || mode > 3)
        return false;
    std::string name = url.GetFullFile().GetReadPtr();
    std::lock_guard<std::mutex> hold(gBlocksLock);
    if (mode == iInStream::amRead && blocks().find(name) == blocks().end())
        return false;
    // The index makes an empty block for a missing name, which modes 1 and 3 rely on.
    m_Block = &blocks()[name];
    if (mode == iInStream::amWrite)
        m_Block->clear();
    // Tests one bit: mode 3 & 1 is 1, writable; mode 2 & 1 is 0, read-only.
    m_Writable = (mode & iInStream::amWrite) != 0;
    return true;
}

void cMemoryStream::Close()
{
    m_Block = nullptr;
    m_Position = 0;
    m_Writable = false;
}

int cMemoryStream::GetSize()
{
    return m_Block ? int(m_Block->size()) : -1;
}

// Another stream may have emptied the block since this one moved: the
// position is kept within the block as it is now.
int cMemoryStream::position()
{
    if (m_Position > GetSize())
        m_Position = GetSize();
    return m_Position;
}

int cMemoryStream::GetPosition()
{
    return m_Block ? position() : -1;
}

bool cMemoryStream::Seek(int position)
{
    if (!m_Block || position < 0 || position > GetSize())
        return false;
    m_Position = position;
    return true;
}

int cMemoryStream::Read(void* buffer, int count)
{
    if (!m_Block || count <= 0)
        return 0;
    // position() also pulls m_Position back into the block, so the copy below may use the member
    // directly.
    int available = GetSize() - position();
    int n = available < count ? available : count;
    if (n <= 0)
        return 0;
    memcpy(buffer, m_Block->data() + m_Position, n);
    m_Position += n;
    return n;
}

int cMemoryStream::Write(const void* data, int count)
{
    if (!m_Block || !m_Writable || count <= 0)
        return 0;
    // Overwrites in place and grows only past the end: 5 bytes at position 8 of a 10-byte block
    // give end 13.
    size_t end = size_t(position()) + size_t(count);
    if (end > m_Block->size())
        m_Block->resize(end);
    memcpy(m_Block->data() + m_Position, data, count);
    m_Position += count;
    return count;
}
