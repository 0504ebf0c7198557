/*
 * Swaps the tool in hand with the one on the shelf, which may also be none.
 */
#include "flacon.h"

#include "gamegeometry.h"
#include "toolplaces.h"

cFlacon::cFlacon() : m_Place(toolFlacon) {}

void cFlacon::Update()
{
    if (!gClicked || !HitTest(gPerfumePlace))
        return;
    // Exactly 300 points are still refused.
    if (m_Place == toolFlacon && gScore <= 300)
        return;
    ExchangeTool(m_Place);
}

void cFlacon::Draw()
{
    if (!gLightsOut)
        DrawToolAt(placePerfume, m_Place);
}
