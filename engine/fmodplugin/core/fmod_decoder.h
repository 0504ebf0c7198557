// iPcmDecoder: turns the bytes of a sound file into integer PCM in the
// file's own format, a chunk at a time, from the start.
#pragma once

#include "fmod_pcm.h"

namespace sound
{
class iPcmDecoder
{
public:
    virtual ~iPcmDecoder() {}

    virtual const sPcmFormat& GetFormat() const = 0;
    // Appends the next chunk of whole frames; false when nothing is left or
    // decoding failed.
    virtual bool Decode(std::vector<uint8_t>& out) = 0;
    // Back to the start; false when decoding cannot start again.
    virtual bool Rewind() = 0;
};
} // namespace sound
