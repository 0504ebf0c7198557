/*
 * Brings up the devices, runs the menu loop and supplies the frame steps that the screens share.
 * Init makes the devices and opens the archive, Run opens the window, loads and shows screens
 * until the menu returns 0, and Finish releases what is left. In each frame FrameTick turns clock
 * and mouse into globals such as gGameTime, gFrameFactor and gClicked, which scene objects read.
 * Drawing belongs between BeginFrame and EndFrame, while gSurface is locked.
 */
#include "shavegame.h"

#include "assets.h"
#include "playstate.h"

#include "qel_crc.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_chunksys.h"
#include "qel_streammanager.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
// Turns milliseconds into gFrameFactor: a frame of 30 ms gives 1, one of 60 ms gives 2, so speeds
// are in pixels per 30 ms.
const float kFrameUnit = 0.033333335f;
const float kFadeStep = 0.0005f;
const float kFullVolume = 0.5f;

// The class is looked up by the CRC of its name, so the name must match to the letter. An object
// that is not a T also comes out as null, which leaves callers a single test.
template <class T>
T* createDevice(cPluginSystem* plugins, const char* className)
{
    return dynamic_cast<T*>(plugins->Create(static_cast<unsigned long>(gCRC32(className))));
}

void errorBox(const char* text)
{
    MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR);
}
} // namespace

// The buffer is local, so threads do not share it; snprintf cuts a longer line to 63 characters.
void gStartupMark(const char* step)
{
    char line[64];
    snprintf(line, sizeof line, "tondeo: start-up %s\n", step);
    OutputDebugStringA(line);
}

// Sets only empty values, because the global object is built before the entry function runs; the
// devices wait for Init.
cShaveGame::cShaveGame(bool singleInstance)
    : cApplication("Quellan Entertainment BV\\Tondeo", singleInstance), m_Now(0), m_Before(0), m_Delta(0), m_Clock(0),
      m_PluginSystem(nullptr), m_StreamManager(nullptr), m_Stream(nullptr), m_Keyboard(nullptr), m_Mouse(nullptr),
      m_Video(nullptr), m_Archive(nullptr), m_Surface(nullptr), m_Sound(nullptr), m_TitleMusic(nullptr),
      m_GameMusic(nullptr), m_Music(nullptr), m_MusicChannel(nullptr), m_MusicVolume(0), m_MouseState{0, 0, 0, 0},
      m_MouseEvent(nullptr), m_Scene(nullptr), m_HighScores{}, m_EffectsLeft(false)
{
}

cShaveGame::~cShaveGame() {}

// The devices in their order; the first that cannot be made ends Init.
bool cShaveGame::createDevices()
{
    m_Keyboard = createDevice<iKeyboard>(m_PluginSystem, "cDefaultKeyboard");
    if (!m_Keyboard)
    {
        trace(cLog::ltError, "Can't initialize keyboard drivers");
        errorBox("Can't initialize keyboard drivers");
        return false;
    }
    m_Mouse = createDevice<iMouse>(m_PluginSystem, "cDefaultMouse");
    if (!m_Mouse)
    {
        trace(cLog::ltError, "Can't initialize mouse drivers. You should install DirectX 7.0 or above");
        errorBox("Can't initialize mouse drivers.\nYou should install DirectX 7.0 or above");
        return false;
    }
    m_Sound = createDevice<cFModSystem>(m_PluginSystem, "cFModSystem");
    if (!m_Sound)
    {
        gShowError("Can't create a sound system!");
        return false;
    }
    // These choices come before the sound system's own Init, which InitDevices calls once there is
    // a window.
    m_Sound->SetDriver(0);
    m_Sound->SetOutput(2);
    m_Sound->SetMixMode(4);
    m_Video = createDevice<iVideoDevice>(m_PluginSystem, "cDirectDraw");
    if (!m_Video)
    {
        trace(cLog::ltError, "Can't initialize video drivers. You should install DirectX 7.0 or above");
        errorBox("Can't initialize video drivers.\nYou should install DirectX 7.0 or above");
        return false;
    }
    return true;
}

bool cShaveGame::Init()
{
    trace("cShaveGame::Init()");
    m_PluginSystem = cPluginSystem::GetInstance();
    m_PluginSystem->LinkDLL("pluginpack.dll");
    m_PluginSystem->LinkDLL("FModPlugin.dll");
    if (!createDevices())
        return false;
    cStreamManager::New();
    m_StreamManager = cStreamManager::GetInstance();
    m_Archive = m_StreamManager->Register(cUrl("file://poodle.qel"), 2);
    // Without its archive the game has nothing to show: say so and leave
    // through the normal shutdown. Register refuses a damaged archive (null,
    // with the reason in the log); one without pictures is as useless.
    if (m_Archive)
        m_Archive->GoToRoot();
    if (!m_Archive || m_Archive->FindChunk("gfx", 0) < 0)
    {
        gShowError("Can't open the game archive poodle.qel");
        return false;
    }
    // From here the clock counts milliseconds. gGameTime, kFrameUnit and kFadeStep all rely on
    // this scale.
    ScaleTime(1000.0f);
    return true;
}

void cShaveGame::Run()
{
    trace("cShaveGame::Run()");
    gStartupMark("run");
    InitDevices();
    Load();
    gStartupMark("loaded");
    m_Clock = 0;
    srand(unsigned(time(nullptr)));
    gPlaySound(sndSwitchScreens);
    gStartupMark("played");
    for (int choice = MainMenu(); choice != 0; choice = MainMenu())
    {
        switch (choice)
        {
        case 1:
            gPlaySound(sndSwitchScreens);
            PlayGame();
            HighScores(true);
            break;
        case 2:
            gPlaySound(sndSwitchScreens);
            HighScores(false);
            break;
        case 3:
            gPlaySound(sndSwitchScreens);
            HelpScreen();
            break;
        default:
            break;
        }
        gPlaySound(sndSwitchScreens);
    }
    // While gWindowClosed is set FrameTick returns false, so a further screen could not run its
    // frames.
    if (!gWindowClosed)
        ShowProductInfo();
    ShutdownDevices();
}

void cShaveGame::InitDevices()
{
    cInitInfo info;
    info.m_BitsPerPixel = 16;
    info.m_BackBuffers = 2;
    info.m_FullScreen = true;
    info.m_Caption = kWindowCaption;
    info.m_Icon = 102;
    m_Video->Init(&info);
    gStartupMark("device");
    // The mouse, the sound and this copy of the pixel format all need the video device, so it is
    // initialised first.
    m_PixelFormat = *m_Video->GetPixelFormat();
    m_Mouse->Attach(m_Video->GetWindow());
    int bounds[4] = {0, 0, 630, 470};
    m_Mouse->SetBounds(bounds);
    m_Sound->SetWindow(m_Video->GetWindow());
    // Fallbacks for output 2, which createDevices set: if Init fails with it, 1 is tried and then
    // 0, and the first that works is kept.
    const int outputs[] = {1, 0};
    bool running = m_Sound->Init(44100, 32, 1);
    for (int output : outputs)
    {
        if (running)
            break;
        m_Sound->SetOutput(output);
        running = m_Sound->Init(44100, 32, 1);
    }
    // Without any output the game goes on silent; the video device stays
    // open, since the screens still draw into it.
    if (!running)
        gShowError("Cannot initialize the sound system!");
    cString driver;
    trace(cString("SoundSystem = ") + m_Sound->GetDriverName(&driver, 0)->GetReadPtr());
    gStartupMark("sound");
}

void cShaveGame::ShutdownDevices()
{
    m_Mouse->Close();
    m_Video->Close();
}

// The order matters: the loading thread reads pictures, so it must end before the archive and the
// stream manager go. Shutdown then runs the exit callbacks, newest first.
void cShaveGame::Finish()
{
    m_GameLoading.Wait();
    SaveHighScores();
    m_Sound->Close();
    m_StreamManager->Unregister(m_Archive);
    cStreamManager::Delete();
    Shutdown();
    trace("Norvaline Poodle game has finished.");
}

// Clock and mouse are brought up to date before the tests for a closed or inactive window, so game
// time also advances in frames that return false.
bool cShaveGame::FrameTick()
{
    Tick();
    m_Before = m_Now;
    m_Now = GetTime();
    m_Delta = m_Now - m_Before;
    m_Clock += m_Delta;
    // m_Clock keeps the fractions: three frames of 16.5 ms give 49, where adding whole
    // milliseconds would give 48.
    gGameTime = int(m_Clock);
    // Both flags last one frame, while gMouseDown holds until the release. A press and release
    // within one frame set both flags and leave gMouseDown at 0.
    gClicked = 0;
    gPressed = 0;
    gFrameFactor = m_Delta * kFrameUnit;
    while ((m_MouseEvent = m_Mouse->NextEvent()) != nullptr)
    {
        m_MouseState[0] = m_MouseEvent->m_X;
        m_MouseState[1] = m_MouseEvent->m_Y;
        m_MouseState[2] = m_MouseEvent->m_Buttons;
        m_MouseState[3] = m_MouseEvent->m_Time;
        if (m_MouseEvent->m_Type == 1)
            gMouseDown = gPressed = 1;
        else if (m_MouseEvent->m_Type == 2)
        {
            gMouseDown = 0;
            gClicked = 1;
        }
    }
    // The last event decides the position; in a frame without events the old one stays.
    gMouseX = m_MouseState[0];
    gMouseY = m_MouseState[1];
    if (GetPropA(m_Video->GetWindow(), kWindowClosedProperty))
        gWindowClosed = true;
    if (gWindowClosed)
        return false;
    if (m_Video->IsInactive())
    {
        // Gives up the processor, so that a caller looping on false does not spin.
        Sleep(10);
        return false;
    }
    return true;
}

void cShaveGame::StartMusic(cMusic* piece)
{
    if (m_Music)
        m_Music->Stop();
    m_Music = piece;
    // Without a piece or a channel m_MusicVolume keeps its value and FadeMusicIn does nothing.
    m_MusicChannel = m_Music ? m_Music->Play() : nullptr;
    if (m_MusicChannel)
    {
        m_MusicChannel->SetVolume(0);
        m_MusicVolume = m_MusicChannel->GetVolume();
    }
}

// Counts down even without a channel; otherwise FadeMusicTo would never reach 0 and could not
// change the piece.
void cShaveGame::FadeMusicOut()
{
    m_MusicVolume -= m_Delta * kFadeStep;
    if (m_MusicVolume < 0)
        m_MusicVolume = 0;
    if (m_MusicChannel)
        m_MusicChannel->SetVolume(m_MusicVolume);
}

void cShaveGame::FadeMusicIn()
{
    if (!m_MusicChannel)
        return;
    m_MusicVolume += m_Delta * kFadeStep;
    if (m_MusicVolume > kFullVolume)
        m_MusicVolume = kFullVolume;
    m_MusicChannel->SetVolume(m_MusicVolume);
}

// Meant to be called once per frame. From 0.5 the old piece needs 1000 ms to reach 0, at 0.01 per
// 20 ms frame; the call that gets there starts the target and already takes its first step up. The
// exact test for 0 works because FadeMusicOut clamps.
void cShaveGame::FadeMusicTo(cMusic* target)
{
    if (m_Music != target)
    {
        FadeMusicOut();
        if (m_MusicVolume == 0)
            StartMusic(target);
    }
    if (m_Music == target)
        FadeMusicIn();
}

// Each call needs its EndFrame. With clear false the surface keeps its earlier contents, so the
// caller has to paint over them.
void cShaveGame::BeginFrame(bool clear)
{
    m_Surface = m_Video->GetSurface(2);
    if (clear)
    {
        int screen[4] = {0, 0, 640, 480};
        m_Surface->FillRect(screen, cColor::clBlack);
    }
    m_Surface->Lock();
    m_Surface->m_Locked = true;
    gSurface = m_Surface;
}

void cShaveGame::EndFrame()
{
    // DirectDraw cannot flip a locked surface, so the unlock comes first. gSurface still points to
    // it afterwards, but drawing must wait for the next BeginFrame.
    m_Surface->Unlock();
    m_Surface->m_Locked = false;
    m_Video->Flip(1);
}

void cShaveGame::DrawPointer()
{
    // With the mouse at (100, 50) the sprite is drawn at (72, 49).
    DrawSprite(gSprShaver, gMouseX - 28, gMouseY - 1, 0);
}
