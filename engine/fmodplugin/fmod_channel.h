// sound::cChannel: one play of a sample in the mixer. Once that play has
// ended the system may give the object to the next play of the same
// sample, so a finished channel's memory stays valid and the number of
// channels stays that of the plays heard at once.
#pragma once

#include "channel.h"

#include "fmod_mixer.h"

#include <atomic>

namespace sound
{
class cChannel : public ::cChannel
{
    QEL_DECLARE_CLASS(cChannel)

public:
    cChannel(cMixer& mixer, const sSampleFrames& frames, uint64_t play);

    void Stop() override;
    // True until the sound has ended or was stopped (or lost its voice).
    bool IsPlaying() const;
    // True when the play has ended and the object plays frames.
    bool IsFreeFor(const sSampleFrames& frames) const { return &frames == m_Frames && !IsPlaying(); }
    // Takes the next play of its sample.
    void Restart(uint64_t play) { m_Play = play; }

private:
    cMixer& m_Mixer;
    const sSampleFrames* m_Frames;
    // Its holder's Stop may meet the next play's Restart on another thread.
    std::atomic<uint64_t> m_Play;
};
} // namespace sound
