/*
 * Sets up the shared picture sprite to use the BMP format.
 */
#include "pp_bmpsprite.h"

QEL_DEFINE_CLASS(cBmpSprite, cSprite, "BMP picture reader and sprite", idiSerializable.GetMask(), true)

cBmpSprite::cBmpSprite() : cPictureSprite(cPictureCodec::pfBmp) {}
