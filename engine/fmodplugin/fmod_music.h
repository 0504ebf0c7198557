// sound::cMusic: a piece of music decoded while it plays, on a stream voice
// of its own, repeated at its end. Without a sound (the file could not be
// read) it plays silence: every operation works and nothing is heard.
#pragma once

#include "music.h"

#include "fmod_mixer.h"
#include "fmod_musicchannel.h"

#include <memory>

namespace sound
{
class cMusic : public ::cMusic
{
    QEL_DECLARE_CLASS(cMusic)

public:
    cMusic(cMixer& mixer, std::unique_ptr<iPcmSource> sound);
    ~cMusic() override;

    void SetPaused(bool paused) override;
    void Stop() override;
    ::cMusicChannel* Play() override;

    // 0 to 1, kept for the next Play as well.
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    bool IsPlaying() const;

private:
    cMixer& m_Mixer;
    std::unique_ptr<iPcmSource> m_Sound;
    uint64_t m_Play;
    float m_Volume;
    cMusicChannel m_Channel;
};
} // namespace sound
