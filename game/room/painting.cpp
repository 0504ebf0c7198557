/*
 * Tips the painting on a timer and pays for straightening it; m_CrookedAt keeps its value while it
 * hangs crooked, as the points count from it.
 */
#include "painting.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "score.h"

#include <cstdlib>

cPainting::cPainting() : m_CrookedAt(gGameTime + 15000), m_Crooked(false) {}

void cPainting::Update()
{
    if (gTimeOver)
        return;
    if (gGameTime >= m_CrookedAt)
        m_Crooked = true;
    // The dog stands in front of the painting and takes the clicks on it.
    bool onPainting = HitTest(gPaintingBox) && !HitTest(gDogBody);
    if (!(m_Crooked && gClicked && gTool == toolRazor && onPainting))
        return;
    // The difference is zero or negative here: after 8 seconds it gives 60 - 40 = 20 points, and
    // from 11 seconds on the floor of 5.
    int points = 60 + (m_CrookedAt - gGameTime) * 5 / 1000;
    owner->Append(new cScore(125, kPopupTop, points < 5 ? 5 : points));
    m_Crooked = false;
    m_CrookedAt = gGameTime + 15000 + rand() % 7500;
}

void cPainting::Draw()
{
    if (!gLightsOut && m_Crooked)
        DrawSprite(gSprPainting, gPaintingBox.m_X, gPaintingBox.m_Y, 0);
}
