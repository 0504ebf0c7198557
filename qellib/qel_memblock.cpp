/*
 * Holds a heap copy of bytes, reallocated to the exact new length at each append. The data
 * constructor, copy constructor and assignment go through copyBytes and end up empty if it returns
 * null; both Add overloads go through grow and turn its false into an exception.
 */
#include "qel_memblock.h"

#include "qel_exception.h"

#include <cstdlib>
#include <cstring>

namespace
{
unsigned char* copyBytes(const void* data, int length)
{
    if (length <= 0)
        return nullptr;
    unsigned char* bytes = static_cast<unsigned char*>(malloc(length));
    if (bytes)
        memcpy(bytes, data, length);
    return bytes;
}
} // namespace

cMemoryBlock::cMemoryBlock() : m_Data(nullptr), m_Length(0) {}

cMemoryBlock::cMemoryBlock(const void* data, int length)
    : m_Data(copyBytes(data, length)), m_Length(m_Data ? length : 0)
{
}

cMemoryBlock::cMemoryBlock(const cMemoryBlock& other)
    : cUnknown(), m_Data(copyBytes(other.m_Data, other.m_Length)), m_Length(m_Data ? other.m_Length : 0)
{
}

cMemoryBlock& cMemoryBlock::operator=(const cMemoryBlock& other)
{
    if (this != &other)
    {
        // Copied before the old buffer is freed, because the other block's bytes may have to
        // outlive this step.
        unsigned char* bytes = copyBytes(other.m_Data, other.m_Length);
        free(m_Data);
        m_Data = bytes;
        m_Length = bytes ? other.m_Length : 0;
    }
    return *this;
}

cMemoryBlock::~cMemoryBlock()
{
    free(m_Data);
}

// Appends length bytes; data may lie inside this block, so the bytes are
// addressed by offset after the reallocation. False when memory runs out.
bool cMemoryBlock::grow(const void* data, int length)
{
    if (length <= 0)
        return true;
    const unsigned char* source = static_cast<const unsigned char*>(data);
    // With 4 bytes held, adding 2 from index 1 gives offset 1; after the move, bytes 1 and 2 are
    // copied to indexes 4 and 5.
    bool inside = m_Data && source >= m_Data && source < m_Data + m_Length;
    size_t offset = inside ? size_t(source - m_Data) : 0;
    // A null m_Data makes realloc allocate afresh. On failure the old buffer stays valid, so
    // m_Data is replaced only after the check.
    unsigned char* bytes = static_cast<unsigned char*>(realloc(m_Data, size_t(m_Length) + size_t(length)));
    if (!bytes)
        return false;
    m_Data = bytes;
    memcpy(m_Data + m_Length, inside ? m_Data + offset : source, length);
    m_Length += length;
    return true;
}

void cMemoryBlock::Add(const void* data, int length)
{
    if (!grow(data, length))
        throw cException("qel_memblock", 57, "Out of memory");
}

void cMemoryBlock::Add(const cMemoryBlock& other)
{
    if (!grow(other.m_Data, other.m_Length))
        throw cException("qel_memblock", 72, "Out of memory");
}
