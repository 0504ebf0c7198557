#include "fmod_music.h"

namespace sound
{
QEL_DEFINE_CLASS(cMusic, cObject, "Music", 0, false)

cMusic::cMusic(cMixer& mixer, std::unique_ptr<iPcmSource> sound)
    : m_Mixer(mixer), m_Sound(std::move(sound)), m_Play(0), m_Volume(1.0f), m_Channel(*this)
{
}

// The mixer must let go of the sound before it is destroyed.
cMusic::~cMusic()
{
    Stop();
}

void cMusic::SetPaused(bool paused)
{
    m_Mixer.SetPaused(m_Play, paused);
}

void cMusic::Stop()
{
    m_Mixer.Stop(m_Play);
    m_Play = 0;
}

::cMusicChannel* cMusic::Play()
{
    Stop();
    if (m_Sound)
    {
        m_Sound->Rewind();
        m_Play = m_Mixer.PlayStream(m_Sound.get(), true, m_Volume);
    }
    return &m_Channel;
}

void cMusic::SetVolume(float volume)
{
    m_Volume = gClampVolume(volume);
    m_Mixer.SetVolume(m_Play, m_Volume);
}

bool cMusic::IsPlaying() const
{
    return m_Mixer.IsPlaying(m_Play);
}
} // namespace sound
