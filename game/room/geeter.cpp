/*
 * Swaps the tool in hand with the clicked rack place, at most one place per click.
 */
#include "geeter.h"

#include "gamegeometry.h"
#include "toolplaces.h"

cGeeter::cGeeter() : m_Place1(toolCan), m_Place2(toolSwatter) {}

void cGeeter::Update()
{
    if (gTimeOver || !gClicked)
        return;
    if (HitTest(gRackPlace1))
        ExchangeTool(m_Place1);
    else if (HitTest(gRackPlace2))
        ExchangeTool(m_Place2);
}

void cGeeter::Draw()
{
    // The second place goes first, so the first place's tool lies over it.
    DrawToolAt(placeRackSecond, m_Place2);
    DrawToolAt(placeRackFirst, m_Place1);
}
