/*
 * Checks that BMP and JPEG files are read into the right pictures, or refused with an empty
 * picture and one log line, and that display sprites are made from them. File bytes come from
 * fixtures or from helpers that alter or build them, pass through an in-memory stream into a
 * reader's Load, and come out of GetPicture, which is compared with reference bytes; CreateFrom
 * then turns the picture into frames. The decode budget is static state shared by the tests, so
 * those that lower its limit put the default back.
 */
#include "canvas.h"
#include "drv_blitter.h"
#include "drv_keyruns.h"
#include "engine_support.h"
#include "memorysurface.h"
#include "pp_bmpsprite.h"
#include "pp_jpegsprite.h"
#include "pp_russiansprite.h"
#include "qel_decodebudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

namespace
{

// Pictures written and decoded by ImageMagick at build time (see CMakeLists).
const int kFixtureW = 63;
// With 63 columns a 24-bit row takes 189 bytes, which a BMP pads to 192, so a reader that ignored
// the padding would give a skewed picture.
const int kFixtureH = 47;

std::vector<unsigned char> fixture(const std::string& name)
{
    return gReadBytes(gBesideTests("engine_fixtures\\" + name));
}

std::unique_ptr<cPictureSprite> makeReader(bool jpeg)
{
    if (jpeg)
        return std::make_unique<cJpegSprite>();
    return std::make_unique<cBmpSprite>();
}

// Largest and mean difference of one channel between picture and bytes.
struct sDifference
{
    int m_Largest = 0;
    double m_Mean = 0;
};

// The reference must be packed without padding and match the picture's size and channel order; the
// picture's own rows go through GetRow and may be padded. The picture must not be empty, since the
// mean divides by its channel count, 63 * 47 * 3 = 8883 for a fixture.
sDifference difference(const cBitmap& picture, const std::vector<unsigned char>& rgb)
{
    sDifference d;
    long long sum = 0;
    for (int y = 0; y < picture.m_Height; y++)
        for (int x = 0; x < picture.m_Width * 3; x++)
        {
            int one = std::abs(int(picture.GetRow(y)[x]) - int(rgb[size_t(y) * picture.m_Width * 3 + x]));
            d.m_Largest = std::max(d.m_Largest, one);
            sum += one;
        }
    d.m_Mean = double(sum) / (3.0 * picture.m_Width * picture.m_Height);
    return d;
}

// A bottom-up 24-bit BMP turned into a top-down one: rows in the other
// order and the height negative.
std::vector<unsigned char> topDown(std::vector<unsigned char> bmp)
{
    // Bytes 10 to 13 of a BMP hold the little-endian offset of the pixels.
    uint32_t offset = uint32_t(bmp[10] | bmp[11] << 8 | bmp[12] << 16 | uint32_t(bmp[13]) << 24);
    // Rows are padded to a multiple of four bytes: (189 + 3) / 4 * 4 = 192.
    size_t stride = (size_t(kFixtureW) * 3 + 3) / 4 * 4;
    // The rows are copied out first, because writing them back in reverse order overwrites rows
    // that are still to be read.
    std::vector<unsigned char> rows(bmp.begin() + offset, bmp.begin() + offset + stride * kFixtureH);
    for (int y = 0; y < kFixtureH; y++)
        std::copy_n(&rows[stride * (kFixtureH - 1 - y)], stride, &bmp[offset + stride * y]);
    // The height field starts at byte 22 and is written low byte first: -47 is 0xffffffd1, stored
    // as d1 ff ff ff.
    int32_t height = -kFixtureH;
    for (int i = 0; i < 4; i++)
        bmp[22 + i] = uint8_t(uint32_t(height) >> (8 * i));
    return bmp;
}

// The JPEG with the counts of its first Huffman table (after the first
// scan, when afterScan) raised to 512 codes, twice what a table can hold.
std::vector<unsigned char> withOverfullHuffmanTable(std::vector<unsigned char> jpeg, bool afterScan)
{
    size_t at = 2;
    // Searches byte by byte and stays on a match, so the second search goes on from the scan that
    // the first one found. Compressed data follows 0xff with a zero or a restart marker, so the
    // search does not stop inside a scan.
    auto next = [&](unsigned char marker) {
        while (at + 1 < jpeg.size() && !(jpeg[at] == 0xff && jpeg[at + 1] == marker))
            at++;
    };
    if (afterScan)
        next(0xda);
    next(0xc4);
    // Steps over the marker, the two length bytes and the byte with the table's class and number
    // to reach the 16 counts, one for each code length: 16 * 32 = 512.
    for (size_t i = at + 5; i < at + 21 && i < jpeg.size(); i++)
        jpeg[i] = 32;
    return jpeg;
}

// An uncompressed 8-bit BMP of width x height whose pixel (x, y) is the
// index (x + 16 * y) % 256, with a palette of colours colours.
std::vector<unsigned char> palettedBmp(int width, int height, int colours)
{
    size_t stride = (size_t(width) + 3) / 4 * 4;
    // The two headers take 54 bytes and a palette entry four, so the pixels start at 62 with 2
    // colours and at 1078 with 256.
    uint32_t offset = 54 + 4 * uint32_t(colours);
    // What follows the two letters of the file header, as 32-bit fields: 2 + 13 * 4 = 54 bytes.
    // The seventh packs two 16-bit fields, one plane in the low half and 8 bits a pixel in the
    // high half.
    uint32_t fields[] = {
        0, 0, offset, 40, uint32_t(width), uint32_t(height), 1 | 8 << 16, 0, 0, 0, 0, uint32_t(colours), 0};
    std::vector<unsigned char> bmp = {'B', 'M'};
    for (uint32_t field : fields)
        for (int i = 0; i < 4; i++)
            bmp.push_back(uint8_t(field >> (8 * i)));
    // Palette entries are stored blue, green, red and a zero. The green value differs for every
    // index up to 255, so no two entries are the same colour.
    for (int c = 0; c < colours; c++)
        bmp.insert(bmp.end(), {uint8_t(c * 7), uint8_t(255 - c), uint8_t(c * 3), 0});
    // A positive height means that the file's first row is the lowest, so y counts from the bottom
    // here. At 32 x 16 the sum runs from 0 to 31 + 240 = 271, so after the wrap every index from 0
    // to 255 occurs.
    for (int y = 0; y < height; y++)
        for (size_t x = 0; x < stride; x++)
            bmp.push_back(uint8_t(x < size_t(width) ? (x + 16 * y) % 256 : 0));
    return bmp;
}

// Where the segment with the marker starts (its 0xff), skipping segments by
// their lengths up to the first scan; size when there is none.
size_t findSegment(const std::vector<unsigned char>& jpeg, unsigned char marker, size_t at = 2)
{
    // A segment's length counts its own two bytes but not the marker's two, hence the step of 2
    // plus the length. The walk ends at the first scan because the compressed data behind it has
    // no length to skip by.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xff && jpeg[at + 1] != marker && jpeg[at + 1] != 0xda)
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    return at + 4 <= jpeg.size() && jpeg[at + 1] == marker ? at : jpeg.size();
}

// The JPEG with its quantisation table 1 renumbered 3, so that the
// components that use table 1 name a table no DQT defines.
std::vector<unsigned char> withoutQuantisationTable1(std::vector<unsigned char> jpeg)
{
    // One DQT segment may hold several tables, so the inner loop walks them. A table is one byte,
    // with the precision in the high half and the number in the low half, and then 64 values of
    // one or two bytes: 65 bytes in all for precision 0, 129 for precision 1.
    for (size_t at = findSegment(jpeg, 0xdb); at < jpeg.size();
         at = findSegment(jpeg, 0xdb, at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3])))
        for (size_t t = at + 4; t < at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]); t += 1 + 64 * ((jpeg[t] >> 4) + 1))
            if ((jpeg[t] & 15) == 1)
                jpeg[t] = uint8_t((jpeg[t] & 0xf0) | 3);
    return jpeg;
}

// A progressive JPEG without its first scan (the DC scan): the scans that
// remain refine coefficients nothing set.
std::vector<unsigned char> withoutFirstScan(std::vector<unsigned char> jpeg)
{
    // The file must contain a scan, since the length is read at the place found.
    size_t start = findSegment(jpeg, 0xda);
    size_t end = start + 2 + (jpeg[start + 2] << 8 | jpeg[start + 3]);
    // The scan's data ends at the next real marker. An 0xff followed by 0 is a data byte, and 0xd0
    // to 0xd7 are restart markers inside the scan, so both are passed over.
    while (end + 1 < jpeg.size() &&
           !(jpeg[end] == 0xff && jpeg[end + 1] != 0 && (jpeg[end + 1] < 0xd0 || jpeg[end + 1] > 0xd7)))
        end++;
    jpeg.erase(jpeg.begin() + start, jpeg.begin() + end);
    return jpeg;
}

// Copies the rows without their padding, so that pictures can be compared as plain vectors. An
// empty result stands for a refused picture.
std::vector<unsigned char> pictureBytes(const cBitmap& picture)
{
    std::vector<unsigned char> bytes;
    for (int y = 0; y < picture.m_Height; y++)
        bytes.insert(bytes.end(), picture.GetRow(y), picture.GetRow(y) + picture.m_Width * 3);
    return bytes;
}

// A new reader is made for each call, so whatever one decoding could leave for the next lies
// outside the reader object.
std::vector<unsigned char> decoded(bool jpeg, const std::vector<unsigned char>& file)
{
    std::unique_ptr<cPictureSprite> reader = makeReader(jpeg);
    cBytesStream stream(file);
    reader->Load(&stream);
    return pictureBytes(reader->GetPicture());
}

// A stream that gives at most m_Piece bytes a read and announces a size
// of its own (-1: none).
class cUnevenStream : public cBytesStream
{
public:
    // The announced size is independent of the bytes held, so a test can promise more or less than
    // the stream delivers.
    cUnevenStream(std::vector<unsigned char> bytes, int piece, int announced)
        : cBytesStream(std::move(bytes)), m_Piece(piece), m_Announced(announced)
    {
    }

    int GetSize() override { return m_Announced; }
    // A read shorter than asked for is not the end of the stream, so a reader has to go on until
    // it has what it needs.
    int Read(void* buffer, int count) override { return cBytesStream::Read(buffer, std::min(count, m_Piece)); }

private:
    int m_Piece;
    int m_Announced;
};

class PictureSpriteTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test. Some tests compare whole counts and
    // not differences, and so rely on the log starting without earlier lines.
    cLogCapture m_Log{"engine_picture_tests.html"};
};

}

TEST_F(PictureSpriteTest, DecodesWhatImageMagickWrote)
{
    struct sCase
    {
        const char* m_File;
        const char* m_Reference;
        bool m_Jpeg;
        int m_Tolerance;
    };
    // BMPs must match exactly. JPEG decoders may round differently, so a channel may be off by up
    // to 4 from what ImageMagick decoded.
    const sCase cases[] = {
        {"picture24.bmp", "picture24.rgb", false, 0},        {"topdown24.bmp", "picture24.rgb", false, 0},
        {"picture32.bmp", "picture24.rgb", false, 0},        {"picture.jpg", "picture_jpg.rgb", true, 4},
        {"progressive.jpg", "progressive_jpg.rgb", true, 4}, {"grey.jpg", "grey_jpg.rgb", true, 4},
    };
    for (const sCase& c : cases)
    {
        std::vector<unsigned char> reference = fixture(c.m_Reference);
        ASSERT_EQ(size_t(kFixtureW) * kFixtureH * 3, reference.size()) << c.m_Reference;
        // The top-down file is not a fixture but is made here from the bottom-up one, which is why
        // both share a reference.
        cBytesStream stream(c.m_File == std::string("topdown24.bmp") ? topDown(fixture("picture24.bmp"))
                                                                     : fixture(c.m_File));
        ASSERT_GT(stream.GetSize(), 0) << c.m_File;
        std::unique_ptr<cPictureSprite> reader = makeReader(c.m_Jpeg);
        reader->Load(&stream);
        cBitmap picture = reader->GetPicture();
        ASSERT_EQ(kFixtureW, picture.m_Width) << c.m_File;
        ASSERT_EQ(kFixtureH, picture.m_Height) << c.m_File;
        EXPECT_LE(difference(picture, reference).m_Largest, c.m_Tolerance) << c.m_File;
    }
    // Reading sound files must leave no line in the log.
    EXPECT_EQ(0, m_Log.Count("::Load:"));
}

// However the stream hands out the file and whatever it says of its size,
// a BMP gives the picture the file holds, or says that it is truncated.
TEST_F(PictureSpriteTest, BmpsReadTheSameFromEveryKindOfStream)
{
    std::vector<unsigned char> reference = fixture("picture24.rgb");
    ASSERT_EQ(size_t(kFixtureW) * kFixtureH * 3, reference.size());
    struct sCase
    {
        const char* m_Name;
        int m_Piece;
        int m_Cut;           // bytes missing at the end of the file
        int m_MoreAnnounced; // bytes announced beyond the whole file's size
        bool m_Unknown;      // no size announced
    };
    // 192 bytes are one padded row, so a cut of 192 removes exactly the row stored last.
    const sCase cases[] = {
        {"whole reads", 1 << 20, 0, 0, false},
        {"seven bytes a read", 7, 0, 0, false},
        {"a hundred bytes a read, less than a row", 100, 0, 0, false},
        {"no size", 1 << 20, 0, 0, true},
        {"no size, seven bytes a read", 7, 0, 0, true},
        {"less than the file announced", 1 << 20, 0, -4000, false},
        {"more than the file announced", 1 << 20, 0, 192, false},
        {"the last row missing", 1 << 20, 192, 0, false},
        {"the last byte missing, five bytes a read", 5, 1, 0, false},
    };
    const std::string truncated = "cBmpSprite::Load: no BMP picture: the BMP file is truncated";
    for (const char* file : {"picture24.bmp", "topdown24.bmp"})
    {
        std::vector<unsigned char> bmp = file == std::string("topdown24.bmp") ? topDown(fixture("picture24.bmp"))
                                                                              : fixture(file);
        for (const sCase& c : cases)
        {
            SCOPED_TRACE(std::string(file) + ", " + c.m_Name);
            int lines = m_Log.Count(truncated);
            std::vector<unsigned char> held(bmp.begin(), bmp.end() - c.m_Cut);
            // The announced size starts from the whole file even when bytes are cut off, so a cut
            // stream promises more than it can give and the reader has to notice from the reads.
            cUnevenStream stream(held, c.m_Piece, c.m_Unknown ? -1 : int(bmp.size()) + c.m_MoreAnnounced);
            cBmpSprite reader;
            reader.Load(&stream);
            cBitmap picture = reader.GetPicture();
            if (c.m_Cut > 0)
            {
                EXPECT_TRUE(picture.IsEmpty());
                EXPECT_EQ(lines + 1, m_Log.Count(truncated));
                continue;
            }
            ASSERT_EQ(kFixtureW, picture.m_Width);
            ASSERT_EQ(kFixtureH, picture.m_Height);
            EXPECT_EQ(0, difference(picture, reference).m_Largest);
        }
    }
    // Two cut cases for each of two files make four lines; the other streams, whatever size they
    // announced, must log nothing.
    EXPECT_EQ(4, m_Log.Count("::Load:"));
}

TEST_F(PictureSpriteTest, UnreadableFilesGiveAnEmptySpriteAndOneLogLine)
{
    std::vector<unsigned char> bmp = fixture("picture24.bmp");
    std::vector<unsigned char> jpeg = fixture("picture.jpg");
    ASSERT_FALSE(bmp.empty());
    ASSERT_FALSE(jpeg.empty());
    std::vector<unsigned char> garbage(3000);
    // A fixed seed makes the garbage the same on each run with the same C library.
    srand(11);
    for (unsigned char& b : garbage)
        b = static_cast<unsigned char>(rand());
    std::vector<unsigned char> noWidth = bmp;
    // Bytes 18 to 21 are the width field of the BMP header.
    std::fill(noWidth.begin() + 18, noWidth.begin() + 22, 0);
    std::vector<unsigned char> signedGarbage = garbage;
    // With the right first two letters the garbage gets past the signature check and has to be
    // refused by a later one. Which one depends on the random bytes, so the expected line below
    // stops before the reason.
    signedGarbage[0] = 'B';
    signedGarbage[1] = 'M';
    struct sCase
    {
        const char* m_Name;
        bool m_Jpeg;
        std::vector<unsigned char> m_Bytes;
        const char* m_Line;
    };
    const sCase cases[] = {
        {"half a BMP", false, std::vector<unsigned char>(bmp.begin(), bmp.begin() + bmp.size() / 2),
         "cBmpSprite::Load: no BMP picture: the BMP file is truncated"},
        {"a BMP without its last row", false, std::vector<unsigned char>(bmp.begin(), bmp.end() - 64),
         "cBmpSprite::Load: no BMP picture: the BMP file is truncated"},
        {"a BMP header only", false, std::vector<unsigned char>(bmp.begin(), bmp.begin() + 20),
         "cBmpSprite::Load: no BMP picture: the BMP file is truncated"},
        {"half a JPEG", true, std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
         "cJpegSprite::Load: no JPEG picture: the JPEG file is truncated"},
        {"a BMP of no columns", false, noWidth, "cBmpSprite::Load: no BMP picture: the picture has no pixels"},
        {"a Huffman table of too many codes", true, withOverfullHuffmanTable(jpeg, false),
         "cJpegSprite::Load: no JPEG picture: the JPEG file is damaged"},
        {"the same between progressive scans", true, withOverfullHuffmanTable(fixture("progressive.jpg"), true),
         "cJpegSprite::Load: no JPEG picture: the JPEG file is damaged"},
        {"garbage as BMP", false, garbage, "cBmpSprite::Load: no BMP picture: not a BMP file"},
        {"garbage as JPEG", true, garbage, "cJpegSprite::Load: no JPEG picture: not a JPEG file"},
        {"garbage named BM", false, signedGarbage, "cBmpSprite::Load: no BMP picture: "},
        {"a JPEG as BMP", false, jpeg, "cBmpSprite::Load: no BMP picture: not a BMP file"},
        {"a BMP as JPEG", true, bmp, "cJpegSprite::Load: no JPEG picture: not a JPEG file"},
        {"nothing", true, {}, "cJpegSprite::Load: no JPEG picture: the stream is empty"},
    };
    for (const sCase& c : cases)
    {
        std::unique_ptr<cPictureSprite> reader = makeReader(c.m_Jpeg);
        // A picture read before must not survive a failed read.
        cBytesStream good(c.m_Jpeg ? jpeg : bmp);
        reader->Load(&good);
        ASSERT_FALSE(reader->GetPicture().IsEmpty()) << c.m_Name;
        // Two counts are taken: the general one shows that exactly one line was added, the
        // specific one that it gives the expected reason.
        int lines = m_Log.Count("::Load:");
        int these = m_Log.Count(c.m_Line);
        cBytesStream stream(c.m_Bytes);
        reader->Load(&stream);
        EXPECT_TRUE(reader->GetPicture().IsEmpty()) << c.m_Name;
        EXPECT_EQ(lines + 1, m_Log.Count("::Load:")) << c.m_Name;
        EXPECT_EQ(these + 1, m_Log.Count(c.m_Line)) << c.m_Name;
        // The display sprite made from it stays empty and draws nothing.
        cRussianSprite sprite;
        // CreateFrom is refused too, but its line does not contain the text counted above, and the
        // counts were compared before it.
        EXPECT_FALSE(sprite.CreateFrom(reader.get(), 1, cSprite::lyStrip)) << c.m_Name;
        cMemorySurface surface(8, 8, gFormat8888());
        ASSERT_TRUE(surface.Lock());
        EXPECT_FALSE(sprite.Draw(&surface, 0, 0, 0)) << c.m_Name;
        surface.Unlock();
        EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), 0, 0)) << c.m_Name;
    }
    cBmpSprite reader;
    // A null stream is refused with its own log line and is not read from.
    reader.Load(nullptr);
    EXPECT_EQ(1, m_Log.Count("cBmpSprite::Load: no BMP picture: no stream"));
}

// Files that would make the decoder read memory it never set: each is
// decoded alone and again after a sound file of its kind (whose tables,
// palette or coefficients are then in the decoder's memory), and is
// refused both times or gives the same picture both times.
TEST_F(PictureSpriteTest, PicturesFromUndefinedMemoryAreRefusedOrAlwaysTheSame)
{
    struct sCase
    {
        const char* m_Name;
        bool m_Jpeg;
        std::vector<unsigned char> m_File;
        std::vector<unsigned char> m_Other;
        const char* m_Refusal; // null: decoded
    };
    // With 2 colours, indices 2 to 255 of the first file point past its palette, while its
    // companion has the same pixels and a full palette. The progressive file has no refusal: it
    // must decode, and to the same bytes both times.
    const sCase cases[] = {
        {"palette indices past the palette", false, palettedBmp(32, 16, 2), palettedBmp(32, 16, 256),
         "cBmpSprite::Load: no BMP picture: the pixels use colours the palette lacks"},
        {"an undefined quantisation table", true, withoutQuantisationTable1(fixture("picture.jpg")),
         fixture("picture.jpg"), "cJpegSprite::Load: no JPEG picture: the JPEG file is damaged"},
        {"a progressive JPEG without its DC scan", true, withoutFirstScan(fixture("progressive.jpg")),
         fixture("progressive.jpg"), nullptr},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        int refusals = c.m_Refusal ? m_Log.Count(c.m_Refusal) : 0;
        std::vector<unsigned char> alone = decoded(c.m_Jpeg, c.m_File);
        // Decoded between the two attempts so that memory the decoder uses again holds this file's
        // data. If the tested file drew on it, the second result would differ from the first.
        ASSERT_FALSE(decoded(c.m_Jpeg, c.m_Other).empty());
        std::vector<unsigned char> after = decoded(c.m_Jpeg, c.m_File);
        EXPECT_TRUE(alone == after);
        EXPECT_EQ(c.m_Refusal != nullptr, alone.empty());
        if (c.m_Refusal)
        {
            // The file is decoded twice and must be refused with the same line both times.
            EXPECT_EQ(refusals + 2, m_Log.Count(c.m_Refusal));
        }
    }
    // Shows that the refusal above comes from the short palette and not from anything else in the
    // BMPs built here.
    EXPECT_FALSE(decoded(false, palettedBmp(32, 16, 256)).empty()) << "a palette of every index is fine";
}

// Pictures and frames count in the decode budget while held: one that would
// pass it is refused like a damaged file, nothing thrown and nothing kept.
TEST_F(PictureSpriteTest, PicturesOverTheDecodeBudgetAreRefusedAndLeaveNothing)
{
    // Taken as a baseline and not assumed to be zero, so the checks hold whatever was counted
    // before this test.
    const uint64_t held = cDecodeBudget::GetHeld();
    const uint64_t pictureBytes = uint64_t(kFixtureW) * kFixtureH * 3;
    struct sCase
    {
        const char* m_File;
        bool m_Jpeg;
    };
    const sCase cases[] = {{"picture24.bmp", false}, {"picture.jpg", true}, {"picture32.bmp", false}};
    const cPixelFormat format = gFormat8888();
    const char* const pictureRefused = "SetPicture: a picture of 63 x 47 pixels would pass the budget";
    const char* const framesRefused = "cRussianSprite::CreateFrom: the frames would pass the budget";
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_File);
        std::unique_ptr<cPictureSprite> reader = makeReader(c.m_Jpeg);
        // One byte less than the picture needs, 8882 above the baseline where 8883 are wanted, so
        // the refusal is tested right at the boundary.
        cDecodeBudget::SetLimit(held + pictureBytes - 1);
        cBytesStream stream(fixture(c.m_File));
        int refusals = m_Log.Count(pictureRefused);
        reader->Load(&stream);
        EXPECT_TRUE(reader->GetPicture().IsEmpty());
        EXPECT_EQ(held, cDecodeBudget::GetHeld());
        EXPECT_EQ(refusals + 1, m_Log.Count(pictureRefused));

        // The picture fits, its frames do not.
        cDecodeBudget::SetLimit(held + pictureBytes + 100);
        // A new stream is made because the first one has already been read.
        cBytesStream again(fixture(c.m_File));
        reader->Load(&again);
        ASSERT_FALSE(reader->GetPicture().IsEmpty());
        EXPECT_EQ(held + pictureBytes, cDecodeBudget::GetHeld());
        cRussianSprite sprite;
        sprite.SetPixelFormat(&format);
        refusals = m_Log.Count(framesRefused);
        // Frames of 4 bytes a pixel would take 63 * 47 * 4 = 11844 bytes where 100 are left, so
        // they are refused while the reader keeps its picture.
        EXPECT_FALSE(sprite.CreateFrom(reader.get(), 1, cSprite::lyStrip));
        EXPECT_EQ(0, sprite.GetFrameCount());
        EXPECT_EQ(refusals + 1, m_Log.Count(framesRefused));
        EXPECT_EQ(held + pictureBytes, cDecodeBudget::GetHeld());
        cDecodeBudget::SetLimit(cDecodeBudget::DefaultLimit);
        // The same sprite is used again, so a refusal must leave it able to take frames later.
        EXPECT_TRUE(sprite.CreateFrom(reader.get(), 1, cSprite::lyStrip));
        // The reader still holds its picture, so its 3 bytes a pixel and the frames' 4 are counted
        // side by side.
        EXPECT_EQ(held + pictureBytes + uint64_t(kFixtureW) * kFixtureH * 4, cDecodeBudget::GetHeld());

        // Keyed frames are measured before they are built.
        cRussianSprite keyed;
        keyed.SetPixelFormat(&format);
        keyed.SetColorKey(0x000000);
        // By now this includes the picture and the unkeyed frames, which both stay held while the
        // keyed sprite is tested.
        const uint64_t before = cDecodeBudget::GetHeld();
        // Room for a single byte, which three frames of 21 columns each cannot fit into.
        cDecodeBudget::SetLimit(before + 1);
        refusals = m_Log.Count("cRussianSprite::CreateFrom: the frames would pass the budget");
        EXPECT_FALSE(keyed.CreateFrom(reader.get(), 3, cSprite::lyStrip));
        EXPECT_EQ(refusals + 1, m_Log.Count("cRussianSprite::CreateFrom: the frames would pass the budget"));
        EXPECT_EQ(before, cDecodeBudget::GetHeld());
        cDecodeBudget::SetLimit(cDecodeBudget::DefaultLimit);
        EXPECT_TRUE(keyed.CreateFrom(reader.get(), 3, cSprite::lyStrip));
        EXPECT_LT(before, cDecodeBudget::GetHeld());
        // Frames are made again over existing ones, first with the same key and then with another.
        // Bytes of replaced frames that stayed counted would show at the end of the test, where
        // the total must be back at the baseline.
        EXPECT_TRUE(keyed.CreateFrom(reader.get(), 3, cSprite::lyStrip));
        keyed.SetColorKey(0xffffff);
        EXPECT_TRUE(keyed.CreateFrom(reader.get(), 3, cSprite::lyStrip)) << "made again, counted once";
        EXPECT_TRUE(sprite.CreateFrom(reader.get(), 1, cSprite::lyStrip));
    }
    EXPECT_EQ(held, cDecodeBudget::GetHeld()) << "destroyed sprites give their bytes back";
}

// A stream whose reads fail as an allocation that cannot be had does.
class cMemorylessStream : public cBytesStream
{
public:
    using cBytesStream::cBytesStream;
    // Fails on the first read already, whatever bytes the stream was given.
    int Read(void*, int) override { throw std::bad_alloc(); }
};

// A reader that runs out of memory while it reads refuses the picture like a
// damaged one: one log line, no picture, nothing held, nothing thrown.
TEST_F(PictureSpriteTest, AReaderWithoutMemoryRefusesThePicture)
{
    const uint64_t held = cDecodeBudget::GetHeld();
    // Both formats are tried, since the exception has to be caught in whichever Load is running.
    for (bool jpeg : {false, true})
    {
        SCOPED_TRACE(jpeg ? "JPEG" : "BMP");
        std::unique_ptr<cPictureSprite> reader = makeReader(jpeg);
        cMemorylessStream stream(fixture(jpeg ? "picture.jpg" : "picture24.bmp"));
        const std::string line = std::string(jpeg ? "cJpegSprite" : "cBmpSprite") + "::Load: no " +
                                 (jpeg ? "JPEG" : "BMP") + " picture: no memory for the picture";
        int lines = m_Log.Count(line);
        EXPECT_NO_THROW(reader->Load(&stream));
        EXPECT_TRUE(reader->GetPicture().IsEmpty());
        EXPECT_EQ(lines + 1, m_Log.Count(line));
        EXPECT_EQ(held, cDecodeBudget::GetHeld());
    }
}

TEST_F(PictureSpriteTest, SavedPicturesReadBack)
{
    // ImageMagick's own JPEG of quality 90 of the same picture sets the bar.
    std::vector<unsigned char> exact = fixture("picture24.rgb");
    std::vector<unsigned char> theirs = fixture("picture_jpg.rgb");
    ASSERT_EQ(exact.size(), theirs.size());
    // Wraps the bytes in place; the pitch of 63 * 3 says that the rows have no padding.
    cBitmap theirPicture(theirs.data(), kFixtureW * 3, kFixtureW, kFixtureH, gFormatRGB24());
    sDifference bar = difference(theirPicture, exact);
    for (bool jpeg : {false, true})
    {
        cBmpSprite original;
        cBytesStream file(fixture("picture24.bmp"));
        original.Load(&file);
        cBitmap picture = original.GetPicture();
        ASSERT_FALSE(picture.IsEmpty());
        std::unique_ptr<cPictureSprite> writer = makeReader(jpeg);
        // No pitch is passed along, so this relies on the reader's rows lying as SetPicture
        // expects them.
        writer->SetPicture(picture.m_Pixels, picture.m_Width, picture.m_Height);
        cBytesStream saved;
        writer->Save(&saved);
        ASSERT_GT(saved.GetSize(), 0);
        std::unique_ptr<cPictureSprite> again = makeReader(jpeg);
        // Reads the stream that was just written, with no rewinding in between.
        again->Load(&saved);
        cBitmap back = again->GetPicture();
        ASSERT_EQ(kFixtureW, back.m_Width);
        ASSERT_EQ(kFixtureH, back.m_Height);
        sDifference d = difference(back, exact);
        if (jpeg)
        {
            // The bound grows with the reference: if ImageMagick's mean difference were 2, a mean
            // of up to 4 would pass. The added 1 leaves some room when the reference is very
            // close.
            EXPECT_LE(d.m_Mean, bar.m_Mean * 1.5 + 1) << "ImageMagick's mean difference " << bar.m_Mean;
        }
        else
        {
            EXPECT_EQ(0, d.m_Largest);
        }
    }
    // Saving without a picture must write no bytes and log one line.
    cJpegSprite empty;
    cBytesStream nowhere;
    empty.Save(&nowhere);
    EXPECT_EQ(0, nowhere.GetSize());
    EXPECT_EQ(1, m_Log.Count("cJpegSprite::Save: no picture to write"));
}

// Readers and sprites on two threads at once, which the thread rule allows:
// each gets the pictures this thread gets and logs why a file failed.
TEST_F(PictureSpriteTest, ReadersOnTwoThreadsAtOnce)
{
    struct sFile
    {
        bool m_Jpeg;
        std::vector<unsigned char> m_Bytes;
    };
    std::vector<unsigned char> bmp = fixture("picture24.bmp"), jpeg = fixture("picture.jpg");
    // The lists mix formats and failures in a different order, so that BMP and JPEG decoding,
    // successes and refusals can overlap between the threads.
    const std::vector<sFile> files[2] = {
        {{false, bmp},
         {true, std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
         {true, jpeg},
         {false, {}}},
        {{true, jpeg}, {false, std::vector<unsigned char>(bmp.begin(), bmp.begin() + 20)}, {false, bmp}},
    };
    const std::string noFrames = "cRussianSprite::CreateFrom: the reader holds no picture";
    // A failed file gives two lines, the reader's reason and then the sprite's refusal. The first
    // thread has two such files, the second has one.
    const std::vector<std::string> expected[2] = {
        {"cJpegSprite::Load: no JPEG picture: the JPEG file is truncated", noFrames,
         "cBmpSprite::Load: no BMP picture: the stream is empty", noFrames},
        {"cBmpSprite::Load: no BMP picture: the BMP file is truncated", noFrames},
    };
    const std::vector<bool> made[2] = {{true, false, true, false}, {true, false, true}};
    // Each thread appends only to the vectors at its own index, so the results need no lock. The
    // flags are two separate vectors for the same reason: neighbouring bits of one vector<bool>
    // may share a byte.
    std::vector<std::vector<unsigned char>> pictures[2];
    std::vector<bool> framed[2];
    const cPixelFormat format = gFormat8888();
    auto work = [&](int n) {
        for (const sFile& file : files[n])
        {
            std::unique_ptr<cPictureSprite> reader = makeReader(file.m_Jpeg);
            cBytesStream stream(file.m_Bytes);
            reader->Load(&stream);
            pictures[n].push_back(pictureBytes(reader->GetPicture()));
            cRussianSprite sprite;
            sprite.SetPixelFormat(&format);
            framed[n].push_back(sprite.CreateFrom(reader.get(), 1, cSprite::lyStrip));
        }
    };
    const std::string before = m_Log.Text();
    std::thread first(work, 0), second(work, 1);
    // Both threads are joined before any result is read. No assertion stands between start and
    // join, because returning early would destroy a running std::thread and end the program.
    first.join();
    second.join();
    for (int n = 0; n < 2; n++)
    {
        SCOPED_TRACE(n);
        // Must stop the test on a mismatch, since the loop below indexes the pictures by file.
        ASSERT_EQ(files[n].size(), pictures[n].size());
        for (size_t f = 0; f < files[n].size(); f++)
            EXPECT_EQ(decoded(files[n][f].m_Jpeg, files[n][f].m_Bytes), pictures[n][f]) << f;
        EXPECT_EQ(made[n], framed[n]);
    }
    // Each thread's lines come whole and in the order of its files; the
    // two threads' lines may interleave.
    std::string log = m_Log.Text().substr(before.size());
    for (const auto& lines : expected)
    {
        size_t at = 0;
        // Each search starts behind the previous match, so the lines must appear in this order
        // while lines of the other thread in between are passed over.
        for (const std::string& line : lines)
        {
            at = log.find(line, at);
            EXPECT_NE(std::string::npos, at) << line;
            // After a missing line the search starts from the beginning again, so that the
            // remaining lines are still looked for.
            at = at == std::string::npos ? 0 : at + 1;
        }
    }
}

// Keyed frames count as exactly what their runs take once made, and frames
// that fit the budget exactly are still made, although the runs are counted
// first as the most they could take.
TEST_F(PictureSpriteTest, KeyedFramesCountWhatTheyTakeAndFitExactly)
{
    cBmpSprite reader;
    cBytesStream file(fixture("picture24.bmp"));
    reader.Load(&file);
    ASSERT_FALSE(reader.GetPicture().IsEmpty());
    const cPixelFormat format = gFormat8888();
    // 63 columns divide evenly into three frames of 21.
    const int frames = 3, width = kFixtureW / frames;
    for (uint32_t key : {0x000000u, 0xffffffu, 0x102030u})
    {
        SCOPED_TRACE(key);
        // Uses the formats and the key that the sprite below works with, so that Measure gives the
        // bytes its frames should take.
        cRowConverter converter(format, reader.GetPicture().m_Format, key);
        uint64_t exact = 0;
        for (int n = 0; n < frames; n++)
            exact += cKeyRuns::Measure(reader.GetPicture().Crop(n * width, 0, width, kFixtureH), converter);
        const uint64_t before = cDecodeBudget::GetHeld();
        // One byte too few, exactly enough, and plenty. The middle limit would fail if the first,
        // larger estimate alone decided the refusal.
        for (uint64_t limit : {before + exact - 1, before + exact, uint64_t(cDecodeBudget::DefaultLimit)})
        {
            // Made anew for each limit, so its frames are given back before the next limit is
            // tried.
            cRussianSprite sprite;
            sprite.SetPixelFormat(&format);
            sprite.SetColorKey(key);
            cDecodeBudget::SetLimit(limit);
            EXPECT_EQ(limit != before + exact - 1, sprite.CreateFrom(&reader, frames, cSprite::lyStrip)) << limit;
            // Put back right after the call, because the limit is shared with the tests that
            // follow.
            cDecodeBudget::SetLimit(cDecodeBudget::DefaultLimit);
            // A refusal must leave the total where it was. A success must add exactly the measured
            // bytes, also under the default limit, where an estimate left uncorrected would not be
            // refused but would show here.
            EXPECT_EQ(limit == before + exact - 1 ? before : before + exact, cDecodeBudget::GetHeld()) << limit;
        }
    }
}
