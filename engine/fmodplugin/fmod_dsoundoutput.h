// cDirectSoundOutput: sound through a looping DirectSound secondary buffer
// that is written a short way ahead of its play cursor.
#pragma once

#include "fmod_output.h"

#include <windows.h>
#include <dsound.h>

namespace sound
{
class cDirectSoundOutput : public cFedOutput
{
public:
    // window: the cooperative window; null takes the desktop window.
    explicit cDirectSoundOutput(HWND window);
    ~cDirectSoundOutput() override;

    bool Open(cMixer& mixer, std::string& why) override;
    void Close() override;

    // The output's one driver, index 0, "DirectSound"; false for others.
    static bool GetDriverName(int index, std::string& name);

private:
    void Feed(cMixer& mixer) override;
    void write(DWORD offset, const void* data, DWORD bytes);

    HWND m_Window;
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
