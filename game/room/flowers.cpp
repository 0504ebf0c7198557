/*
 * Wilts the flowers on a timer and revives them by watering, with m_Wilt as both the stage and the
 * sprite frame.
 */
#include "flowers.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "score.h"

#include <cstdlib>

namespace
{
const int kWilted = 4;
const int kFullReward = 50;
} // namespace

cFlowers::cFlowers() : m_NextWilt(gGameTime + 5000 + rand() % 5000), m_Wilt(0), m_Armed(true), m_Reward(kFullReward) {}

void cFlowers::Update()
{
    if (gTimeOver)
        return;
    if (gGameTime >= m_NextWilt)
    {
        if (m_Wilt < kWilted)
        {
            m_Wilt++;
            // The loss is charged once, on reaching the last stage.
            if (m_Wilt == kWilted)
                owner->Append(new cScore(460, 100, -100));
            // Two stages lost leave a reward of 30; it returns to 50 when the flowers are fully
            // fresh.
            m_Reward -= 10;
        }
        m_NextWilt = gGameTime + 7500 + rand() % 5000;
    }
    // The watering box ends left of the fuse box, so a pour reaches one of them.
    if (!(HitTest(gFlowersWater) && gTool == toolCan && gToolFrame == 5))
    {
        m_Armed = true;
        return;
    }
    if (m_Armed && m_Wilt > 0)
    {
        // The can stays at frame 5 for several updates, so the flag limits a pour to one stage.
        m_Wilt--;
        m_Armed = false;
        if (m_Wilt == 0)
        {
            owner->Append(new cScore(460, 100, m_Reward));
            m_Reward = kFullReward;
        }
    }
    // Watering puts off the next stage by 10 to 20 seconds, for fresh flowers too.
    m_NextWilt = gGameTime + 10000 + rand() % 10000;
}

void cFlowers::Draw()
{
    if (!gLightsOut)
        DrawSprite(gSprFlowers, gFlowersBox.m_X, gFlowersBox.m_Y, m_Wilt);
}
