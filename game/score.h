// cScore: a rising popup that changes gScore by its value at once.
#pragma once

#include "scene.h"

#include "qel_string.h"

// The highest a popup starts: it rises 75 pixels in its 750 ms, so from
// here it stays on the screen for all of them.
const int kPopupTop = 75;

class cScore : public cBaseClass
{
public:
    cScore(int x, int y, int value);
    void Update() override;
    void Draw() override;

    cString m_Text;
    float m_X;
    float m_Y;
    float m_VY;
    int m_ExpireAt;
};
