/*
 * Draws lying tools from a table of spots and swaps tools between hand and place.
 */
#include "toolplaces.h"

#include "assets.h"
#include "gamegeometry.h"

namespace
{
cSprite* spriteOf(ETool tool)
{
    // The order must follow ETool, as the tool is the index.
    cSprite* const sprites[] = {nullptr, gSprShaver, gSprCan, gSprSwatter, gSprFlacon};
    return sprites[tool];
}
} // namespace

void DrawToolAt(EToolPlace place, ETool tool)
{
    if (tool == toolNone)
        return;
    // toolNone has no row, so the razor, 1, uses row 0.
    const cSpot& p = gToolLying[tool - 1][place];
    DrawSprite(spriteOf(tool), p.m_X, p.m_Y, 0);
}

void ExchangeTool(ETool& placed)
{
    ETool inHand = gTool;
    gTool = placed;
    placed = inHand;
    gToolFrame = 0;
    gToolStep = 0;
    gPlaySound(sndExchange);
}
