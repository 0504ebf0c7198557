// MP3 files encoded by LAME, decoded through the platform's ACM codec.
#include "fmod_mixer.h"
#include "fmod_soundfile.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sound;

namespace
{
std::unique_ptr<cDecodedSource> open(const char* file, std::string& why)
{
    std::vector<uint8_t> bytes = gReadBytes(file);
    EXPECT_FALSE(bytes.empty()) << file;
    return gOpenSoundFile(bytes, why);
}

// The part of the sound where it is loud: first to last sample above level.
void loudPart(const tFrames& frames, size_t& first, size_t& end)
{
    first = end = 0;
    for (size_t i = 0; i < gFrameCount(frames); ++i)
        if (std::abs(frames[2 * i]) > 1000)
        {
            if (end == 0)
                first = i;
            end = i + 1;
        }
}

double rms(const int16_t* samples, size_t count, size_t stride)
{
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i * stride]) * samples[i * stride];
    return std::sqrt(sum / double(count));
}
} // namespace

TEST(AcmDecoding, LameFilesDecodeToTheirLengthAndTone)
{
    struct
    {
        const char* file;
        double frequency;
        long long frames; // exact length after the encoder's delay and padding are cut; -1: not known
    } cases[] = {
        {"tone441_44k_mono.mp3", 441, 44100},
        {"tone1000_22k_stereo.mp3", 1000, 44100},
        {"tone441_48k_stereo.mp3", 441, 44100},
        {"tone441_44k_notag.mp3", 441, -1},
    };
    for (const auto& c : cases)
    {
        std::string why;
        std::unique_ptr<cDecodedSource> sound = open(c.file, why);
        ASSERT_TRUE(sound) << c.file << ": " << why;
        tFrames frames = gReadRest(*sound, kMixChannels).m_Data;
        long long n = (long long)gFrameCount(frames);
        if (c.frames >= 0)
        {
            EXPECT_NEAR(double(c.frames), double(n), 2.0) << c.file;
        }
        else // without a LAME tag the delay and padding stay: up to three frames more
        {
            EXPECT_TRUE(n >= 44100 && n <= 44100 + 3 * 1152) << c.file << ": " << n;
        }
        size_t first, end;
        loudPart(frames, first, end);
        EXPECT_NEAR(44100.0, double(end - first), 200.0) << c.file;
        for (size_t channel = 0; channel < 2; ++channel)
        {
            double f = gToneFrequency(frames.data() + 2 * first + channel, end - first, 2, kMixRate);
            EXPECT_NEAR(c.frequency, f, c.frequency * 0.02) << c.file << " channel " << channel;
            EXPECT_NEAR(12000 / std::sqrt(2.0), rms(frames.data() + 2 * first + channel, end - first, 2), 600.0)
                << c.file;
        }
    }
}

TEST(AcmDecoding, StreamedMusicLoopsWithoutAGap)
{
    std::string why;
    std::unique_ptr<cDecodedSource> sound = open("tone441_44k_mono.mp3", why);
    ASSERT_TRUE(sound) << why;
    cMixer mixer;
    uint64_t play = mixer.PlayStream(sound.get(), true, 1.0f);
    tFrames out(size_t(kMixRate) * 5 / 2 * kMixChannels);
    mixer.Mix(out.data(), int(gFrameCount(out)));
    EXPECT_TRUE(mixer.IsPlaying(play));
    // Every 10 ms of the two and a half seconds, the seams included, holds the tone.
    const size_t window = kMixRate / 100;
    for (size_t at = 0; at + window <= gFrameCount(out); at += window)
        ASSERT_GT(rms(out.data() + 2 * at, window, 2), 6000.0) << "at frame " << at;
    // The seam joins like the tone runs: no step larger than the tone's own.
    int largest = 0;
    for (size_t i = 1; i < gFrameCount(out); ++i)
        largest = std::max(largest, std::abs(out[2 * i] - out[2 * (i - 1)]));
    EXPECT_LT(largest, 1000);
}

TEST(AcmDecoding, DamagedFilesAreRefusedOrDecodeWithoutHarm)
{
    std::vector<uint8_t> good = gReadBytes("tone441_44k_mono.mp3");
    ASSERT_FALSE(good.empty());
    std::string why;
    std::vector<uint8_t> garbage(4000, 0x5A);
    EXPECT_FALSE(gOpenSoundFile(garbage, why));
    EXPECT_EQ("neither a WAVE nor an MP3 file", why);

    // Random damage behind the first frame header; decoding must not crash,
    // hang or give more than the frames there can be.
    uint32_t seed = 12345;
    for (int round = 0; round < 20; ++round)
    {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 30; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            bytes[4 + seed % (bytes.size() - 4)] = uint8_t(seed >> 24);
        }
        bytes.resize(bytes.size() - seed % 3000);
        std::unique_ptr<cDecodedSource> sound = gOpenSoundFile(bytes, why);
        if (sound)
        {
            EXPECT_LE(gReadRest(*sound).GetCount(), size_t(3 * kMixRate)) << round;
        }
    }
}

TEST(AcmDecoding, TheGamesRazorLoopJoinsWithoutGapOrJump)
{
    std::string why;
    std::unique_ptr<cDecodedSource> sound = gOpenSoundFile(
        gReadBytes(std::string(QEL_HOST_BUILD) + "/assets/sfx/sfx_razor_active_LOOP.mp3"), why);
    ASSERT_TRUE(sound) << "the host build makes the game's sounds: " << why;
    tFrames frames = gReadRest(*sound, kMixChannels).m_Data;
    size_t n = gFrameCount(frames), window = kMixRate / 100;
    ASSERT_GT(n, 10 * window);
    // The encoder's silence is cut away at both ends...
    double whole = rms(frames.data(), n, 2);
    EXPECT_GT(rms(frames.data(), window, 2), whole / 4);
    EXPECT_GT(rms(frames.data() + 2 * (n - window), window, 2), whole / 4);
    // ...and the step from the last frame to the first is one the sound makes anyway.
    std::vector<int> steps;
    for (size_t i = 1; i < n; ++i)
        steps.push_back(std::abs(frames[2 * i] - frames[2 * (i - 1)]));
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(std::abs(frames[0] - frames[2 * (n - 1)]), steps[steps.size() * 99 / 100]);
}
