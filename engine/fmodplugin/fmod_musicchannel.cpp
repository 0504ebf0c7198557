/*
 * No volume is held here: both calls go to the cMusic, which keeps the value from play to play.
 */
#include "fmod_musicchannel.h"

#include "fmod_music.h"

namespace sound
{
QEL_DEFINE_CLASS(cMusicChannel, cObject, "Volume of a piece of music", 0, false)

cMusicChannel::cMusicChannel(cMusic& music) : m_Music(music) {}

void cMusicChannel::SetVolume(float volume)
{
    m_Music.SetVolume(volume);
}

float cMusicChannel::GetVolume()
{
    return m_Music.GetVolume();
}
} // namespace sound
