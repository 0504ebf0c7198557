// Stored PCM, in chunks of whole frames.
#include "fmod_plaindecoder.h"

namespace sound
{
namespace
{
const size_t kChunkFrames = 4096;
}

cPlainDecoder::cPlainDecoder(std::vector<uint8_t> file, size_t offset, size_t size, const sPcmFormat& format)
    : m_File(std::move(file)), m_Begin(offset), m_End(offset + size), m_Next(offset), m_Format(format)
{
}

bool cPlainDecoder::Decode(std::vector<uint8_t>& out)
{
    size_t frameBytes = size_t(m_Format.GetFrameBytes());
    // Rounds down to whole frames, so a partial frame at the end of the data is dropped: with
    // 4-byte frames, 10 bytes left give 8, and 3 left give 0, which ends the sound.
    size_t left = (m_End - m_Next) / frameBytes * frameBytes;
    if (left == 0)
        return false;
    size_t take = left < kChunkFrames * frameBytes ? left : kChunkFrames * frameBytes;
    // Appends after whatever out already holds; the caller clears it if needed.
    out.insert(out.end(), m_File.begin() + m_Next, m_File.begin() + m_Next + take);
    m_Next += take;
    return true;
}

bool cPlainDecoder::Rewind()
{
    m_Next = m_Begin;
    return true;
}
} // namespace sound
