// waveOut: a ring of short buffers refilled as the device hands them back.
#include "fmod_waveoutput.h"

namespace sound
{
namespace
{
// 10 ms a buffer: four of them keep the latency at 40 ms.
const int kBufferFrames = kMixRate / 100;
// The longest one Feed waits, two buffers' worth of sound; after that it looks at the buffers
// anyway.
const DWORD kWaitMs = 20;

// The text starts empty, so a code the system can't describe still gives a readable message naming
// the call.
std::string mmError(const char* call, MMRESULT result)
{
    char text[MAXERRORLENGTH] = "";
    waveOutGetErrorTextA(result, text, sizeof(text));
    return std::string(call) + " failed: " + text;
}
} // namespace

cWaveOutput::cWaveOutput(int driver) : m_Driver(driver), m_Device(nullptr), m_Done(nullptr), m_Headers() {}

cWaveOutput::~cWaveOutput()
{
    Close();
}

bool cWaveOutput::Open(cMixer& mixer, std::string& why)
{
    // Opening again first releases the device and event of the last Open.
    Close();
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kMixChannels;
    format.nSamplesPerSec = kMixRate;
    format.wBitsPerSample = 16;
    // Bytes in one frame: two for each channel's 16-bit sample.
    format.nBlockAlign = kMixChannels * 2;
    format.nAvgBytesPerSec = kMixRate * format.nBlockAlign;
    // Auto-reset: each successful wait clears it. It must exist before waveOutOpen, which is given
    // its handle.
    m_Done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    MMRESULT result = waveOutOpen(&m_Device, UINT(m_Driver), &format, DWORD_PTR(m_Done), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR)
    {
        why = mmError("waveOutOpen", result);
        // With no device, Close skips the waveOut calls and only closes the event.
        m_Device = nullptr;
        Close();
        return false;
    }
    for (int i = 0; i < kBuffers; ++i)
    {
        // The header keeps a pointer into this buffer, so it must not be resized until Close
        // unprepares the header.
        m_Buffers[i].assign(size_t(kBufferFrames) * kMixChannels, 0);
        m_Headers[i] = WAVEHDR();
        m_Headers[i].lpData = reinterpret_cast<LPSTR>(m_Buffers[i].data());
        m_Headers[i].dwBufferLength = DWORD(m_Buffers[i].size() * sizeof(int16_t));
        waveOutPrepareHeader(m_Device, &m_Headers[i], sizeof(WAVEHDR));
        // A prepared buffer that is not queued counts as handed back.
        m_Headers[i].dwFlags |= WHDR_DONE;
    }
    // Comes last because Feed uses the event, headers and buffers set up above.
    StartFeeding(mixer);
    return true;
}

void cWaveOutput::Close()
{
    // Feeding ends before the headers and event that Feed uses are released.
    StopFeeding();
    if (m_Device)
    {
        // Hands back the buffers still queued; waveOut refuses to unprepare a header that is
        // playing.
        waveOutReset(m_Device);
        for (WAVEHDR& header : m_Headers)
            waveOutUnprepareHeader(m_Device, &header, sizeof(WAVEHDR));
        waveOutClose(m_Device);
        m_Device = nullptr;
    }
    if (m_Done)
    {
        CloseHandle(m_Done);
        m_Done = nullptr;
    }
}

bool cWaveOutput::GetDriverName(int index, std::string& name)
{
    WAVEOUTCAPSA caps;
    // Negative numbers are refused before the cast, which would turn -1 into WAVE_MAPPER.
    bool known = index >= 0 && waveOutGetDevCapsA(UINT(index), &caps, sizeof(caps)) == MMSYSERR_NOERROR;
    name = known ? caps.szPname : "";
    return known;
}

void cWaveOutput::Feed(cMixer& mixer)
{
    WaitForSingleObject(m_Done, kWaitMs);
    // One signal can stand for several returned buffers, so each header is checked. On the first
    // pass all four are free and 40 ms is queued.
    for (int i = 0; i < kBuffers; ++i)
    {
        if (!(m_Headers[i].dwFlags & WHDR_DONE))
            continue;
        mixer.Mix(m_Buffers[i].data(), kBufferFrames);
        m_Headers[i].dwFlags &= ~DWORD(WHDR_DONE);
        waveOutWrite(m_Device, &m_Headers[i], sizeof(WAVEHDR));
    }
}
} // namespace sound
