// sound::cSample: a sound effect held in memory at the mixer's rate, mono
// or stereo as its file; the system decodes it after LoadSample returned.
#pragma once

#include "sample.h"

#include "fmod_pcm.h"

#include <atomic>

namespace sound
{
class cFModSystem;

class cSample : public ::cSample
{
    QEL_DECLARE_CLASS(cSample)

public:
    enum
    {
        kLoopNormal = 2
    };

    explicit cSample(cFModSystem& system);

    // kLoopNormal repeats; every other mode plays once.
    void SetLoopMode(int mode) override;
    ::cChannel* Play() override;

    // The frames the system decodes into.
    sSampleFrames& GetFrames() { return m_Frames; }

private:
    cFModSystem& m_System;
    sSampleFrames m_Frames;
    std::atomic<bool> m_Loop; // read by Play on any thread
};
} // namespace sound
