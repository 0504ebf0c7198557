/*
 * Every drawing call checks that the formats fit, clips the placed rectangle to the target and
 * then runs a row loop typed by pixel size. Conversions go through cRowConverter, whose
 * constructor fills one table of 256 entries per channel, so that a pixel takes three lookups
 * joined by OR. gConvert and gConvertKeyed build such a converter for one call and drive it row by
 * row through convert. With a key, Convert and FindKeys agree on which source pixels are key
 * pixels, because both compare the full RGB colour.
 */
#include "drv_blitter.h"

#include <algorithm>
#include <cstring>

namespace
{

// Where a source placed at (x, y) meets the target, in both bitmaps.
struct sSpan
{
    int m_DstX, m_DstY, m_SrcX, m_SrcY, m_Width, m_Height;
};

// Edges are long long so that a position plus a size cannot overflow int. With a target 10 wide,
// left = -3 and right = 5 give l = 0 and r = 5, hence m_DstX = 0, m_SrcX = 3 and m_Width = 5. A
// reversed or empty rectangle returns false and leaves span unset.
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

template <class tPixel>
tPixel* pixelAt(const cBitmap& bitmap, int x, int y)
{
    // x counts whole tPixels, so a caller working in bytes, as gBlit does, takes unsigned char and
    // scales x by the pixel size itself.
    return reinterpret_cast<tPixel*>(bitmap.GetRow(y)) + x;
}

template <class tPixel>
void keyedRows(const cBitmap& dst, const cBitmap& src, const sSpan& span, uint32_t key)
{
    // The key is cut to the pixel's width; for 16-bit pixels the upper half of key plays no part.
    const tPixel skip = static_cast<tPixel>(key);
    for (int row = 0; row < span.m_Height; row++)
    {
        // __restrict promises the compiler that the two rows do not overlap, so src and dst must
        // not share these pixels.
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
        std::fill_n(pixelAt<tPixel>(dst, span.m_DstX, span.m_DstY + row), span.m_Width, static_cast<tPixel>(pixel));
}

uint32_t readPixel(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    // The byte at the lowest address becomes the lowest bits on any machine: 12 34 56 gives
    // 0x563412.
    for (int i = 0; i < bytes; i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// Colours of a source whose channels are whole bytes of the pixel (8:8:8
// in 24 or 32 bits, the pictures' format among them): each byte indexes the
// pack table of its channel directly.
struct sByteChannels
{
    uint32_t Rgb(const unsigned char* p) const
    {
        return uint32_t(p[m_Index[0]]) << 16 | uint32_t(p[m_Index[1]]) << 8 | p[m_Index[2]];
    }

    uint32_t Pixel(const unsigned char* p) const
    {
        return m_Pixel[0][p[m_Index[0]]] | m_Pixel[1][p[m_Index[1]]] | m_Pixel[2][p[m_Index[2]]];
    }

    // Both pointers lead into the cRowConverter that made this object, so it must not outlive that
    // converter.
    const int* m_Index;
    const uint32_t (*m_Pixel)[256];
};

// Colours of a source of any valid format, through cPixelFormat::Unpack.
struct sAnyChannels
{
    uint32_t Rgb(const unsigned char* p) const { return m_Format.Unpack(readPixel(p, m_Bytes)); }

    uint32_t Pixel(const unsigned char* p) const
    {
        // Unpack widens each channel to 8 bits, so even a 5-bit source value finds its place in
        // the tables of 256 entries.
        uint32_t rgb = Rgb(p);
        return m_Pixel[0][rgb >> 16 & 0xff] | m_Pixel[1][rgb >> 8 & 0xff] | m_Pixel[2][rgb & 0xff];
    }

    const cPixelFormat& m_Format;
    int m_Bytes;
    const uint32_t (*m_Pixel)[256];
};

// The byte of each channel in a pixel of format; false when a channel is
// not one byte of the pixel.
bool findByteChannels(const cPixelFormat& format, int* index)
{
    int bytes = format.GetBytesPerPixel();
    for (int c = 0; c < cPixelFormat::chCount; c++)
    {
        uint32_t mask = format.GetMask(cPixelFormat::EChannel(c));
        int byte = 0;
        // Bytes are numbered as in readPixel, lowest bits first: in 24 bits a mask of 0x0000ff
        // gets index 0 and 0xff0000 index 2. A 5-bit mask matches no byte, and the loop ends at
        // bytes.
        while (byte < bytes && mask != 0xffu << (8 * byte))
            byte++;
        if (byte == bytes)
            return false;
        index[c] = byte;
    }
    return true;
}

// Converts a row; with a key, the key colour becomes keyPixel and any other
// colour that packs onto keyPixel moves by its lowest blue bit (nudge).
template <class tPixel, class tChannels>
void convertRow(tPixel* to, const unsigned char* from, int width, int srcBytes, const tChannels& channels,
                const uint32_t* keyRGB, uint32_t keyPixel, uint32_t nudge)
{
    if (!keyRGB)
    {
        for (int x = 0; x < width; x++, from += srcBytes)
            to[x] = static_cast<tPixel>(channels.Pixel(from));
        return;
    }
    for (int x = 0; x < width; x++, from += srcBytes)
    {
        uint32_t pixel = channels.Pixel(from);
        // In 5:6:5 the key 0xFF00FF packs to 0xF81F, and so does 0xFE00FE; the latter is moved to
        // 0xF81E and stays opaque. The RGB colour is worked out only for pixels that hit keyPixel.
        if (pixel == keyPixel)
            pixel = channels.Rgb(from) == *keyRGB ? keyPixel : pixel ^ nudge;
        to[x] = static_cast<tPixel>(pixel);
    }
}

// Key pixels of a source of three bytes a pixel (the pictures' format),
// four bytes read at a time, the fourth masked off; the last pixel, whose
// fourth byte may lie outside the picture, byte by byte.
void findKeyBytes(unsigned char* keys, const unsigned char* from, int width, const unsigned char* key)
{
    // Key and mask are laid out as bytes and then copied into words, so the comparison works in
    // either byte order.
    const unsigned char keyWord[4] = {key[0], key[1], key[2], 0}, maskWord[4] = {0xff, 0xff, 0xff, 0};
    uint32_t wanted, mask;
    memcpy(&wanted, keyWord, 4);
    memcpy(&mask, maskWord, 4);
    int x = 0;
    // Pixel x is read from bytes 3x to 3x + 3, the last of which belongs to the next pixel. With
    // width 4 the loop covers pixels 0 to 2 and reads no further than byte 9 of 12.
    for (; x + 1 < width; x++, from += 3)
    {
        uint32_t word;
        memcpy(&word, from, 4);
        keys[x] = (word & mask) == wanted;
    }
    if (x < width)
        keys[x] = from[0] == key[0] && from[1] == key[1] && from[2] == key[2];
}

template <class tChannels>
void findKeyRow(unsigned char* keys, const unsigned char* from, int width, int srcBytes, const tChannels& channels,
                uint32_t keyRGB)
{
    for (int x = 0; x < width; x++, from += srcBytes)
        keys[x] = channels.Rgb(from) == keyRGB;
}

bool convert(const cBitmap& dst, const cBitmap& src, const cRowConverter& converter)
{
    if (!converter.IsValid() || dst.m_Width != src.m_Width || dst.m_Height != src.m_Height)
        return false;
    if (dst.IsEmpty())
        return true;
    for (int y = 0; y < dst.m_Height; y++)
        converter.Convert(dst.GetRow(y), src.GetRow(y), dst.m_Width);
    return true;
}

}

cRowConverter::cRowConverter(const cPixelFormat& target, const cPixelFormat& source)
    : m_Target(target), m_Source(source), m_Valid(target.IsDrawable() && source.IsValid()), m_HasKey(false),
      m_ByteChannels(false), m_Index{}, m_KeyRGB(0), m_KeyPixel(0), m_Nudge(0), m_Pixel{}
{
    if (!m_Valid)
        return;
    m_ByteChannels = findByteChannels(source, m_Index);
    const uint32_t blue = target.GetMask(cPixelFormat::chBlue);
    // Isolates the lowest set bit: 0x001F gives 1, 0xFF0000 gives 0x010000. Flipping it always
    // yields another pixel and touches blue alone.
    m_Nudge = blue & (~blue + 1);
    // Each entry is packed with the other two channels at 0, so it has bits only inside its own
    // mask and three entries can be joined by OR. Red 128 in 5:6:5 becomes 16, stored as 0x8000.
    for (int c = 0; c < cPixelFormat::chCount; c++)
        for (uint32_t v = 0; v < 256; v++)
            m_Pixel[c][v] = target.Pack(v << (16 - 8 * c));
}

cRowConverter::cRowConverter(const cPixelFormat& target, const cPixelFormat& source, uint32_t keyRGB)
    : cRowConverter(target, source)
{
    m_HasKey = true;
    // Rgb yields 24 bits, so a key with anything in its top byte would never match.
    m_KeyRGB = keyRGB & 0xffffffu;
    m_KeyPixel = target.Pack(m_KeyRGB);
}

// The channel reader is chosen once per row, and the row loops are compiled for each reader, which
// leaves no such choice per pixel.
template <class tVisit>
void cRowConverter::withChannels(tVisit visit) const
{
    if (m_ByteChannels)
        visit(sByteChannels{m_Index, m_Pixel});
    else
        visit(sAnyChannels{m_Source, m_Source.GetBytesPerPixel(), m_Pixel});
}

void cRowConverter::Convert(void* to, const unsigned char* from, int width) const
{
    if (!m_Valid)
        return;
    const int srcBytes = m_Source.GetBytesPerPixel();
    const uint32_t* key = m_HasKey ? &m_KeyRGB : nullptr;
    withChannels([&](const auto& channels) {
        // A valid converter has a drawable target, so whatever is not 2 bytes a pixel is 32 bits.
        if (m_Target.GetBytesPerPixel() == 2)
            convertRow(static_cast<uint16_t*>(to), from, width, srcBytes, channels, key, m_KeyPixel, m_Nudge);
        else
            convertRow(static_cast<uint32_t*>(to), from, width, srcBytes, channels, key, m_KeyPixel, m_Nudge);
    });
}

void cRowConverter::FindKeys(unsigned char* keys, const unsigned char* from, int width) const
{
    if (!m_Valid)
        return;
    // Without a key the flags are still written, so the caller never reads stale ones.
    if (!m_HasKey)
    {
        std::fill_n(keys, width, 0);
        return;
    }
    const int srcBytes = m_Source.GetBytesPerPixel();
    if (m_ByteChannels && srcBytes == 3)
    {
        // Puts the key into the source's byte order, so that rows compare without unpacking:
        // 0x112233 becomes 11 22 33 when red is byte 0, and 33 22 11 when blue is.
        unsigned char key[3];
        for (int c = 0; c < cPixelFormat::chCount; c++)
            key[m_Index[c]] = uint8_t(m_KeyRGB >> (16 - 8 * c));
        findKeyBytes(keys, from, width, key);
        return;
    }
    // The key must equal the unpacked colour exactly. In a 5:6:5 source full red unpacks to 255
    // and the next step down to 247, so a key with red 254 finds nothing.
    withChannels([&](const auto& channels) { findKeyRow(keys, from, width, srcBytes, channels, m_KeyRGB); });
}

bool gBlit(const cBitmap& dst, const cBitmap& src, int x, int y)
{
    if (dst.m_Format != src.m_Format || !dst.m_Format.IsValid())
        return false;
    sSpan span;
    if (!clip(dst, src, x, y, span))
        return true;
    size_t bytes = size_t(span.m_Width) * dst.m_Format.GetBytesPerPixel();
    // memcpy requires that the source and target pixels do not overlap.
    for (int row = 0; row < span.m_Height; row++)
        memcpy(pixelAt<unsigned char>(dst, span.m_DstX * dst.m_Format.GetBytesPerPixel(), span.m_DstY + row),
               pixelAt<unsigned char>(src, span.m_SrcX * src.m_Format.GetBytesPerPixel(), span.m_SrcY + row), bytes);
    return true;
}

bool gBlitKeyed(const cBitmap& dst, const cBitmap& src, int x, int y, uint32_t key)
{
    if (dst.m_Format != src.m_Format || !dst.m_Format.IsDrawable())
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
    if (!dst.m_Format.IsDrawable())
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
    return convert(dst, src, cRowConverter(dst.m_Format, src.m_Format));
}

bool gConvertKeyed(const cBitmap& dst, const cBitmap& src, uint32_t keyRGB, uint32_t& keyPixel)
{
    cRowConverter converter(dst.m_Format, src.m_Format, keyRGB);
    // Set before the conversion is tried, so keyPixel changes even when the call returns false.
    keyPixel = converter.GetKeyPixel();
    return convert(dst, src, converter);
}
