// Voice allocation and the mixing loop.
#include "fmod_mixer.h"

#include <algorithm>
#include <cmath>

namespace sound
{
namespace
{
// Full volume in 16.16 fixed point. The lowest sample, -32768, times this is exactly the lowest
// int32_t, so a larger volume would overflow in addFrames.
const int32_t kUnity = 1 << 16;
// The most frames mixed in one pass; m_Sum is sized for it.
const int kBlock = 1024;

int32_t fixedVolume(float volume)
{
    return int32_t(std::lround(gClampVolume(volume) * kUnity));
}

// Adds frames of one or two channels at the volume into stereo sum.
void addFrames(int32_t* sum, const int16_t* data, int frames, int channels, int32_t volume)
{
    if (channels == 1)
        for (int i = 0; i < frames; ++i)
        {
            int32_t sample = (int32_t(data[i]) * volume) >> 16;
            sum[2 * i] += sample;
            sum[2 * i + 1] += sample;
        }
    else
        for (int i = 0; i < frames * kMixChannels; ++i)
            sum[i] += (int32_t(data[i]) * volume) >> 16;
}
} // namespace

// Ids start at 1 because 0 marks a free voice and a play that did not start.
cMixer::cMixer() : m_Voices(kMaxVoices, sVoice()), m_NextPlay(1), m_Sum(kBlock * kMixChannels) {}

void cMixer::SetVoiceCount(int count)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    // Voices are cut from the back whether or not they are playing; added ones are zeroed and
    // therefore free.
    m_Voices.resize(size_t(std::clamp(count, 1, int(kMaxVoices))), sVoice());
}

int cMixer::GetVoiceCount() const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return int(m_Voices.size());
}

// Overwrites the whole voice, so an older play in it loses its id, and the new one starts unpaused
// at position 0. The caller must hold m_Lock, which also guards m_NextPlay.
uint64_t cMixer::start(sVoice& voice, const sSampleFrames* frames, iPcmSource* source, bool loop, int32_t volume)
{
    voice = sVoice{m_NextPlay++, frames, 0, source, volume, loop, false};
    return voice.m_Play;
}

uint64_t cMixer::PlaySample(const sSampleFrames* frames, bool loop)
{
    if (!frames || frames->GetCount() == 0)
        return 0;
    std::lock_guard<std::mutex> hold(m_Lock);
    // A free voice has play 0, so the smallest play is a free voice if there
    // is one, and otherwise the one started first.
    auto voice = std::min_element(m_Voices.begin(), m_Voices.end(),
                                  [](const sVoice& a, const sVoice& b) { return a.m_Play < b.m_Play; });
    return start(*voice, frames, nullptr, loop, kUnity);
}

uint64_t cMixer::PlayStream(iPcmSource* source, bool loop, float volume)
{
    if (!source)
        return 0;
    int32_t level = fixedVolume(volume);
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Streams.push_back(sVoice());
    return start(m_Streams.back(), nullptr, source, loop, level);
}

const cMixer::sVoice* cMixer::find(uint64_t play) const
{
    // Without this, an id of 0 would match the first free voice.
    if (play == 0)
        return nullptr;
    for (auto* voices : {&m_Voices, &m_Streams})
        for (const sVoice& v : *voices)
            if (v.m_Play == play)
                return &v;
    return nullptr;
}

cMixer::sVoice* cMixer::find(uint64_t play)
{
    return const_cast<sVoice*>(static_cast<const cMixer*>(this)->find(play));
}

// Erases only from m_Streams, since sample voices stay in place as slots for reuse. This moves the
// remaining streams, so pointers from find must not be used afterwards.
void cMixer::dropEndedStreams()
{
    auto ended = [](const sVoice& v) { return v.m_Play == 0; };
    m_Streams.erase(std::remove_if(m_Streams.begin(), m_Streams.end(), ended), m_Streams.end());
}

void cMixer::Stop(uint64_t play)
{
    // Mix holds the same lock throughout, so once Stop returns, the mixer no longer reads the
    // frames or source of this play.
    std::lock_guard<std::mutex> hold(m_Lock);
    if (sVoice* v = find(play))
        v->m_Play = 0;
    dropEndedStreams();
}

void cMixer::StopAll()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    for (sVoice& v : m_Voices)
        v.m_Play = 0;
    m_Streams.clear();
}

void cMixer::SetPaused(uint64_t play, bool paused)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    if (sVoice* v = find(play))
        v->m_Paused = paused;
}

void cMixer::SetVolume(uint64_t play, float volume)
{
    int32_t level = fixedVolume(volume);
    std::lock_guard<std::mutex> hold(m_Lock);
    if (sVoice* v = find(play))
        v->m_Volume = level;
}

bool cMixer::IsPlaying(uint64_t play) const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return find(play) != nullptr;
}

// Up to count frames of the voice's sound from where it stands, and the
// number of channels they have.
int cMixer::pull(sVoice& voice, int count, const int16_t*& data, int& channels)
{
    if (voice.m_Source)
    {
        // m_Pulled is shared by all stream voices, so data is good only until the next pull.
        m_Pulled.resize(size_t(count) * kMixChannels);
        data = m_Pulled.data();
        channels = kMixChannels;
        return voice.m_Source->Read(m_Pulled.data(), count);
    }
    const sSampleFrames& frames = *voice.m_Frames;
    // m_Position never passes the frame count, because got is limited to what is left; at the end
    // this gives 0, which mixVoice takes as the end of the sound.
    size_t left = frames.GetCount() - voice.m_Position;
    int got = int(std::min(left, size_t(count)));
    channels = frames.m_Channels;
    data = frames.m_Data.data() + voice.m_Position * size_t(channels);
    voice.m_Position += size_t(got);
    return got;
}

// Adds frames of the voice into sum; false when its sound is over.
bool cMixer::mixVoice(sVoice& voice, int32_t* sum, int frames)
{
    bool rewound = false;
    while (frames > 0)
    {
        const int16_t* data;
        int channels;
        int got = pull(voice, frames, data, channels);
        // A short read is not the end: the loop asks again for the rest, and only 0 frames ends or
        // restarts the sound.
        if (got == 0)
        {
            // A sound that gives nothing right after its start is empty.
            if (!voice.m_Loop || rewound)
                return false;
            if (voice.m_Source)
                voice.m_Source->Rewind();
            voice.m_Position = 0;
            rewound = true;
            continue;
        }
        // Frames came out, so the sound is not empty and may be rewound again; a 100-frame loop
        // restarts several times within one block.
        rewound = false;
        addFrames(sum, data, got, channels, voice.m_Volume);
        sum += got * kMixChannels;
        frames -= got;
    }
    // A sound that ends exactly with the block still counts as playing, and its end is noticed
    // when the next block pulls nothing.
    return true;
}

void cMixer::Mix(int16_t* out, int frames)
{
    // Held while sources are read and rewound, so a source must not call back into the mixer: the
    // mutex is not recursive.
    std::lock_guard<std::mutex> hold(m_Lock);
    while (frames > 0)
    {
        int block = std::min(frames, kBlock);
        std::fill(m_Sum.begin(), m_Sum.end(), 0);
        for (auto* voices : {&m_Voices, &m_Streams})
            for (sVoice& v : *voices)
                if (v.m_Play != 0 && !v.m_Paused && !mixVoice(v, m_Sum.data(), block))
                    v.m_Play = 0;
        dropEndedStreams();
        // Clipping waits until all voices are summed, so loud voices of opposite sign can still
        // cancel: 30000 + 10000 - 15000 gives 25000, while 30000 + 10000 alone is cut to 32767.
        for (int i = 0; i < block * kMixChannels; ++i)
            out[i] = int16_t(std::clamp(m_Sum[i], -32768, 32767));
        out += block * kMixChannels;
        frames -= block;
    }
}
} // namespace sound
