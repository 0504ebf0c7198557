// cJpegSprite: a sprite whose picture is read from a JPEG file.
#pragma once

#include "pp_picturesprite.h"

class cJpegSprite : public cPictureSprite
{
    QEL_DECLARE_CLASS(cJpegSprite)

public:
    cJpegSprite();
};
