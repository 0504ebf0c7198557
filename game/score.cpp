/*
 * Changes the score once, in the constructor; the frames after that only move and draw the text.
 */
#include "score.h"

#include "font.h"
#include "playstate.h"

cScore::cScore(int x, int y, int value) : m_VY(-3)
{
    // The score stops at zero: 5 with -20 gives 0.
    gScore = gScore + value > 0 ? gScore + value : 0;
    m_Text.Format("%d", value);
    m_X = float(x - 12 * m_Text.GetLength());
    m_Y = float(y);
    m_ExpireAt = gGameTime + 750;
}

void cScore::Update()
{
    m_Y += gFrameFactor * m_VY;
    if (m_Y < -42 || gGameTime >= m_ExpireAt)
        Kill();
}

void cScore::Draw()
{
    DrawText(int(m_X), int(m_Y), m_Text);
}
