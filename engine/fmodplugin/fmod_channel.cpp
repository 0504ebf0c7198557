/*
 * Both calls go to the mixer by play number, so the channel needs no pointer to a voice.
 */
#include "fmod_channel.h"

namespace sound
{
QEL_DEFINE_CLASS(cChannel, cObject, "Play of a sound effect", 0, false)

cChannel::cChannel(cMixer& mixer, const sSampleFrames& frames, uint64_t play)
    : m_Mixer(mixer), m_Frames(&frames), m_Play(play)
{
}

void cChannel::Stop()
{
    m_Mixer.Stop(m_Play);
}

bool cChannel::IsPlaying() const
{
    return m_Mixer.IsPlaying(m_Play);
}
} // namespace sound
