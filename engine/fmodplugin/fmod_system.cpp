// The sound system: output choice, start-up and loading.
#include "fmod_system.h"

#include "fmod_channel.h"
#include "fmod_dsoundoutput.h"
#include "fmod_music.h"
#include "fmod_sample.h"
#include "fmod_silentoutput.h"
#include "fmod_soundfile.h"
#include "fmod_waveoutput.h"

#include "qel_log.h"
#include "qel_url.h"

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
    std::unique_ptr<iSoundOutput> (*m_Create)(HWND window, int driver);
    bool (*m_DriverName)(int index, std::string& name);
};

const sOutputKind kOutputs[] = {
    {"no-sound", [](HWND, int) -> std::unique_ptr<iSoundOutput> { return std::make_unique<cSilentOutput>(); },
     cSilentOutput::GetDriverName},
    {"waveOut",
     [](HWND, int driver) -> std::unique_ptr<iSoundOutput> { return std::make_unique<cWaveOutput>(driver); },
     cWaveOutput::GetDriverName},
    {"DirectSound",
     [](HWND window, int) -> std::unique_ptr<iSoundOutput> { return std::make_unique<cDirectSoundOutput>(window); },
     cDirectSoundOutput::GetDriverName},
};

const sOutputKind* outputKind(int output)
{
    return output >= 0 && output < int(sizeof(kOutputs) / sizeof(kOutputs[0])) ? &kOutputs[output] : nullptr;
}

// Reads and opens the sound file; null, with the reason in why.
std::unique_ptr<cDecodedSource> openSound(const cUrl& url, int mode, std::string& why)
{
    std::vector<uint8_t> bytes;
    if (!gReadSoundFile(url, mode, bytes, why))
        return nullptr;
    return gOpenSoundFile(std::move(bytes), why);
}
} // namespace

cFModSystem::cFModSystem() : m_Window(nullptr), m_Driver(0), m_Output(0), m_MixMode(0) {}

// The output stops before the objects whose sound it mixes are destroyed.
cFModSystem::~cFModSystem()
{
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
    std::unique_ptr<iSoundOutput> device = kind->m_Create(m_Window, m_Driver);
    std::string why;
    if (!device->Open(m_Mixer, why))
    {
        trace(cLog::ltWarning, "cFModSystem::Init: the %s output does not run: %s", kind->m_Name, why.c_str());
        return false;
    }
    m_Device = std::move(device);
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
    m_Mixer.StopAll();
    for (const std::unique_ptr<cMusic>& music : m_Music)
        music->CloseFile();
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
}

void cFModSystem::SetMixMode(int mode)
{
    m_MixMode = mode;
}

::cSample* cFModSystem::LoadSample(const cUrl& url, int mode)
{
    std::string why;
    std::unique_ptr<cDecodedSource> sound = openSound(url, mode, why);
    tFrames frames;
    if (sound && !sound->ReadAll(frames, kMaxSampleFrames))
    {
        why = "it plays longer than " + std::to_string(kMaxSampleFrames / kMixRate) + " seconds";
        sound.reset();
    }
    if (!sound)
    {
        trace(cLog::ltWarning, "cFModSystem::LoadSample(%s): %s", url.GetText().GetReadPtr(), why.c_str());
        return nullptr;
    }
    m_Samples.push_back(std::make_unique<cSample>(*this, std::move(frames)));
    return m_Samples.back().get();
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
cChannel* cFModSystem::StartSample(const tFrames& frames, bool loop)
{
    uint64_t play = m_Mixer.PlaySample(&frames, loop);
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
