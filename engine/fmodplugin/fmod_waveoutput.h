// cWaveOutput: sound through the waveOut device of the driver number,
// kept a few short buffers ahead.
#pragma once

#include "fmod_output.h"

#include <windows.h>
#include <mmsystem.h>

namespace sound
{
class cWaveOutput : public cFedOutput
{
public:
    explicit cWaveOutput(int driver);
    ~cWaveOutput() override;

    bool Open(cMixer& mixer, std::string& why) override;
    void Close() override;

    // The product name of waveOut device index; false when there is none.
    static bool GetDriverName(int index, std::string& name);

private:
    enum
    {
        kBuffers = 4
    };

    void Feed(cMixer& mixer) override;

    int m_Driver;
    HWAVEOUT m_Device;
    HANDLE m_Done; // signalled by the device whenever a buffer comes back
    WAVEHDR m_Headers[kBuffers];
    tFrames m_Buffers[kBuffers];
};
} // namespace sound
