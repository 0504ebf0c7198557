// BMP and JPEG files of any bytes decoded as the picture readers do, cut
// into a strip of frames of a display format (with or without a colour
// key) and drawn clipped. The first four bytes choose the parameters, the
// rest is the file:
//   byte 0: bit 0 the file format (BMP, JPEG), bits 1-2 the display format,
//           bit 3 a colour key (the colour of the picture's first pixel)
//   byte 1: the number of frames, 1 to 16
//   bytes 2, 3: where the frames are drawn, as signed bytes
#include "fuzz_check.h"
#include "memorysurface.h"
#include "pp_picturecodec.h"

namespace
{
// Larger pictures are decoded the same way and only take longer.
const long long kMaxFuzzPixels = 1 << 18;

const cPixelFormat kDisplayFormats[] = {
    cPixelFormat(16, 0xf800, 0x07e0, 0x001f),
    cPixelFormat(16, 0x7c00, 0x03e0, 0x001f),
    cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff),
    cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000),
};

uint32_t little(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// The size a BMP header or a JPEG frame header announces, 0 when none is
// found; read here because the decoder's own header reading is under test.
long long announcedPixels(const uint8_t* file, size_t size)
{
    if (size >= 26 && file[0] == 'B' && file[1] == 'M')
    {
        bool core = little(file + 14, 4) == 12;
        long long width = core ? (long long)little(file + 18, 2) : (long long)int32_t(little(file + 18, 4));
        long long height = core ? (long long)little(file + 20, 2) : (long long)int32_t(little(file + 22, 4));
        return width * (height < 0 ? -height : height);
    }
    for (size_t at = 2; at + 9 <= size && file[at] == 0xff; at += 2 + (file[at + 2] << 8 | file[at + 3]))
    {
        uint8_t marker = file[at + 1];
        if (marker == 0xda)
            break;
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return (long long)(file[at + 5] << 8 | file[at + 6]) * (file[at + 7] << 8 | file[at + 8]);
    }
    return 0;
}

uint32_t pictureColour(const cBitmap& picture, int x, int y)
{
    const unsigned char* p = picture.GetRow(y) + x * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

uint32_t framePixel(const cBitmap& frame, int x, int y)
{
    const unsigned char* p = frame.GetRow(y) + x * frame.m_Format.GetBytesPerPixel();
    return frame.m_Format.GetBytesPerPixel() == 2 ? uint32_t(p[0] | p[1] << 8)
                                                  : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

// Every pixel of a frame is the nearest pixel of its colour in the strip;
// with a key, only the key colour gives the key pixel.
void checkFrame(const cSprite& sprite, const cBitmap& picture, int n, const uint32_t* key)
{
    cBitmap frame = sprite.GetFrame(n);
    const cPixelFormat& format = sprite.GetPixelFormat();
    FUZZ_CHECK(frame.m_Width == sprite.m_Width && frame.m_Height == picture.m_Height && frame.m_Format == format);
    uint32_t keyPixel = key ? format.Pack(*key) : 0;
    for (int y = 0; y < frame.m_Height; y++)
        for (int x = 0; x < frame.m_Width; x++)
        {
            uint32_t rgb = pictureColour(picture, n * sprite.m_Width + x, y);
            uint32_t pixel = framePixel(frame, x, y);
            if (!key)
                FUZZ_CHECK(pixel == format.Pack(rgb));
            else if (rgb == *key)
                FUZZ_CHECK(pixel == keyPixel);
            else
                FUZZ_CHECK(pixel != keyPixel);
        }
}

void checkDrawing(cSprite& sprite, const cPixelFormat& format, int x, int y)
{
    cMemorySurface surface(48, 40, format);
    FUZZ_CHECK(!sprite.Draw(&surface, 0, 0, 0));
    FUZZ_CHECK(surface.Lock());
    const int places[][2] = {{x, y}, {-x, 40 - y}, {48 + x, -y}, {x * 9, y * 9}};
    for (int n = 0; n < sprite.GetFrameCount(); n++)
        for (const auto& place : places)
            FUZZ_CHECK(sprite.Draw(&surface, place[0], place[1], n));
    FUZZ_CHECK(!sprite.Draw(&surface, 0, 0, sprite.GetFrameCount()) && !sprite.Draw(&surface, 0, 0, -1));
    surface.Unlock();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    auto fileFormat = cPictureCodec::EFormat(data[0] & 1);
    const cPixelFormat& format = kDisplayFormats[data[0] >> 1 & 3];
    bool keyed = (data[0] & 8) != 0;
    int frames = 1 + data[1] % 16;
    int x = static_cast<signed char>(data[2]), y = static_cast<signed char>(data[3]);
    const uint8_t* file = data + 4;
    size_t fileSize = size - 4;

    if (announcedPixels(file, fileSize) > kMaxFuzzPixels)
        return 0;

    cSprite reader;
    const char* reason = nullptr;
    bool decoded = cPictureCodec::Decode(fileFormat, file, fileSize, reader, reason);
    cBitmap picture = reader.GetPicture();
    if (!decoded)
    {
        FUZZ_CHECK(reason && *reason && picture.IsEmpty());
        return 0;
    }
    FUZZ_CHECK(!reason && !picture.IsEmpty() && picture.m_Pitch == picture.m_Width * 3);

    cSprite sprite;
    sprite.SetPixelFormat(&format);
    uint32_t key = pictureColour(picture, 0, 0);
    if (keyed)
        sprite.SetColorKey(key);
    bool created = sprite.CreateFrom(&reader, frames, cSprite::lyStrip);
    FUZZ_CHECK(created == (frames <= picture.m_Width));
    if (!created)
    {
        FUZZ_CHECK(sprite.GetFrameCount() == 0 && sprite.m_Width == 0);
        return 0;
    }
    FUZZ_CHECK(sprite.GetFrameCount() == frames && sprite.m_Width == picture.m_Width / frames);
    for (int n = 0; n < frames; n++)
        checkFrame(sprite, picture, n, keyed ? &key : nullptr);
    FUZZ_CHECK(sprite.GetFrame(frames).IsEmpty());
    checkDrawing(sprite, format, x, y);
    return 0;
}
