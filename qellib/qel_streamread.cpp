#include "qel_streamread.h"

#include <algorithm>

namespace
{
// One Read asks for at most this much, so that a count never passes int.
const size_t kMaxRead = size_t(1) << 28;
// What ReadRest adds at a time when the stream did not say its size.
const size_t kGrowBytes = 64 << 10;
} // namespace

size_t cStreamRead::ReadUpTo(iInStream* stream, void* buffer, size_t count)
{
    size_t done = 0;
    char* to = static_cast<char*>(buffer);
    while (stream && done < count)
    {
        int got = stream->Read(to + done, int(std::min(count - done, kMaxRead)));
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

bool cStreamRead::ReadExactly(iInStream* stream, void* buffer, size_t count)
{
    return ReadUpTo(stream, buffer, count) == count;
}

// Reads into the room reserved, growing it by doubling when it is full,
// never past one byte more than the limit, which tells a stream that
// passes it: what is held never reaches twice the limit.
bool cStreamRead::ReadRest(iInStream* stream, std::vector<unsigned char>& bytes, size_t announced)
{
    if (!stream)
        return false;
    const size_t most = MaxRestBytes + 1;
    if (announced > 0)
        bytes.reserve(std::min(announced, MaxRestBytes) + 1);
    for (;;)
    {
        size_t used = bytes.size();
        if (used > MaxRestBytes)
        {
            bytes.resize(MaxRestBytes);
            return false;
        }
        if (bytes.capacity() <= used)
            bytes.reserve(std::min(std::max(used * 2, kGrowBytes), most));
        size_t room = std::min(bytes.capacity(), most) - used;
        bytes.resize(used + room);
        size_t got = ReadUpTo(stream, bytes.data() + used, room);
        bytes.resize(used + got);
        if (got < room)
            return true;
    }
}

const char* cStreamRead::GetTooLargeText()
{
    return "the file is larger than 256 MiB";
}
