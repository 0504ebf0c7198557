/*
 * Plays parts of a game in simulated time and checks the score, the tool, the light, the clock and
 * the end of the game. A test puts objects into m_Scene, queues mouse messages (0 moves, 1
 * presses, 2 releases), lets runTo carry the game to a time in milliseconds, and then reads the
 * game's globals or the recorded draws and sounds. Queued messages take effect only when the game
 * runs on. Score, time and scene carry over from one step to the next, so loops over cases reset
 * what they depend on.
 */
#include "play_fixture.h"

#include "poodle.h"
#include "score.h"
#include "timer.h"

#include "room/flacon.h"
#include "room/painting.h"
#include "room/sicherung.h"

TEST_F(PlayTest, FinalBonusRewardsAPoodleCutAndModeratePerfume)
{
    struct sCase
    {
        int m_Hair, m_Perfume, m_Bonus;
    };
    // Haircut and perfume pay separately and add up: 350 hairs alone bring 1500, perfume 25 alone
    // 400, both together 1900. Each pays nothing at its extremes: an uncut or a bald dog, no
    // perfume or 50.
    const sCase cases[] = {{1000, 0, 0},  {0, 0, 0},       {350, 0, 1500}, {350, 25, 1900},
                           {1000, 50, 0}, {1000, 25, 400}, {500, 10, 951}};
    for (const sCase& c : cases)
    {
        cPoodle* poodle = addPoodle();
        poodle->m_Hair = c.m_Hair;
        poodle->m_Perfume = c.m_Perfume;
        gScore = 0;
        poodle->FinalBonus();
        EXPECT_EQ(c.m_Bonus, gScore) << c.m_Hair << " hairs, perfume " << c.m_Perfume;
        // Deletes the poodle as well, so each round needs a new one.
        m_Scene.DeleteAll();
    }
}

TEST_F(PlayTest, TheRazorShavesOnlyWhileMovingAndShocksOncePerSecond)
{
    cPoodle* poodle = addPoodle();
    // Enough for the three shocks at the end, 750 points, to show in full instead of stopping at
    // 0.
    gScore = 1000;
    // The first step sees the pointer come from (0, 0); from then on the
    // razor stands still.
    m_Mouse.Push(1, 300, 150);
    runTo(50);
    const int held = poodle->m_Hair;
    runTo(1000);
    EXPECT_EQ(held, poodle->m_Hair) << "a razor held still cuts nothing";
    // Moving right over the dog: each 25 ms step that sees the pointer
    // moved cuts a hair with probability one half.
    for (int i = 0; i < 180; i++)
    {
        m_Mouse.Push(0, 200 + i, 150);
        runTo(gGameTime + 20);
    }
    // 180 moves of 20 ms last 3600 ms, or 144 steps of 25 ms, which at one half cut about 72
    // hairs. The limits of 20 and 110 lie far enough out that chance should not fail the test.
    EXPECT_GT(poodle->m_Hair, held - 110);
    EXPECT_LT(poodle->m_Hair, held - 20);
    EXPECT_EQ(1000, gScore);

    // The button is still down from the press at the start, so moving the pointer is enough to
    // touch the cable.
    m_Mouse.Push(0, 190, 270); // the live cable beside the table
    int shocksFrom = gGameTime;
    runTo(shocksFrom + 2500);
    EXPECT_EQ(1000 - 3 * 250, gScore) << "at the start, after one and after two seconds";
}

TEST_F(PlayTest, TheBowFallsOffBelow300Hairs)
{
    cPoodle* poodle = addPoodle();
    poodle->AttachBow();
    EXPECT_EQ(150, gScore);
    // At exactly 300 the bow still holds; the next hair cut makes it fall.
    poodle->m_Hair = 300;
    m_Mouse.Push(1, 300, 150);
    // Whether a step cuts is left to chance, so the razor moves on a pixel at a time until one
    // hair is gone, for at most 100 steps.
    for (int i = 0; poodle->m_Hair == 300 && i < 100; i++)
    {
        m_Mouse.Push(0, 301 + i, 150);
        runTo(gGameTime + 25);
    }
    EXPECT_FALSE(poodle->m_BowOn);
    EXPECT_EQ(150, gScore) << "the bonus stays";
}

TEST_F(PlayTest, ScorePopupsChangeTheScoreAtOnce)
{
    gScore = 10;
    cScore* popup = static_cast<cScore*>(m_Scene.Append(new cScore(35, 295, -20)));
    // 10 - 20 would be -10. No frame has run yet, so the change does not wait for the popup's
    // first update.
    EXPECT_EQ(0, gScore) << "never below 0";
    // The text is centred on the given place: three characters of 24 pixels reach 36 to the left,
    // and 35 - 36 = -1.
    EXPECT_FLOAT_EQ(-1, popup->m_X);
    EXPECT_STREQ("-20", popup->m_Text);
    runTo(740);
    EXPECT_EQ(1, m_Scene.count);
    runTo(760);
    EXPECT_EQ(0, m_Scene.count) << "gone after 750 ms";
}

TEST_F(PlayTest, TheClockWarnsElevenTimesAndEndsTheGame)
{
    addPoodle();
    m_Scene.Append(new cTimer);
    fake::gRecord.Clear();
    frameAt(0);
    gGame.BeginFrame(false);
    m_Scene.DrawAll();
    auto clock = drawsOf("gSprFont"); // "1:30", drawn from its end
    ASSERT_EQ(4u, clock.size());
    // Drawn from the end, the characters come as 0, 3, colon and 1, each with its own frame of the
    // font. The last one drawn is the leftmost, at 600 - 96 = 504.
    EXPECT_EQ(35, clock[0].m_Frame);
    EXPECT_EQ(28, clock[1].m_Frame);
    EXPECT_EQ(39, clock[2].m_Frame);
    EXPECT_EQ(26, clock[3].m_Frame);
    EXPECT_EQ(600 - 4 * 24, clock[3].m_X);

    runTo(90000);
    EXPECT_TRUE(gTimeOver);
    EXPECT_EQ(toolNone, gTool);
    EXPECT_EQ(11, played("chunk://sfx\\sfx_timerunningout.mp3"));
    EXPECT_FALSE(gQuitPlay);
    runTo(94990);
    EXPECT_FALSE(gQuitPlay);
    runTo(95000);
    EXPECT_TRUE(gQuitPlay) << "five seconds after time-out";
}

TEST_F(PlayTest, APaintingPaysLessTheLongerItHangsCrooked)
{
    struct sCase
    {
        int m_ClickAt, m_Points;
    };
    // The points fit a loss of 5 per second from 60 at 15000 ms: 3 seconds later 45 are left, 11
    // seconds later 5, and it never pays less. The last case goes back in time, which works
    // because SetUp starts each round afresh.
    const sCase cases[] = {{18000, 45}, {26000, 5}, {40000, 5}, {15010, 60}};
    for (const sCase& c : cases)
    {
        PlayTest::SetUp();
        m_Scene.Append(new cPainting);
        // Stops 10 ms short, so that the click queued next is handled in the step that ends at the
        // wanted time.
        runTo(c.m_ClickAt - 10);
        m_Mouse.Push(1, 150, 50);
        m_Mouse.Push(2, 150, 50);
        runTo(c.m_ClickAt);
        EXPECT_EQ(c.m_Points, gScore) << "click at " << c.m_ClickAt;
        m_Scene.DeleteAll();
    }
    // The dog stands in front of the painting: a click on it, also where it
    // covers the painting's box, leaves the painting crooked.
    for (int x : {187, 230, 262})
    {
        PlayTest::SetUp();
        cPainting* painting = add(new cPainting);
        runTo(18000);
        clickAt(x, 60);
        EXPECT_EQ(0, gScore) << "click at " << x << ", 60";
        EXPECT_TRUE(painting->m_Crooked);
        clickAt(186, 60);
        EXPECT_EQ(45, gScore) << "beside the dog";
        m_Scene.DeleteAll();
    }
}

TEST_F(PlayTest, ThePerfumeBottleNeedsMoreThan300Points)
{
    cFlacon* shelf = static_cast<cFlacon*>(m_Scene.Append(new cFlacon));
    auto clickShelf = [&] {
        m_Mouse.Push(1, 600, 350);
        m_Mouse.Push(2, 600, 350);
        runTo(gGameTime + 10);
    };
    gScore = 300;
    clickShelf();
    EXPECT_EQ(toolRazor, gTool);
    gScore = 301;
    clickShelf();
    EXPECT_EQ(toolFlacon, gTool);
    // Tool and shelf swap: the razor now lies where the bottle stood.
    EXPECT_EQ(toolRazor, shelf->m_Place);
    gScore = 0;
    clickShelf();
    EXPECT_EQ(toolRazor, gTool) << "any tool can be put down and taken back";
    // Two swaps, two sounds; the click refused at 300 points makes none.
    EXPECT_EQ(2, played("chunk://sfx\\sfx_exchange_razor_for_other_object.mp3"));
}

TEST_F(PlayTest, TheClockCountsDownToZeroAndGameOverWaitsForAClick)
{
    addPoodle();
    m_Scene.Append(new cTimer);
    struct sCase
    {
        int m_At;
        const char* m_Clock;
    };
    // The clock shows 90 seconds less the full seconds played: 999 ms still gives 1:30, 1000 ms
    // gives 1:29. All cases run in one game, so their times must rise.
    const sCase cases[] = {{10, "1:30"},    {999, "1:30"},   {1000, "1:29"},  {30990, "1:00"}, {31000, "0:59"},
                           {80990, "0:10"}, {81000, "0:09"}, {89990, "0:01"}, {90000, "0:00"}};
    for (const sCase& c : cases)
    {
        runTo(c.m_At);
        fake::gRecord.Clear();
        m_Scene.DrawAll();
        int from = 0;
        EXPECT_EQ(c.m_Clock, textAt(5, &from)) << c.m_At;
        EXPECT_EQ(600 - 4 * 24, from) << "ends at 600";
        EXPECT_EQ(c.m_At >= 90000 ? "GAME OVER" : "", textAt(240, &from)) << c.m_At;
    }
    int from = 0;
    textAt(240, &from);
    // Nine characters of 24 pixels, half of them left of the middle: 320 - 108 = 212.
    EXPECT_EQ(320 - 12 * 9, from) << "centred";
    runTo(93000);
    EXPECT_FALSE(gQuitPlay);
    clickAt(300, 300);
    EXPECT_TRUE(gQuitPlay) << "a click ends GAME OVER";
}

TEST_F(PlayTest, OnlyAPressThatBeginsAfterGameOverShowsEndsIt)
{
    // Press and release times around the time-out at 90000 ms, and when the
    // game ends: a button held across the time-out leaves GAME OVER its five
    // seconds, as does a press in the very frame the time ran out.
    struct sCase
    {
        int m_Down, m_Up, m_EndsAt;
    };
    // A press counts from the first frame after the time-out, 90010, and the game then ends at its
    // release, 90300. Press and release within one frame end it in that frame.
    const sCase cases[] = {
        {89500, 90500, 95000},
        {90000, 90300, 95000},
        {90010, 90300, 90300},
        {92000, 92000, 92000},
    };
    for (const sCase& c : cases)
    {
        PlayTest::SetUp();
        addPoodle();
        m_Scene.Append(new cTimer);
        int endedAt = -1;
        // Runs frame by frame instead of with runTo, to queue each message at its exact frame and
        // note the first one that ends the game. The limit lies a second past the latest end
        // expected; -1 remains if none comes.
        for (int t = 10; t <= 96000 && endedAt < 0; t += 10)
        {
            if (t == c.m_Down)
                m_Mouse.Push(1, 300, 300);
            if (t == c.m_Up)
                m_Mouse.Push(2, 300, 300);
            frameAt(float(t));
            m_Scene.UpdateAll();
            if (gQuitPlay)
                endedAt = t;
        }
        EXPECT_EQ(c.m_EndsAt, endedAt) << "pressed at " << c.m_Down << ", released at " << c.m_Up;
        m_Scene.DeleteAll();
    }
}

TEST_F(PlayTest, TheTimeOutInTheDarkBringsTheLightBack)
{
    addPoodle();
    cSicherung* fuse = add(new cSicherung);
    m_Scene.Append(new cTimer);
    runTo(85000);
    fuse->Trip();
    runTo(89990);
    // Without darkness just before the time-out the checks below would prove nothing.
    ASSERT_TRUE(gLightsOut);
    runTo(90000);
    EXPECT_FALSE(gLightsOut) << "GAME OVER in the light";
    EXPECT_FALSE(fuse->m_Blown);
    fake::gRecord.Clear();
    m_Scene.DrawAll();
    EXPECT_FALSE(drawsOf("gSprHeadBase").empty()) << "the finished haircut is seen";
    EXPECT_TRUE(drawsOf("gSprFuse").empty());
    EXPECT_EQ("GAME OVER", textAt(240));
    runTo(94000);
    EXPECT_FALSE(gLightsOut) << "the fuse does not blow again after the time-out";
}

TEST_F(PlayTest, PopupsNearTheTopStayOnTheScreenForTheirWholeLife)
{
    // The painting's and the bow's points: the text's top edge stays on the
    // screen until the popup expires 750 ms later.
    const auto popup = [this]() -> cScore* {
        // Finds the first popup in the scene, or null once it has expired. It is looked up anew
        // each time, since the scene deletes an expired popup and a kept pointer would dangle.
        for (cBaseClass* o = m_Scene.head; o; o = o->next)
            if (cScore* s = dynamic_cast<cScore*>(o))
                return s;
        return nullptr;
    };
    cPoodle* poodle = addPoodle();
    cPainting* painting = add(new cPainting);
    runTo(18000);
    for (int which = 0; which < 2; ++which)
    {
        if (which == 0)
            clickAt(150, 50);
        else
            poodle->AttachBow(), runTo(gGameTime + 10);
        ASSERT_NE(nullptr, popup()) << which;
        // Starts at the screen's height, so the first place seen replaces it.
        int top = 480;
        int lived = 0;
        for (; popup(); lived += 10)
        {
            top = std::min(top, int(popup()->m_Y)); // as drawn
            runTo(gGameTime + 10);
        }
        EXPECT_GE(top, 0) << (which == 0 ? "painting" : "bow");
        // A little less than the 750 ms, because a frame has already run before the counting
        // starts.
        EXPECT_GE(lived, 740) << (which == 0 ? "painting" : "bow");
    }
    EXPECT_FALSE(painting->m_Crooked);
}
