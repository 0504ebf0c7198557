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
    static bool Decode(EFormat format, const unsigned char* data, size_t size, cSprite& sprite, const char*& reason);
    // Where the rows of an uncompressed 24-bit BMP with an info header (the
    // kind the game's pictures are) lie in its file, so that they can be
    // read one after another from a stream.
    struct sBmpRows
    {
        int m_Width;
        int m_Height;
        bool m_TopDown;
        size_t m_Stride;
    };
    // The bytes of a BMP file's fixed headers, which tell where its
    // pixels start.
    static constexpr size_t BmpFixedHead = 54;
    // How many bytes of a BMP file of fileSize bytes lie before its pixels,
    // from its first headSize bytes (at least BmpFixedHead of them); 0 when
    // the file is no BMP or its headers are not of a plain BMP's size.
    static size_t GetBmpHeadSize(const unsigned char* head, size_t headSize, size_t fileSize);
    // True when a BMP file of fileSize bytes whose first bytes up to its
    // pixels are head is of that kind and Decode would give its picture;
    // false for every other file, which Decode then takes whole.
    static bool FindBmpRows(const unsigned char* head, size_t headSize, size_t fileSize, sBmpRows& rows);
    // A picture row (R, G, B bytes) from a BMP row (B, G, R); to may be from.
    static void BmpRowToRgb(unsigned char* to, const unsigned char* from, int width);

    // The file of a picture (24 bits, as cSprite::GetPicture gives it).
    static bool Encode(EFormat format, const cBitmap& picture, std::vector<unsigned char>& file);
};
