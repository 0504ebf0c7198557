#include "fmod_music.h"

#include "qel_log.h"

namespace sound
{
QEL_DEFINE_CLASS(cMusic, cObject, "Music", 0, false)

cMusic::cMusic(cMixer& mixer, std::unique_ptr<iPcmSource> sound, std::shared_ptr<cSoundStream> file)
    : m_Mixer(mixer), m_Sound(std::move(sound)), m_Play(0), m_Volume(1.0f), m_Channel(*this), m_File(std::move(file)),
      m_FailureLogged(false)
{
}

// The mixer must let go of the sound before it is destroyed.
cMusic::~cMusic()
{
    Stop();
}

void cMusic::SetPaused(bool paused)
{
    reportFailure();
    m_Mixer.SetPaused(m_Play, paused);
}

void cMusic::Stop()
{
    reportFailure();
    m_Mixer.Stop(m_Play);
    m_Play = 0;
}

// A file closed since the last play opens again; if it cannot, its reads
// fail and the failure is logged.
::cMusicChannel* cMusic::Play()
{
    Stop();
    std::string why;
    if (m_File && !m_File->IsOpen())
        m_File->Reopen(why);
    if (m_Sound)
    {
        m_Sound->Rewind();
        m_Play = m_Mixer.PlayStream(m_Sound.get(), true, m_Volume);
    }
    return &m_Channel;
}

void cMusic::SetVolume(float volume)
{
    reportFailure();
    m_Volume = gClampVolume(volume);
    m_Mixer.SetVolume(m_Play, m_Volume);
}

bool cMusic::IsPlaying() const
{
    reportFailure();
    return m_Mixer.IsPlaying(m_Play);
}

void cMusic::CloseFile()
{
    Stop();
    if (m_File)
        m_File->Close();
}

// The mixer's thread reads the file and only notes a failure; the log is
// written here, on the game's thread.
void cMusic::reportFailure() const
{
    if (m_FailureLogged || !m_File || !m_File->HasFailed())
        return;
    m_FailureLogged = true;
    trace(cLog::ltWarning, "cMusic(%s): the file could not be read while it played; it plays silence",
          m_File->GetUrl().GetText().GetReadPtr());
}
} // namespace sound
