// The synthesis core before encoding: oscillators, envelopes, filters,
// noise, mixing and the room.
#include <gtest/gtest.h>

#include <cmath>

#include "snd_biquad.h"
#include "snd_envelope.h"
#include "snd_oscillator.h"
#include "snd_random.h"
#include "snd_reverb.h"
#include "snd_signal.h"

namespace
{

using cOsc = cOscillator;

// The oscillator is taken by value, so the run advances a copy and leaves the caller's phase
// alone.
std::vector<double> gRun(cOscillator osc, double hz, double seconds)
{
    std::vector<double> out(gSamples(seconds));
    for (double& v : out)
        v = osc.Next(hz);
    return out;
}

// Counts periods by steps from below zero to zero or above. A wave that starts at zero has no
// sample before it, so its first rise is not counted.
int gRisingCrossings(const std::vector<double>& x)
{
    int count = 0;
    for (size_t i = 1; i < x.size(); ++i)
        count += x[i - 1] < 0 && x[i] >= 0;
    return count;
}

// The signal must not be empty, as the sum is divided by its length.
double gMean(const std::vector<double>& x)
{
    double sum = 0;
    for (double v : x)
        sum += v;
    return sum / double(x.size());
}

// Gain of a filter for a steady sine, measured after it settled.
double gGain(cBiquad filter, double hz)
{
    // The input sine has amplitude 1, so the output peak is itself the gain.
    cOscillator osc(cOsc::wSine);
    double peak = 0;
    for (size_t i = 0; i < size_t(gSampleRate); ++i)
    {
        const double y = filter.Process(osc.Next(hz));
        // The first half second is ignored: the filter's start-up transient could otherwise exceed
        // the steady peak.
        if (i > size_t(gSampleRate / 2))
            peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(Oscillator, EveryWaveHasItsFrequency)
{
    const struct
    {
        cOsc::EWave m_Wave;
        double m_Duty, m_Hz;
    } cases[] = {{cOsc::wSine, 0.5, 440},  {cOsc::wTriangle, 0.5, 220}, {cOsc::wSaw, 0.5, 1000},
                 {cOsc::wPulse, 0.5, 330}, {cOsc::wPulse, 0.25, 118},   {cOsc::wSaw, 0.5, 27.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.m_Wave << " at " << c.m_Hz << " Hz");
        const std::vector<double> x = gRun(cOscillator(c.m_Wave, c.m_Duty), c.m_Hz, 2.0);
        // Over two seconds one crossing more or less is 0.5 Hz, exactly the tolerance.
        EXPECT_NEAR(gRisingCrossings(x) / 2.0, c.m_Hz, 0.5);
    }
}

TEST(Oscillator, StaysBoundedAndCentredAtHighPitch)
{
    // A pulse between -1 and 1 that is high for 0.2 of its period averages -0.6. Removing that
    // offset moves its levels to 1.6 and -0.4, hence the bound of 1.6 below.
    for (auto [wave, duty] : {std::pair{cOsc::wSaw, 0.5}, {cOsc::wPulse, 0.5}, {cOsc::wPulse, 0.2}})
    {
        SCOPED_TRACE(testing::Message() << "wave " << wave << " duty " << duty);
        const std::vector<double> x = gRun(cOscillator(wave, duty), 4000, 0.5);
        for (double v : x)
            ASSERT_LE(std::fabs(v), 1.6);
        EXPECT_NEAR(gMean(x), 0.0, 0.02); // an uneven pulse carries no offset
    }
}

TEST(Oscillator, StartsAtItsPhase)
{
    // Phase is counted in whole turns, so 0.25 is the crest of the sine. The first call must
    // return the value at the starting phase, before advancing.
    cOscillator osc(cOsc::wSine, 0.5, 0.25);
    EXPECT_NEAR(osc.Next(100), 1.0, 1e-9);
}

TEST(Envelope, FollowsAttackDecaySustainRelease)
{
    // Attack, decay, sustain level and release. The attack is linear, and the release falls as the
    // square of the time left: half-way through, 0.5 squared leaves a quarter of the level it
    // started from.
    const cEnvelope env(0.1, 0.05, 0.5, 0.2);
    const struct
    {
        // m_Gate is the time the key is held. With 0.05 the attack has only reached 0.5, and the
        // release starts from there: at 0.1 a quarter of it has passed, leaving 0.75 squared =
        // 0.5625 of that 0.5.
        double m_T, m_Gate, m_Level, m_Tolerance;
    } cases[] = {
        {-0.01, 1, 0, 0},
        {0, 1, 0, 0},
        {0.05, 1, 0.5, 1e-9},
        {0.1, 1, 1.0, 1e-9},
        {0.6, 1, 0.5, 1e-3},
        {1.1, 1, 0.5 * 0.25, 1e-3}, // half-way through release
        {1.2, 1, 0, 0},
        {5, 1, 0, 0},
        {0.1, 0.05, 0.5 * 0.5625, 1e-9}, // a short note released during its attack
        {0.15, 0.05, 0.5 * 0.25, 1e-9},
        {0.25, 0.05, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(env.At(c.m_T, c.m_Gate), c.m_Level, c.m_Tolerance) << "t " << c.m_T;
    EXPECT_DOUBLE_EQ(env.End(1), 1.2);
    // No step when the key is released.
    EXPECT_NEAR(env.At(0.7 - 1e-9, 0.7), env.At(0.7, 0.7), 1e-6);
}

TEST(Envelope, ContourInterpolatesAndHolds)
{
    // Points are time and value, joined by straight lines: 0.15 is half-way from 100 to 300.
    // Outside the points the nearest end value holds.
    const cContour c = {{0.1, 100}, {0.2, 300}, {0.4, 200}};
    EXPECT_DOUBLE_EQ(c.At(0), 100);
    EXPECT_DOUBLE_EQ(c.At(0.15), 200);
    EXPECT_DOUBLE_EQ(c.At(0.3), 250);
    EXPECT_DOUBLE_EQ(c.At(1), 200);
    EXPECT_DOUBLE_EQ(c.End(), 0.4);
}

TEST(Biquad, PassesAndStopsTheRightBands)
{
    // Each filter is checked well inside its pass band and far outside it. A second-order slope
    // loses about 40 dB per decade, so ten times beyond the cut-off the gain is near 0.01, under
    // the limit of 0.02.
    EXPECT_NEAR(gGain(cBiquad(cBiquad::ftLowPass, 500), 100), 1.0, 0.05);
    EXPECT_LT(gGain(cBiquad(cBiquad::ftLowPass, 500), 5000), 0.02);
    EXPECT_NEAR(gGain(cBiquad(cBiquad::ftHighPass, 2000), 10000), 1.0, 0.05);
    EXPECT_LT(gGain(cBiquad(cBiquad::ftHighPass, 2000), 200), 0.02);
    EXPECT_NEAR(gGain(cBiquad(cBiquad::ftBandPass, 1000, 2), 1000), 1.0, 0.02);
    EXPECT_LT(gGain(cBiquad(cBiquad::ftBandPass, 1000, 2), 4000), 0.2);
}

TEST(Random, SameSeedSameNoiseInRange)
{
    cRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        const double x = a.Unit();
        ASSERT_EQ(x, b.Unit());
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // The draw from c happens on every pass, since |= does not short-circuit, so all three
        // generators stay in step. A single differing value is enough.
        differs |= x != c.Unit();
    }
    EXPECT_TRUE(differs);
    cRandom zero(0); // a zero seed would stick at 0 in xorshift
    EXPECT_NE(zero.Next(), 0u);
}

TEST(Signal, LoopedMixingWrapsPastTheEnd)
{
    cSignal loop(6), note(4);
    for (size_t i = 0; i < 4; ++i)
        note[i] = float(i + 1);
    // Only two samples fit from position 4: 1 and 2 land doubled at 4 and 5, then 3 and 4 wrap
    // round to 0 and 1 as 6 and 8.
    loop.MixInLooped(note, 4, 2.0);
    const float expected[] = {6, 8, 0, 0, 2, 4};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(loop[i], expected[i]) << i;
    cSignal grow(2);
    // Plain mixing lengthens the target instead: four samples from position 1 need a length of 5.
    grow.MixIn(note, 1);
    EXPECT_EQ(grow.Length(), 5u);
    EXPECT_EQ(grow[4], 4.0f);
}

TEST(Signal, PanNormaliseAndPcm)
{
    cSignal one(1);
    one[0] = 0.5f;
    cSound stereo(2, 3);
    stereo.MixIn(one, 0, 1.0, -1.0, false); // hard left
    stereo.MixIn(one, 1, 1.0, 0.0, false);  // centre
    // Panned to one side, the sample comes out louder there than it went in, while the other
    // channel gets exactly nothing.
    EXPECT_GT(stereo.Channel(0)[0], 0.5f);
    EXPECT_EQ(stereo.Channel(1)[0], 0.0f);
    EXPECT_NEAR(stereo.Channel(0)[1], stereo.Channel(1)[1], 1e-6);
    stereo.Normalise(0.5);
    EXPECT_NEAR(stereo.Peak(), 0.5, 1e-6);

    cSignal values(4);
    values[0] = 1.5f, values[1] = -1.5f, values[2] = 0.25f, values[3] = -0.25f;
    const std::vector<int16_t> pcm = cSound(values).ToPcm16();
    // Values beyond full scale stop at the ends of the 16-bit range instead of wrapping to the
    // opposite sign; 0.25 * 32768 gives 8192.
    EXPECT_EQ(pcm, (std::vector<int16_t>{32767, -32768, 8192, -8192}));
}

TEST(Reverb, LoopedRoomRingsOnIntoTheStart)
{
    cSignal dry(gSamples(1.0));
    dry[dry.Length() - 100] = 1.0f; // a click just before the loop point
    // Each run has its own room, so no ringing carries over from one to the other.
    const cSignal open = cReverb(0.78, 0.35, 0).Run(dry, false);
    const cSignal looped = cReverb(0.78, 0.35, 0).Run(dry, true);
    double openStart = 0, loopedStart = 0;
    for (size_t i = 0; i < gSamples(0.2); ++i)
    {
        openStart += std::fabs(open[i]);
        loopedStart += std::fabs(looped[i]);
    }
    // Exactly zero, because without looping nothing can sound before the click. The looped run has
    // the same input, so what it holds at the start is the tail wrapped round.
    EXPECT_EQ(openStart, 0.0);
    EXPECT_GT(loopedStart, 0.1);
}

} // namespace
