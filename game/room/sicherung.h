// cSicherung: the fuse box. It blows by itself after 30 to 50 seconds (or
// when tripped or watered) and darkens the room; a razor click resets it.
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

    int m_BlowAt;
    bool m_Blown;
    bool m_Sparked;
};
