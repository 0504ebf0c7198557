#include "pp_frameclock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A counter of 720000 ticks a second: whole ticks for every refresh rate below.
const long long kFrequency = 720000;

}

TEST(FrameClock, OnceASecondTheLineTellsTheFramesFlippedAndShown)
{
    cFrameClock clock;
    clock.Start(kFrequency, 60);
    std::string line;
    long long start = 5000000;
    // 90 frames in 1.5 seconds, every third one changing the screen: the
    // first second ends at frame 61, at 60 frames a second.
    int lines = 0;
    for (int frame = 0; frame <= 90; frame++)
    {
        long long now = start + frame * kFrequency / 60;
        bool told = clock.Count(now, frame % 3 == 0, line);
        if (frame == 60)
        {
            ASSERT_TRUE(told);
            EXPECT_EQ("cDirectDraw: 61.0 frames per second, 21.0 changed the screen\n", line);
        }
        else
        {
            EXPECT_FALSE(told) << "frame " << frame;
        }
        lines += told;
    }
    EXPECT_EQ(1, lines);
    // The next second counts from the frame that ended the first.
    long long now = start + 60 * kFrequency / 60 + kFrequency * 2;
    ASSERT_TRUE(clock.Count(now, true, line));
    EXPECT_EQ("cDirectDraw: 15.5 frames per second, 5.5 changed the screen\n", line);
}

TEST(FrameClock, StartingAgainForgetsTheFramesCounted)
{
    cFrameClock clock;
    clock.Start(kFrequency, 60);
    std::string line;
    for (int frame = 0; frame < 30; frame++)
        EXPECT_FALSE(clock.Count(1000 + frame, true, line));
    clock.Start(kFrequency, 60);
    EXPECT_FALSE(clock.Count(9000000, false, line));
    ASSERT_TRUE(clock.Count(9000000 + kFrequency, false, line));
    EXPECT_EQ("cDirectDraw: 2.0 frames per second, 0.0 changed the screen\n", line);
}

TEST(FrameClock, AFrameWaitsForTheNextRefreshOfTheDisplay)
{
    struct sCase
    {
        unsigned long m_Hertz;
        long long m_WaitMs;
    };
    // Rates outside 24 to 240, and none known, count as 60.
    const sCase cases[] = {{60, 16}, {24, 41}, {144, 6}, {240, 4}, {0, 16}, {23, 16}, {241, 16}, {100000, 16}};
    for (const sCase& c : cases)
    {
        cFrameClock clock;
        clock.Start(kFrequency, c.m_Hertz);
        EXPECT_EQ(0, clock.Wait(12345)) << c.m_Hertz << " Hz: the first frame waits for nothing";
        clock.Presented(12345);
        EXPECT_EQ(c.m_WaitMs, clock.Wait(12345)) << c.m_Hertz << " Hz";
    }
    cFrameClock clock;
    clock.Start(kFrequency, 60);
    clock.Presented(100000);
    EXPECT_EQ(10, clock.Wait(100000 + 4800)) << "7200 ticks before the frame is due";
    EXPECT_EQ(0, clock.Wait(100000 + 12000)) << "a frame that is due waits for nothing";
    EXPECT_EQ(0, clock.Wait(100000 + 50000)) << "nor one that is late";
}
