// cBow: the hair bow on its shelf; picked up while the poodle has 300 to
// 400 hairs left, carried with the pointer and put on the dog once.
#pragma once

#include "scene.h"

class cBow : public cBaseClass
{
public:
    enum EState
    {
        stOnShelf = 0,
        stCarried = 1,
        stOnPoodle = 2
    };

    cBow();
    void Update() override;
    void Draw() override;

    int m_X;
    int m_Y;
    int m_State;
};
