#include "pp_picturecodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <utility>

namespace
{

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

// Whether every palette index of a paletted BMP's pixels has its colour:
// stb_image reads as many colours as fit between the headers and the
// pixels and leaves the rest of its palette uninitialised.
bool paletteCovers(const unsigned char* data, bool core, uint32_t offset, int width, int height, int bits,
                   size_t stride)
{
    // Its count, as stb_image works it out (24 for the 12-byte core header
    // is its own figure); a count below one leaves the whole palette unset.
    long long room = static_cast<long long>(offset) - 14 - (core ? 24 : little(data + 14, 4));
    long long colours = core ? room / 3 : room >> 2;
    if (colours < 1)
        return false;
    if (colours >= (1LL << bits))
        return true;
    const unsigned mask = (1u << bits) - 1;
    for (int y = 0; y < height; y++)
    {
        const unsigned char* row = data + offset + stride * size_t(y);
        for (int x = 0; x < width; x++)
        {
            int bit = x * bits;
            unsigned index = unsigned(row[bit / 8]) >> (8 - bits - bit % 8) & mask;
            if (index >= colours)
                return false;
        }
    }
    return true;
}

// An uncompressed BMP must hold every row its header announces, and a
// paletted one a colour for every index its pixels use.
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
    // Signed in an info header: a negative height is a top-down picture.
    long long width = core ? static_cast<long long>(little(data + 18, 2)) : int32_t(little(data + 18, 4));
    long long height = core ? static_cast<long long>(little(data + 20, 2)) : int32_t(little(data + 22, 4));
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
    if (compression == 0 && (bits == 1 || bits == 4 || bits == 8) &&
        !paletteCovers(data, core, offset, int(width), int(height), int(bits), size_t(stride)))
        return "the pixels use colours the palette lacks";
    return nullptr;
}

uint32_t big16(const unsigned char* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}

// What a walk over a JPEG has seen so far: the kind of frame, which
// Huffman tables (DC 0 to 3, AC 0 to 3) and quantisation tables (0 to 3)
// are defined, and which quantisation tables the frame's components use.
struct sJpegWalk
{
    bool m_Progressive = false;
    bool m_Scanned = false;
    bool m_Defined[2][4] = {};
    bool m_Quantised[4] = {};
    std::vector<unsigned> m_FrameTables;

    bool IsDefined(int kind, unsigned id) const { return id < 4 && m_Defined[kind][id]; }
};

// The tables of a DQT segment: each a precision and number byte and 64
// values of one or two bytes.
bool readQuantisationTables(const unsigned char* p, size_t size, sJpegWalk& walk)
{
    for (size_t at = 0; at < size;)
    {
        size_t bytes = 1 + 64 * ((p[at] >> 4) == 0 ? 1 : 2);
        if (size - at < bytes)
            return false;
        if ((p[at] & 15) < 4)
            walk.m_Quantised[p[at] & 15] = true;
        at += bytes;
    }
    return true;
}

// A frame header: precision, height, width, the component count and three
// bytes for each component, the last its quantisation table.
void readFrameTables(const unsigned char* p, size_t size, sJpegWalk& walk)
{
    walk.m_FrameTables.clear();
    for (size_t at = 6; at + 3 <= size; at += 3)
        walk.m_FrameTables.push_back(p[at + 2]);
}

bool isFrame(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// stb_image dequantises every component of the frame with the table it
// names, whatever memory holds it, so each must be defined by then.
bool frameTablesDefined(const sJpegWalk& walk)
{
    for (unsigned table : walk.m_FrameTables)
        if (table >= 4 || !walk.m_Quantised[table])
            return false;
    return true;
}

// The tables of a DHT segment: each a class and number byte, 16 code counts
// and as many values as the counts add up to. stb_image takes the counts on
// trust and writes that many values into room for 256, so a table with more
// is refused here.
bool readHuffmanTables(const unsigned char* p, size_t size, sJpegWalk& walk)
{
    const size_t maxValues = 256;
    for (size_t at = 0; at < size;)
    {
        if (size - at < 17)
            return false;
        size_t values = 0;
        for (int i = 1; i <= 16; i++)
            values += p[at + i];
        if (values > maxValues || values > size - at - 17)
            return false;
        unsigned kind = p[at] >> 4, id = p[at] & 15;
        if (kind < 2 && id < 4)
            walk.m_Defined[kind][id] = true;
        at += 17 + values;
    }
    return true;
}

// An SOS header: every Huffman table the scan decodes with must be
// defined, as stb_image decodes with an undefined one from uninitialised
// memory. A baseline scan uses the DC and the AC table of each of its
// components; a progressive one the DC tables in a first DC pass, none in a
// DC refinement and the AC tables in an AC pass.
bool scanTablesDefined(const unsigned char* p, size_t size, const sJpegWalk& walk)
{
    size_t count = size > 0 ? p[0] : 0;
    if (size < 4 + 2 * count)
        return false;
    unsigned start = p[1 + 2 * count], refining = p[3 + 2 * count] >> 4;
    bool dc = !walk.m_Progressive || (start == 0 && refining == 0);
    bool ac = !walk.m_Progressive || start > 0;
    for (size_t i = 0; i < count; i++)
    {
        unsigned tables = p[2 + 2 * i];
        if ((dc && !walk.IsDefined(0, tables >> 4)) || (ac && !walk.IsDefined(1, tables & 15)))
            return false;
    }
    return true;
}

bool isStandalone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

bool isProgressiveFrame(unsigned char marker)
{
    return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

// Where entropy-coded data starting at 'at' ends: at the next marker that
// is not a stuffed zero, a fill byte or a restart marker; size when none is.
size_t scanEnd(const unsigned char* data, size_t size, size_t at)
{
    for (; at + 1 < size; at++)
        if (data[at] == 0xff && data[at + 1] != 0 && data[at + 1] != 0xff && !isStandalone(data[at + 1]))
            return at;
    return size;
}

// Checks one segment of a JPEG for what stb_image does not check itself.
bool segmentIsSound(unsigned char marker, const unsigned char* p, size_t size, sJpegWalk& walk)
{
    if (marker == 0xc4)
        return readHuffmanTables(p, size, walk);
    if (marker == 0xdb)
        return readQuantisationTables(p, size, walk);
    if (marker == 0xda)
        return frameTablesDefined(walk) && scanTablesDefined(p, size, walk);
    if (isFrame(marker))
        readFrameTables(p, size, walk);
    walk.m_Progressive = walk.m_Progressive || isProgressiveFrame(marker);
    return true;
}

// A JPEG is walked marker by marker up to its end-of-image marker: segments
// by their lengths, and after each start of scan its entropy-coded data up
// to the next marker. stb_image reads Huffman tables wherever they appear,
// between the scans of a progressive file too, so the whole file is walked.
const char* checkJpeg(const unsigned char* data, size_t size)
{
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8 || data[2] != 0xff)
        return "not a JPEG file";
    sJpegWalk walk;
    for (size_t at = 2;;)
    {
        if (at + 2 > size)
            return "the JPEG file is truncated";
        if (data[at] != 0xff)
            return "the JPEG file is damaged";
        unsigned char marker = data[at + 1];
        if (marker == 0xd9)
            return walk.m_Scanned ? nullptr : "the JPEG file is damaged";
        if (marker == 0xff || isStandalone(marker))
        {
            at += marker == 0xff ? 1 : 2;
            continue;
        }
        if (at + 4 > size)
            return "the JPEG file is truncated";
        size_t length = big16(data + at + 2);
        if (length < 2)
            return "the JPEG file is damaged";
        if (length > size - at - 2)
            return "the JPEG file is truncated";
        if (!segmentIsSound(marker, data + at + 4, length - 2, walk))
            return "the JPEG file is damaged";
        at += 2 + length;
        if (marker == 0xda)
        {
            walk.m_Scanned = true;
            at = scanEnd(data, size, at);
        }
    }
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

// The rows of an uncompressed 24-bit BMP with an info header, what the
// game's pictures are (their size was checked by checkBmp); false for every
// other kind, which stb_image decodes.
bool plainBmpRows(const unsigned char* data, cPictureCodec::sBmpRows& rows)
{
    if (little(data + 14, 4) < 40 || little(data + 28, 2) != 24 || little(data + 30, 4) != 0)
        return false;
    int32_t width = int32_t(little(data + 18, 4)), height = int32_t(little(data + 22, 4));
    rows = {width, height < 0 ? -height : height, height < 0, (size_t(width) * 3 + 3) / 4 * 4};
    return true;
}

// Such a BMP, copied row by row.
void decodePlainBmp(const unsigned char* data, const cPictureCodec::sBmpRows& rows, cSprite& sprite)
{
    const unsigned char* first = data + little(data + 10, 4);
    size_t rowBytes = size_t(rows.m_Width) * 3;
    std::vector<unsigned char> rgb(rowBytes * rows.m_Height);
    for (int y = 0; y < rows.m_Height; y++)
    {
        int stored = rows.m_TopDown ? y : rows.m_Height - 1 - y;
        cPictureCodec::BmpRowToRgb(&rgb[rowBytes * y], first + rows.m_Stride * stored, rows.m_Width);
    }
    sprite.SetPicture(std::move(rgb), rows.m_Width, rows.m_Height);
}

// What Decode checks before it decodes: the file of fileSize bytes, of
// which data holds the first infoSize (all of its header); the size of
// the picture it holds.
const char* checkPicture(cPictureCodec::EFormat format, const unsigned char* data, size_t infoSize, size_t fileSize,
                         int& width, int& height)
{
    if (fileSize > 0x7fffffff)
        return "the file is too large";
    if (const char* reason = kFormats[format].m_Check(data, fileSize))
        return reason;
    int channels = 0;
    if (!stbi_info_from_memory(data, int(infoSize), &width, &height, &channels))
        return stbi_failure_reason();
    // stb_image's info gives the height of a top-down BMP as it is stored:
    // negative.
    if (format == cPictureCodec::pfBmp && height < 0)
        height = -height;
    if (width < 1 || height < 1)
        return "the picture has no pixels";
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels)
        return "the picture is too large";
    return nullptr;
}

void appendTo(void* context, void* data, int size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(static_cast<std::vector<unsigned char>*>(context)->end(),
                                                              bytes, bytes + size);
}

}

const char* cPictureCodec::GetName(EFormat format)
{
    return kFormats[format].m_Name;
}

bool cPictureCodec::Decode(EFormat format, const unsigned char* data, size_t size, cSprite& sprite, const char*& reason)
{
    int width = 0, height = 0;
    reason = checkPicture(format, data, size, size, width, height);
    if (reason)
        return false;
    sBmpRows rows;
    if (format == pfBmp && plainBmpRows(data, rows))
    {
        decodePlainBmp(data, rows, sprite);
        return true;
    }
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(data, int(size), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels)
    {
        reason = stbi_failure_reason();
        return false;
    }
    sprite.SetPicture(pixels.get(), width, height);
    return true;
}

// Headers longer than this belong to no plain BMP.
size_t cPictureCodec::GetBmpHeadSize(const unsigned char* head, size_t headSize, size_t fileSize)
{
    const uint32_t maxHead = 4096;
    if (headSize < BmpFixedHead || head[0] != 'B' || head[1] != 'M')
        return 0;
    uint32_t offset = little(head + 10, 4);
    if (offset < BmpFixedHead || offset > maxHead || offset > fileSize)
        return 0;
    return offset;
}

// The header must be whole in head: the BMP header, the info header and
// nothing of the pixels, which follow at once.
bool cPictureCodec::FindBmpRows(const unsigned char* head, size_t headSize, size_t fileSize, sBmpRows& rows)
{
    int width = 0, height = 0;
    if (headSize < 54 || little(head + 10, 4) != headSize || 14 + size_t(little(head + 14, 4)) > headSize)
        return false;
    return checkPicture(pfBmp, head, headSize, fileSize, width, height) == nullptr && plainBmpRows(head, rows);
}

void cPictureCodec::BmpRowToRgb(unsigned char* to, const unsigned char* from, int width)
{
    for (int x = 0; x < width; x++, from += 3, to += 3)
    {
        unsigned char blue = from[0];
        to[0] = from[2];
        to[1] = from[1];
        to[2] = blue;
    }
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
