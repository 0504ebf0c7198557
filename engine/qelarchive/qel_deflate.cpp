/*
 * Packs and unpacks whole buffers in a single zlib call each, so neither direction keeps any state
 * between calls.
 */
#include "qel_deflate.h"

#include <zlib.h>

#include <new>

bool cDeflate::Compress(const std::vector<uint8_t>& data, std::vector<uint8_t>& packed)
{
    uLongf size = compressBound(uLong(data.size()));
    try
    {
        packed.resize(size_t(size));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // On input size is the room in packed, on output the length of the stream, to which packed is
    // then cut.
    if (compress2(packed.data(), &size, data.data(), uLong(data.size()), 6) != Z_OK)
        return false;
    packed.resize(size_t(size));
    return true;
}

bool cDeflate::Inflate(const std::vector<uint8_t>& packed, uint32_t fullSize, std::vector<uint8_t>& data,
                       std::string& error)
{
    try
    {
        // One byte more than announced, so that a stream holding more shows.
        data.resize(size_t(fullSize) + 1);
    }
    catch (const std::bad_alloc&)
    {
        error = "out of memory for the inflated entry";
        return false;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        error = "zlib could not start inflating";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    stream.next_out = data.data();
    stream.avail_out = uInt(data.size());
    // Z_FINISH asks for the whole stream in one go, so any result but Z_STREAM_END means it was
    // damaged, cut short or too long for the buffer.
    int result = inflate(&stream, Z_FINISH);
    uLong produced = stream.total_out;
    uInt unread = stream.avail_in;
    std::string reason = stream.msg ? stream.msg : "it ends early";
    inflateEnd(&stream);
    // Tested first because an overlong stream also misses Z_STREAM_END and would be reported as
    // damaged: with fullSize 700 the buffer takes 701 bytes, and produced reaches 701.
    if (produced > fullSize)
        error = "the deflated data holds more than " + std::to_string(fullSize) + " bytes";
    else if (result != Z_STREAM_END)
        error = "the deflated data is damaged (" + reason + ")";
    else if (produced != fullSize)
        error = "the deflated data holds " + std::to_string(produced) + " bytes instead of " + std::to_string(fullSize);
    else if (unread != 0)
        error = "the deflated data ends " + std::to_string(unread) + " bytes before its stored size";
    else
    {
        // Drops the extra byte.
        data.resize(fullSize);
        return true;
    }
    data.clear();
    return false;
}
