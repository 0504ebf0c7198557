// The sound system: output choice, start-up and loading.
#include "fmod_system.h"

#include "fmod_bytesource.h"
#include "fmod_channel.h"
#include "fmod_dsoundoutput.h"
#include "fmod_music.h"
#include "fmod_sample.h"
#include "fmod_silentoutput.h"
#include "fmod_soundfile.h"
#include "fmod_soundlength.h"
#include "fmod_waveoutput.h"

#include "qel_decodebudget.h"
#include "qel_log.h"
#include "qel_url.h"

#include <algorithm>

namespace sound
{
QEL_DEFINE_CLASS(cFModSystem, cObject, "Sound system: software mixer on DirectSound, waveOut or no sound", 0, true)

namespace
{
// Longer sounds are refused as samples (a file that decodes to far more than
// it should cannot take the memory); music is streamed instead.
const size_t kMaxSampleFrames = size_t(kMixRate) * 300;

// The outputs by the number SetOutput takes.
struct sOutputKind
{
    const char* m_Name;
    // made: the DirectSound device made ahead, if any, for the output to take.
    std::unique_ptr<iSoundOutput> (*m_Create)(HWND window, int driver, cDirectSoundDevice* made);
    bool (*m_DriverName)(int index, std::string& name);
    // Whether its device is made ahead, from the moment the output is chosen.
    bool m_MakesAhead;
};

const sOutputKind kOutputs[] = {
    {"no-sound",
     [](HWND, int, cDirectSoundDevice*) -> std::unique_ptr<iSoundOutput> { return std::make_unique<cSilentOutput>(); },
     cSilentOutput::GetDriverName, false},
    {"waveOut",
     [](HWND, int driver, cDirectSoundDevice*) -> std::unique_ptr<iSoundOutput> {
         return std::make_unique<cWaveOutput>(driver);
     },
     cWaveOutput::GetDriverName, false},
    {"DirectSound",
     [](HWND window, int, cDirectSoundDevice* made) -> std::unique_ptr<iSoundOutput> {
         return std::make_unique<cDirectSoundOutput>(window, made);
     },
     cDirectSoundOutput::GetDriverName, true},
};

const sOutputKind* outputKind(int output)
{
    return output >= 0 && output < int(sizeof(kOutputs) / sizeof(kOutputs[0])) ? &kOutputs[output] : nullptr;
}

// Opens the sound of a file's bytes, which checks its format and decodes
// its first chunk, and closes it again, so that nothing of a decoder stays
// in memory while the sample waits to be decoded; finds its length and the
// channels it is held in. False, with the reason in why, for a file a
// sample cannot hold.
bool checkSample(const std::vector<uint8_t>& bytes, sSoundLength& length, int& channels, std::string& why)
{
    std::unique_ptr<cDecodedSource> sound = gOpenSoundFile(std::make_shared<cByteView>(bytes.data(), bytes.size()),
                                                           why);
    if (!sound)
        return false;
    channels = sound->GetChannels();
    length = gSoundLength(bytes.data(), bytes.size());
    if (length.m_Frames <= (long long)kMaxSampleFrames)
        return true;
    why = "it plays longer than " + std::to_string(kMaxSampleFrames / kMixRate) + " seconds";
    return false;
}

// The frames a sample may decode to: what its headers tell when that is
// exact (and the few frames converting its rate may add), a quarter and a
// second more than an estimate, the longest sample when they tell nothing.
// The decoder cuts it there.
size_t mostFrames(const sSoundLength& length)
{
    const size_t rounding = 4;
    if (length.m_Frames < 0)
        return kMaxSampleFrames;
    size_t stated = size_t(length.m_Frames);
    return std::min(kMaxSampleFrames, length.m_Exact ? stated + rounding : stated + stated / 4 + kMixRate);
}
} // namespace

cFModSystem::cFModSystem() : m_Window(nullptr), m_Driver(0), m_Output(0), m_MixMode(0), m_Decoder(kMaxSampleFrames) {}

// Decoding stops first, then the output, before the objects whose sound
// they make are destroyed.
cFModSystem::~cFModSystem()
{
    m_Decoder.Stop();
    Close();
}

bool cFModSystem::Init(int mixRate, int maxChannels, int)
{
    Close();
    const sOutputKind* kind = outputKind(m_Output);
    if (!kind)
    {
        trace(cLog::ltWarning, "cFModSystem::Init: there is no output %d", m_Output);
        return false;
    }
    if (mixRate != kMixRate || maxChannels < 1 || maxChannels > cMixer::kMaxVoices)
    {
        trace(cLog::ltWarning, "cFModSystem::Init: the mixer runs at %d Hz with 1 to %d channels, not %d Hz and %d",
              kMixRate, int(cMixer::kMaxVoices), mixRate, maxChannels);
        return false;
    }
    m_Mixer.SetVoiceCount(maxChannels);
    std::unique_ptr<iSoundOutput> device = kind->m_Create(m_Window, m_Driver, m_MadeAhead.get());
    device->SetIdleWork([this] { m_Decoder.DecodeNext(); });
    // The thread made ahead feeds whichever output runs, so that a machine
    // where DirectSound fails makes no second thread either.
    if (cDirectSoundDevice* made = m_MadeAhead.get())
        device->SetThreadOf([made](std::function<void()> loop) { return made->Feeder(std::move(loop)); });
    std::string why;
    if (!device->Open(m_Mixer, why))
    {
        trace(cLog::ltWarning, "cFModSystem::Init: the %s output does not run: %s", kind->m_Name, why.c_str());
        return false;
    }
    m_Device = std::move(device);
    m_Decoder.SetPumped(true);
    trace("cFModSystem::Init: %s output, %d Hz, %d channels (driver %d, mix mode %d)", kind->m_Name, mixRate,
          maxChannels, m_Driver, m_MixMode);
    return true;
}

void cFModSystem::Close()
{
    if (m_Device)
    {
        m_Device->Close();
        m_Device.reset();
    }
    m_Decoder.SetPumped(false);
    m_Mixer.StopAll();
    for (const std::unique_ptr<cMusic>& music : m_Music)
        music->CloseFile();
    logDecoding();
}

// Logs, on the caller's thread, what went wrong while samples were decoded.
void cFModSystem::logDecoding()
{
    for (const cSampleDecoder::sReport& report : m_Decoder.TakeReports())
        trace(cLog::ltWarning, "cFModSystem::LoadSample(%s): %s", report.m_Name.c_str(), report.m_Text.c_str());
}

void cFModSystem::SetWindow(HWND window)
{
    m_Window = window;
}

void cFModSystem::SetDriver(int driver)
{
    m_Driver = driver;
}

cString* cFModSystem::GetDriverName(cString* name, int driver)
{
    if (!name)
        return nullptr;
    std::string text;
    if (const sOutputKind* kind = outputKind(m_Output))
        kind->m_DriverName(driver, text);
    *name = text.c_str();
    return name;
}

void cFModSystem::SetOutput(int output)
{
    m_Output = output;
    const sOutputKind* kind = outputKind(output);
    if (kind && kind->m_MakesAhead && !m_MadeAhead)
        m_MadeAhead = std::make_unique<cDirectSoundDevice>();
}

void cFModSystem::SetMixMode(int mode)
{
    m_MixMode = mode;
}

::cSample* cFModSystem::LoadSample(const cUrl& url, int mode)
{
    logDecoding();
    std::string why;
    std::vector<uint8_t> bytes;
    sSoundLength length;
    int channels = 2;
    size_t most = 0;
    // Its decoded frames, counted in the decode budget until the sample goes.
    uint64_t held = 0;
    bool loaded = gReadSoundFile(url, mode, bytes, why) && checkSample(bytes, length, channels, why);
    if (loaded)
    {
        most = mostFrames(length);
        held = uint64_t(most) * size_t(channels) * sizeof(int16_t);
        loaded = cDecodeBudget::Reserve(held);
        why = loaded ? why : "its sound would pass the budget of decoded pictures and sounds";
    }
    if (!loaded)
    {
        trace(cLog::ltWarning, "cFModSystem::LoadSample(%s): %s", url.GetText().GetReadPtr(), why.c_str());
        return nullptr;
    }
    cSample* sample;
    {
        std::lock_guard<std::mutex> hold(m_SamplesLock);
        m_Samples.push_back(std::make_unique<cSample>(*this, held));
        sample = m_Samples.back().get();
    }
    auto open = [bytes = std::move(bytes)](std::string& reason) mutable {
        return gOpenSoundFile(std::move(bytes), reason);
    };
    m_Decoder.Add(sample->GetFrames(), std::move(open), length, url.GetText().GetReadPtr(), most);
    return sample;
}

// The piece keeps its file open and reads it as it plays.
::cMusic* cFModSystem::LoadStream(const cUrl& url, int mode, int)
{
    std::string why;
    auto file = std::make_shared<cSoundStream>();
    std::unique_ptr<cDecodedSource> sound = file->Open(url, mode, why) ? gOpenSoundFile(file, why) : nullptr;
    if (!sound)
    {
        trace(cLog::ltWarning, "cFModSystem::LoadStream(%s): %s; it plays silence", url.GetText().GetReadPtr(),
              why.c_str());
        file.reset();
    }
    m_Music.push_back(std::make_unique<cMusic>(m_Mixer, std::move(sound), std::move(file)));
    return m_Music.back().get();
}

// A channel of the same sample whose play has ended takes the new play, so
// a long session does not pile up channel objects.
cChannel* cFModSystem::StartSample(const sSampleFrames& frames, bool loop)
{
    m_Decoder.Wait(frames);
    logDecoding();
    uint64_t play = m_Mixer.PlaySample(&frames, loop);
    std::lock_guard<std::mutex> hold(m_SamplesLock);
    for (const std::unique_ptr<cChannel>& channel : m_Channels)
        if (channel->IsFreeFor(frames))
        {
            channel->Restart(play);
            return channel.get();
        }
    m_Channels.push_back(std::make_unique<cChannel>(m_Mixer, frames, play));
    return m_Channels.back().get();
}
} // namespace sound
