// cFlowers: flowers that wilt in four stages and revive one stage per pour
// of the watering can.
#pragma once

#include "scene.h"

class cFlowers : public cBaseClass
{
public:
    cFlowers();
    void Update() override;
    void Draw() override;

    int m_NextWilt;
    int m_Wilt;
    bool m_Armed;
    int m_Reward;
};
