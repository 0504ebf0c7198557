// sound::cSample: a sound effect decoded to the mixer's format at load.
#pragma once

#include "sample.h"

#include "fmod_pcm.h"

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

    cSample(cFModSystem& system, tFrames frames);

    // kLoopNormal repeats; every other mode plays once.
    void SetLoopMode(int mode) override;
    ::cChannel* Play() override;

private:
    cFModSystem& m_System;
    tFrames m_Frames;
    bool m_Loop;
};
} // namespace sound
