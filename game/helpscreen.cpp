// The help screen: a picture of how to play and a back button; it ends by
// a key, the button or after 100 seconds.
#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "shavegame.h"

#include "qel_log.h"

namespace
{
const int kHelpTime = 100000;
}

void cShaveGame::HelpScreen()
{
    trace("cShaveGame::HelpScreen()");
    while (gMouseDown && !gWindowClosed)
        FrameTick();
    FrameTick();
    int entryTime = int(m_Clock);
    bool leave = false;
    while (!leave && !gWindowClosed && m_Clock - entryTime < kHelpTime)
    {
        if (!FrameTick())
            continue;
        bool onButton = HitTest(gHelpBack);
        if (m_Keyboard->KeyPending() || (gClicked && onButton))
        {
            leave = true;
            gPlaySound(sndKeyClick);
        }
        BeginFrame(false);
        DrawSprite(gSprHelpBack, 0, 0, 0);
        if (onButton)
            DrawSprite(gSprHelpButton, gHelpBack.m_X, gHelpBack.m_Y, 0);
        DrawPointer();
        EndFrame();
    }
}
