/*
 * Blows the fuse when m_BlowAt is reached, whether by its own timer, Trip() or water, and keeps
 * gLightsOut in step with m_Blown.
 */
#include "sicherung.h"

#include "assets.h"
#include "gamegeometry.h"
#include "particles.h"
#include "playstate.h"
#include "poodle.h"

#include <cstdlib>

cSicherung::cSicherung() : m_BlowAt(gGameTime + 30000 + rand() % 20000), m_Blown(false), m_Sparked(false)
{
    // The radio reaches the box through this pointer, so the box must exist before the first scene
    // update.
    gFuseBox = this;
    gLightsOut = false;
}

void cSicherung::Trip()
{
    m_BlowAt = gGameTime;
}

void cSicherung::Mend()
{
    m_Blown = false;
    gLightsOut = false;
    m_Sparked = false;
    gPlaySound(sndLightOn);
}

void cSicherung::Update()
{
    if (gTimeOver)
        return;
    if (gGameTime >= m_BlowAt && !m_Blown)
    {
        m_Blown = true;
        gLightsOut = true;
        gPlaySound(sndLightOff);
    }
    if (gTool == toolRazor && gClicked && HitTest(gFuseSwitch) && m_Blown)
    {
        Mend();
        // The old time has passed and would blow the fuse again at the next update.
        m_BlowAt = gGameTime + 30000 + rand() % 20000;
    }
    if (HitTest(gFuseBoxArea) && !m_Blown && gTool == toolCan && gToolFrame > 1 && !m_Sparked)
    {
        m_BlowAt = gGameTime + 500;
        gPoodle->Shock();
        // One pour spans many updates; the flag holds it to one shock and one shower of sparks
        // until Mend().
        m_Sparked = true;
        owner->InsertAfter(new cSparksGenerator(550, 70, 500, 1, 10), this);
    }
}

void cSicherung::Draw()
{
    if (m_Blown)
        DrawSprite(gSprFuse, gFuseSwitch.m_X, gFuseSwitch.m_Y, 0);
}
