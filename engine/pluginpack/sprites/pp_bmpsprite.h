// cBmpSprite: a sprite whose picture is read from a BMP file.
#pragma once

#include "pp_picturesprite.h"

class cBmpSprite : public cPictureSprite
{
    QEL_DECLARE_CLASS(cBmpSprite)

public:
    cBmpSprite();
};
