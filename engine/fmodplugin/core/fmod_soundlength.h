// What the headers of a sound file tell of its length before it is decoded:
// the sample count of a PCM WAVE file, the LAME tag of an MP3, or else what
// an MP3's frame headers add up to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound
{
struct sSoundLength
{
    long long m_Frames; // at the mixer's rate; -1 when the headers do not tell
    bool m_Exact;       // the file's sound decodes to that; else it is an estimate
};

sSoundLength gSoundLength(const uint8_t* bytes, size_t size);
} // namespace sound
