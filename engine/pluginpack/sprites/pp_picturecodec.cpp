#include "pp_picturecodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace {

// Pictures larger than this are refused before decoding.
const int kMaxSide = 16384;
const long long kMaxPixels = 32LL << 20;

uint32_t little(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// An uncompressed BMP must hold every row its header announces.
const char* checkBmp(const unsigned char* data, size_t size)
{
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return "not a BMP file";
    if (size < 18)
        return "the BMP file is truncated";
    uint32_t offset = little(data + 10, 4);
    bool core = little(data + 14, 4) == 12;
    if (size < (core ? 26u : 54u))
        return "the BMP file is truncated";
    long long width = core ? little(data + 18, 2) : int32_t(little(data + 18, 4));
    long long height = core ? little(data + 20, 2) : int32_t(little(data + 22, 4));
    long long bits = little(data + (core ? 24 : 28), 2);
    uint32_t compression = core ? 0 : little(data + 30, 4);
    if (height < 0)
        height = -height;
    if (width > kMaxSide || height > kMaxSide)
        return "the picture is too large";
    // Other faults, and compressed pixels, stb_image names itself.
    if (width < 1 || bits < 1 || (compression != 0 && compression != 3 && compression != 6))
        return nullptr;
    long long stride = (width * bits + 31) / 32 * 4;
    if (static_cast<long long>(offset) + stride * height > static_cast<long long>(size))
        return "the BMP file is truncated";
    return nullptr;
}

// A JPEG must reach its end-of-image marker after the start of its scan.
const char* checkJpeg(const unsigned char* data, size_t size)
{
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8 || data[2] != 0xff)
        return "not a JPEG file";
    // Segments up to the start of the scan, each a marker and a length.
    size_t at = 2;
    while (at + 4 <= size && data[at] == 0xff) {
        if (data[at + 1] == 0xff)
            at++;
        else if (data[at + 1] == 0xda)
            break;
        else
            at += 2 + ((size_t(data[at + 2]) << 8) | data[at + 3]);
    }
    if (at + 4 > size)
        return "the JPEG file is truncated";
    if (data[at] != 0xff)
        return "the JPEG file is damaged";
    for (size_t i = at + 2; i + 1 < size; i++)
        if (data[i] == 0xff && data[i + 1] == 0xd9)
            return nullptr;
    return "the JPEG file is truncated";
}

struct sFormat
{
    const char* m_Name;
    const char* (*m_Check)(const unsigned char* data, size_t size);
};

const sFormat kFormats[] = {
    {"BMP", checkBmp},
    {"JPEG", checkJpeg},
};

void appendTo(void* context, void* data, int size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(
        static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
}

}

const char* cPictureCodec::GetName(EFormat format)
{
    return kFormats[format].m_Name;
}

bool cPictureCodec::Decode(EFormat format, const unsigned char* data, size_t size, cSprite& sprite,
                           const char*& reason)
{
    reason = size > 0x7fffffff ? "the file is too large" : kFormats[format].m_Check(data, size);
    if (reason)
        return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &width, &height, &channels)) {
        reason = stbi_failure_reason();
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels) {
        reason = "the picture is too large";
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, int(size), &width, &height, &channels, 3);
    if (!pixels) {
        reason = stbi_failure_reason();
        return false;
    }
    sprite.SetPicture(pixels, width, height);
    stbi_image_free(pixels);
    return true;
}

bool cPictureCodec::Encode(EFormat format, const cBitmap& picture, std::vector<unsigned char>& file)
{
    file.clear();
    if (picture.IsEmpty() || picture.m_Format.GetBytesPerPixel() != 3 || picture.m_Pitch != picture.m_Width * 3)
        return false;
    if (format == pfBmp)
        return stbi_write_bmp_to_func(appendTo, &file, picture.m_Width, picture.m_Height, 3, picture.m_Pixels) != 0;
    return stbi_write_jpg_to_func(appendTo, &file, picture.m_Width, picture.m_Height, 3, picture.m_Pixels, 90) != 0;
}
