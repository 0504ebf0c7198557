/*
 * Steps a body part through the frames of a table row and draws the current one. Play picks the
 * row and its speed, Update moves the fractional frame and applies the row's end rule, and Draw
 * cuts it to a whole frame. An index of -1 makes both do nothing.
 */
#include "bodypart.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"

namespace
{
const int H = BodyAnimation::partHead, B = BodyAnimation::partBody, T = BodyAnimation::partTail;
} // namespace

// Rows hold the address of each sprite pointer, so the table can exist before the sprites do.
const BodyAnimation gBodyAnims[kBodyAnimCount] = {
    {H | B | T, 6, 1.0f, 2, &gSprElectroDog}, {H | B | T, 10, 0.5f, 0x11, &gSprHocken},
    {H | B | T, 7, 0.5f, 0x11, &gSprGrowl},   {H | B, 12, 0.8f, 0x11, &gSprPawing},
    {H, 6, 0.8f, 3, &gSprHeadPanting},        {H | B | T, 16, 0.8f, 0x10, &gSprCough},
    {H | B, 3, 0.6f, 2, &gSprShake},          {T, 10, 1.0f, 2, &gSprTailFull},
    {T, 10, 1.0f, 2, &gSprTailNaked},         {H | B | T, 10, 1.0f, 2, &gSprWag},
    {B, 1, 1.0f, 0x10, &gSprBodyBase},        {B, 1, 1.0f, 0x10, &gSprBodyRidge},
    {B, 1, 1.0f, 0x10, &gSprBodyNaked},       {H, 1, 1.0f, 0x10, &gSprHeadBase},
    {H, 1, 1.0f, 0x10, &gSprHeadRidge},       {H, 9, 0.5f, 0x11, &gSprHeadHowl},
};

namespace
{
// Must match the row of gSprHeadHowl, which is drawn at its own position.
const int kHowl = 15;
} // namespace

cBodyPart::cBodyPart() : m_Anim(-1), m_Frame(0), m_Speed(0) {}

void cBodyPart::Play(int anim)
{
    m_Frame = 0;
    m_Anim = anim;
    if (anim != -1)
        m_Speed = gBodyAnims[anim].speed;
}

void cBodyPart::Update()
{
    if (m_Anim == -1)
        return;
    const BodyAnimation& a = gBodyAnims[m_Anim];
    m_Frame += m_Speed;
    // Ping-pong is tested first, so flags 0x11 turn here and rest back at 0: 9 frames at 0.5 take
    // 16 updates up to 8 and 16 down.
    if (m_Frame >= a.frames - 1)
    {
        m_Frame = float(a.frames - 1);
        if (a.flags & BodyAnimation::flagPingPong)
            m_Speed = -m_Speed;
        else if (a.flags & BodyAnimation::flagRest)
            m_Speed = 0;
        else if (a.flags & BodyAnimation::flagLoop)
            m_Frame = 0;
        else
            m_Anim = -1;
    }
    if (m_Anim != -1 && m_Frame <= 0 && (a.flags & BodyAnimation::flagPingPong))
    {
        m_Frame = 0;
        if (a.flags & BodyAnimation::flagRest)
            m_Speed = 0;
        else if (a.flags & BodyAnimation::flagLoop)
            m_Speed = a.speed;
        else
            m_Anim = -1;
    }
}

void cBodyPart::Draw()
{
    if (m_Anim == -1)
        return;
    const BodyAnimation& a = gBodyAnims[m_Anim];
    if (m_Anim == kHowl)
        DrawSprite(*a.sprite, gHowlAt.m_X, gHowlAt.m_Y, int(m_Frame));
    else
        DrawSprite(*a.sprite, gDogAt.m_X, gDogAt.m_Y, int(m_Frame));
}
