// cFModSystem: the engine's sound system, class "cFModSystem" of
// FModPlugin.dll, made by the plug-in system. The game sees it only through
// these operations, in this slot order. LoadSample may be called from any
// thread, every other operation from the thread that made the system
// (README, "Threads").
#pragma once

#include "qel_object.h"
#include "qel_string.h"

#include <windows.h>

class cUrl;
class cSample;
class cMusic;

class cFModSystem : public cObject
{
public:
    // Starts the mixer (mix rate, voices, flags) on the output chosen by
    // SetOutput; true only when that output really runs.
    virtual bool Init(int mixRate, int maxChannels, int flags) = 0;
    // Stops the mixer and releases the device; harmless when not running.
    virtual void Close() = 0;
    // The window DirectSound cooperates with.
    virtual void SetWindow(HWND window) = 0;
    virtual void SetDriver(int driver) = 0;
    // Fills name with the name of the chosen output's driver and returns it.
    virtual cString* GetDriverName(cString* name, int driver) = 0;
    // 2 DirectSound, 1 waveOut, 0 no sound (always runs); used by the next Init.
    virtual void SetOutput(int output) = 0;
    virtual void SetMixMode(int mode) = 0;
    // The decoded sound, or null (with a log line) when it cannot be read.
    virtual cSample* LoadSample(const cUrl& url, int mode) = 0;
    // Music decoded while it plays; never null: a piece that cannot be read
    // plays silence.
    virtual cMusic* LoadStream(const cUrl& url, int mode, int flags) = 0;
};
