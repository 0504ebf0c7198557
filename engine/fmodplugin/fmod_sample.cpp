/*
 * Plays start through the system, which first waits for the decoder; the loop flag is passed at
 * each Play, so SetLoopMode affects later plays only.
 */
#include "fmod_sample.h"

#include "fmod_channel.h"
#include "fmod_system.h"

#include "qel_decodebudget.h"

namespace sound
{
QEL_DEFINE_CLASS(cSample, cObject, "Sound effect", 0, false)

cSample::cSample(cFModSystem& system, uint64_t held) : m_System(system), m_Loop(false), m_Held(held) {}

cSample::~cSample()
{
    cDecodeBudget::Release(m_Held);
}

void cSample::SetLoopMode(int mode)
{
    m_Loop = mode == kLoopNormal;
}

::cChannel* cSample::Play()
{
    return m_System.StartSample(m_Frames, m_Loop);
}
} // namespace sound
