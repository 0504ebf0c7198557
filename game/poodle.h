// cPoodle: the dog on the table. Counts the hair left, is shaved by the
// running razor, shows poses by the hair left, throws a hair cloud, gets
// shocked, counts perfume, wears the bow and gives the final bonus.
#pragma once

#include "bodypart.h"
#include "scene.h"

class cPoodle : public cBaseClass
{
public:
    cPoodle();
    ~cPoodle() override;

    void Update() override;
    void Draw() override;

    void Shock();
    void AttachBow();
    void FinalBonus();
    void UpdatePose();
    void PlayAnimation(int anim);

    bool m_Shaved;
    int m_Hair;
    int m_Perfume;
    cBodyPart* m_Head;
    cBodyPart* m_Body;
    cBodyPart* m_Tail;
    bool m_BowOn;
    int m_CloudFrame;
    int m_CloudCount;
    int m_ShockUntil;
    int m_ShockFrame;
    int m_NextTick;
    bool m_PerfumeArmed;
    int m_LastX;
    int m_LastY;
    bool m_RazorActive;

private:
    void shave();
    void perfume();
    void updateCloud();
};

// The poodle's areas on the screen.
bool gInPoodleBody();
bool gInPoodleFace();
bool gInShockArea();
