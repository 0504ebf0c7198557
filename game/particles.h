// Effects: falling particles with gravity from a generator, and sparks
// that sit still for a moment. Generators put their children directly
// behind themselves in the scene.
#pragma once

#include "scene.h"

class cSprite;

class cParticle : public cBaseClass
{
public:
    cParticle(int x, int y, int vx, int vy, cSprite* sprite, int frame);
    void Update() override;
    void Draw() override;

    cSprite* m_Sprite;
    int m_FrameNo;
    float m_X;
    float m_Y;
    float m_VX;
    float m_VY;
    int m_Limit;
};

class cParticleGenerator : public cBaseClass
{
public:
    cParticleGenerator(int x, int y, int rangeVX, int offsetVX, int rangeVY, int offsetVY, int count, cSprite* sprite,
                       int frames);
    void Update() override;
    // Emits once at (x, y) in the next update.
    void Burst(int x, int y);

    int m_Count;
    int m_X;
    int m_Y;
    cSprite* m_Sprite;
    int m_Frames;
    int m_RangeVX;
    int m_OffsetVX;
    int m_RangeVY;
    int m_OffsetVY;
    bool m_Active;
    bool m_Once;
};

class cSpark : public cBaseClass
{
public:
    cSpark(int x, int y, int life);
    void Update() override;
    void Draw() override;

    int m_X;
    int m_Y;
    int m_DieAt;
    int m_FrameNo;
};

class cSparksGenerator : public cBaseClass
{
public:
    cSparksGenerator(int x, int y, int duration, int count, int life);
    void Update() override;

    int m_EndAt;
    int m_Count;
    int m_Life;
    int m_X;
    int m_Y;
};
