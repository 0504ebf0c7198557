// cCatDoll: the razor cuts its head off, a click puts it back, the swatter
// knocks the doll over.
#pragma once

#include "scene.h"

class cCatDoll : public cBaseClass
{
public:
    enum EState
    {
        stWhole = 0,
        stHeadOff = 1,
        stKnockedOver = 2
    };

    cCatDoll();
    void Update() override;
    void Draw() override;

    int m_State;
};
