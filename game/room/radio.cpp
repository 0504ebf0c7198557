/*
 * Silences the radio on a timer or in a blackout by pausing the game's music, and resumes it when
 * the player hits the switch. Watering leads over m_TripAt to the fuse box, whose blackout then
 * switches the radio off in a later update.
 */
#include "radio.h"

#include "assets.h"
#include "gamegeometry.h"
#include "particles.h"
#include "playstate.h"
#include "poodle.h"
#include "score.h"
#include "shavegame.h"
#include "sicherung.h"

#include <cstdlib>

namespace
{
void pauseMusic(bool paused)
{
    // A game without music still has a working radio.
    if (gGame.m_Music)
        gGame.m_Music->SetPaused(paused);
}
} // namespace

cRadio::cRadio() : m_On(true), m_OffAt(gGameTime + 7500 + rand() % 7500), m_TripAt(-1) {}

void cRadio::switchOff()
{
    m_On = false;
    pauseMusic(true);
}

void cRadio::Update()
{
    if (m_On && gGameTime >= m_OffAt)
        switchOff();
    if (HitTest(gRadioBox) && m_On && gTool == toolCan && gToolFrame > 1)
    {
        // Each update of the pour pushes this on, so the fuse goes 150 ms after the water last
        // hit.
        m_TripAt = gGameTime + 150;
        owner->InsertAfter(new cSparksGenerator(90, 180, 150, 1, 10), this);
        gPoodle->Shock();
    }
    if (m_TripAt != -1 && gGameTime >= m_TripAt)
    {
        // The fuse box stands behind the radio in the scene list, so it blows in this same pass.
        gFuseBox->Trip();
        m_TripAt = -1;
    }
    // The points for switching it on again count from the blackout, as they
    // count from the time it fell silent by itself.
    if (gLightsOut && m_On)
    {
        m_OffAt = gGameTime;
        switchOff();
    }
    // The swatter switches by its blow at frame 4, the razor by a click.
    bool switching = (gTool == toolRazor && gClicked) || (gTool == toolSwatter && gToolFrame == 4);
    if (HitTest(gRadioSwitch) && !gLightsOut && !m_On && switching)
    {
        m_On = true;
        // Needs the old m_OffAt, so it comes before the new time is set: 4 seconds of silence give
        // 50 - 20 = 30 points.
        int points = 50 + (m_OffAt - gGameTime) * 5 / 1000;
        owner->Append(new cScore(90, 150, points < 5 ? 5 : points));
        m_OffAt = gGameTime + 7500 + rand() % 7500;
        pauseMusic(false);
        gPlaySound(sndRadioOn);
    }
}

void cRadio::Draw()
{
    if (!gLightsOut && m_On)
        DrawSprite(gSprRadioOn, gRadioSwitch.m_X, gRadioSwitch.m_Y, 0);
}
