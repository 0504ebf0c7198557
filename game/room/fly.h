// cFly: crosses the room buzzing; the swatter kills it for points.
#pragma once

#include "scene.h"

class cFly : public cBaseClass
{
public:
    cFly(int x, int y, int vx, int vy);
    ~cFly() override;
    void Update() override;
    void Draw() override;

    float m_X;
    float m_Y;
    float m_VX;
    float m_VY;
    bool m_Swatted;
    int m_WingStep;
    int m_WingFrame;
    int m_NextWing;
    int m_RemoveAt;
};
