// cGeeter: the tool rack with two places, a watering can and a swatter
// at the start.
#pragma once

#include "playstate.h"
#include "scene.h"

class cGeeter : public cBaseClass
{
public:
    cGeeter();
    void Update() override;
    void Draw() override;

    ETool m_Place1;
    ETool m_Place2;
};
