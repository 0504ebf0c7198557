// cMixer: the software mixer. Up to 32 sample voices play sounds held in
// memory; stream voices, as many as are started, play sources that are
// decoded while they play (music). Every voice has its own volume, can be
// paused, and loops or ends at the end of its sound. Mix sums all voices
// into 16-bit stereo with clipping; a mono sound adds alike to both sides. Every operation may be called from any
// thread: the output thread mixes while the game starts and stops sounds.
//
// A play is named by the id Play... returns, never reused; operations on
// the id of a play that has ended, was stopped or lost its voice do nothing.
#pragma once

#include "fmod_pcm.h"
#include "fmod_pcmsource.h"

#include <cstdint>
#include <mutex>

namespace sound
{
// A volume in 0 to 1; values outside (and NaN) become the nearer end (0).
inline float gClampVolume(float volume)
{
    return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

class cMixer
{
public:
    enum
    {
        kMaxVoices = 32
    };

    cMixer();

    // Number of sample voices, 1 to kMaxVoices; ends the plays of the voices
    // that are taken away.
    void SetVoiceCount(int count);
    int GetVoiceCount() const;

    // Starts frames (which must stay alive while they play) on a free
    // voice, or else on the voice playing longest. 0 for no frames.
    uint64_t PlaySample(const sSampleFrames* frames, bool loop);
    // Starts a source on a stream voice of its own at the volume; 0 for no
    // source.
    uint64_t PlayStream(iPcmSource* source, bool loop, float volume);

    void Stop(uint64_t play);
    void StopAll();
    void SetPaused(uint64_t play, bool paused);
    // Takes the volume through gClampVolume.
    void SetVolume(uint64_t play, float volume);
    // True from Play until the play ends or is stopped, paused or not.
    bool IsPlaying(uint64_t play) const;

    // Mixes the next frames of every voice into out, interleaved stereo.
    void Mix(int16_t* out, int frames);

private:
    struct sVoice
    {
        uint64_t m_Play; // 0 when free
        const sSampleFrames* m_Frames;
        size_t m_Position;
        iPcmSource* m_Source;
        int32_t m_Volume; // 0 to kUnity
        bool m_Loop;
        bool m_Paused;
    };

    const sVoice* find(uint64_t play) const;
    sVoice* find(uint64_t play);
    void dropEndedStreams();
    uint64_t start(sVoice& voice, const sSampleFrames* frames, iPcmSource* source, bool loop, int32_t volume);
    int pull(sVoice& voice, int count, const int16_t*& data, int& channels);
    bool mixVoice(sVoice& voice, int32_t* sum, int frames);

    mutable std::mutex m_Lock;
    std::vector<sVoice> m_Voices;
    std::vector<sVoice> m_Streams;
    uint64_t m_NextPlay;
    std::vector<int32_t> m_Sum;
    tFrames m_Pulled;
};
} // namespace sound
