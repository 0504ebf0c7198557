// cSicherung: the fuse box. It blows by itself after 30 to 50 seconds (or
// when tripped or watered) and darkens the room; a razor click resets it,
// and the time-out does too, so the end of a game is seen in the light.
#pragma once

#include "scene.h"

class cSicherung : public cBaseClass
{
public:
    cSicherung();
    void Update() override;
    void Draw() override;
    // Blows the fuse at the next update.
    void Trip();
    // Puts the fuse back and the light on; the time of the next blow is the
    // caller's.
    void Mend();

    int m_BlowAt;
    bool m_Blown;
    bool m_Sparked;
};
