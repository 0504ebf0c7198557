// cShaveGame: the game's application object. The one global instance,
// gGame, is defined by the program (main.cpp for tondeo.exe) and made during
// static initialisation; the entry function drives it.
#pragma once

#include "engine_contract.h"
#include "highscores.h"
#include "loadingthread.h"

#include "qel_application.h"

class cPluginSystem;
class cStreamManager;
class iIOStream;
class iChunkSys;
class cSceneList;

// gStartupMark: tells a debugger (OutputDebugString; Wine's warn+debugstr
// channel) that the start-up step STEP is done, as "tondeo: start-up STEP",
// so that the start-up can be timed step by step. Safe from any thread.
void gStartupMark(const char* step);

// The caption of the game's window; a second copy finds the first one's
// window by it.
constexpr const char* kWindowCaption = "Tondeo";

class cShaveGame : public cApplication
{
public:
    // With singleInstance the game takes its lock before it opens its log
    // (tondeo.exe does; the test programs run beside each other).
    explicit cShaveGame(bool singleInstance = false);
    virtual ~cShaveGame();

    bool Init() override;
    void Run() override;
    void Finish() override;

    // Advances the clock and polls the mouse; false while the window is
    // inactive, when the caller skips updating and drawing.
    bool FrameTick();

    void InitDevices();
    void ShutdownDevices();

    // Screens
    int MainMenu();
    void PlayGame();
    void HighScores(bool allowEntry);
    void HelpScreen();
    void ShowProductInfo();

    // Makes every sprite and reads what the screens before the first game
    // show and play; starts the loading thread on the other pictures.
    void Load();
    // Waits for the loading thread of Load, if it runs, and passes on what
    // it threw; then loads the effects Load left, once. Every sprite and
    // effect is loaded then. Called before each game.
    void FinishLoading();
    void LoadBmpSprite(const cUrl& url, cSprite* sprite, int frames);
    void LoadJpegSprite(const cUrl& url, cSprite* sprite, int frames);
    void ShowLoadingScreen();
    void LoadHighScores();
    void SaveHighScores();

    void SpawnFly();

    // Music: fade the playing piece out and the target in, one step.
    void FadeMusicTo(cMusic* target);
    void FadeMusicIn();
    void FadeMusicOut();
    void StartMusic(cMusic* piece);

    // A frame: surface from the device, locked, and presented again.
    void BeginFrame(bool clear);
    void EndFrame();
    void DrawPointer();

    float m_Now;
    float m_Before;
    float m_Delta;
    float m_Clock;
    cPluginSystem* m_PluginSystem;
    cStreamManager* m_StreamManager;
    iIOStream* m_Stream;
    iKeyboard* m_Keyboard;
    iMouse* m_Mouse;
    iVideoDevice* m_Video;
    iChunkSys* m_Archive;
    cPixelFormat m_PixelFormat;
    cSurface* m_Surface;
    cFModSystem* m_Sound;
    cMusic* m_TitleMusic;
    cMusic* m_GameMusic;
    cMusic* m_Music;
    cMusicChannel* m_MusicChannel;
    float m_MusicVolume;
    int m_MouseState[4];
    const cMouseEvent* m_MouseEvent;
    cSceneList* m_Scene;
    HighScoreEntry m_HighScores[5];

private:
    void loadSprite(const char* readerClass, const cUrl& url, cSprite* sprite, int frames);
    bool createDevices();

    // Fills the sprites that only a game shows. While it runs it alone
    // reads pictures (and uses m_Stream); the product picture and the end
    // wait for it.
    cLoadingThread m_GameLoading;
    // Load left the effects only a game plays to FinishLoading.
    bool m_EffectsLeft;
};

extern cShaveGame gGame;
