/*
 * Checks the MPEG parser at two levels: single four-byte headers through gParseMpegFrame, and
 * whole files through gParseMpeg, which reports where the sound starts and ends and how many
 * frames to skip and keep. The helpers build files in memory from tags, stray bytes and
 * zero-filled frames, so the expected offsets follow from the sizes of the pieces. Recorded tones
 * cover the LAME tag and truncation. A byte source that counts and can refuse its reads shows how
 * much of a long file is touched.
 */
#include "fmod_mpegfile.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

using namespace sound;

namespace
{
// A frame of zeros with a header: version bits 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5;
// layer bits 1 layer 3, 2 layer 2, 3 layer 1; mode 3 is mono.
std::vector<uint8_t> frame(int version, int layer, int bitrateIndex, int rateIndex, int mode, int padding)
{
    // For example frame(3, 1, 9, 0, 0, 0) gives FF FB 90 00: 0xE0 | 3 << 3 | 1 << 1 | 1 is 0xFB,
    // and 9 << 4 is 0x90. The lowest bit of the second byte is set, which means that no CRC
    // follows the header.
    uint8_t h[4] = {0xFF, uint8_t(0xE0 | version << 3 | layer << 1 | 1),
                    uint8_t(bitrateIndex << 4 | rateIndex << 2 | padding << 1), uint8_t(mode << 6)};
    // The length comes from the parser itself, so the helper depends on gParseMpegFrame, whose
    // sizes the first test checks against fixed numbers.
    sMpegFrame f;
    EXPECT_TRUE(gParseMpegFrame(h, f));
    std::vector<uint8_t> bytes(size_t(f.m_Bytes), 0);
    std::copy(h, h + 4, bytes.begin());
    return bytes;
}

void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// The first size bytes of a file, parsed.
bool parse(const std::vector<uint8_t>& bytes, size_t size, sMpegFile& mpeg, std::string& why)
{
    // The file gets a copy that ends at size, so size must not exceed bytes.size().
    cMemoryBytes file(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size)));
    return gParseMpeg(file, mpeg, why);
}

bool parse(const std::vector<uint8_t>& bytes, sMpegFile& mpeg, std::string& why)
{
    return parse(bytes, bytes.size(), mpeg, why);
}

// A file in memory that counts the bytes read from it, and can refuse reads.
class cCountingBytes : public cMemoryBytes
{
public:
    using cMemoryBytes::cMemoryBytes;
    // The count is added before the refusal is looked at, so m_Read is the number of bytes asked
    // for, whether or not they were delivered.
    bool ReadAt(size_t offset, void* buffer, size_t count) override
    {
        m_Read += count;
        return !m_Refuse && cMemoryBytes::ReadAt(offset, buffer, count);
    }
    size_t m_Read = 0;
    bool m_Refuse = false;
};

// An ID3 tag of 10 + body bytes: a ten-byte header and a body of zeros. The size in the header
// leaves out the header itself and is stored in four bytes of seven bits each, highest first; 1000
// becomes 0, 0, 7, 104, as 7 * 128 + 104 = 1000.
std::vector<uint8_t> id3(size_t body)
{
    std::vector<uint8_t> tag = {'I', 'D', '3', 4, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(uint8_t((body >> shift) & 0x7F));
    tag.resize(10 + body, 0);
    return tag;
}
} // namespace

TEST(MpegFrame, HeadersGiveRateChannelsAndSize)
{
    struct
    {
        // Sizes are rounded down: 144 * 128000 / 44100 is 417.96, so 417, and 418 with the padding
        // bit in the second row. The layer 3 rows of versions 20 and 25 have half the samples and
        // use 72 instead of 144. Layer 1 counts in slots of four bytes: 12 * 32000 / 32000 = 12
        // slots, 48 bytes.
        uint8_t h[4];
        int version, layer, bitrate, rate, channels, bytes, samples;
    } cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, 10, 3, 128, 44100, 2, 417, 1152},
        {{0xFF, 0xFB, 0x92, 0xC0}, 10, 3, 128, 44100, 1, 418, 1152},
        {{0xFF, 0xF3, 0x80, 0xC0}, 20, 3, 64, 22050, 1, 208, 576},
        {{0xFF, 0xE3, 0x40, 0x40}, 25, 3, 32, 11025, 2, 208, 576},
        {{0xFF, 0xFD, 0xA4, 0x00}, 10, 2, 192, 48000, 2, 576, 1152},
        {{0xFF, 0xFF, 0x18, 0x00}, 10, 1, 32, 32000, 2, 48, 384},
    };
    for (const auto& c : cases)
    {
        sMpegFrame f;
        ASSERT_TRUE(gParseMpegFrame(c.h, f)) << c.bytes;
        EXPECT_EQ(c.version, f.m_Version);
        EXPECT_EQ(c.layer, f.m_Layer);
        EXPECT_EQ(c.bitrate, f.m_Bitrate);
        EXPECT_EQ(c.rate, f.m_Rate);
        EXPECT_EQ(c.channels, f.m_Channels);
        EXPECT_EQ(c.bytes, f.m_Bytes);
        EXPECT_EQ(c.samples, f.m_Samples);
        // A clear protection bit means that a CRC is present. The second byte is odd in every row,
        // so m_Crc is expected to be false throughout.
        EXPECT_EQ((c.h[1] & 1) == 0, f.m_Crc);
    }
}

TEST(MpegFrame, InvalidHeadersAreRefused)
{
    // Each row spoils one field of the valid header FF FB 90 00, so a refusal can be traced to
    // that field.
    uint8_t cases[][4] = {
        {0xFE, 0xFB, 0x90, 0x00}, // no sync
        {0xFF, 0xEB, 0x90, 0x00}, // reserved version
        {0xFF, 0xF9, 0x90, 0x00}, // reserved layer
        {0xFF, 0xFB, 0x00, 0x00}, // free format
        {0xFF, 0xFB, 0xF0, 0x00}, // bad bitrate
        {0xFF, 0xFB, 0x9C, 0x00}, // reserved rate
    };
    for (const auto& h : cases)
    {
        sMpegFrame f;
        EXPECT_FALSE(gParseMpegFrame(h, f)) << std::hex << int(h[0]) << int(h[1]) << int(h[2]);
    }
}

TEST(MpegFile, SkipsTagsAndStraySyncBytes)
{
    std::vector<uint8_t> file = id3(100);
    // Read as a header this is valid and gives a frame of 105 bytes (144 * 32000 / 44100 rounded
    // down, plus padding). The next header would then be at 110 + 105 = 215, among the zeros of
    // the first real frame.
    append(file, {0xFF, 0xFB, 0x12, 0x34, 0x00}); // looks like sync, is not followed by a frame
    // The tag takes 110 bytes and the stray ones 5, so first is 115; the frames of 417 and 418
    // bytes put end at 950.
    size_t first = file.size();
    append(file, frame(3, 1, 9, 0, 0, 0));
    append(file, frame(3, 1, 9, 0, 0, 1));
    size_t end = file.size();
    file.insert(file.end(), {'T', 'A', 'G'});
    // An ID3v1 tag is 128 bytes at the end of the file, "TAG" included, and must not count as
    // sound.
    file.resize(end + 128, 0);

    sMpegFile mpeg;
    std::string why;
    ASSERT_TRUE(parse(file, mpeg, why)) << why;
    EXPECT_EQ(first, mpeg.m_Start);
    EXPECT_EQ(end, mpeg.m_End);
    EXPECT_EQ(44100, mpeg.m_First.m_Rate);
    EXPECT_EQ(0, mpeg.m_Skip);
    // Without a LAME tag nothing is skipped, and -1 says that the number of frames to keep is
    // unknown.
    EXPECT_EQ(-1, mpeg.m_Keep);
    EXPECT_TRUE(gIsMpeg(file.data(), file.size()));
}

TEST(MpegFile, LameTagGivesTheFramesOfTheEncodedSound)
{
    std::vector<uint8_t> tagged = gReadBytes("tone441_44k_mono.mp3");
    ASSERT_FALSE(tagged.empty());
    sMpegFile mpeg;
    std::string why;
    ASSERT_TRUE(parse(tagged, mpeg, why)) << why;
    EXPECT_EQ(1, mpeg.m_First.m_Channels);
    EXPECT_EQ(size_t(mpeg.m_First.m_Bytes), mpeg.m_Start); // behind the Info frame
    EXPECT_EQ(tagged.size(), mpeg.m_End);
    EXPECT_EQ(576 + 529, mpeg.m_Skip); // LAME's delay and the decoder's
    EXPECT_EQ(44100, mpeg.m_Keep);     // exactly the one second encoded

    std::vector<uint8_t> plain = gReadBytes("tone441_44k_notag.mp3");
    // mpeg still holds the results of the tagged file, so this also checks that parsing resets
    // m_Start and m_Keep.
    ASSERT_TRUE(parse(plain, mpeg, why)) << why;
    EXPECT_EQ(0u, mpeg.m_Start);
    EXPECT_EQ(-1, mpeg.m_Keep);

    std::vector<uint8_t> mpeg2 = gReadBytes("tone1000_22k_stereo.mp3");
    ASSERT_TRUE(parse(mpeg2, mpeg, why)) << why;
    EXPECT_EQ(20, mpeg.m_First.m_Version);
    // m_Keep counts at the file's own rate: one second is 22050 here, not 44100.
    EXPECT_EQ(22050, mpeg.m_Keep);
}

TEST(MpegFile, DamagedFilesAreRefused)
{
    std::vector<uint8_t> garbage(5000);
    // Each byte is 7 more than the last, modulo 256, so 0xFF is followed by 0x06 and the garbage
    // never contains a frame sync.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(i * 7 + 3);
    std::vector<uint8_t> tagPastEnd = id3(1000);
    // The header promises 1010 bytes, but only 500 are there.
    tagPastEnd.resize(500);
    std::vector<uint8_t> notSyncSafe = id3(10);
    // The top bit of a size byte must be clear; here it is set in the second of the four.
    notSyncSafe[7] = 0x80;
    append(notSyncSafe, frame(3, 1, 9, 0, 0, 0));
    // These headers are valid for gParseMpegFrame, as frame() expects; it is gParseMpeg that
    // refuses the layer.
    std::vector<uint8_t> layer2 = frame(3, 2, 9, 0, 0, 0);
    append(layer2, frame(3, 2, 9, 0, 0, 0));
    std::vector<uint8_t> infoOnly = gReadBytes("tone441_44k_mono.mp3");
    ASSERT_FALSE(infoOnly.empty());
    sMpegFrame first;
    ASSERT_TRUE(gParseMpegFrame(infoOnly.data(), first));
    // Cutting behind the first frame leaves the Info frame, which carries the tag but no sound.
    infoOnly.resize(size_t(first.m_Bytes));

    struct
    {
        const char* what;
        const std::vector<uint8_t>& bytes;
    } cases[] = {{"garbage", garbage},
                 {"tag past the end", tagPastEnd},
                 {"tag size not sync-safe", notSyncSafe},
                 {"layer 2", layer2},
                 {"Info frame only", infoOnly}};
    for (const auto& c : cases)
    {
        sMpegFile mpeg;
        std::string why;
        EXPECT_FALSE(parse(c.bytes, mpeg, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(MpegFile, EveryTruncationOfARealFileStaysInsideTheBytes)
{
    std::vector<uint8_t> file = gReadBytes("tone1000_22k_stereo.mp3");
    ASSERT_FALSE(file.empty());
    // A cut may be accepted or refused. For an accepted one the range must not be empty and must
    // end within the n bytes that were given, not at the length the whole file had.
    for (size_t n = 0; n <= file.size(); ++n)
    {
        sMpegFile mpeg;
        std::string why;
        if (parse(file, n, mpeg, why))
        {
            EXPECT_LT(mpeg.m_Start, mpeg.m_End);
            EXPECT_LE(mpeg.m_End, n);
        }
    }
}

// Music is parsed from its stream: a long file with a tag longer than the
// search for the first frame is read only at its head and its tail.
TEST(MpegFile, OnlyTheHeadAndTheTailAreRead)
{
    const size_t tag = 100000;
    // id3 adds its ten-byte header, so the tag as a whole takes exactly 100000 bytes.
    std::vector<uint8_t> file = id3(tag - 10);
    // The frames alternate between 417 and 418 bytes, which makes 835000 bytes of sound and puts
    // end at 935000.
    for (int i = 0; i < 2000; ++i)
        append(file, frame(3, 1, 9, 0, 0, i % 2));
    size_t end = file.size();
    file.insert(file.end(), {'T', 'A', 'G'});
    file.resize(end + 128, 0);

    cCountingBytes counted(file);
    sMpegFile mpeg;
    std::string why;
    ASSERT_TRUE(gParseMpeg(counted, mpeg, why)) << why;
    EXPECT_EQ(tag, mpeg.m_Start);
    EXPECT_EQ(end, mpeg.m_End);
    // The limit is below the length of the tag alone, so reading through the tag instead of
    // jumping over it would fail here.
    EXPECT_LT(counted.m_Read, size_t(80000)) << "of " << file.size();

    cCountingBytes refusing(file);
    refusing.m_Refuse = true;
    EXPECT_FALSE(gParseMpeg(refusing, mpeg, why));
    EXPECT_EQ("the file cannot be read", why);
}
