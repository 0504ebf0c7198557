// Loading of every picture, sound and music piece from the archive: what a
// screen before the first game shows or plays while the loading screen
// shows, the other pictures on the loading thread after it and the other
// effects before the first game.
#include "assets.h"
#include "shavegame.h"

#include "qel_crc.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_serializable.h"
#include "qel_streammanager.h"

namespace
{
struct sSpriteRow
{
    cSprite** m_Sprite;
    const char* m_Class;
    int m_ColorKey;
    const char* m_Url;
    int m_Frames;
    bool m_Refresh;
    bool m_BeforeGame;
};

#define QEL_SPRITE_ROW(name, cls, key, file, frames, refresh, beforeGame) \
    {&name, cls, key, "chunk://gfx\\" file, frames, refresh, beforeGame},
const sSpriteRow gSpriteRows[] = {QEL_GAME_SPRITES(QEL_SPRITE_ROW)};
#undef QEL_SPRITE_ROW

#define QEL_EFFECT_BEFORE_GAME(name, file, beforeGame) beforeGame,
const bool gEffectBeforeGame[sndCount] = {QEL_GAME_EFFECTS(QEL_EFFECT_BEFORE_GAME)};
#undef QEL_EFFECT_BEFORE_GAME

unsigned long classID(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}

bool isJpeg(const char* url)
{
    cString text(url);
    return text.GetLength() >= 4 && cString(text.Right(4)).IsEqualNoCase(".jpg");
}

void fillSprite(cShaveGame& game, const sSpriteRow& row)
{
    if (isJpeg(row.m_Url))
        game.LoadJpegSprite(row.m_Url, *row.m_Sprite, row.m_Frames);
    else
        game.LoadBmpSprite(row.m_Url, *row.m_Sprite, row.m_Frames);
}

// The effects whose mark says beforeGame, in table order.
void loadEffects(cFModSystem* sound, bool beforeGame)
{
    for (int i = 0; i < sndCount; i++)
    {
        SoundEntry& entry = gSounds[i];
        if (gEffectBeforeGame[i] != beforeGame)
            continue;
        entry.sample = sound->LoadSample(entry.url, entry.mode);
        if (!entry.sample)
            trace(cString("Failed to load ") + entry.url.GetText().GetReadPtr());
    }
}
} // namespace

// A reader sprite reads the picture from the archive; the display sprite
// takes its frames from it in the display's pixel format.
void cShaveGame::loadSprite(const char* readerClass, const cUrl& url, cSprite* sprite, int frames)
{
    cObject* reader = m_PluginSystem->Create(classID(readerClass));
    m_Stream = m_StreamManager->Open(url, 2);
    iSerializable* serializable = dynamic_cast<iSerializable*>(reader);
    if (m_Stream && serializable)
        serializable->Load(m_Stream);
    if (m_Stream)
        m_Stream->Close();
    cSprite* picture = dynamic_cast<cSprite*>(reader);
    bool made = false;
    if (sprite && picture)
    {
        sprite->SetPixelFormat(&m_PixelFormat);
        made = sprite->CreateFrom(picture, frames, 1);
    }
    // The reader and the sprite log why they failed, but know no URL.
    if (!made)
        trace(cLog::ltError, "Can't read picture %s", url.GetText().GetReadPtr());
    m_PluginSystem->Destroy(reader);
}

void cShaveGame::LoadBmpSprite(const cUrl& url, cSprite* sprite, int frames)
{
    loadSprite("cBmpSprite", url, sprite, frames);
}

void cShaveGame::LoadJpegSprite(const cUrl& url, cSprite* sprite, int frames)
{
    loadSprite("cJpegSprite", url, sprite, frames);
}

void cShaveGame::ShowLoadingScreen()
{
    BeginFrame(true);
    DrawSprite(gSprLoading, 200, 150, 0);
    // The loading picture stands still, so it is shown at once rather than
    // paced to the display's frames: loading goes on without waiting.
    m_Surface->Unlock();
    m_Surface->m_Locked = false;
    m_Video->Flip(0);
}

// The sprites are made in table order on this thread; the loading thread
// only fills those no screen before the first game shows, in their order.
void cShaveGame::Load()
{
    trace("cShaveGame::Load()");
    for (const sSpriteRow& row : gSpriteRows)
    {
        cSprite* sprite = dynamic_cast<cSprite*>(m_PluginSystem->Create(classID(row.m_Class)));
        *row.m_Sprite = sprite;
        if (sprite && row.m_ColorKey)
            sprite->SetColorKey(row.m_ColorKey);
        if (row.m_BeforeGame)
            fillSprite(*this, row);
        if (row.m_Refresh)
            ShowLoadingScreen();
    }
    gStartupMark("pictures");
    m_Music = nullptr;
    m_MusicChannel = nullptr;
    m_TitleMusic = m_Sound->LoadStream(cUrl(gMusicUrls[musTitle]), 2, 1);
    m_GameMusic = m_Sound->LoadStream(cUrl(gMusicUrls[musGame]), 2, 1);
    gStartupMark("music");
    for (SoundEntry& entry : gSounds)
    {
        entry.sample = nullptr;
        entry.channel = nullptr;
    }
    loadEffects(m_Sound, true);
    m_EffectsLeft = true;
    gStartupMark("effects");
    ShowLoadingScreen();
    LoadHighScores();
    m_GameLoading.Start([this] {
        for (const sSpriteRow& row : gSpriteRows)
            if (!row.m_BeforeGame)
                fillSprite(*this, row);
        gStartupMark("background");
    });
}

// The effects only a game plays are loaded here, on the game's thread, so
// that their decoded sound takes no memory before the first game.
void cShaveGame::FinishLoading()
{
    m_GameLoading.Wait();
    if (!m_EffectsLeft)
        return;
    loadEffects(m_Sound, false);
    m_EffectsLeft = false;
    if (gSounds[sndRazor].sample)
        gSounds[sndRazor].sample->SetLoopMode(2);
}
