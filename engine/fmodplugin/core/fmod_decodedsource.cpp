// Decoding on demand, cut to the sound's window and converted for the mixer.
#include "fmod_decodedsource.h"

#include <algorithm>
#include <cstring>

namespace sound
{
namespace
{
const int kReadAllBlock = 8192;
}

cDecodedSource::cDecodedSource(std::unique_ptr<iPcmDecoder> decoder, long long skip, long long keep)
    : m_Decoder(std::move(decoder)), m_Skip(skip), m_Keep(keep), m_Decoded(0), m_Ended(false), m_ReadyAt(0)
{
}

bool cDecodedSource::Open(std::string& why)
{
    if (!m_Converter.SetFormat(m_Decoder->GetFormat(), why))
        return false;
    while (m_Ready.empty() && refill())
    {
    }
    if (m_Ready.empty())
    {
        why = "no sound could be decoded";
        return false;
    }
    return true;
}

// Decodes one chunk and converts the part of it inside the window; false
// once the sound has ended.
bool cDecodedSource::refill()
{
    if (m_Ended)
        return false;
    m_Chunk.clear();
    bool more = m_Decoder->Decode(m_Chunk);
    long long frameBytes = m_Decoder->GetFormat().GetFrameBytes();
    long long frames = (long long)m_Chunk.size() / frameBytes;
    long long end = m_Keep < 0 ? frames : m_Skip + m_Keep - m_Decoded;
    long long first = std::clamp(m_Skip - m_Decoded, 0LL, frames);
    long long last = std::clamp(end, 0LL, frames);
    m_Decoded += frames;
    if (last > first)
        m_Converter.Convert(m_Chunk.data() + first * frameBytes, size_t((last - first) * frameBytes), m_Ready);
    if (!more || (m_Keep >= 0 && m_Decoded >= m_Skip + m_Keep))
    {
        m_Converter.Finish(m_Ready);
        m_Ended = true;
    }
    return true;
}

int cDecodedSource::Read(int16_t* frames, int count)
{
    int done = 0;
    while (done < count)
    {
        size_t ready = gFrameCount(m_Ready) - m_ReadyAt;
        if (ready == 0)
        {
            m_Ready.clear();
            m_ReadyAt = 0;
            if (!refill())
                break;
            continue;
        }
        size_t take = std::min(ready, size_t(count - done));
        memcpy(frames + done * kMixChannels, m_Ready.data() + m_ReadyAt * kMixChannels,
               take * kMixChannels * sizeof(int16_t));
        m_ReadyAt += take;
        done += int(take);
    }
    return done;
}

void cDecodedSource::Rewind()
{
    m_Ended = !m_Decoder->Rewind();
    m_Converter.Reset();
    m_Decoded = 0;
    m_Ready.clear();
    m_ReadyAt = 0;
}

// A sound whose length its file states is read into one buffer of about
// that size: a buffer grown step by step would leave its outgrown copies
// and its spare room behind in memory.
bool cDecodedSource::ReadAll(tFrames& out, size_t maxFrames)
{
    int rate = m_Decoder->GetFormat().m_Rate;
    if (m_Keep >= 0 && rate > 0)
    {
        // One block more: each read asks for a whole block.
        size_t expected = size_t(std::min<long long>(m_Keep * kMixRate / rate, (long long)maxFrames)) + kReadAllBlock;
        out.reserve((gFrameCount(out) + expected) * kMixChannels);
    }
    for (;;)
    {
        size_t have = gFrameCount(out);
        out.resize((have + kReadAllBlock) * kMixChannels);
        int got = Read(out.data() + have * kMixChannels, kReadAllBlock);
        out.resize((have + size_t(got)) * kMixChannels);
        if (gFrameCount(out) > maxFrames)
            return false;
        if (got < kReadAllBlock)
            return true;
    }
}
} // namespace sound
