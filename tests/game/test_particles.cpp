#include "play_fixture.h"

#include "particles.h"

namespace
{
// An object that does nothing, to see where generators put their children.
class cMarker : public cBaseClass
{
};
} // namespace

TEST_F(PlayTest, ParticlesFallAndLeaveOnlyBelowOrAtTheSides)
{
    struct sCase
    {
        const char* m_What;
        int m_X, m_Y, m_VX, m_VY;
    };
    const sCase cases[] = {
        {"thrown up at the top", 320, 5, 0, -20},
        {"out at the right", 680, 200, 30, 0},
        {"out at the left", 0, 200, -30, 0},
    };
    for (const sCase& c : cases)
    {
        PlayTest::SetUp();
        cParticle* p = add(new cParticle(c.m_X, c.m_Y, c.m_VX, c.m_VY, gSprFlakes, 3));
        float highest = p->m_Y, lastX = p->m_X, lastY = p->m_Y;
        int frames = 0;
        for (; m_Scene.count == 1 && frames < 2000; frames++)
        {
            lastX = p->m_X, lastY = p->m_Y;
            highest = std::min(highest, lastY);
            runTo(gGameTime + 10);
        }
        // Removed only once past a limit: the last place seen is inside them
        // (the fixture's sprites are 20 pixels wide: the left margin).
        EXPECT_EQ(0, m_Scene.count) << c.m_What << ": it left";
        EXPECT_TRUE(lastX >= -20 && lastX <= 690 && lastY <= 530) << c.m_What << " " << lastX << "," << lastY;
        EXPECT_LT(highest, c.m_VY < 0 ? -50 : 530) << c.m_What << ": above the screen, and not removed there";
    }

    // Drawn at its truncated place, also in the dark.
    PlayTest::SetUp();
    gLightsOut = true;
    add(new cParticle(100, 50, 3, -3, gSprFlakes, 5));
    runTo(10);
    fake::gRecord.Clear();
    m_Scene.DrawAll();
    ASSERT_EQ(1u, drawsOf("gSprFlakes").size());
    const fake::sDraw d = drawsOf("gSprFlakes")[0];
    EXPECT_EQ(101, d.m_X) << "100 + 3 * 10 / 30";
    EXPECT_EQ(49, d.m_Y) << "50 - 3 * 10 / 30";
    EXPECT_EQ(5, d.m_Frame);
}

TEST_F(PlayTest, AGeneratorEmitsBehindItselfWithFrameThenSpeedsDrawn)
{
    cParticleGenerator* flakes = add(new cParticleGenerator(320, 240, 30, 15, 5, 5, 2, gSprFlakes, 8));
    cMarker* after = add(new cMarker);
    srand(99);
    int expected[2][3];
    for (int* e : expected)
    {
        e[0] = rand() % 8;
        e[1] = rand() % 5 - 5;
        e[2] = rand() % 30 - 15;
    }
    srand(99);
    runTo(10);
    ASSERT_EQ(4, m_Scene.count);
    EXPECT_EQ(after, m_Scene.tail) << "the children go behind the generator";
    // Each insertion goes directly behind the generator: the newest first.
    cParticle* newest = dynamic_cast<cParticle*>(flakes->next);
    cParticle* oldest = dynamic_cast<cParticle*>(newest->next);
    ASSERT_TRUE(newest && oldest);
    const float factor = 10 * 0.033333335f;
    for (auto [p, e] : {std::make_pair(oldest, expected[0]), std::make_pair(newest, expected[1])})
    {
        EXPECT_EQ(e[0], p->m_FrameNo);
        EXPECT_FLOAT_EQ(float(e[2]), p->m_VX);
        EXPECT_NEAR(e[1] + 1.5f * factor, p->m_VY, 1e-4) << "moved in the pass that made it";
        EXPECT_NEAR(320 + e[2] * factor, p->m_X, 1e-3);
    }

    // Switched off it makes nothing; a burst makes one round at its place.
    m_Scene.DeleteAll();
    flakes = add(new cParticleGenerator(320, 240, 30, 15, 5, 5, 1, gSprFlakes, 8));
    flakes->m_Active = false;
    runTo(gGameTime + 50);
    EXPECT_EQ(1, m_Scene.count);
    flakes->Burst(100, 120);
    runTo(gGameTime + 10);
    ASSERT_EQ(2, m_Scene.count);
    EXPECT_NEAR(100, static_cast<cParticle*>(flakes->next)->m_X, 6);
    runTo(gGameTime + 50);
    EXPECT_EQ(2, m_Scene.count) << "once";
    EXPECT_FALSE(flakes->m_Active);
}

TEST_F(PlayTest, ASparksGeneratorEmitsOnceMoreInTheFrameItDies)
{
    gLightsOut = true;
    add(new cSparksGenerator(90, 180, 150, 1, 10));
    std::vector<int> drawn;
    for (int t = 10; t <= 180; t += 10)
    {
        runTo(t);
        fake::gRecord.Clear();
        m_Scene.DrawAll();
        for (const fake::sDraw& d : drawsOf("gSprSparks"))
        {
            EXPECT_TRUE(d.m_X >= 50 && d.m_X < 130 && d.m_Y >= 140 && d.m_Y < 220) << d.m_X << "," << d.m_Y;
            EXPECT_LT(d.m_Frame, 9);
        }
        drawn.push_back(int(drawsOf("gSprSparks").size()));
    }
    // Each spark lives 10 ms, so a frame shows the one made in it: frames
    // 10 to 140 ms, the dying frame at 150 ms, then nothing.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(expected, drawn);
    EXPECT_EQ(0, m_Scene.count);
}
