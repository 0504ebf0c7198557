// The feeding thread shared by all outputs.
#include "fmod_output.h"

namespace sound
{
cFedOutput::cFedOutput() : m_Stopping(false) {}

// Derived outputs close themselves in their own destructors, while their
// devices still exist; this only makes sure no thread outlives the object.
cFedOutput::~cFedOutput()
{
    StopFeeding();
}

void cFedOutput::SetIdleWork(std::function<void()> work)
{
    m_IdleWork = std::move(work);
}

void cFedOutput::SetThreadOf(tThreadOf threadOf)
{
    m_ThreadOf = std::move(threadOf);
}

void cFedOutput::StartFeeding(cMixer& mixer)
{
    StopFeeding();
    m_Stopping = false;
    std::function<void()> loop = [this, &mixer] {
        while (!m_Stopping)
        {
            Feed(mixer);
            if (m_IdleWork && !m_Stopping)
                m_IdleWork();
        }
    };
    m_Thread = m_ThreadOf ? m_ThreadOf(std::move(loop)) : std::thread(std::move(loop));
}

void cFedOutput::StopFeeding()
{
    m_Stopping = true;
    if (m_Thread.joinable())
        m_Thread.join();
}
} // namespace sound
