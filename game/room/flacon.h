// cFlacon: the perfume shelf. The perfume bottle can be taken only with
// more than 300 points; any tool can be put down there.
#pragma once

#include "playstate.h"
#include "scene.h"

class cFlacon : public cBaseClass
{
public:
    cFlacon();
    void Update() override;
    void Draw() override;

    ETool m_Place;
};
