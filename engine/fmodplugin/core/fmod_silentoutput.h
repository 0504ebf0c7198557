// cSilentOutput: the output without a device. It mixes in real time and
// throws the sound away, so plays end and music moves on as if heard. It
// always opens.
#pragma once

#include "fmod_output.h"

#include <chrono>

namespace sound
{
class cSilentOutput : public cFedOutput
{
public:
    ~cSilentOutput() override;

    bool Open(cMixer& mixer, std::string& why) override;
    void Close() override;

    // The output's one driver, index 0, "No sound"; false for other indexes.
    static bool GetDriverName(int index, std::string& name);

private:
    void Feed(cMixer& mixer) override;

    std::chrono::steady_clock::time_point m_Due;
    tFrames m_Block;
};
} // namespace sound
