// cArchiveView: a file entry of an archive opened for reading, with a read
// position. A deflated entry is held inflated by the view (and its copies);
// a stored one is read from the archive file at each Read.
// A view is a handle: it reads through its archive, and once the
// archive is detached (or the view is closed) it reads nothing. It must not
// outlive the cArchive object that opened it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cArchive;

class cArchiveView
{
public:
    bool IsOpen() const;
    uint32_t GetSize() const;
    uint32_t Tell() const;
    // Moves the read position; false for a position past the end.
    bool Seek(uint32_t position);
    // Reads up to count bytes at the read position and returns how many were
    // read: fewer at the end of the entry, 0 when the view is closed or the
    // archive file fails.
    size_t Read(void* buffer, size_t count);
    void Close();

private:
    friend class cArchive;

    cArchive* m_Archive = nullptr;
    uint64_t m_Serial = 0;
    uint32_t m_Offset = 0;
    uint32_t m_Size = 0;
    uint32_t m_Position = 0;
    std::shared_ptr<const std::vector<uint8_t>> m_Inflated;
};
