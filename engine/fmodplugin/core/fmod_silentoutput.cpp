// Mixing paced by the clock, without a device.
#include "fmod_silentoutput.h"

namespace sound
{
namespace
{
// 10 ms of sound a step.
const int kBlockFrames = kMixRate / 100;
const std::chrono::microseconds kBlockTime(1000000LL * kBlockFrames / kMixRate);
// Further behind than this (the process was held up), the clock is not
// caught up with: the sound goes on from now.
const std::chrono::milliseconds kMaxLag(200);
} // namespace

cSilentOutput::~cSilentOutput()
{
    Close();
}

bool cSilentOutput::Open(cMixer& mixer, std::string&)
{
    m_Block.assign(size_t(kBlockFrames) * kMixChannels, 0);
    m_Due = std::chrono::steady_clock::now();
    StartFeeding(mixer);
    return true;
}

void cSilentOutput::Close()
{
    StopFeeding();
}

bool cSilentOutput::GetDriverName(int index, std::string& name)
{
    name = index == 0 ? "No sound" : "";
    return index == 0;
}

void cSilentOutput::Feed(cMixer& mixer)
{
    mixer.Mix(m_Block.data(), kBlockFrames);
    m_Due += kBlockTime;
    auto now = std::chrono::steady_clock::now();
    if (now - m_Due > kMaxLag)
        m_Due = now;
    std::this_thread::sleep_until(m_Due);
}
} // namespace sound
