// Decoding on demand, cut to the sound's window and converted for the mixer.
#include "fmod_decodedsource.h"

#include <algorithm>
#include <cstring>

namespace sound
{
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

// Hands up to count ready frames to put(frames, n), piece by piece, decoding
// chunks as they are needed; returns how many it handed.
template <class tPut>
size_t cDecodedSource::drain(size_t count, tPut put)
{
    size_t done = 0;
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
        size_t take = std::min(ready, count - done);
        put(m_Ready.data() + m_ReadyAt * kMixChannels, take);
        m_ReadyAt += take;
        done += take;
    }
    return done;
}

int cDecodedSource::Read(int16_t* frames, int count)
{
    return int(drain(size_t(std::max(count, 0)), [&frames](const int16_t* ready, size_t n) {
        memcpy(frames, ready, n * kMixChannels * sizeof(int16_t));
        frames += n * kMixChannels;
    }));
}

int cDecodedSource::GetChannels() const
{
    return m_Decoder->GetFormat().m_Channels == 1 ? 1 : kMixChannels;
}

// The converter gives a mono sound the same left and right samples, so the
// left ones are the sound.
size_t cDecodedSource::Append(sSampleFrames& out, size_t count)
{
    return drain(count, [&out](const int16_t* ready, size_t n) {
        if (out.m_Channels == kMixChannels)
            out.m_Data.insert(out.m_Data.end(), ready, ready + n * kMixChannels);
        else
            for (size_t i = 0; i < n; ++i)
                out.m_Data.push_back(ready[i * kMixChannels]);
    });
}

void cDecodedSource::Rewind()
{
    m_Ended = !m_Decoder->Rewind();
    m_Converter.Reset();
    m_Decoded = 0;
    m_Ready.clear();
    m_ReadyAt = 0;
}
} // namespace sound
