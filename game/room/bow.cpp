/*
 * Moves the bow between shelf, pointer and dog; once on the dog, cPoodle draws it and this object
 * stays idle.
 */
#include "bow.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "poodle.h"

cBow::cBow() : m_X(gBowShelf.m_X), m_Y(gBowShelf.m_Y), m_State(stOnShelf) {}

void cBow::Update()
{
    if (gClicked && HitTest(gBowShelf) && gTool != toolCan)
    {
        // A second click on the shelf puts the bow back, whatever hair is left by then.
        if (m_State == stCarried)
            m_State = stOnShelf;
        else if (m_State == stOnShelf && gPoodle->m_Hair >= 300 && gPoodle->m_Hair <= 400)
            m_State = stCarried;
    }
    if (m_State == stCarried)
    {
        m_X = gMouseX - 28;
        m_Y = gMouseY - 33;
    }
    else if (m_State == stOnShelf)
    {
        m_X = gBowShelf.m_X;
        m_Y = gBowShelf.m_Y;
    }
    // The held button is enough, so the bow can also be dragged here from the shelf in one press.
    if (m_State == stCarried && gMouseDown && HitTest(gBowOnDog))
    {
        m_State = stOnPoodle;
        gPoodle->AttachBow();
    }
}

void cBow::Draw()
{
    if (!gLightsOut && m_State != stOnPoodle)
        DrawSprite(gSprBow, m_X, m_Y, 0);
}
