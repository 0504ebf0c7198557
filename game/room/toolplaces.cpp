#include "toolplaces.h"

#include "assets.h"

namespace
{
struct sPlaced
{
    int m_X;
    int m_Y;
};

// By tool (razor, can, swatter, perfume) and place.
const sPlaced gPlaced[4][3] = {
    {{495, 230}, {557, 163}, {590, 325}},
    {{430, 227}, {480, 165}, {550, 320}},
    {{475, 220}, {535, 158}, {565, 310}},
    {{470, 205}, {540, 148}, {589, 320}},
};

cSprite* spriteOf(ETool tool)
{
    cSprite* const sprites[] = {nullptr, gSprShaver, gSprCan, gSprSwatter, gSprFlacon};
    return sprites[tool];
}
} // namespace

void DrawToolAt(EToolPlace place, ETool tool)
{
    if (tool == toolNone)
        return;
    const sPlaced& p = gPlaced[tool - 1][place];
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
