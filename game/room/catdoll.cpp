/*
 * Switches the doll between three states by the tool at its head; a knocked-over doll gets whole
 * again by way of the razor and a click on the lying head.
 */
#include "catdoll.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "score.h"

cCatDoll::cCatDoll() : m_State(stWhole) {}

void cCatDoll::Update()
{
    if (gTimeOver)
        return;
    bool atHead = HitTest(gCatHead);
    if (gMouseDown && gTool == toolRazor && atHead && !gLightsOut && m_State != stHeadOff)
    {
        m_State = stHeadOff;
        owner->Append(new cScore(35, 295, -20));
        gPlaySound(sndHeadFallOff);
    }
    // Frame 4 is the last of the swatter's stroke, where the blow lands.
    if (gTool == toolSwatter && gToolFrame == 4 && atHead && m_State == stWhole)
        m_State = stKnockedOver;
    if (gClicked && HitTest(gCatHeadLying) && m_State == stHeadOff)
    {
        m_State = stWhole;
        owner->Append(new cScore(50, 300, 10));
        gPlaySound(sndHeadBackOn);
    }
}

void cCatDoll::Draw()
{
    // The sprite has no frame for the whole doll, so head off is frame 0 and knocked over frame 1.
    if (!gLightsOut && m_State != stWhole)
        DrawSprite(gSprCat, gCatAt.m_X, gCatAt.m_Y, m_State - 1);
}
