// cRussianSprite: the display sprite for colour-keyed and multi-frame
// pictures; it reads no file itself and takes its frames from a reader.
#pragma once

#include "sprite.h"

class cRussianSprite : public cSprite
{
    QEL_DECLARE_CLASS(cRussianSprite)
};
