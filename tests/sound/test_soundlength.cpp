/*
 * Checks the length that gSoundLength works out from a sound's bytes, counted in frames at the
 * mixer's rate and not the file's. It is exact for WAVE files and LAME tags, an estimate for bare
 * MPEG frames, and -1 for bytes that are no sound.
 */
#include "fmod_soundlength.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

using namespace sound;

TEST(SoundLength, ComesFromTheHeadersAtTheMixersRate)
{
    std::vector<uint8_t> data(44100);
    std::vector<uint8_t> notag = gReadBytes("tone441_44k_notag.mp3");
    ASSERT_GT(notag.size(), 1000u);
    const long long frame = 1152;
    struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // Two seconds at 22050 Hz become 88200 frames, and 3 frames at 32000 Hz become 4.13, so 5.
        // An exact length has least equal to most; the halved file may lie 2304 frames to either
        // side of 22050.
        long long least, most; // frames
        bool exact;
    } cases[] = {
        {"mono 8-bit 22050 Hz", gMakeWave(1, 22050, 8, data), 88200, 88200, true},
        {"stereo 16-bit 44100 Hz", gMakeWave(2, 44100, 16, data), 11025, 11025, true},
        {"mono 16-bit 32000 Hz, rounded up", gMakeWave(1, 32000, 16, std::vector<uint8_t>(6)), 5, 5, true},
        {"LAME tag, 44100 Hz", gReadBytes("tone441_44k_mono.mp3"), 44100, 44100, true},
        {"LAME tag, 22050 Hz", gReadBytes("tone1000_22k_stereo.mp3"), 44100, 44100, true},
        {"LAME tag, 48000 Hz", gReadBytes("tone441_48k_stereo.mp3"), 44100, 44100, true},
        // Without a tag the encoder's delay and padding stay: up to three frames.
        {"frame headers", notag, 44100, 44100 + 3 * frame, false},
        {"frame headers, cut", std::vector<uint8_t>(notag.begin(), notag.begin() + long(notag.size() / 2)),
         22050 - 2 * frame, 22050 + 2 * frame, false},
        {"no sound file", std::vector<uint8_t>(1000, 0x42), -1, -1, false},
    };
    for (const auto& c : cases)
    {
        sSoundLength length = gSoundLength(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.exact, length.m_Exact) << c.what;
        EXPECT_TRUE(length.m_Frames >= c.least && length.m_Frames <= c.most) << c.what << ": " << length.m_Frames;
    }
}
