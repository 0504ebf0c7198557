// sound::cMusic: a piece of music decoded while it plays, on a stream voice
// of its own, repeated at its end. Its file stays open on its own stream
// and is read as the sound is decoded, until the piece is destroyed or its
// file is closed (the next Play opens it again). Without a sound (the file
// could not be read) it plays silence: every operation works and nothing
// is heard; a read that fails while it plays ends the sound, and the next
// call of the game's logs that once.
#pragma once

#include "music.h"

#include "fmod_mixer.h"
#include "fmod_musicchannel.h"
#include "fmod_soundfile.h"

#include <memory>

namespace sound
{
class cMusic : public ::cMusic
{
    QEL_DECLARE_CLASS(cMusic)

public:
    // file is what sound reads, or null when it reads nothing while it plays.
    cMusic(cMixer& mixer, std::unique_ptr<iPcmSource> sound, std::shared_ptr<cSoundStream> file);
    ~cMusic() override;

    void SetPaused(bool paused) override;
    void Stop() override;
    ::cMusicChannel* Play() override;

    // 0 to 1, kept for the next Play as well.
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    bool IsPlaying() const;
    // Stops and gives the file's stream back, before the archives close.
    void CloseFile();

private:
    void reportFailure() const;

    cMixer& m_Mixer;
    std::unique_ptr<iPcmSource> m_Sound;
    uint64_t m_Play;
    float m_Volume;
    cMusicChannel m_Channel;
    std::shared_ptr<cSoundStream> m_File;
    mutable bool m_FailureLogged;
};
} // namespace sound
