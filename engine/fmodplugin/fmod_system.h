// sound::cFModSystem: the sound system registered as "cFModSystem". It owns
// the mixer, the running output and every sample, channel and piece of music
// it hands out; they all live until the system is destroyed, so the game may
// keep them and call them after Close. A channel whose play has ended serves
// the next play of its sample. LoadSample checks the file and leaves the
// decoding to the running output's thread, between its steps (to a decoding
// thread for long sounds or while no output runs); a play of a sample not
// decoded yet decodes it at once. Choosing DirectSound (SetOutput) starts
// making its device on a thread of its own, which takes tens of milliseconds
// and needs no window; Init waits for it, and the output Init starts (any
// one) is fed from that thread. Destroying the system drops what is
// left to decode. A piece of music reads its file from a stream of its own
// while it plays; Close stops the music and gives those streams back, and the
// next Play opens its file again.
//
// Threads (README, "Threads"): LoadSample, and Play of its samples, may be
// called from any thread; every other call comes from the thread that made the
// system. The mixer, output and decoding threads (and the one making the
// DirectSound device) touch only their own jobs and the bytes of the streams
// the system opened itself.
#pragma once

#include "fmodsystem.h"

#include "fmod_mixer.h"
#include "fmod_dsoundoutput.h"
#include "fmod_output.h"
#include "fmod_sampledecoder.h"

#include <memory>
#include <mutex>
#include <vector>

namespace sound
{
class cChannel;
class cMusic;
class cSample;

class cFModSystem : public ::cFModSystem
{
    QEL_DECLARE_CLASS(cFModSystem)

public:
    cFModSystem();
    ~cFModSystem() override;

    bool Init(int mixRate, int maxChannels, int flags) override;
    void Close() override;
    void SetWindow(HWND window) override;
    void SetDriver(int driver) override;
    cString* GetDriverName(cString* name, int driver) override;
    void SetOutput(int output) override;
    void SetMixMode(int mode) override;
    ::cSample* LoadSample(const cUrl& url, int mode) override;
    ::cMusic* LoadStream(const cUrl& url, int mode, int flags) override;

    // A channel playing frames, for cSample::Play, once they are decoded: a
    // finished one of the same sample, or a new one.
    cChannel* StartSample(const sSampleFrames& frames, bool loop);

private:
    void logDecoding();

    cMixer m_Mixer;
    // The DirectSound device and a thread, made from the moment DirectSound
    // was first chosen: the DirectSound output takes the device, and the
    // output that runs feeds from the thread. It outlives the output.
    std::unique_ptr<cDirectSoundDevice> m_MadeAhead;
    std::unique_ptr<iSoundOutput> m_Device;
    HWND m_Window;
    int m_Driver;
    int m_Output;
    int m_MixMode;
    // Held while the samples and the channels change, which LoadSample and
    // the samples' Play do on any thread.
    std::mutex m_SamplesLock;
    std::vector<std::unique_ptr<cSample>> m_Samples;
    std::vector<std::unique_ptr<cChannel>> m_Channels;
    std::vector<std::unique_ptr<cMusic>> m_Music;
    // Last, so that it stops before the samples it decodes into go.
    cSampleDecoder m_Decoder;
};
} // namespace sound
