#include "drv_blitter.h"

#include <algorithm>
#include <cstring>

namespace {

// Where a source placed at (x, y) meets the target, in both bitmaps.
struct sSpan
{
    int m_DstX, m_DstY, m_SrcX, m_SrcY, m_Width, m_Height;
};

bool clipRect(const cBitmap& dst, long long left, long long top, long long right, long long bottom, sSpan& span)
{
    long long l = std::max(left, 0LL);
    long long t = std::max(top, 0LL);
    long long r = std::min<long long>(right, dst.m_Width);
    long long b = std::min<long long>(bottom, dst.m_Height);
    if (dst.IsEmpty() || l >= r || t >= b)
        return false;
    span = {int(l), int(t), int(l - left), int(t - top), int(r - l), int(b - t)};
    return true;
}

bool clip(const cBitmap& dst, const cBitmap& src, int x, int y, sSpan& span)
{
    return !src.IsEmpty() &&
           clipRect(dst, x, y, static_cast<long long>(x) + src.m_Width, static_cast<long long>(y) + src.m_Height, span);
}

bool drawable(const cPixelFormat& format)
{
    int bytes = format.GetBytesPerPixel();
    return format.IsValid() && (bytes == 2 || bytes == 4);
}

template <class tPixel>
tPixel* pixelAt(const cBitmap& bitmap, int x, int y)
{
    return reinterpret_cast<tPixel*>(bitmap.GetRow(y)) + x;
}

template <class tPixel>
void keyedRows(const cBitmap& dst, const cBitmap& src, const sSpan& span, uint32_t key)
{
    const tPixel skip = static_cast<tPixel>(key);
    for (int row = 0; row < span.m_Height; row++) {
        const tPixel* __restrict from = pixelAt<tPixel>(src, span.m_SrcX, span.m_SrcY + row);
        tPixel* __restrict to = pixelAt<tPixel>(dst, span.m_DstX, span.m_DstY + row);
        for (int i = 0; i < span.m_Width; i++)
            to[i] = from[i] == skip ? to[i] : from[i];
    }
}

template <class tPixel>
void fillRows(const cBitmap& dst, const sSpan& span, uint32_t pixel)
{
    for (int row = 0; row < span.m_Height; row++)
        std::fill_n(pixelAt<tPixel>(dst, span.m_DstX, span.m_DstY + row), span.m_Width,
                    static_cast<tPixel>(pixel));
}

uint32_t readPixel(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// The target pixel of every channel value, by table.
struct sPackTable
{
    explicit sPackTable(const cPixelFormat& format)
    {
        for (int c = 0; c < cPixelFormat::chCount; c++)
            for (uint32_t v = 0; v < 256; v++)
                m_Pixel[c][v] = format.Pack(v << (16 - 8 * c));
    }

    uint32_t Pack(uint32_t rgb) const
    {
        return m_Pixel[0][rgb >> 16 & 0xff] | m_Pixel[1][rgb >> 8 & 0xff] | m_Pixel[2][rgb & 0xff];
    }

    uint32_t m_Pixel[cPixelFormat::chCount][256];
};

// Colours of a source whose channels are whole bytes of the pixel (8:8:8
// in 24 or 32 bits, the pictures' format among them): each byte indexes the
// pack table of its channel directly.
struct sByteChannels
{
    // False when a channel of the format is not one byte of the pixel.
    bool Init(const cPixelFormat& format)
    {
        int bytes = format.GetBytesPerPixel();
        for (int c = 0; c < cPixelFormat::chCount; c++) {
            uint32_t mask = format.GetMask(cPixelFormat::EChannel(c));
            int byte = 0;
            while (byte < bytes && mask != 0xffu << (8 * byte))
                byte++;
            if (byte == bytes)
                return false;
            m_Index[c] = byte;
        }
        return true;
    }

    uint32_t Rgb(const unsigned char* p) const
    {
        return uint32_t(p[m_Index[0]]) << 16 | uint32_t(p[m_Index[1]]) << 8 | p[m_Index[2]];
    }

    uint32_t Pixel(const unsigned char* p, const sPackTable& table) const
    {
        return table.m_Pixel[0][p[m_Index[0]]] | table.m_Pixel[1][p[m_Index[1]]] | table.m_Pixel[2][p[m_Index[2]]];
    }

    int m_Index[cPixelFormat::chCount];
};

// Colours of a source of any valid format, through cPixelFormat::Unpack.
struct sAnyChannels
{
    uint32_t Rgb(const unsigned char* p) const { return m_Format.Unpack(readPixel(p, m_Bytes)); }
    uint32_t Pixel(const unsigned char* p, const sPackTable& table) const { return table.Pack(Rgb(p)); }

    const cPixelFormat& m_Format;
    int m_Bytes;
};

// Converts row by row; with a key, the key colour becomes keyPixel and any
// other colour that packs onto keyPixel moves by its lowest blue bit.
template <class tPixel, class tChannels>
void convertRows(const cBitmap& dst, const cBitmap& src, const tChannels& channels, const uint32_t* keyRGB,
                 uint32_t keyPixel)
{
    sPackTable table(dst.m_Format);
    const uint32_t blue = dst.m_Format.GetMask(cPixelFormat::chBlue);
    const uint32_t nudge = blue & (~blue + 1);
    const int srcBytes = src.m_Format.GetBytesPerPixel();
    for (int y = 0; y < dst.m_Height; y++) {
        const unsigned char* from = src.GetRow(y);
        tPixel* to = pixelAt<tPixel>(dst, 0, y);
        if (!keyRGB) {
            for (int x = 0; x < dst.m_Width; x++, from += srcBytes)
                to[x] = static_cast<tPixel>(channels.Pixel(from, table));
            continue;
        }
        for (int x = 0; x < dst.m_Width; x++, from += srcBytes) {
            uint32_t pixel = channels.Pixel(from, table);
            if (pixel == keyPixel)
                pixel = channels.Rgb(from) == *keyRGB ? keyPixel : pixel ^ nudge;
            to[x] = static_cast<tPixel>(pixel);
        }
    }
}

template <class tPixel>
void convertInto(const cBitmap& dst, const cBitmap& src, const uint32_t* keyRGB, uint32_t keyPixel)
{
    sByteChannels bytes;
    if (bytes.Init(src.m_Format))
        convertRows<tPixel>(dst, src, bytes, keyRGB, keyPixel);
    else
        convertRows<tPixel>(dst, src, sAnyChannels{src.m_Format, src.m_Format.GetBytesPerPixel()}, keyRGB, keyPixel);
}

bool convert(const cBitmap& dst, const cBitmap& src, const uint32_t* keyRGB, uint32_t keyPixel)
{
    if (!drawable(dst.m_Format) || !src.m_Format.IsValid() || dst.m_Width != src.m_Width ||
        dst.m_Height != src.m_Height)
        return false;
    if (dst.IsEmpty())
        return true;
    if (dst.m_Format.GetBytesPerPixel() == 2)
        convertInto<uint16_t>(dst, src, keyRGB, keyPixel);
    else
        convertInto<uint32_t>(dst, src, keyRGB, keyPixel);
    return true;
}

}

bool gBlit(const cBitmap& dst, const cBitmap& src, int x, int y)
{
    if (dst.m_Format != src.m_Format || !dst.m_Format.IsValid())
        return false;
    sSpan span;
    if (!clip(dst, src, x, y, span))
        return true;
    size_t bytes = size_t(span.m_Width) * dst.m_Format.GetBytesPerPixel();
    for (int row = 0; row < span.m_Height; row++)
        memcpy(pixelAt<unsigned char>(dst, span.m_DstX * dst.m_Format.GetBytesPerPixel(), span.m_DstY + row),
               pixelAt<unsigned char>(src, span.m_SrcX * src.m_Format.GetBytesPerPixel(), span.m_SrcY + row), bytes);
    return true;
}

bool gBlitKeyed(const cBitmap& dst, const cBitmap& src, int x, int y, uint32_t key)
{
    if (dst.m_Format != src.m_Format || !drawable(dst.m_Format))
        return false;
    sSpan span;
    if (!clip(dst, src, x, y, span))
        return true;
    if (dst.m_Format.GetBytesPerPixel() == 2)
        keyedRows<uint16_t>(dst, src, span, key);
    else
        keyedRows<uint32_t>(dst, src, span, key);
    return true;
}

bool gFill(const cBitmap& dst, int left, int top, int right, int bottom, uint32_t pixel)
{
    if (!drawable(dst.m_Format))
        return false;
    sSpan span;
    if (!clipRect(dst, left, top, right, bottom, span))
        return true;
    if (dst.m_Format.GetBytesPerPixel() == 2)
        fillRows<uint16_t>(dst, span, pixel);
    else
        fillRows<uint32_t>(dst, span, pixel);
    return true;
}

bool gConvert(const cBitmap& dst, const cBitmap& src)
{
    return convert(dst, src, nullptr, 0);
}

bool gConvertKeyed(const cBitmap& dst, const cBitmap& src, uint32_t keyRGB, uint32_t& keyPixel)
{
    keyPixel = dst.m_Format.Pack(keyRGB & 0xffffffu);
    keyRGB &= 0xffffffu;
    return convert(dst, src, &keyRGB, keyPixel);
}
