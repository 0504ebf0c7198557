// The game's sound files, one row each: the name the game plays it by, the
// file in the archive's sfx folder, and whether a screen before the first
// game plays it. The effects come in the order of the game's sound table,
// the music pieces after them. The game loads every row: those played
// before the first game while the loading screen shows, the other effects
// on the loading thread after it, in their order. Both music pieces are
// opened while the loading screen shows (opening reads little, and the
// sound system opens them on its own thread only). The sound generator
// makes every row. Plain macros, so that the native tools can include it.
#pragma once

#define QEL_GAME_EFFECTS(X)                                          \
    X(sndGameOver, "Brassmoth_-_Tondeo_-_Game_Over.MP3", false)      \
    X(sndRazor, "sfx_razor_active_LOOP.mp3", false)                  \
    X(sndFly, "sfx_fly.mp3", false)                                  \
    X(sndFlyDies, "sfx_fly_dies.mp3", false)                         \
    X(sndKeyClick, "sfx_keyclick.mp3", true)                         \
    X(sndRadioOn, "sfx_radio_on_switch.mp3", false)                  \
    X(sndTimeRunningOut, "sfx_timerunningout.mp3", false)            \
    X(sndExchange, "sfx_exchange_razor_for_other_object.mp3", false) \
    X(sndLightOn, "sfx_light_back_on.mp3", false)                    \
    X(sndLightOff, "sfx_light_switches_off.mp3", false)              \
    X(sndUnhappyDog, "sfx_mainscreen_unhappy_dog.mp3", true)         \
    X(sndSwitchScreens, "sfx_switch_screens.mp3", true)              \
    X(sndHeadBackOn, "sfx_teddybear_head_back_on.mp3", false)        \
    X(sndHeadFallOff, "sfx_teddybear_head_falloff.mp3", false)       \
    X(sndWatering, "sfx_watering_plant.mp3", false)

// Read while they play, from a stream of their own.
#define QEL_GAME_MUSIC(X)                               \
    X(musTitle, "Brassmoth_-_Tondeo_-_Title.MP3", true) \
    X(musGame, "Brassmoth_-_Tondeo_-_Ingame.MP3", true)

#define QEL_GAME_SOUNDS(X) QEL_GAME_EFFECTS(X) QEL_GAME_MUSIC(X)
