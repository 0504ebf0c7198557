#include "flacon.h"

#include "toolplaces.h"

cFlacon::cFlacon() : m_Place(toolFlacon) {}

void cFlacon::Update()
{
    if (!gClicked || !HitTest(589, 320, 52, 83))
        return;
    if (m_Place == toolFlacon && gScore <= 300)
        return;
    ExchangeTool(m_Place);
}

void cFlacon::Draw()
{
    if (!gLightsOut)
        DrawToolAt(placePerfume, m_Place);
}
