/*
 * Checks that PCM of 8 or 16 bits becomes stereo 16-bit frames at kMixRate, whatever the size of
 * the pieces it arrives in. The convert helper takes a converter through its whole life:
 * SetFormat, Convert for each piece, then Finish, which gives out the frame still held back. Where
 * the result is exact the expected frames are written out; resampled sines are judged by length
 * and pitch instead.
 */
#include "fmod_converter.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sound;

namespace
{
const double kPi = 3.14159265358979323846;

std::vector<uint8_t> bytes16(const std::vector<int>& samples)
{
    std::vector<uint8_t> b;
    for (int s : samples)
    {
        // Low byte first, as in a WAVE file; -2 becomes FE FF.
        b.push_back(uint8_t(s & 0xFF));
        b.push_back(uint8_t((s >> 8) & 0xFF));
    }
    return b;
}

tFrames convert(const sPcmFormat& format, const std::vector<uint8_t>& bytes, size_t chunk)
{
    cPcmConverter converter;
    std::string why;
    EXPECT_TRUE(converter.SetFormat(format, why)) << why;
    tFrames out;
    // A step is a whole number of frames, so no frame is split between two calls: 7 frames of mono
    // 16-bit are 14 bytes. A chunk of 0 would never advance the loop.
    size_t step = chunk * size_t(format.GetFrameBytes());
    for (size_t at = 0; at < bytes.size(); at += step)
        converter.Convert(bytes.data() + at, std::min(step, bytes.size() - at), out);
    converter.Finish(out);
    return out;
}

// A mono sine of frequency at rate, as 16-bit bytes.
std::vector<uint8_t> sine(int rate, double frequency, int frames)
{
    std::vector<int> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(int(std::lround(10000 * std::sin(2 * kPi * frequency * i / rate))));
    return bytes16(s);
}
} // namespace

TEST(PcmConverter, EqualRatesPassFramesUnchanged)
{
    std::vector<uint8_t> stereo = bytes16({1, -2, 300, -400, 32767, -32768});
    EXPECT_EQ((tFrames{1, -2, 300, -400, 32767, -32768}), convert({kMixRate, 2, 16}, stereo, 1));

    std::vector<uint8_t> mono = bytes16({5, -6, 7});
    EXPECT_EQ((tFrames{5, 5, -6, -6, 7, 7}), convert({kMixRate, 1, 16}, mono, 64));

    std::vector<uint8_t> eightBit = {0, 128, 255};
    // Samples of 8 bits are unsigned around 128, so 255 becomes (255 - 128) * 256 = 32512.
    EXPECT_EQ((tFrames{-32768, -32768, 0, 0, 32512, 32512}), convert({kMixRate, 1, 8}, eightBit, 2));

    // Of four channels the first two are kept.
    std::vector<uint8_t> quad = bytes16({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ((tFrames{1, 2, 5, 6}), convert({kMixRate, 4, 16}, quad, 1));
}

TEST(PcmConverter, UpsamplingInterpolatesBetweenFrames)
{
    // At half the rate a frame goes in between: 500 between 0 and 1000. The last frame has no
    // successor to move towards, so it is repeated.
    EXPECT_EQ((tFrames{0, 0, 500, 500, 1000, 1000, 1000, 1000}), convert({kMixRate / 2, 1, 16}, bytes16({0, 1000}), 1));
}

TEST(PcmConverter, ChunksGiveTheSameSoundAsOnePieceAtTheExpectedLength)
{
    for (int rate : {8000, 11025, 22050, 32000, 44100, 48000, 96000})
    {
        int frames = rate / 10;
        std::vector<uint8_t> input = sine(rate, 440.0, frames);
        tFrames whole = convert({rate, 1, 16}, input, size_t(frames));
        EXPECT_EQ(whole, convert({rate, 1, 16}, input, 7)) << rate;
        // One frame of tolerance leaves room for rounding at the end of the stream.
        EXPECT_NEAR(double(frames) * kMixRate / rate, double(gFrameCount(whole)), 1.0) << rate;
    }
}

TEST(PcmConverter, RateConversionKeepsTheTone)
{
    for (int rate : {11025, 22050, 48000})
    {
        tFrames out = convert({rate, 1, 16}, sine(rate, 1000.0, rate), 4096);
        // The output is stereo, so a stride of 2 measures the left side alone.
        EXPECT_NEAR(1000.0, gToneFrequency(out.data(), gFrameCount(out), 2, kMixRate), 10.0) << rate;
    }
}

TEST(PcmConverter, ResetStartsANewStream)
{
    cPcmConverter converter;
    std::string why;
    ASSERT_TRUE(converter.SetFormat({kMixRate, 1, 16}, why));
    tFrames out;
    std::vector<uint8_t> first = bytes16({1, 2}), second = bytes16({3});
    converter.Convert(first.data(), first.size(), out);
    converter.Reset();
    // No second SetFormat: the format outlives the Reset.
    converter.Convert(second.data(), second.size(), out);
    converter.Finish(out);
    // The frame held back from the first stream is dropped.
    EXPECT_EQ((tFrames{1, 1, 3, 3}), out);
}

TEST(PcmConverter, RefusesFormatsItCannotConvert)
{
    // Each row has one value out of range: the bits, the channels or the rate.
    sPcmFormat formats[] = {{44100, 2, 24}, {44100, 2, 32}, {44100, 0, 16}, {44100, 9, 16},
                            {0, 2, 16},     {500, 1, 8},    {400000, 2, 16}};
    for (const sPcmFormat& f : formats)
    {
        cPcmConverter converter;
        std::string why;
        EXPECT_FALSE(converter.SetFormat(f, why)) << f.m_Rate << " " << f.m_Channels << " " << f.m_Bits;
        EXPECT_FALSE(why.empty());
    }
}
