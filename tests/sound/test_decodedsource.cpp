/*
 * Checks how cDecodedSource cuts a window out of a decoder's frames and hands it on, through Read
 * as stereo or through Append in the channel count kept in memory. Most sounds here are ramps
 * whose samples equal their frame index, so a value read back tells which frame it came from and a
 * lost or doubled frame shows at once. Open comes before any reading, and its failure gives the
 * reason as text.
 */
#include "fmod_decodedsource.h"
#include "fmod_plaindecoder.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

using namespace sound;

namespace
{
// Mono 16-bit PCM at the mixer's rate whose samples are their index.
std::unique_ptr<cPlainDecoder> rampDecoder(int frames, int bits = 16)
{
    std::vector<uint8_t> bytes(3, 0xEE); // something before the sound
    for (int i = 0; i < frames; ++i)
    {
        bytes.push_back(uint8_t(i & 0xFF));
        bytes.push_back(uint8_t(i >> 8));
    }
    // The sound starts at offset 3, so reading from the wrong place would bring in the filler
    // bytes. The bits change only what the format claims; the data stays 16-bit.
    return std::make_unique<cPlainDecoder>(bytes, 3, bytes.size() - 3, sPcmFormat{kMixRate, 1, bits});
}

std::vector<int> lefts(const tFrames& frames)
{
    std::vector<int> l;
    for (size_t i = 0; i < frames.size(); i += 2)
        l.push_back(frames[i]);
    return l;
}

std::vector<int> counting(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i < to; ++i)
        v.push_back(i);
    return v;
}
} // namespace

TEST(DecodedSource, WindowCutsTheDecodedFramesAtBothEnds)
{
    struct
    {
        // Skip counts the frames dropped at the start, and a keep of -1 means up to the end. A
        // keep beyond the end is cut: 19000 and 5000 give only the 1000 frames up to 20000.
        long long skip, keep;
        int first, end;
    } cases[] = {{0, -1, 0, 20000},    {100, 500, 100, 600},  {5000, -1, 5000, 20000},
                 {0, 19999, 0, 19999}, {4095, 2, 4095, 4097}, {19000, 5000, 19000, 20000}};
    for (const auto& c : cases)
    {
        cDecodedSource source(rampDecoder(20000), c.skip, c.keep);
        std::string why;
        ASSERT_TRUE(source.Open(why)) << why;
        sSampleFrames all = gReadRest(source);
        ASSERT_EQ(1, all.m_Channels);
        EXPECT_EQ(counting(c.first, c.end), std::vector<int>(all.m_Data.begin(), all.m_Data.end()))
            << c.skip << " " << c.keep;
    }
}

TEST(DecodedSource, ReadsInPiecesAndRewindsToTheWindowStart)
{
    cDecodedSource source(rampDecoder(10000), 10, -1);
    std::string why;
    ASSERT_TRUE(source.Open(why)) << why;
    tFrames piece(2 * 3000), rest(2 * 4000);
    EXPECT_EQ(3000, source.Read(piece.data(), 3000));
    EXPECT_EQ(counting(10, 3010), lefts(piece));
    EXPECT_EQ(3000, source.Read(piece.data(), 3000));
    EXPECT_EQ(3010, piece[0]);
    // Of the 9990 frames in the window 6000 are gone, so this read comes back short; the next one
    // gives 0.
    EXPECT_EQ(3990, source.Read(rest.data(), 4000));
    EXPECT_EQ(9999, rest[2 * 3989]);
    EXPECT_EQ(0, source.Read(rest.data(), 100));
    source.Rewind();
    EXPECT_EQ(5, source.Read(piece.data(), 5));
    EXPECT_EQ(10, piece[0]);
}

TEST(DecodedSource, RefusesSoundsItCannotGive)
{
    std::string why;
    // The window starts behind the last of the 100 frames. Open itself must notice this, not the
    // first read.
    cDecodedSource pastTheEnd(rampDecoder(100), 200, -1);
    EXPECT_FALSE(pastTheEnd.Open(why));
    EXPECT_EQ("no sound could be decoded", why);

    cDecodedSource wideSamples(rampDecoder(100, 24), 0, -1);
    EXPECT_FALSE(wideSamples.Open(why));
    EXPECT_EQ("samples of 24 bits are not supported", why);
}

// A mono sound kept in memory is what the mixer's stereo path would give on
// either side; other sounds stay in that stereo.
TEST(DecodedSource, AppendsMonoSoundsAsMonoAndOthersAsStereo)
{
    struct
    {
        sPcmFormat format;
        int channels;
    } cases[] = {{{kMixRate, 1, 16}, 1}, {{22050, 1, 8}, 1}, {{32000, 1, 16}, 1},
                 {{kMixRate, 2, 16}, 2}, {{11025, 2, 8}, 2}, {{48000, 4, 16}, 2}};
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes(size_t(c.format.GetFrameBytes()) * 5000);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 7 + i / 3);
        auto decoder = [&] { return std::make_unique<cPlainDecoder>(bytes, 0, bytes.size(), c.format); };
        // Two sources over equal bytes: one is read through Append, the other through Read, and
        // the results are compared.
        cDecodedSource kept(decoder(), 0, -1), mixed(decoder(), 0, -1);
        std::string why;
        ASSERT_TRUE(kept.Open(why) && mixed.Open(why)) << why;
        EXPECT_EQ(c.channels, kept.GetChannels()) << c.format.m_Channels;
        sSampleFrames memory = gReadRest(kept);
        // Room for one frame more than expected. Asking for that extra frame and still getting the
        // same count shows that both ways end at the same frame.
        tFrames stereo(memory.GetCount() * kMixChannels + 2);
        ASSERT_EQ(int(memory.GetCount()), mixed.Read(stereo.data(), int(memory.GetCount()) + 1));
        stereo.resize(memory.GetCount() * kMixChannels);
        ASSERT_GT(memory.GetCount(), 1000u);
        tFrames expanded;
        // Doubles each sample for the comparison with stereo; used only when the memory form is
        // mono.
        for (size_t i = 0; i < memory.m_Data.size(); ++i)
            expanded.insert(expanded.end(), kMixChannels, memory.m_Data[i]);
        EXPECT_EQ(stereo, memory.m_Channels == 1 ? expanded : memory.m_Data) << c.format.m_Rate;
    }
}
