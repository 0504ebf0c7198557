#include "assets.h"
#include "playstate.h"

#define QEL_DEFINE_SPRITE(name, cls, key, file, frames, refresh) cSprite* name = nullptr;
QEL_GAME_SPRITES(QEL_DEFINE_SPRITE)
#undef QEL_DEFINE_SPRITE

SoundEntry gSounds[sndCount] = {
    {"chunk://sfx\\Brassmoth_-_Tondeo_-_Game_Over.MP3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_razor_active_LOOP.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_fly.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_fly_dies.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_keyclick.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_radio_on_switch.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_timerunningout.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_exchange_razor_for_other_object.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_light_back_on.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_light_switches_off.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_mainscreen_unhappy_dog.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_switch_screens.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_teddybear_head_back_on.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_teddybear_head_falloff.mp3", 2, nullptr, nullptr},
    {"chunk://sfx\\sfx_watering_plant.mp3", 2, nullptr, nullptr},
};

void gPlaySound(ESound sound)
{
    SoundEntry& entry = gSounds[sound];
    if (entry.sample)
        entry.channel = entry.sample->Play();
}

void gStopSound(ESound sound)
{
    if (gSounds[sound].channel)
        gSounds[sound].channel->Stop();
}

void DrawSprite(cSprite* sprite, int x, int y, int frame)
{
    if (sprite)
        sprite->Draw(gSurface, x, y, frame);
}
