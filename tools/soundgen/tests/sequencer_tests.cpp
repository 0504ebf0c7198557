// The band: notes land at their time and pitch, loops wrap their tails, and
// tables that do not fit together are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "snd_sequencer.h"

namespace
{

const char* const gSilentBar = "................";

// A plain sine lead that ends at once; everything else silent.
cSongPlan gSoloPlan(const char* melody, bool looped)
{
    const cVoice sine = {cOscillator::wSine, 0.5, {0.002, 0, 1, 0.01}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const cGroove quiet = {gSilentBar, gSilentBar, gSilentBar, gSilentBar};
    cSongPlan plan = {
        120, 0.5, {{"C | C", melody}}, "A", gSilentBar, gSilentBar, quiet, quiet, sine, sine, sine, looped, 0.5, 1};
    return plan;
}

double gBandRms(const cSignal& x, double from, double to)
{
    double sum = 0;
    const size_t a = gSamples(from), b = gSamples(to);
    for (size_t i = a; i < b; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(b - a));
}

int gRisingCrossings(const cSignal& x, double from, double to)
{
    int count = 0;
    for (size_t i = gSamples(from) + 1; i < gSamples(to); ++i)
        count += x[i - 1] < 0 && x[i] >= 0;
    return count;
}

TEST(Sequencer, NoteSoundsAtItsTimeAndPitch)
{
    // Two bars at 120 bpm are 4 s; A4 plays in the second bar only.
    const cSound song = gRenderSong(gSoloPlan("r:16 | A4:16", true));
    EXPECT_EQ(song.Length(), gSamples(4.0));
    EXPECT_EQ(song.Channels(), 2);
    const cSignal& left = song.Channel(0);
    EXPECT_LT(gBandRms(left, 0.1, 1.9), 0.01); // only the room rings on
    EXPECT_GT(gBandRms(left, 2.1, 3.5), 0.3);
    EXPECT_NEAR(gRisingCrossings(left, 2.5, 3.5), 440, 2);
}

TEST(Sequencer, LoopedTailsWrapToTheStartUnloopedOnesExtend)
{
    // A note held to the very end releases over the loop point.
    cSongPlan plan = gSoloPlan("r:16 | r:8 E5:8", true);
    plan.m_LeadVoice.m_Envelope = cEnvelope(0.002, 0, 1, 0.4);
    const cSound looped = gRenderSong(plan);
    EXPECT_EQ(looped.Length(), gSamples(4.0));
    EXPECT_GT(gBandRms(looped.Channel(0), 0.0, 0.1), 0.05);

    plan.m_Looped = false;
    const cSound open = gRenderSong(plan);
    EXPECT_GE(open.Length(), gSamples(4.5));
    EXPECT_LT(gBandRms(open.Channel(0), 0.0, 0.1), 1e-6);
    // The last samples fade to silence: nothing is cut off with a click.
    EXPECT_LT(std::fabs(open.Channel(0)[open.Length() - 1]), 1e-3);
}

TEST(Sequencer, BandPlaysBassAndChordsFromTheProgression)
{
    cSongPlan plan = gSoloPlan("r:16 | r:16", true);
    plan.m_Sections[0].m_Chords = "C | G";
    plan.m_Bass = "R---------------";
    const cSound song = gRenderSong(plan);
    // The bass plays the root of each bar from A1 up: C2 (65.4 Hz), then G2 (98 Hz).
    EXPECT_NEAR(gRisingCrossings(song.Channel(0), 0.5, 1.5), 65.4, 1.5);
    EXPECT_NEAR(gRisingCrossings(song.Channel(0), 2.5, 3.5), 98.0, 1.5);
}

TEST(Sequencer, MismatchedTablesAreRefused)
{
    EXPECT_THROW(gRenderSong(gSoloPlan("A4:16", true)), std::invalid_argument); // one bar over two
    cSongPlan plan = gSoloPlan("r:32", true);
    plan.m_Form = "AB";
    EXPECT_THROW(gRenderSong(plan), std::invalid_argument);
    plan = gSoloPlan("r:32", true);
    plan.m_Bass = "R---Q-----------";
    EXPECT_THROW(gRenderSong(plan), std::invalid_argument);
    plan = gSoloPlan("r:24", true);
    plan.m_Sections[0].m_Chords = "C | G:2";
    EXPECT_THROW(gRenderSong(plan), std::invalid_argument); // chords end mid-bar
}

} // namespace
