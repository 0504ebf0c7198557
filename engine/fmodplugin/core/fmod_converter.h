// cPcmConverter: turns a decoder's integer PCM into the mixer's format,
// chunk by chunk. Rates are converted by linear interpolation between
// neighbouring frames; at equal rates the frames pass unchanged. Mono is
// played on both sides; of more channels the first two are kept.
#pragma once

#include "fmod_pcm.h"

#include <string>

namespace sound
{
class cPcmConverter
{
public:
    cPcmConverter();

    // False, with the reason in why, for a format it cannot take. Resets.
    bool SetFormat(const sPcmFormat& format, std::string& why);
    // Forgets what it holds: the next chunk starts a new stream.
    void Reset();

    // Appends the converted frames of whole input frames (a trailing partial
    // frame is ignored). The last input frame is held back until the next
    // chunk or Finish, since the frames after it depend on its successor.
    void Convert(const uint8_t* bytes, size_t size, tFrames& out);
    // Appends what is held back: the end of the stream.
    void Finish(tFrames& out);

private:
    void take(const uint8_t* frame, int32_t& left, int32_t& right) const;
    void emit(int32_t nextLeft, int32_t nextRight, tFrames& out);

    sPcmFormat m_Format;
    uint64_t m_Step;     // input frames per output frame, 32.32 fixed point
    uint64_t m_Position; // of the next output frame, from the held frame
    bool m_Holding;
    int32_t m_Left, m_Right; // the held frame
};
} // namespace sound
