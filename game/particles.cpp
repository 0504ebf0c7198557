/*
 * Fills the scene with short-lived objects that two generators put into their owner. Particles
 * move by gFrameFactor and end by position; sparks stand still and end when gGameTime reaches
 * their time. A particle generator emits on each update while active, unless Burst limits it to
 * one round; a sparks generator kills itself at its end time.
 */
#include "particles.h"

#include "assets.h"
#include "playstate.h"

#include <cstdlib>

cParticle::cParticle(int x, int y, int vx, int vy, cSprite* sprite, int frame)
    : m_Sprite(sprite), m_FrameNo(frame), m_X(float(x)), m_Y(float(y)), m_VX(float(vx)), m_VY(float(vy)),
      m_Limit(sprite ? sprite->m_Width : 0)
{
}

void cParticle::Update()
{
    m_X += gFrameFactor * m_VX;
    m_Y += gFrameFactor * m_VY;
    m_VY += gFrameFactor * 1.5f;
    // There is no test for the top: gravity brings a particle that leaves there back down.
    if (m_X < -m_Limit || m_X > 690 || m_Y > 530)
        Kill();
}

void cParticle::Draw()
{
    DrawSprite(m_Sprite, int(m_X), int(m_Y), m_FrameNo);
}

cParticleGenerator::cParticleGenerator(int x, int y, int rangeVX, int offsetVX, int rangeVY, int offsetVY, int count,
                                       cSprite* sprite, int frames)
    : m_Count(count), m_X(x), m_Y(y), m_Sprite(sprite), m_Frames(frames), m_RangeVX(rangeVX), m_OffsetVX(offsetVX),
      m_RangeVY(rangeVY), m_OffsetVY(offsetVY), m_Active(true), m_Once(false)
{
}

void cParticleGenerator::Update()
{
    if (!owner || !m_Active)
        return;
    for (int i = 0; i < m_Count; i++)
    {
        int frame = rand() % m_Frames;
        // A range of 20 with an offset of 10 gives speeds from -10 to 9; a range of 0 would divide
        // by zero.
        int vy = rand() % m_RangeVY - m_OffsetVY;
        int vx = rand() % m_RangeVX - m_OffsetVX;
        owner->InsertAfter(new cParticle(m_X, m_Y, vx, vy, m_Sprite, frame), this);
    }
    if (m_Once)
    {
        m_Once = false;
        m_Active = false;
    }
}

void cParticleGenerator::Burst(int x, int y)
{
    m_X = x;
    m_Y = y;
    m_Active = true;
    m_Once = true;
}

cSpark::cSpark(int x, int y, int life) : m_X(x), m_Y(y), m_DieAt(gGameTime + life), m_FrameNo(rand() % 9) {}

void cSpark::Update()
{
    if (gGameTime >= m_DieAt)
        Kill();
}

void cSpark::Draw()
{
    DrawSprite(gSprSparks, m_X, m_Y, m_FrameNo);
}

cSparksGenerator::cSparksGenerator(int x, int y, int duration, int count, int life)
    : m_EndAt(gGameTime + duration), m_Count(count), m_Life(life), m_X(x), m_Y(y)
{
}

void cSparksGenerator::Update()
{
    if (gGameTime >= m_EndAt)
        Kill();
    for (int i = 0; i < m_Count; i++)
    {
        // Spreads the sparks from 40 pixels before the centre to 39 past it, on both axes.
        int dy = rand() % 80 - 40;
        int dx = rand() % 80 - 40;
        owner->InsertAfter(new cSpark(m_X + dx, m_Y + dy, m_Life), this);
    }
}
