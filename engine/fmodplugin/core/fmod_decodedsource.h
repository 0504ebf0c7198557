// cDecodedSource: a decoder's sound in the mixer's format, decoded chunk by
// chunk as it is read, optionally cut to a window of the decoded frames
// (the encoder's delay and padding of an MP3).
#pragma once

#include "fmod_converter.h"
#include "fmod_decoder.h"
#include "fmod_pcmsource.h"

#include <memory>
#include <string>

namespace sound
{
class cDecodedSource : public iPcmSource
{
public:
    // Drops skip decoded frames at the start and ends keep frames after
    // them (keep negative: at the decoder's end).
    cDecodedSource(std::unique_ptr<iPcmDecoder> decoder, long long skip, long long keep);

    // Decodes the first chunk; false, with the reason in why, when the
    // format cannot be converted or no sound comes out.
    bool Open(std::string& why);

    int Read(int16_t* frames, int count) override;
    void Rewind() override;

    // The channels the sound needs in memory: 1 when it is mono, else 2.
    int GetChannels() const;
    // Appends up to count frames more to out, in out's channels (which are
    // GetChannels() or 2); fewer, down to 0, once the sound is over.
    size_t Append(sSampleFrames& out, size_t count);

private:
    bool refill();
    template <class tPut>
    size_t drain(size_t count, tPut put);

    std::unique_ptr<iPcmDecoder> m_Decoder;
    cPcmConverter m_Converter;
    long long m_Skip, m_Keep;
    long long m_Decoded; // decoder frames seen since the start
    bool m_Ended;
    std::vector<uint8_t> m_Chunk;
    tFrames m_Ready;
    size_t m_ReadyAt; // frames of m_Ready already read
};
} // namespace sound
