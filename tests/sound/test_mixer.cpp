/*
 * Checks the mixer by calling Mix directly, without a sound device, and comparing the frames it
 * writes. Plays are started with PlaySample or PlayStream, and the number returned is what later
 * calls use to pause, stop, scale or query that play. Time passes only through Mix, so a test
 * mixes some frames to bring a sound to its end or to a chosen position. Ramps show the position
 * in a sound, while constant sounds show how many voices are added up and how loud.
 */
#include "fmod_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sound;

namespace
{
tFrames constant(int frames, int16_t left, int16_t right)
{
    tFrames f;
    for (int i = 0; i < frames; ++i)
    {
        f.push_back(left);
        f.push_back(right);
    }
    return f;
}

// Frames whose left and right sample both are their index.
tFrames ramp(int frames)
{
    tFrames f;
    for (int i = 0; i < frames; ++i)
        f.insert(f.end(), {int16_t(i), int16_t(i)});
    return f;
}

tFrames mix(cMixer& mixer, int frames)
{
    // Filled with a value that is not silence, so frames the mixer fails to write are noticed.
    tFrames out(size_t(frames) * kMixChannels, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

std::vector<int> lefts(const tFrames& frames)
{
    std::vector<int> l;
    for (size_t i = 0; i < frames.size(); i += 2)
        l.push_back(frames[i]);
    return l;
}

// A source of a ramp of frames, counting its rewinds.
class cRampSource : public iPcmSource
{
public:
    explicit cRampSource(int frames) : m_Frames(frames), m_Next(0), m_Rewinds(0) {}

    int Read(int16_t* out, int count) override
    {
        // Gives fewer frames than asked for at the end and 0 after it, until Rewind. The mixer has
        // to take a short read as the end of the sound.
        int n = std::min(count, m_Frames - m_Next);
        for (int i = 0; i < n; ++i, ++m_Next)
            out[2 * i] = out[2 * i + 1] = int16_t(m_Next);
        return n;
    }
    void Rewind() override
    {
        m_Next = 0;
        ++m_Rewinds;
    }

    int m_Frames, m_Next, m_Rewinds;
};
} // namespace

TEST(Mixer, SilenceWhenNothingPlays)
{
    cMixer mixer;
    EXPECT_EQ(tFrames(8, 0), mix(mixer, 4));
}

TEST(Mixer, SumsVoicesAndClipsTo16Bits)
{
    struct
    {
        int16_t a, b, sum;
    } cases[] = {
        {1000, 2000, 3000}, {-1000, 500, -500}, {30000, 10000, 32767}, {-30000, -10000, -32768}, {32767, -32768, -1},
    };
    for (const auto& c : cases)
    {
        cMixer mixer;
        // The second sound has its sides swapped, so left and right must both give a + b. In the
        // third case 30000 + 10000 = 40000 is held at 32767 instead of wrapping to a negative
        // value.
        sSampleFrames a{constant(16, c.a, c.b)}, b{constant(16, c.b, c.a)};
        mixer.PlaySample(&a, false);
        mixer.PlaySample(&b, false);
        tFrames out = mix(mixer, 16);
        EXPECT_EQ(constant(16, c.sum, c.sum), out) << c.a << " + " << c.b;
    }
}

TEST(Mixer, VolumeScalesOneVoice)
{
    struct
    {
        // Volumes are held between 0 and 1: 2.0 plays like 1.0, while negative values and NaN are
        // silent.
        float volume;
        int16_t out;
    } cases[] = {{1.0f, 20000}, {0.5f, 10000}, {0.25f, 5000}, {0.0f, 0}, {2.0f, 20000}, {-1.0f, 0}, {NAN, 0}};
    sSampleFrames loud{constant(64, 20000, -20000)}, other{constant(64, 100, 100)};
    for (const auto& c : cases)
    {
        cMixer mixer;
        uint64_t play = mixer.PlaySample(&loud, false);
        // This voice keeps full volume, so its 100 must arrive unscaled: at 0.25 the left side is
        // 5000 + 100 and the right side -5000 + 100.
        mixer.PlaySample(&other, false);
        mixer.SetVolume(play, c.volume);
        tFrames out = mix(mixer, 64);
        EXPECT_EQ(c.out + 100, out[0]) << c.volume;
        EXPECT_EQ(-c.out + 100, out[1]) << c.volume;
    }
}

// A mono sound plays as its stereo copy with the same sample on both sides
// would, sample for sample: mixed with stereo sounds, looped or not, at
// several volumes, clipping, in blocks of any size.
TEST(Mixer, MonoSamplesMixLikeTheirStereoCopies)
{
    struct
    {
        int frames;
        bool loop;
        float volume;
    } voices[] = {{1000, false, 1.0f}, {333, true, 0.5f}, {2500, false, 0.3f}, {77, true, 0.77f},
                  {5000, true, 1.0f},  {1, true, 0.01f},  {1500, false, 0.0f}};
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    uint32_t seed = 1;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int16_t(seed >> 16);
    };
    // Both lists are filled completely before a play starts. PlaySample gets the addresses of
    // their elements, and a vector that grew afterwards could move them.
    std::vector<sSampleFrames> mono, expanded;
    for (const auto& v : voices)
    {
        mono.push_back(sSampleFrames{tFrames(size_t(v.frames)), 1});
        expanded.push_back(sSampleFrames{});
        for (int16_t& sample : mono.back().m_Data)
        {
            sample = noise();
            expanded.back().m_Data.insert(expanded.back().m_Data.end(), {sample, sample});
        }
    }
    sSampleFrames stereo{constant(700, 0, 0)};
    for (int16_t& sample : stereo.m_Data)
        sample = noise();

    cMixer monoMix, stereoMix;
    for (size_t i = 0; i < mono.size(); ++i)
    {
        monoMix.SetVolume(monoMix.PlaySample(&mono[i], voices[i].loop), voices[i].volume);
        stereoMix.SetVolume(stereoMix.PlaySample(&expanded[i], voices[i].loop), voices[i].volume);
    }
    monoMix.SetVolume(monoMix.PlaySample(&stereo, true), 0.6f);
    stereoMix.SetVolume(stereoMix.PlaySample(&stereo, true), 0.6f);
    int clipped = 0;
    // The blocks add up to 6560 frames, so the sounds that do not loop end inside a block and the
    // loop of 5000 frames wraps inside the block of 3333. Both mixers must advance by the same
    // blocks to stay comparable.
    for (int block : {1, 700, 1024, 1500, 3333, 2})
    {
        tFrames heard = mix(monoMix, block);
        ASSERT_EQ(mix(stereoMix, block), heard) << block;
        clipped += int(std::count(heard.begin(), heard.end(), int16_t(32767)));
    }
    // Without a clipped sample the comparison would say nothing about clipping.
    EXPECT_GT(clipped, 0);
}

TEST(Mixer, SoundEndsUnlessItLoops)
{
    sSampleFrames sound{ramp(100)};
    cMixer once;
    uint64_t play = once.PlaySample(&sound, false);
    std::vector<int> heard = lefts(mix(once, 150));
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(i < 100 ? i : 0, heard[i]) << i;
    EXPECT_FALSE(once.IsPlaying(play));

    cMixer looping;
    play = looping.PlaySample(&sound, true);
    heard = lefts(mix(looping, 250));
    // Frame 100 is sample 0 again: the loop wraps in the middle of a block with no silent frame
    // between.
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(i % 100, heard[i]) << i;
    EXPECT_TRUE(looping.IsPlaying(play));
}

TEST(Mixer, PauseHoldsThePlayWhereItIs)
{
    sSampleFrames sound{ramp(100)};
    cMixer mixer;
    uint64_t play = mixer.PlaySample(&sound, false);
    mix(mixer, 10);
    mixer.SetPaused(play, true);
    // Mixing goes on during the pause but must not move the position, so the play resumes at
    // sample 10, not 20.
    EXPECT_EQ(std::vector<int>(10, 0), lefts(mix(mixer, 10)));
    EXPECT_TRUE(mixer.IsPlaying(play));
    mixer.SetPaused(play, false);
    std::vector<int> heard = lefts(mix(mixer, 3));
    EXPECT_EQ((std::vector<int>{10, 11, 12}), heard);
}

TEST(Mixer, StopOfAnEndedPlayLeavesTheNextPlayOnItsVoice)
{
    cMixer mixer;
    // With a single voice the second play has to reuse the voice of the first.
    mixer.SetVoiceCount(1);
    sSampleFrames shortSound{ramp(10)}, longSound{constant(1000, 7, 7)};
    uint64_t first = mixer.PlaySample(&shortSound, false);
    mix(mixer, 20);
    EXPECT_FALSE(mixer.IsPlaying(first));
    uint64_t second = mixer.PlaySample(&longSound, false);
    // The old number must no longer reach the voice, although the voice is busy again. Otherwise a
    // late Stop would silence someone else's sound.
    mixer.Stop(first);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_EQ(7, mix(mixer, 1)[0]);
    mixer.Stop(second);
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_EQ(0, mix(mixer, 1)[0]);
}

TEST(Mixer, FreeVoicesAreTakenBeforeTheOldestPlayIsStolen)
{
    cMixer mixer;
    sSampleFrames shortSound{ramp(10)}, longSound{constant(100000, 1, 1)};
    uint64_t ended = mixer.PlaySample(&shortSound, false);
    // Runs the short sound past its end, which frees its voice; only then do kMaxVoices further
    // plays fit without stealing.
    mix(mixer, 20);
    std::vector<uint64_t> plays;
    for (int i = 0; i < cMixer::kMaxVoices; ++i)
        plays.push_back(mixer.PlaySample(&longSound, true));
    for (uint64_t play : plays)
        EXPECT_TRUE(mixer.IsPlaying(play));
    // Each voice adds 1, so the sample is the number of voices sounding.
    EXPECT_EQ(cMixer::kMaxVoices, mix(mixer, 1)[0]);

    // All voices busy: each new play takes the voice of the oldest one.
    uint64_t next = mixer.PlaySample(&longSound, true);
    EXPECT_FALSE(mixer.IsPlaying(plays[0]));
    EXPECT_TRUE(mixer.IsPlaying(plays[1]));
    // The victim is the play started longest ago, so this one takes the voice of plays[1] and
    // leaves the newer next alone.
    mixer.PlaySample(&longSound, true);
    EXPECT_FALSE(mixer.IsPlaying(plays[1]));
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_FALSE(mixer.IsPlaying(ended));
    EXPECT_EQ(cMixer::kMaxVoices, mix(mixer, 1)[0]);
}

TEST(Mixer, FewerVoicesEndThePlaysOfTheVoicesTakenAway)
{
    cMixer mixer;
    sSampleFrames sound{constant(1000, 1, 1)};
    uint64_t a = mixer.PlaySample(&sound, false), b = mixer.PlaySample(&sound, false);
    // The second play sits on the voice that goes away; the first keeps its own.
    mixer.SetVoiceCount(1);
    EXPECT_EQ(1, mixer.GetVoiceCount());
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    // Counts outside 1 to kMaxVoices are moved to the nearest limit.
    mixer.SetVoiceCount(0);
    EXPECT_EQ(1, mixer.GetVoiceCount());
    mixer.SetVoiceCount(100);
    EXPECT_EQ(int(cMixer::kMaxVoices), mixer.GetVoiceCount());
}

TEST(Mixer, StreamVoicesPullTheirSourceAndLoopOrEnd)
{
    cRampSource once(30), looping(30);
    cMixer mixer;
    uint64_t a = mixer.PlayStream(&once, false, 1.0f);
    uint64_t b = mixer.PlayStream(&looping, true, 0.5f);
    std::vector<int> heard = lefts(mix(mixer, 70));
    // The looping stream at half volume is rounded down: at frame 29 the sum is 29 + 14 = 43, at
    // frame 30 the first stream is over and the second starts again at 0.
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ((i < 30 ? i : 0) + (i % 30) / 2, heard[i]) << i;
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    // Rewound at frames 30 and 60 of the 70 mixed.
    EXPECT_EQ(2, looping.m_Rewinds);
    EXPECT_EQ(0, once.m_Rewinds);

    // Stream voices do not count against the sample voices.
    mixer.SetVoiceCount(1);
    sSampleFrames sound{constant(100, 1000, 1000)};
    uint64_t sample = mixer.PlaySample(&sound, false);
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.Stop(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_TRUE(mixer.IsPlaying(sample));
}

TEST(Mixer, NothingToPlayGivesNoPlay)
{
    cMixer mixer;
    sSampleFrames empty;
    // 0 is the number for no play, so callers can pass the result on without checking it.
    EXPECT_EQ(0u, mixer.PlaySample(nullptr, false));
    EXPECT_EQ(0u, mixer.PlaySample(&empty, true));
    EXPECT_EQ(0u, mixer.PlayStream(nullptr, true, 1.0f));
    // A looping source that has nothing at all ends instead of spinning.
    cRampSource silent(0);
    uint64_t play = mixer.PlayStream(&silent, true, 1.0f);
    mix(mixer, 10);
    EXPECT_FALSE(mixer.IsPlaying(play));
    // Operations on no play do nothing.
    mixer.Stop(0);
    mixer.SetPaused(0, true);
    mixer.SetVolume(0, 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(Mixer, StopAllEndsEveryPlay)
{
    cMixer mixer;
    sSampleFrames sound{constant(100, 1, 1)};
    cRampSource source(100);
    // One play of each kind, since StopAll has to reach stream voices as well as sample voices.
    uint64_t a = mixer.PlaySample(&sound, true), b = mixer.PlayStream(&source, true, 1.0f);
    mixer.StopAll();
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(0, mix(mixer, 1)[0]);
}
