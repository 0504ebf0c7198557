// cTimer: the 90-second clock of a game. At time-out it takes the tool
// away and asks the poodle for the final bonus; a click or five seconds
// later it ends the game.
#pragma once

#include "scene.h"

class cTimer : public cBaseClass
{
public:
    cTimer();
    void Update() override;
    void Draw() override;

    int SecondsLeft() const;

    int m_Start;
    int m_LastWarned;
    int m_OverAt;
};
