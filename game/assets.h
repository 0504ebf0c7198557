// The game's pictures and sounds: one display sprite per picture, the
// sound-effect table and the two music pieces, all read from the archive.
#pragma once

#include "engine_contract.h"

#include "qel_url.h"

// The display sprites, in loading order. Created by cShaveGame::Load and
// never destroyed.
#define QEL_GAME_SPRITES(X)                                                  \
    X(gSprLoading, "cBmpSprite", 0, "chunk://gfx\\loading.jpg", 1, true)     \
    X(gSprMainScreen, "cBmpSprite", 0, "chunk://gfx\\mainscreen.jpg", 1, false) \
    X(gSprMenuHelp, "cRussianSprite", 0, "chunk://gfx\\MainHelp01.bmp", 2, false) \
    X(gSprMenuHigh, "cBmpSprite", 0, "chunk://gfx\\MainHigh01.bmp", 1, false) \
    X(gSprMenuLeave, "cBmpSprite", 0, "chunk://gfx\\MainLeave01.bmp", 1, false) \
    X(gSprLogo, "cRussianSprite", 0xff00ff, "chunk://gfx\\Logo.bmp", 1, true) \
    X(gSprMenuStart, "cBmpSprite", 0, "chunk://gfx\\MainStart01.bmp", 1, false) \
    X(gSprPulldog, "cRussianSprite", 0, "chunk://gfx\\Pulldog.jpg", 3, false) \
    X(gSprMain02, "cBmpSprite", 0, "chunk://gfx\\Main02.jpg", 1, true)       \
    X(gSprHelpBack, "cBmpSprite", 0, "chunk://gfx\\HelpBG.jpg", 1, false)    \
    X(gSprHelpButton, "cBmpSprite", 0, "chunk://gfx\\HelpBtn.jpg", 1, true)  \
    X(gSprScoresBack, "cBmpSprite", 0, "chunk://gfx\\scoresback.jpg", 1, false) \
    X(gSprScoresButton, "cBmpSprite", 0, "chunk://gfx\\ScrBtn.bmp", 1, true) \
    X(gSprElectroDog, "cRussianSprite", 0x0000ff, "chunk://gfx\\electrodog.bmp", 6, false) \
    X(gSprHocken, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_hocken.bmp", 10, false) \
    X(gSprHeadBase, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_head_base.bmp", 1, false) \
    X(gSprHeadRidge, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_head_ridge.bmp", 1, true) \
    X(gSprBodyBase, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_body_base.bmp", 1, false) \
    X(gSprBodyRidge, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_body_ridge.bmp", 1, false) \
    X(gSprBodyNaked, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_body_nekkid.bmp", 1, false) \
    X(gSprHeadPanting, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_head_hecheln.bmp", 6, false) \
    X(gSprGrowl, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_knurren.bmp", 7, true) \
    X(gSprPawing, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_pawing.bmp", 12, false) \
    X(gSprCough, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_husten.bmp", 16, false) \
    X(gSprShake, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_schutteln.bmp", 3, true) \
    X(gSprTailFull, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_tailfull.bmp", 10, false) \
    X(gSprTailNaked, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_tailnekkid.bmp", 10, false) \
    X(gSprWag, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_wedeln.bmp", 10, false) \
    X(gSprHeadHowl, "cRussianSprite", 0x0000ff, "chunk://gfx\\poodle_head_howl.bmp", 9, true) \
    X(gSprPlayBack, "cBmpSprite", 0, "chunk://gfx\\playback.jpg", 1, false)  \
    X(gSprClouds, "cRussianSprite", 0x0000ff, "chunk://gfx\\wolken.bmp", 6, false) \
    X(gSprFlowers, "cRussianSprite", 0, "chunk://gfx\\flowers.jpg", 5, true) \
    X(gSprShaver, "cRussianSprite", 0x0000ff, "chunk://gfx\\shaver.bmp", 1, false) \
    X(gSprCan, "cRussianSprite", 0x0000ff, "chunk://gfx\\kanne.bmp", 6, false) \
    X(gSprSwatter, "cRussianSprite", 0x0000ff, "chunk://gfx\\swatter.bmp", 5, true) \
    X(gSprPainting, "cBmpSprite", 0, "chunk://gfx\\painting.bmp", 1, false)  \
    X(gSprRadioOn, "cBmpSprite", 0, "chunk://gfx\\radioon.bmp", 1, false)    \
    X(gSprCat, "cRussianSprite", 0, "chunk://gfx\\cat.bmp", 2, true)         \
    X(gSprFuse, "cBmpSprite", 0, "chunk://gfx\\sicherung.bmp", 1, true)      \
    X(gSprFont, "cRussianSprite", 0xff00ff, "chunk://gfx\\font.bmp", 49, false) \
    X(gSprFly, "cRussianSprite", 0x0000ff, "chunk://gfx\\fly.bmp", 8, false) \
    X(gSprFlakes, "cRussianSprite", 0x0000ff, "chunk://gfx\\flakes.bmp", 8, false) \
    X(gSprFlacon, "cRussianSprite", 0x0000ff, "chunk://gfx\\flacon.bmp", 1, false) \
    X(gSprBow, "cRussianSprite", 0x0000ff, "chunk://gfx\\schleife.bmp", 1, false) \
    X(gSprScent, "cRussianSprite", 0x0000ff, "chunk://gfx\\duft.bmp", 10, false) \
    X(gSprSparks, "cRussianSprite", 0x0000ff, "chunk://gfx\\sparks.bmp", 9, true)

#define QEL_DECLARE_SPRITE(name, cls, key, url, frames, refresh) extern cSprite* name;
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
