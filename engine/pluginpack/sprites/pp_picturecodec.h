// cPictureCodec: BMP and JPEG files to pictures of R, G, B bytes and back,
// with stb_image and stb_image_write. A file is checked before it is
// decoded, so that a truncated or foreign file is refused with a reason
// instead of being decoded into made-up pixels.
#pragma once

#include "sprite.h"

#include <cstddef>
#include <vector>

class cPictureCodec
{
public:
    enum EFormat
    {
        pfBmp = 0,
        pfJpeg = 1
    };

    // "BMP" or "JPEG".
    static const char* GetName(EFormat format);
    // Gives the sprite the picture of the file; false and the reason when
    // the file cannot be decoded (the sprite is then left as it was).
    static bool Decode(EFormat format, const unsigned char* data, size_t size, cSprite& sprite,
                       const char*& reason);
    // The file of a picture (24 bits, as cSprite::GetPicture gives it).
    static bool Encode(EFormat format, const cBitmap& picture, std::vector<unsigned char>& file);
};
