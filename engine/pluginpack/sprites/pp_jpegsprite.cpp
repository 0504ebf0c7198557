/*
 * Sets up the shared picture sprite to use the JPEG format.
 */
#include "pp_jpegsprite.h"

QEL_DEFINE_CLASS(cJpegSprite, cSprite, "JPEG picture reader and sprite", idiSerializable.GetMask(), true)

cJpegSprite::cJpegSprite() : cPictureSprite(cPictureCodec::pfJpeg) {}
