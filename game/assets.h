// The game's pictures and sounds: one display sprite per picture, the
// sound-effect table and the two music pieces, all read from the archive.
#pragma once

#include "engine_contract.h"
#include "gamepictures.h"

#include "qel_url.h"

// The display sprites of gamepictures.h, in its order. Created by
// cShaveGame::Load and never destroyed.
#define QEL_DECLARE_SPRITE(name, cls, key, file, frames, refresh) extern cSprite* name;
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

enum ESound
{
    sndGameOver,
    sndRazor,
    sndFly,
    sndFlyDies,
    sndKeyClick,
    sndRadioOn,
    sndTimeRunningOut,
    sndExchange,
    sndLightOn,
    sndLightOff,
    sndUnhappyDog,
    sndSwitchScreens,
    sndHeadBackOn,
    sndHeadFallOff,
    sndWatering,
    sndCount
};

extern SoundEntry gSounds[sndCount];

// Plays the entry and keeps its channel; an entry without sample is silent.
void gPlaySound(ESound sound);
// Stops the channel of the entry's last Play, if any.
void gStopSound(ESound sound);

// Draws a frame of the sprite on gSurface; a sprite that was never made
// draws nothing.
void DrawSprite(cSprite* sprite, int x, int y, int frame);
