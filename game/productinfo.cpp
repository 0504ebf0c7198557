// The closing product screen: shown while the music fades out after a key
// or a click; it closes when the music is silent.
#include "assets.h"
#include "playstate.h"
#include "shavegame.h"

#include "qel_crc.h"
#include "qel_pluginsystem.h"

namespace
{
const int kProductTime = 180000;
}

void cShaveGame::ShowProductInfo()
{
    m_GameLoading.Wait();
    cSprite* product = dynamic_cast<cSprite*>(m_PluginSystem->Create(static_cast<unsigned long>(gCRC32("cBmpSprite"))));
// Picks the file name out of the picture's asset entry; the adjacent literals join into one chunk
// address.
#define QEL_PRODUCT_URL(name, cls, key, file, frames, refresh, beforeGame) "chunk://gfx\\" file
    LoadJpegSprite(cUrl(QEL_GAME_PRODUCT_PICTURE(QEL_PRODUCT_URL)), product, 1);
#undef QEL_PRODUCT_URL
    // A tick before the entry time is taken brings the clock up to date after the loading.
    FrameTick();
    int entryTime = int(m_Clock);
    bool fading = false, done = false, clicked = false;
    while (!done)
    {
        if (!FrameTick())
            continue;
        if (!fading && (m_Keyboard->KeyPending() || gClicked))
            fading = true;
        // Past the limit a fade under way is cut short; the time alone does not close the screen.
        if (gGameTime - entryTime >= kProductTime)
            done = fading;
        if (fading)
        {
            FadeMusicOut();
            // The fade runs over many frames, but the click sound is played on its first one.
            if (!clicked)
                gPlaySound(sndKeyClick);
            clicked = true;
        }
        // Music that is already silent closes the screen without a key or click.
        if (m_MusicVolume == 0)
            done = true;
        BeginFrame(false);
        DrawSprite(product, 0, 0, 0);
        EndFrame();
    }
}
