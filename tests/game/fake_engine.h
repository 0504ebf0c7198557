// Engine classes for the game's tests: they record what the game does
// with them (draws, sounds, frames) and play back scripted input. Their
// class names are those of the real engine classes, so a test program can
// register them with the plug-in system in place of the real ones.
#pragma once

#include "engine_contract.h"

#include "qel_serializable.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fake
{
struct sDraw
{
    std::string m_Sprite;
    int m_X, m_Y, m_Frame;
};

// Everything the fakes saw, in order; tests clear it.
struct sRecord
{
    std::vector<sDraw> m_Draws;
    std::vector<std::string> m_Sounds; // "play <url>", "stop <url>", "music ..."
    std::vector<std::string> m_Calls;  // device calls in order
    void Clear();
};
extern sRecord gRecord;

class cSprite : public ::cSprite
{
public:
    std::string m_Name;
    int m_Frames = 0;
    uint32_t m_ColorKey = 0;
    uint32_t m_KeyAtCreate = 0; // the colour key when CreateFrom last ran
    void SetColorKey(uint32_t rgb) override;
    bool Draw(cSurface* surface, int x, int y, int frame) override;
    bool CreateFrom(::cSprite* reader, int frames, int layout) override;
};

// The three sprite classes; the readers count the bytes they read.
class cBmpSprite : public cSprite, public iSerializable
{
    QEL_DECLARE_CLASS(cBmpSprite)

public:
    void Save(iIOStream*) override {}
    void Load(iIOStream* stream) override;
    int m_BytesRead = 0;
};

class cJpegSprite : public cBmpSprite
{
    QEL_DECLARE_CLASS(cJpegSprite)
};

class cRussianSprite : public cSprite
{
    QEL_DECLARE_CLASS(cRussianSprite)
};

class cSurface : public ::cSurface
{
public:
    bool FillRect(const int* rect, const cColor& color) override;
    bool Lock() override;
    void Unlock() override;
};

class cDirectDraw : public iVideoDevice
{
    QEL_DECLARE_CLASS(cDirectDraw)

public:
    cDirectDraw() { gRecord.m_Calls.push_back("made cDirectDraw"); }
    bool Init(const cInitInfo* info) override;
    void Close() override;
    HWND GetWindow() override { return m_Window; }
    bool Flip(int wait) override;
    ::cSurface* GetSurface(int which) override;
    bool IsInactive() override { return m_Inactive; }
    const cPixelFormat* GetPixelFormat() override { return &m_Format; }

    bool m_Inactive = false;
    HWND m_Window = nullptr; // a test's window stands in for the device's
    int m_Flips = 0;
    // Called after every Flip with the number of flips so far: tests move
    // the clock and feed input from here while a screen runs its loop.
    std::function<void(int)> m_OnFlip = theOnFlip;
    // What devices made by the plug-in system do after each flip.
    static std::function<void(int)> theOnFlip;
    cInitInfo m_Info;
    cPixelFormat m_Format{16, 0xF800, 0x07E0, 0x001F};
    cSurface m_Surface;
};

class cDefaultMouse : public iMouse
{
    QEL_DECLARE_CLASS(cDefaultMouse)

public:
    cDefaultMouse() { gRecord.m_Calls.push_back("made cDefaultMouse"); }
    bool Attach(HWND) override;
    void Close() override;
    void SetBounds(const int* rect) override;
    const cMouseEvent* NextEvent() override;

    void Push(int type, int x, int y);
    std::deque<cMouseEvent> m_Events;
    cMouseEvent m_Current{};
    int m_Bounds[4] = {};
};

class cDefaultKeyboard : public iKeyboard
{
    QEL_DECLARE_CLASS(cDefaultKeyboard)

public:
    cDefaultKeyboard() { gRecord.m_Calls.push_back("made cDefaultKeyboard"); }
    bool KeyPending() override { return !m_Keys.empty(); }
    unsigned short ReadKey() override;
    void Reset() override;
    std::deque<unsigned short> m_Keys;
};

class cChannel : public ::cChannel
{
public:
    std::string m_Url;
    void Stop() override;
};

class cSample : public ::cSample
{
public:
    std::string m_Url;
    cChannel m_Channel;
    int m_LoopMode = 0;
    void SetLoopMode(int mode) override { m_LoopMode = mode; }
    ::cChannel* Play() override;
};

class cMusicChannel : public ::cMusicChannel
{
public:
    float m_Volume = 0.5f;
    void SetVolume(float volume) override { m_Volume = volume; }
    float GetVolume() override { return m_Volume; }
};

class cMusic : public ::cMusic
{
public:
    std::string m_Url;
    bool m_Paused = false;
    cMusicChannel m_Channel;
    void SetPaused(bool paused) override;
    void Stop() override;
    ::cMusicChannel* Play() override;
};

class cFModSystem : public ::cFModSystem
{
    QEL_DECLARE_CLASS(cFModSystem)

public:
    cFModSystem() { gRecord.m_Calls.push_back("made cFModSystem"); }
    ~cFModSystem() override;
    bool Init(int rate, int channels, int flags) override;
    void Close() override;
    void SetWindow(HWND) override;
    void SetDriver(int driver) override;
    cString* GetDriverName(cString* name, int driver) override;
    void SetOutput(int output) override;
    void SetMixMode(int mode) override;
    ::cSample* LoadSample(const cUrl& url, int mode) override;
    ::cMusic* LoadStream(const cUrl& url, int mode, int flags) override;

    int m_Output = -1;
    int m_WorkingOutput = 2;            // the first output whose Init succeeds
    std::vector<std::string> m_Missing; // URLs LoadSample fails for, LoadStream warns of
    std::vector<::cObject*> m_Made;
};
} // namespace fake
