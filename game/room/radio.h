// cRadio: falls silent after a while and is switched on again for points;
// watering it shocks the dog, throws sparks and blows the fuse.
#pragma once

#include "scene.h"

class cRadio : public cBaseClass
{
public:
    cRadio();
    void Update() override;
    void Draw() override;

    bool m_On;
    int m_OffAt;
    int m_TripAt;

private:
    void switchOff();
};
