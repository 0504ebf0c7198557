// iPcmSource: sound the mixer pulls while it plays, in the mixer's format.
#pragma once

#include <cstdint>

namespace sound
{
class iPcmSource
{
public:
    virtual ~iPcmSource() {}

    // Fills up to count frames; fewer, down to 0, when the sound is over.
    virtual int Read(int16_t* frames, int count) = 0;
    // Back to the start of the sound.
    virtual void Rewind() = 0;
};
} // namespace sound
