#include "fmod_sample.h"

#include "fmod_channel.h"
#include "fmod_system.h"

namespace sound
{
QEL_DEFINE_CLASS(cSample, cObject, "Sound effect", 0, false)

cSample::cSample(cFModSystem& system) : m_System(system), m_Loop(false) {}

void cSample::SetLoopMode(int mode)
{
    m_Loop = mode == kLoopNormal;
}

::cChannel* cSample::Play()
{
    return m_System.StartSample(m_Frames, m_Loop);
}
} // namespace sound
