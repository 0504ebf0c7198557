// cPainting: goes crooked after a while; a razor click straightens it for
// fewer points the longer it hung crooked.
#pragma once

#include "scene.h"

class cPainting : public cBaseClass
{
public:
    cPainting();
    void Update() override;
    void Draw() override;

    int m_CrookedAt;
    bool m_Crooked;
};
