#include "play_fixture.h"

#include "bodypart.h"

TEST_F(PlayTest, BodyPartsLoopPingPongAndRest)
{
    struct sCase
    {
        const char* m_What;
        int m_Anim;
        int m_Updates;
        float m_Frame, m_Speed;
        int m_AnimAfter;
    };
    const sCase cases[] = {
        // Loop, 6 frames at 1.0: back to 0 on reaching the last.
        {"loop before the end", 0, 4, 4, 1.0f, 0},
        {"loop wraps", 0, 5, 0, 1.0f, 0},
        {"loop again", 0, 6, 1, 1.0f, 0},
        // Ping-pong and loop, 6 frames at 0.8: up in 7 steps, down in 7.
        {"ping-pong turns", 4, 7, 5, -0.8f, 4},
        {"ping-pong on its way down", 4, 10, 5 - 3 * 0.8f, -0.8f, 4},
        {"ping-pong loops", 4, 14, 0, 0.8f, 4},
        // Ping-pong and rest, 10 frames at 0.5: up in 18, down in 18, rest.
        {"ping-pong to rest turns", 1, 18, 9, -0.5f, 1},
        {"ping-pong rests at 0", 1, 36, 0, 0, 1},
        {"and stays", 1, 50, 0, 0, 1},
        // Rest, 16 frames at 0.8: stays on the last frame.
        {"rest reaches the end", 5, 19, 15, 0, 5},
        {"rest stays", 5, 40, 15, 0, 5},
    };
    for (const sCase& c : cases)
    {
        cBodyPart part;
        part.Play(c.m_Anim);
        EXPECT_EQ(0, part.m_Frame);
        for (int i = 0; i < c.m_Updates; i++)
            part.Update();
        EXPECT_NEAR(c.m_Frame, part.m_Frame, 1e-4) << c.m_What;
        EXPECT_NEAR(c.m_Speed, part.m_Speed, 1e-6) << c.m_What;
        EXPECT_EQ(c.m_AnimAfter, part.m_Anim) << c.m_What;
    }
}

TEST_F(PlayTest, BodyPartsDrawTheirFrameAndTheHowlHigher)
{
    cBodyPart part;
    fake::gRecord.Clear();
    part.Draw();
    EXPECT_TRUE(fake::gRecord.m_Draws.empty()) << "nothing before an animation";
    part.Play(4);
    part.Update();
    part.Update();
    part.Draw();
    part.Play(15);
    part.Draw();
    part.Play(-1);
    part.Draw();
    ASSERT_EQ(2u, fake::gRecord.m_Draws.size());
    EXPECT_EQ("gSprHeadPanting", fake::gRecord.m_Draws[0].m_Sprite);
    EXPECT_EQ(1, fake::gRecord.m_Draws[0].m_Frame) << "1.6 truncated";
    EXPECT_EQ(160, fake::gRecord.m_Draws[0].m_X);
    EXPECT_EQ(0, fake::gRecord.m_Draws[0].m_Y);
    EXPECT_EQ("gSprHeadHowl", fake::gRecord.m_Draws[1].m_Sprite);
    EXPECT_EQ(194, fake::gRecord.m_Draws[1].m_X);
    EXPECT_EQ(18, fake::gRecord.m_Draws[1].m_Y);
}

TEST_F(PlayTest, ThePoseFollowsTheHairLeft)
{
    struct sCase
    {
        int m_Hair;
        int m_Head, m_Body, m_Tail;
    };
    // A fresh dog wears head 13, body 10 and tail 7; a pose changes only
    // the parts its animations move.
    const sCase cases[] = {
        {1000, 13, 10, 7}, {901, 13, 10, 7}, {900, 4, 10, 7}, {800, 6, 6, 7}, {700, 5, 5, 5},   {600, 1, 1, 1},
        {500, 2, 2, 2},    {400, 14, 11, 8}, {300, 3, 3, 8},  {200, 9, 9, 9}, {100, 15, 12, 8}, {0, 15, 12, 8},
    };
    for (const sCase& c : cases)
    {
        cPoodle* poodle = addPoodle();
        poodle->m_Hair = c.m_Hair;
        poodle->UpdatePose();
        EXPECT_EQ(c.m_Head, poodle->m_Head->m_Anim) << c.m_Hair;
        EXPECT_EQ(c.m_Body, poodle->m_Body->m_Anim) << c.m_Hair;
        EXPECT_EQ(c.m_Tail, poodle->m_Tail->m_Anim) << c.m_Hair;
        m_Scene.DeleteAll();
    }
}

TEST_F(PlayTest, ShavingAHundredHairsChangesThePose)
{
    // The razor over the dog: the cut that leaves 900 hairs shows pose 900.
    cPoodle* poodle = addPoodle();
    poodle->m_Hair = 901;
    m_Mouse.Push(1, 300, 150);
    for (int i = 0; poodle->m_Hair == 901 && i < 200; i++)
    {
        m_Mouse.Push(0, 301 + i % 50, 150);
        runTo(gGameTime + 25);
    }
    ASSERT_EQ(900, poodle->m_Hair);
    EXPECT_EQ(4, poodle->m_Head->m_Anim) << "panting";
    EXPECT_EQ(10, poodle->m_Body->m_Anim);
}
