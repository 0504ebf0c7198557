#include "timer.h"

#include "assets.h"
#include "font.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "poodle.h"

#include "room/sicherung.h"

#include "qel_string.h"

namespace
{
const int kGameSeconds = 90;
const int kWarnFrom = 10;
const int kOverShown = 5000;
// A press began after GAME OVER showed: its release ends the game. Kept
// beside the clock of the one running game, which resets it.
bool gPressSinceOver = false;
} // namespace

cTimer::cTimer() : m_Start(gGameTime), m_LastWarned(99), m_OverAt(0)
{
    gTimeOver = false;
    gPressSinceOver = false;
}

int cTimer::SecondsLeft() const
{
    int left = kGameSeconds - (gGameTime - m_Start) / 1000;
    return left > 0 ? left : 0;
}

void cTimer::Update()
{
    int left = SecondsLeft();
    // Only in frames after the one that ended the time: a button held
    // across the time-out does not end GAME OVER when it is released.
    if (gTimeOver && gPressed)
        gPressSinceOver = true;
    if (left == 0 && !gTimeOver)
    {
        gTimeOver = true;
        m_OverAt = gGameTime;
        gTool = toolNone;
        gPoodle->FinalBonus();
        // GAME OVER and the finished haircut are shown in the light.
        if (gLightsOut && gFuseBox)
            gFuseBox->Mend();
    }
    if (left <= kWarnFrom && left < m_LastWarned)
    {
        m_LastWarned = left;
        gPlaySound(sndTimeRunningOut);
    }
    if (gTimeOver && ((gClicked && gPressSinceOver) || gGameTime - m_OverAt >= kOverShown))
        gQuitPlay = true;
}

void cTimer::Draw()
{
    int left = SecondsLeft();
    cString text;
    if (left >= 60)
        text.Format("1:%02d", left - 60);
    else
        text.Format("0:%02d", left);
    DrawTextRight(gClockEnd.m_X, gClockEnd.m_Y, text);
    if (gTimeOver)
        DrawTextCentred(320, 240, "GAME OVER");
}
