// cMemoryByteFile: an archive file in memory for the tests, which can refuse
// writes once a budget of bytes is spent and counts the writes it was asked for.
#pragma once

#include "qel_bytefile.h"

#include <cstring>
#include <vector>

class cMemoryByteFile : public iByteFile
{
public:
    cMemoryByteFile() = default;
    explicit cMemoryByteFile(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    uint64_t GetSize() override { return m_Bytes.size(); }

    bool ReadAt(uint64_t offset, void* buffer, size_t count) override
    {
        if (offset > m_Bytes.size() || count > m_Bytes.size() - offset)
            return false;
        if (count > 0)
            memcpy(buffer, m_Bytes.data() + offset, count);
        return true;
    }

    // A write either happens as a whole or not at all.
    bool WriteAt(uint64_t offset, const void* data, size_t count) override
    {
        m_Writes++;
        if (offset > m_Bytes.size() || (m_Budget >= 0 && uint64_t(m_Budget) < count))
            return false;
        if (m_Budget >= 0)
            m_Budget -= int64_t(count);
        if (offset + count > m_Bytes.size())
            m_Bytes.resize(size_t(offset + count));
        if (count > 0)
            memcpy(m_Bytes.data() + offset, data, count);
        return true;
    }

    bool Flush() override { return true; }

    std::vector<uint8_t> m_Bytes;
    int64_t m_Budget = -1; // bytes still accepted; negative for no limit
    int m_Writes = 0;
};
