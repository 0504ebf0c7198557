// cFileByteFile: an iByteFile over a file of the host's file system, for
// tools and for tests; portable standard C++ only.
#pragma once

#include "qel_bytefile.h"

#include <fstream>
#include <string>

class cFileByteFile : public iByteFile
{
public:
    enum EOpenMode
    {
        omRead,   // an existing file, read only
        omUpdate, // an existing file, read and write
        omCreate  // a new or emptied file, read and write
    };

    // Opens path; false when the file cannot be opened in that mode.
    bool Open(const std::string& path, EOpenMode mode);
    void Close();
    bool IsOpen() const;

    uint64_t GetSize() override;
    bool ReadAt(uint64_t offset, void* buffer, size_t count) override;
    bool WriteAt(uint64_t offset, const void* data, size_t count) override;
    bool Flush() override;

private:
    bool SeekTo(uint64_t offset);

    std::fstream m_File;
    bool m_Writable = false;
};
