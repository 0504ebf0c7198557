// cDirectSoundOutput: sound through a looping DirectSound secondary buffer
// that is written a short way ahead of its play cursor.
#pragma once

#include "fmod_output.h"

#include <windows.h>
#include <dsound.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sound
{
// The DirectSound device, made on a thread of its own from the moment the
// object is: making it takes tens of milliseconds (the platform opens its
// audio driver then) and needs no window, so the sound system starts it when
// DirectSound is chosen and the output takes it when it opens. The thread
// then waits to feed an output (Feeder), the DirectSound one or the one the
// system falls back to, so that the output makes no thread of its own. The
// destructor ends a thread that got nothing to run and releases a device
// nobody took.
//
// Threads: every call comes from the thread that made the object.
class cDirectSoundDevice
{
public:
    cDirectSoundDevice();
    ~cDirectSoundDevice();
    cDirectSoundDevice(const cDirectSoundDevice&) = delete;
    cDirectSoundDevice& operator=(const cDirectSoundDevice&) = delete;

    // Waits for the device and hands it (and its reference), or null with
    // the failure in result, to the first caller; false for later callers.
    bool Take(IDirectSound*& device, HRESULT& result);
    // Runs loop on the thread that made the device and gives that thread to
    // the caller, who joins it; a new thread when it was given before.
    std::thread Feeder(std::function<void()> loop);

private:
    void run();

    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Made;
    bool m_Taken;
    bool m_Ending;
    std::function<void()> m_Loop;
    IDirectSound* m_Device;
    HRESULT m_Result;
};

class cDirectSoundOutput : public cFedOutput
{
public:
    // window: the cooperative window; null takes the desktop window. made:
    // the device made ahead (it outlives the output), taken by the first
    // Open; without it, or when it was taken, Open makes its own.
    cDirectSoundOutput(HWND window, cDirectSoundDevice* made = nullptr);
    ~cDirectSoundOutput() override;

    bool Open(cMixer& mixer, std::string& why) override;
    void Close() override;

    // The output's one driver, index 0, "DirectSound"; false for others.
    static bool GetDriverName(int index, std::string& name);

private:
    void Feed(cMixer& mixer) override;
    void write(DWORD offset, const void* data, DWORD bytes);

    HWND m_Window;
    cDirectSoundDevice* m_Made;
    IDirectSound* m_Device;
    IDirectSoundBuffer* m_Buffer;
    DWORD m_LastCursor;
    // Frames played and written since the start; never more than one
    // buffer apart.
    uint64_t m_Played, m_Written;
    uint64_t m_Ahead; // frames to keep written ahead of the play cursor
    tFrames m_Block;
};
} // namespace sound
