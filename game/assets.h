// The game's pictures and sounds: one display sprite per picture, the
// sound-effect table and the two music pieces, all read from the archive.
#pragma once

#include "engine_contract.h"
#include "gamepictures.h"
#include "gamesounds.h"

#include "qel_url.h"

// The display sprites of gamepictures.h, in its order. Created by
// cShaveGame::Load and never destroyed.
#define QEL_DECLARE_SPRITE(name, cls, key, file, frames, refresh, beforeGame) extern cSprite* name;
QEL_GAME_SPRITES(QEL_DECLARE_SPRITE)
#undef QEL_DECLARE_SPRITE

// One sound effect: read from url with mode, sample null when loading
// failed, channel of its last Play.
struct SoundEntry
{
    cUrl url;
    int mode;
    cSample* sample;
    cChannel* channel;
};

// The effects of gamesounds.h, by index into gSounds.
#define QEL_SOUND_NAME(name, file, beforeGame) name,
enum ESound
{
    QEL_GAME_EFFECTS(QEL_SOUND_NAME) sndCount
};

// The music pieces of gamesounds.h, by index into gMusicUrls.
enum EMusic
{
    QEL_GAME_MUSIC(QEL_SOUND_NAME) musCount
};
#undef QEL_SOUND_NAME

extern SoundEntry gSounds[sndCount];
extern const char* const gMusicUrls[musCount];

// Plays the entry and keeps its channel; an entry without sample is silent.
void gPlaySound(ESound sound);
// Stops the channel of the entry's last Play, if any.
void gStopSound(ESound sound);

// Draws a frame of the sprite on gSurface; a sprite that was never made
// draws nothing.
void DrawSprite(cSprite* sprite, int x, int y, int frame);
