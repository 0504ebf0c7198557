/*
 * Checks that the silent output drives a mixer in real time although nothing is heard. Each play
 * is started on the mixer, and its end is the sign that the output has pulled the frames through.
 * The output can be closed twice and opened again, and plays stand still in between.
 */
#include "fmod_silentoutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace sound;
using namespace std::chrono;

TEST(SilentOutput, PlaysEndInRealTime)
{
    cMixer mixer;
    sSampleFrames half{tFrames(size_t(kMixRate / 2) * kMixChannels, 1000)}; // 0.5 s
    // Declared after the mixer and the sample, so it is destroyed before both.
    cSilentOutput output;
    std::string why;
    ASSERT_TRUE(output.Open(mixer, why));
    auto start = steady_clock::now();
    uint64_t play = mixer.PlaySample(&half, false);
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_TRUE(mixer.IsPlaying(play));
    // The five seconds only keep a play that never ends from hanging the test.
    while (mixer.IsPlaying(play) && steady_clock::now() - start < seconds(5))
        std::this_thread::sleep_for(milliseconds(5));
    auto took = duration_cast<milliseconds>(steady_clock::now() - start).count();
    EXPECT_FALSE(mixer.IsPlaying(play));
    EXPECT_GE(took, 450);
    EXPECT_LE(took, 2000);
    output.Close();
    output.Close();
}

TEST(SilentOutput, StopsMixingWhenClosed)
{
    cMixer mixer;
    sSampleFrames sound{tFrames(size_t(kMixRate / 10), 1), 1}; // mono
    cSilentOutput output;
    std::string why;
    ASSERT_TRUE(output.Open(mixer, why));
    output.Close();
    uint64_t play = mixer.PlaySample(&sound, false);
    // Three times the length of the sound: it would have ended if anything still mixed. Once the
    // output is open again, the same play runs to its end.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(mixer.IsPlaying(play));
    ASSERT_TRUE(output.Open(mixer, why));
    std::this_thread::sleep_for(milliseconds(600));
    EXPECT_FALSE(mixer.IsPlaying(play));
}

TEST(SilentOutput, HasOneDriver)
{
    std::string name;
    EXPECT_TRUE(cSilentOutput::GetDriverName(0, name));
    EXPECT_EQ("No sound", name);
    EXPECT_FALSE(cSilentOutput::GetDriverName(1, name));
    // The name from the first call must be cleared, not left standing.
    EXPECT_EQ("", name);
}
