// DirectSound streaming: the region ahead of the play cursor holds the next
// 40 ms of sound (more for a device that reads in larger bursts), and
// everything after it is kept silent, so a play cursor that runs past the
// sound (the thread was held up) plays silence, never old sound again.
#include "fmod_dsoundoutput.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace sound
{
namespace
{
const DWORD kFrameBytes = kMixChannels * 2;
const DWORD kBufferFrames = kMixRate / 4;    // 250 ms
const uint64_t kAheadFrames = kMixRate / 25; // 40 ms
// A device that takes its sound in larger bursts than that gets a burst and
// 10 ms more ahead, up to half the buffer, so it never runs dry.
const uint64_t kBurstMargin = kMixRate / 100;
const DWORD kPollMs = 5;

std::string dsError(const char* call, HRESULT result)
{
    char text[64];
    snprintf(text, sizeof(text), " failed (HRESULT 0x%08lx)", static_cast<unsigned long>(result));
    return call + std::string(text);
}
} // namespace

cDirectSoundDevice::cDirectSoundDevice()
    : m_Made(false), m_Taken(false), m_Ending(false), m_Device(nullptr), m_Result(E_FAIL)
{
    m_Thread = std::thread([this] { run(); });
}

cDirectSoundDevice::~cDirectSoundDevice()
{
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Ending = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Device)
        m_Device->Release();
}

// Makes the device, then waits for the loop to feed it, or for the end.
void cDirectSoundDevice::run()
{
    IDirectSound* device = nullptr;
    HRESULT result = DirectSoundCreate(nullptr, &device, nullptr);
    std::unique_lock<std::mutex> hold(m_Lock);
    m_Device = SUCCEEDED(result) ? device : nullptr;
    m_Result = result;
    m_Made = true;
    m_Changed.notify_all();
    m_Changed.wait(hold, [this] { return m_Ending || m_Loop; });
    std::function<void()> loop = std::move(m_Loop);
    m_Loop = nullptr;
    // From here on the thread touches nothing of this object.
    m_Changed.notify_all();
    hold.unlock();
    if (loop)
        loop();
}

bool cDirectSoundDevice::Take(IDirectSound*& device, HRESULT& result)
{
    std::unique_lock<std::mutex> hold(m_Lock);
    m_Changed.wait(hold, [this] { return m_Made; });
    if (m_Taken)
        return false;
    m_Taken = true;
    result = m_Result;
    device = std::exchange(m_Device, nullptr);
    return true;
}

std::thread cDirectSoundDevice::Feeder(std::function<void()> loop)
{
    if (!m_Thread.joinable())
        return std::thread(std::move(loop));
    std::unique_lock<std::mutex> hold(m_Lock);
    m_Loop = std::move(loop);
    m_Changed.notify_all();
    m_Changed.wait(hold, [this] { return !m_Loop; });
    return std::move(m_Thread);
}

cDirectSoundOutput::cDirectSoundOutput(HWND window, cDirectSoundDevice* made)
    : m_Window(window), m_Made(made), m_Device(nullptr), m_Buffer(nullptr), m_LastCursor(0), m_Played(0), m_Written(0),
      m_Ahead(kAheadFrames)
{
}

cDirectSoundOutput::~cDirectSoundOutput()
{
    Close();
}

bool cDirectSoundOutput::Open(cMixer& mixer, std::string& why)
{
    Close();
    HRESULT result;
    if (!m_Made || !m_Made->Take(m_Device, result))
        result = DirectSoundCreate(nullptr, &m_Device, nullptr);
    if (FAILED(result))
    {
        why = dsError("DirectSoundCreate", result);
        m_Device = nullptr;
        return false;
    }
    result = m_Device->SetCooperativeLevel(m_Window ? m_Window : GetDesktopWindow(), DSSCL_PRIORITY);
    if (FAILED(result))
    {
        why = dsError("SetCooperativeLevel", result);
        Close();
        return false;
    }
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kMixChannels;
    format.nSamplesPerSec = kMixRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(kFrameBytes);
    format.nAvgBytesPerSec = kMixRate * kFrameBytes;
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof(desc);
    // Global focus: the game's sound goes on while another window is active.
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    desc.dwBufferBytes = kBufferFrames * kFrameBytes;
    desc.lpwfxFormat = &format;
    result = m_Device->CreateSoundBuffer(&desc, &m_Buffer, nullptr);
    if (FAILED(result))
    {
        why = dsError("CreateSoundBuffer", result);
        m_Buffer = nullptr;
        Close();
        return false;
    }
    m_LastCursor = 0;
    m_Played = m_Written = 0;
    m_Ahead = kAheadFrames;
    write(0, nullptr, 0);
    result = m_Buffer->Play(0, 0, DSBPLAY_LOOPING);
    if (FAILED(result))
    {
        why = dsError("Play", result);
        Close();
        return false;
    }
    StartFeeding(mixer);
    return true;
}

void cDirectSoundOutput::Close()
{
    StopFeeding();
    if (m_Buffer)
    {
        m_Buffer->Stop();
        m_Buffer->Release();
        m_Buffer = nullptr;
    }
    if (m_Device)
    {
        m_Device->Release();
        m_Device = nullptr;
    }
}

bool cDirectSoundOutput::GetDriverName(int index, std::string& name)
{
    name = index == 0 ? "DirectSound" : "";
    return index == 0;
}

// Writes bytes of sound at offset and silence over the rest of the buffer
// up to the play cursor's region.
void cDirectSoundOutput::write(DWORD offset, const void* data, DWORD bytes)
{
    DWORD queued = DWORD(m_Written - m_Played) * kFrameBytes - bytes;
    DWORD room = kBufferFrames * kFrameBytes - queued;
    void* part[2];
    DWORD size[2];
    HRESULT result = m_Buffer->Lock(offset, room, &part[0], &size[0], &part[1], &size[1], 0);
    if (result == DSERR_BUFFERLOST && SUCCEEDED(m_Buffer->Restore()))
        result = m_Buffer->Lock(offset, room, &part[0], &size[0], &part[1], &size[1], 0);
    if (FAILED(result))
        return;
    const uint8_t* from = static_cast<const uint8_t*>(data);
    for (int i = 0; i < 2; ++i)
    {
        uint8_t* to = static_cast<uint8_t*>(part[i]);
        DWORD sound = std::min(bytes, size[i]);
        if (sound > 0)
            memcpy(to, from, sound);
        memset(to + sound, 0, size[i] - sound);
        from += sound;
        bytes -= sound;
    }
    m_Buffer->Unlock(part[0], size[0], part[1], size[1]);
}

void cDirectSoundOutput::Feed(cMixer& mixer)
{
    Sleep(kPollMs);
    DWORD cursor;
    if (FAILED(m_Buffer->GetCurrentPosition(&cursor, nullptr)))
        return;
    DWORD bufferBytes = kBufferFrames * kFrameBytes;
    uint64_t step = ((cursor + bufferBytes - m_LastCursor) % bufferBytes) / kFrameBytes;
    m_Played += step;
    m_LastCursor = cursor;
    m_Ahead = std::max(m_Ahead, std::min<uint64_t>(step + kBurstMargin, kBufferFrames / 2));
    // Behind the play cursor: the sound goes on from where it plays now.
    if (m_Written < m_Played)
        m_Written = m_Played;
    if (m_Written >= m_Played + m_Ahead)
        return;
    uint64_t want = m_Played + m_Ahead - m_Written;
    m_Block.resize(size_t(want) * kMixChannels);
    mixer.Mix(m_Block.data(), int(want));
    DWORD offset = DWORD(m_Written % kBufferFrames) * kFrameBytes;
    m_Written += want;
    write(offset, m_Block.data(), DWORD(want) * kFrameBytes);
}
} // namespace sound
