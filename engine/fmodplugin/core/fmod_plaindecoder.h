// cPlainDecoder: PCM that is stored as it plays (the data of a PCM WAVE
// file), handed out in chunks.
#pragma once

#include "fmod_decoder.h"

namespace sound
{
class cPlainDecoder : public iPcmDecoder
{
public:
    // The sound is the bytes from offset on, size long, of file.
    cPlainDecoder(std::vector<uint8_t> file, size_t offset, size_t size, const sPcmFormat& format);

    const sPcmFormat& GetFormat() const override { return m_Format; }
    bool Decode(std::vector<uint8_t>& out) override;
    bool Rewind() override;

private:
    std::vector<uint8_t> m_File;
    size_t m_Begin, m_End, m_Next;
    sPcmFormat m_Format;
};
} // namespace sound
