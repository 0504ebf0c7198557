// cStreamRead: reading from an iInStream the two ways every reader of
// files needs: exactly a count of bytes, and the whole rest of a stream
// up to one limit, above which a file is refused rather than held.
// A null stream and a count of 0 read nothing.
#pragma once

#include "qel_api.h"
#include "qel_stream.h"

#include <cstddef>
#include <vector>

class QELAPI cStreamRead
{
public:
    // The most bytes ReadRest holds; a longer stream is refused.
    static constexpr size_t MaxRestBytes = size_t(256) << 20;

    // Reads until count bytes are read, the stream ends or a read fails;
    // how many were read.
    static size_t ReadUpTo(iInStream* stream, void* buffer, size_t count);
    // True when exactly count bytes were read.
    static bool ReadExactly(iInStream* stream, void* buffer, size_t count);
    // Appends the rest of the stream to bytes. Room for announced bytes in
    // all (what the stream says it holds, 0 when unknown) is made first, so
    // that the bytes are not moved while they grow; more or less is read
    // all the same. False, with the bytes read so far, when the stream
    // would hold more than MaxRestBytes or there is no stream.
    static bool ReadRest(iInStream* stream, std::vector<unsigned char>& bytes, size_t announced);
    // "the file is larger than 256 MiB": why ReadRest refused a stream.
    static const char* GetTooLargeText();
};
