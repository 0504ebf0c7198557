/*
 * Range-checked copying out of memory, where cMemoryBytes reads its own bytes through a temporary
 * cByteView so that both share one check.
 */
#include "fmod_bytesource.h"

#include <cstring>

namespace sound
{
bool cByteView::ReadAt(size_t offset, void* buffer, size_t count)
{
    // Subtracting instead of adding offset and count keeps a huge count from wrapping around the
    // check.
    if (offset > m_Size || count > m_Size - offset)
        return false;
    if (count > 0)
        memcpy(buffer, m_Bytes + offset, count);
    return true;
}

cMemoryBytes::cMemoryBytes(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

bool cMemoryBytes::ReadAt(size_t offset, void* buffer, size_t count)
{
    return cByteView(m_Bytes.data(), m_Bytes.size()).ReadAt(offset, buffer, count);
}
} // namespace sound
