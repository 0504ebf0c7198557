/*
 * Flies one fly across the screen until it leaves or is swatted. Its constructor and destructor
 * keep gFlyCount, by which SpawnFly allows one fly at a time. Kill() just marks it, and the list
 * deletes it after Update returns.
 */
#include "fly.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "score.h"

#include <cstdlib>

namespace
{
const int kDeadFrame = 3;
const int kLeftFrames = 4;
} // namespace

cFly::cFly(int x, int y, int vx, int vy)
    : m_X(float(x)), m_Y(float(y)), m_VX(float(vx)), m_VY(float(vy)), m_Swatted(false), m_WingStep(1), m_WingFrame(0),
      m_NextWing(gGameTime + 5), m_RemoveAt(0)
{
    gFlyCount++;
    gPlaySound(sndFly);
}

cFly::~cFly()
{
    gFlyCount--;
}

void cFly::Update()
{
    if (m_Swatted && gGameTime >= m_RemoveAt)
        Kill();
    if (gGameTime >= m_NextWing && !m_Swatted)
    {
        m_WingFrame += m_WingStep;
        // The wings swing through frames 0, 1, 2, 1, 0, turning at both ends.
        if (m_WingFrame == 2 || m_WingFrame == 0)
            m_WingStep = -m_WingStep;
        m_NextWing = gGameTime + 5;
        // About one wing step in 40 makes the fly climb or sink faster by 1.
        if (rand() % 20 == 0 && rand() % 2 == 0)
            m_VY += m_VY < 0 ? -1 : 1;
    }
    const cBox body{int(m_X), int(m_Y), gFlyFrame.m_W, gFlyFrame.m_H};
    if (gTool == toolSwatter && gToolFrame == 4 && !m_Swatted && HitTest(body))
    {
        owner->Append(new cScore(int(m_X) + 28, int(m_Y) + 32, 200));
        m_Swatted = true;
        gStopSound(sndFly);
        gPlaySound(sndFlyDies);
        // Wing steps stop for a swatted fly, so this frame stays for the two seconds until
        // removal.
        m_WingFrame = kDeadFrame;
        m_RemoveAt = gGameTime + 2000;
    }
    if (!m_Swatted)
    {
        m_X += gFrameFactor * m_VX;
        m_Y += gFrameFactor * m_VY;
    }
    // The tests are strict because SpawnFly starts flies right on the limits, at x -60 or 650.
    if (m_X > 650 || m_X < -60 || m_Y > 490 || m_Y < -70)
        Kill();
}

void cFly::Draw()
{
    // Frames 0 to 3 face right and 4 to 7 left, so a dead fly shows 3 or 7.
    if (!gLightsOut)
        DrawSprite(gSprFly, int(m_X), int(m_Y), m_VX > 0 ? m_WingFrame : m_WingFrame + kLeftFrames);
}
