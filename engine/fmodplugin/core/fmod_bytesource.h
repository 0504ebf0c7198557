// iByteSource: the bytes of a sound file, read where the parser or the
// decoder asks: held in memory (sound effects), or read from the file's own
// stream while the sound plays (music).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound
{
class iByteSource
{
public:
    virtual ~iByteSource() {}

    virtual size_t GetSize() const = 0;
    // Copies count bytes from offset on into buffer; false when they are not
    // all there or cannot be read.
    virtual bool ReadAt(size_t offset, void* buffer, size_t count) = 0;
};

// Bytes in memory that someone else holds, for as long as they are read.
class cByteView : public iByteSource
{
public:
    cByteView(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    size_t GetSize() const override { return m_Size; }
    bool ReadAt(size_t offset, void* buffer, size_t count) override;

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
};

// A whole file in memory.
class cMemoryBytes : public iByteSource
{
public:
    explicit cMemoryBytes(std::vector<uint8_t> bytes);

    size_t GetSize() const override { return m_Bytes.size(); }
    bool ReadAt(size_t offset, void* buffer, size_t count) override;

private:
    std::vector<uint8_t> m_Bytes;
};
} // namespace sound
