// sound::cChannel: one play of a sample in the mixer.
#pragma once

#include "channel.h"

#include "fmod_mixer.h"

namespace sound
{
class cChannel : public ::cChannel
{
    QEL_DECLARE_CLASS(cChannel)

public:
    cChannel(cMixer& mixer, uint64_t play);

    void Stop() override;
    // True until the sound has ended or was stopped (or lost its voice).
    bool IsPlaying() const;

private:
    cMixer& m_Mixer;
    uint64_t m_Play;
};
} // namespace sound
