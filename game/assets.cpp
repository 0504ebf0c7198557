/*
 * Expands the picture and sound lists into null sprite pointers, an effect table without samples
 * or channels, and the music URLs; its play, stop and draw calls do nothing for what has not been
 * loaded.
 */
#include "assets.h"
#include "playstate.h"

#define QEL_DEFINE_SPRITE(name, cls, key, file, frames, refresh, beforeGame) cSprite* name = nullptr;
QEL_GAME_SPRITES(QEL_DEFINE_SPRITE)
#undef QEL_DEFINE_SPRITE

#define QEL_SFX_URL(file) "chunk://sfx\\" file
#define QEL_SOUND_ENTRY(name, file, beforeGame) {QEL_SFX_URL(file), 2, nullptr, nullptr},
SoundEntry gSounds[sndCount] = {QEL_GAME_EFFECTS(QEL_SOUND_ENTRY)};
#undef QEL_SOUND_ENTRY

#define QEL_MUSIC_URL(name, file, beforeGame) QEL_SFX_URL(file),
// The list also builds EMusic, so each enum value indexes its own URL.
const char* const gMusicUrls[musCount] = {QEL_GAME_MUSIC(QEL_MUSIC_URL)};
#undef QEL_MUSIC_URL
#undef QEL_SFX_URL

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
