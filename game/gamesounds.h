// The game's sound files, one row each: the name the game plays it by and
// the file in the archive's sfx folder. The effects come in the order of the
// game's sound table, the music pieces after them. The game loads every row;
// the sound generator makes every row. Plain macros, so that the native
// tools can include it.
#pragma once

#define QEL_GAME_EFFECTS(X)                                   \
    X(sndGameOver, "Brassmoth_-_Tondeo_-_Game_Over.MP3")      \
    X(sndRazor, "sfx_razor_active_LOOP.mp3")                  \
    X(sndFly, "sfx_fly.mp3")                                  \
    X(sndFlyDies, "sfx_fly_dies.mp3")                         \
    X(sndKeyClick, "sfx_keyclick.mp3")                        \
    X(sndRadioOn, "sfx_radio_on_switch.mp3")                  \
    X(sndTimeRunningOut, "sfx_timerunningout.mp3")            \
    X(sndExchange, "sfx_exchange_razor_for_other_object.mp3") \
    X(sndLightOn, "sfx_light_back_on.mp3")                    \
    X(sndLightOff, "sfx_light_switches_off.mp3")              \
    X(sndUnhappyDog, "sfx_mainscreen_unhappy_dog.mp3")        \
    X(sndSwitchScreens, "sfx_switch_screens.mp3")             \
    X(sndHeadBackOn, "sfx_teddybear_head_back_on.mp3")        \
    X(sndHeadFallOff, "sfx_teddybear_head_falloff.mp3")       \
    X(sndWatering, "sfx_watering_plant.mp3")

// Read while they play, from a stream of their own.
#define QEL_GAME_MUSIC(X)                         \
    X(musTitle, "Brassmoth_-_Tondeo_-_Title.MP3") \
    X(musGame, "Brassmoth_-_Tondeo_-_Ingame.MP3")

#define QEL_GAME_SOUNDS(X) QEL_GAME_EFFECTS(X) QEL_GAME_MUSIC(X)
