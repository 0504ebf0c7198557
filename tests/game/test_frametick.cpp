/*
 * Runs single frames at chosen times and checks what they leave in the game object and the global
 * mouse and clock variables. The clock is paused and set before each tick, so the expected values
 * don't depend on the machine's speed. The hit and music tests run no tick: they set the mouse
 * position or the frame delta themselves.
 */
#include "game_fixture.h"
#include "gamegeometry.h"

TEST_F(GameTest, FrameTickAdvancesTheClockAndPollsTheMouse)
{
    EXPECT_TRUE(frameAt(30));
    EXPECT_FLOAT_EQ(30, gGame.m_Delta);
    EXPECT_EQ(30, gGameTime);
    EXPECT_NEAR(1.0f, gFrameFactor, 1e-6);

    // Type 0 is a move, 1 a press and 2 a release. One tick takes both queued events, so the
    // position is the press's.
    m_Mouse.Push(0, 10, 20);
    m_Mouse.Push(1, 11, 21);
    EXPECT_TRUE(frameAt(45.5f));
    EXPECT_EQ(1, gMouseDown);
    EXPECT_EQ(0, gClicked);
    EXPECT_EQ(11, gMouseX);
    EXPECT_EQ(21, gMouseY);
    EXPECT_EQ(45, gGameTime) << "truncated toward zero";

    m_Mouse.Push(2, 12, 22);
    EXPECT_TRUE(frameAt(50));
    EXPECT_EQ(0, gMouseDown);
    EXPECT_EQ(1, gClicked);
    EXPECT_TRUE(frameAt(60));
    EXPECT_EQ(0, gClicked) << "a click lasts one frame";
    EXPECT_EQ(12, gMouseX);
}

TEST_F(GameTest, InactiveFramesSleepButTheClockRuns)
{
    m_Video.m_Inactive = true;
    m_Mouse.Push(1, 5, 5);
    EXPECT_FALSE(frameAt(1000));
    EXPECT_EQ(1000, gGameTime);
    EXPECT_EQ(1, gMouseDown) << "the mouse is polled while inactive";
    m_Video.m_Inactive = false;
    EXPECT_TRUE(frameAt(1010));
    EXPECT_EQ(1010, gGameTime);
}

TEST_F(GameTest, HitTestIncludesTheEdges)
{
    struct sCase
    {
        int m_X, m_Y;
        bool m_Inside;
    };
    // The box is given as left, top, width and height, so it spans x 10 to 40 and y 20 to 60.
    const sCase cases[] = {{10, 20, true},  {40, 60, true},  {9, 20, false}, {41, 20, false},
                           {10, 19, false}, {10, 61, false}, {25, 40, true}};
    for (const sCase& c : cases)
    {
        gMouseX = c.m_X;
        gMouseY = c.m_Y;
        EXPECT_EQ(c.m_Inside, HitTest(10, 20, 30, 40)) << c.m_X << "," << c.m_Y;
        EXPECT_EQ(c.m_Inside, HitTest(cBox{10, 20, 30, 40})) << "box " << c.m_X << "," << c.m_Y;
    }
}

TEST_F(GameTest, MusicCrossFadesOverOneSecond)
{
    fake::cMusic title, game;
    title.m_Url = "title";
    game.m_Url = "game";
    gGame.m_TitleMusic = &title;
    gGame.m_GameMusic = &game;
    gGame.StartMusic(&title);
    EXPECT_EQ(&title, gGame.m_Music);
    EXPECT_FLOAT_EQ(0, gGame.m_MusicVolume);
    // With 500 ms a frame, each fade step changes the volume by 0.25, so two steps cover the whole
    // range from 0 to 0.5.
    gGame.m_Delta = 500;
    gGame.FadeMusicIn();
    EXPECT_FLOAT_EQ(0.25f, title.m_Channel.m_Volume);
    gGame.FadeMusicIn();
    gGame.FadeMusicIn();
    EXPECT_FLOAT_EQ(0.5f, gGame.m_MusicVolume) << "never above 0.5";

    // Drops the entry for the title's start, so the list compared below holds just the switch.
    fake::gRecord.Clear();
    gGame.FadeMusicTo(&game);
    EXPECT_FLOAT_EQ(0.25f, gGame.m_MusicVolume);
    EXPECT_EQ(&title, gGame.m_Music);
    gGame.FadeMusicTo(&game);
    EXPECT_EQ(&game, gGame.m_Music) << "switched once silent";
    EXPECT_FLOAT_EQ(0.25f, game.m_Channel.m_Volume) << "and faded in within the same frame";
    const std::vector<std::string> sounds = {"music stop title", "music play game"};
    EXPECT_EQ(sounds, fake::gRecord.m_Sounds);
}
