// iByteFile: the random-access file of bytes an archive lives in. The
// archive core reads and writes its file only through this interface, so the
// same core runs over a Windows stream with seek and over a host file.
#pragma once

#include <cstddef>
#include <cstdint>

class iByteFile
{
public:
    virtual ~iByteFile() = default;

    // The current length in bytes.
    virtual uint64_t GetSize() = 0;
    // Reads exactly count bytes starting at offset; false when they are not
    // all there or the medium fails.
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t count) = 0;
    // Writes count bytes starting at offset, which is at most the current
    // length; the file grows when the bytes reach past its end.
    virtual bool WriteAt(uint64_t offset, const void* data, size_t count) = 0;
    // Passes everything written so far on to the medium.
    virtual bool Flush() = 0;
};
