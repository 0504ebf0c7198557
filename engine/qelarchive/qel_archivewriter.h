// cArchiveWriter: a file entry of an archive being written. The bytes are
// gathered in memory and go into the archive file when the writer is closed,
// or when the archive is detached with the writer still open. A writer is a
// handle; it must not outlive the cArchive object that made it.
#pragma once

#include <cstddef>
#include <cstdint>

class cArchive;

class cArchiveWriter
{
public:
    bool IsOpen() const;
    // Appends count bytes to the entry; false when the writer is closed or
    // the entry would pass the archive's size limit.
    bool Write(const void* data, size_t count);
    // Stores the entry in the archive file; its old contents, if any, stay
    // until then. False (with the archive's error) when they could not be
    // stored; the writer is closed either way.
    bool Close();

private:
    friend class cArchive;

    cArchive* m_Archive = nullptr;
    uint64_t m_Serial = 0;
    int m_Id = -1;
};
