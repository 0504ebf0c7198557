#include "fmod_bytesource.h"

#include <cstring>

namespace sound
{
cMemoryBytes::cMemoryBytes(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

bool cMemoryBytes::ReadAt(size_t offset, void* buffer, size_t count)
{
    if (offset > m_Bytes.size() || count > m_Bytes.size() - offset)
        return false;
    if (count > 0)
        memcpy(buffer, m_Bytes.data() + offset, count);
    return true;
}
} // namespace sound
