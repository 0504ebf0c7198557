/*
 * Builds small RIFF images in memory and gives them to gParseWave, so no test needs a sound file.
 * riff() starts an image, format() makes a format body, and chunk() appends a body under a size
 * that may be false. The parser either reports offsets and sizes into the caller's bytes, or
 * returns false and puts a reason in the string.
 */
#include "fmod_wavefile.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

using namespace sound;

namespace
{
// Appends the low bytes of v, lowest first as RIFF stores them: 0xFFFE in 2 bytes becomes FE FF.
void put(std::vector<uint8_t>& w, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        w.push_back(uint8_t(v >> (8 * i)));
}

// The declared size goes into the header only, while the pad byte depends on the real body length.
// A test can thus claim 1000 bytes and supply 3.
void chunk(std::vector<uint8_t>& w, const char* id, const std::vector<uint8_t>& body, uint32_t declared)
{
    w.insert(w.end(), id, id + 4);
    put(w, declared, 4);
    w.insert(w.end(), body.begin(), body.end());
    if (body.size() & 1)
        w.push_back(0);
}

void chunk(std::vector<uint8_t>& w, const char* id, const std::vector<uint8_t>& body)
{
    chunk(w, id, body, uint32_t(body.size()));
}

std::vector<uint8_t> format(int tag, int channels, int rate, int bits, int block)
{
    std::vector<uint8_t> f;
    put(f, uint32_t(tag), 2);
    put(f, uint32_t(channels), 2);
    put(f, uint32_t(rate), 4);
    // Bytes per second: rate 22050 with block 4 gives 88200.
    put(f, uint32_t(rate * block), 4);
    put(f, uint32_t(block), 2);
    put(f, uint32_t(bits), 2);
    return f;
}

std::vector<uint8_t> riff()
{
    // The RIFF size stays 0 after chunks are added, so the accepting tests need a parser that
    // tolerates a wrong one.
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    return w;
}
} // namespace

TEST(WaveFile, FindsFormatAndDataBehindOtherChunks)
{
    std::vector<uint8_t> w = riff();
    chunk(w, "LIST", {1, 2, 3}); // odd size: a pad byte follows
    chunk(w, "fmt ", format(1, 2, 22050, 16, 4));
    chunk(w, "data", {10, 11, 12, 13, 14, 15, 16, 17});
    sWaveFile wave;
    std::string why;
    ASSERT_TRUE(gParseWave(w.data(), w.size(), wave, why)) << why;
    EXPECT_EQ(1, wave.m_Tag);
    EXPECT_EQ(2, wave.m_Channels);
    EXPECT_EQ(22050, wave.m_Rate);
    EXPECT_EQ(16, wave.m_Bits);
    EXPECT_EQ(16u, wave.m_FormatSize);
    EXPECT_EQ(8u, wave.m_DataSize);
    EXPECT_EQ(10, w[wave.m_DataOffset]);
    EXPECT_EQ(1, w[wave.m_FormatOffset]);
}

TEST(WaveFile, ExtensibleFormatGivesItsRealTag)
{
    std::vector<uint8_t> f = format(0xFFFE, 2, 44100, 16, 4);
    put(f, 22, 2); // cbSize
    put(f, 16, 2); // valid bits
    put(f, 3, 4);  // channel mask
    put(f, 1, 2);  // sub-format: PCM, then the rest of the GUID
    // Grows the 26 bytes to 40 with filler that is not the rest of the PCM GUID, so the tag must
    // come from its first two bytes alone.
    f.resize(40, 0x11);
    std::vector<uint8_t> w = riff();
    chunk(w, "fmt ", f);
    chunk(w, "data", {0, 0, 0, 0});
    sWaveFile wave;
    std::string why;
    ASSERT_TRUE(gParseWave(w.data(), w.size(), wave, why)) << why;
    EXPECT_EQ(1, wave.m_Tag);
}

TEST(WaveFile, DataCutShortByTheEndIsTakenAsFarAsItGoes)
{
    std::vector<uint8_t> w = riff();
    chunk(w, "fmt ", format(1, 1, 8000, 8, 1));
    chunk(w, "data", {1, 2, 3}, 1000);
    sWaveFile wave;
    std::string why;
    ASSERT_TRUE(gParseWave(w.data(), w.size(), wave, why)) << why;
    // The body of 3 gets a pad byte, and that counts as data here: data starts at 12 + 24 + 8 =
    // 44, the image ends at 48, so the size is 4.
    EXPECT_EQ(w.size() - wave.m_DataOffset, wave.m_DataSize);
}

TEST(WaveFile, DamagedFilesAreRefused)
{
    auto file = [](std::vector<uint8_t> fmt, bool data, uint32_t fmtDeclared) {
        std::vector<uint8_t> w = riff();
        chunk(w, "fmt ", fmt, fmtDeclared);
        if (data)
            chunk(w, "data", {0, 0});
        return w;
    };
    std::vector<uint8_t> pcm = format(1, 1, 8000, 16, 2);
    // Where a format is refused for its values, the rest of the image is well formed. In "block
    // does not fit", two channels of 16 bits need 4 bytes but the block says 2.
    struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"too short", {'R', 'I', 'F', 'F'}},
        {"no data", file(pcm, false, 16)},
        {"no format",
         [] {
             std::vector<uint8_t> w = riff();
             chunk(w, "data", {0, 0});
             return w;
         }()},
        {"format past the end", file(pcm, false, 0x7FFFFFFF)},
        {"format too short", file(std::vector<uint8_t>(pcm.begin(), pcm.begin() + 14), true, 14)},
        {"no channels", file(format(1, 0, 8000, 16, 2), true, 16)},
        {"no rate", file(format(1, 1, 0, 16, 2), true, 16)},
        {"block does not fit", file(format(1, 2, 8000, 16, 2), true, 16)},
        {"short extensible", file(format(0xFFFE, 1, 8000, 16, 2), true, 16)},
    };
    for (const auto& c : cases)
    {
        sWaveFile wave;
        std::string why;
        EXPECT_FALSE(gParseWave(c.bytes.data(), c.bytes.size(), wave, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(WaveFile, EveryTruncationStaysInsideTheBytes)
{
    std::vector<uint8_t> w = riff();
    chunk(w, "LIST", {1, 2, 3, 4, 5});
    chunk(w, "fmt ", format(1, 2, 44100, 16, 4));
    chunk(w, "data", std::vector<uint8_t>(64, 7));
    for (size_t n = 0; n <= w.size(); ++n)
    {
        // The prefix gets a vector of its own, so bytes after n are not part of what the parser is
        // given. At n = 0 data() may be null.
        std::vector<uint8_t> cut(w.begin(), w.begin() + n);
        sWaveFile wave;
        std::string why;
        if (gParseWave(cut.data(), cut.size(), wave, why))
        {
            EXPECT_LE(wave.m_FormatOffset + wave.m_FormatSize, n);
            EXPECT_LE(wave.m_DataOffset + wave.m_DataSize, n);
        }
        else
            EXPECT_FALSE(why.empty());
    }
}

TEST(WaveFile, HugeChunkSizesDoNotReachOutside)
{
    std::vector<uint8_t> w = riff();
    // With its pad this size wraps in 32 bits: 20 + 0xFFFFFFFF + 1 is 20 again, the start of the
    // body. The chunk claims all that follows, so the format chunk behind it must not be found.
    chunk(w, "LIST", {1, 2}, 0xFFFFFFFF);
    chunk(w, "fmt ", format(1, 1, 8000, 8, 1));
    chunk(w, "data", {1});
    sWaveFile wave;
    std::string why;
    EXPECT_FALSE(gParseWave(w.data(), w.size(), wave, why));
    EXPECT_EQ("the file has no format chunk", why);
}
