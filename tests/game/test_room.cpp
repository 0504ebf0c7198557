/*
 * Tests the props of the room one at a time: a prop is added to the fixture's scene, the pointer
 * is scripted, and the score and the prop's state are read back after some game time. The tests
 * set gTool and gToolFrame by hand instead of running a tool's animation, so a frame stays until
 * the test changes it. runTo takes an absolute game time; a wait from the present moment is
 * written gGameTime + n. Score, tool, frame and time are globals shared by all props, which is why
 * loops over cases call SetUp again.
 */
#include "play_fixture.h"

#include "particles.h"

#include "room/bow.h"
#include "room/catdoll.h"
#include "room/flowers.h"
#include "room/fly.h"
#include "room/radio.h"
#include "room/sicherung.h"

TEST_F(PlayTest, ASwattedFlyPays200AndDiesTwoSecondsLater)
{
    fake::gRecord.Clear();
    cFly* fly = add(new cFly(100, 100, 0, 0));
    EXPECT_EQ(1, gFlyCount);
    EXPECT_EQ(1, played("chunk://sfx\\sfx_fly.mp3"));
    gTool = toolSwatter;
    // Frame 4 is the swatter's strike. It is held to the end of the test, so the check at 500 ms
    // shows that a fly already hit is not paid for again.
    gToolFrame = 4;
    m_Mouse.Push(0, 120, 130);
    runTo(10);
    EXPECT_EQ(200, gScore);
    EXPECT_TRUE(fly->m_Swatted);
    EXPECT_EQ(1, played("chunk://sfx\\sfx_fly_dies.mp3"));
    runTo(500);
    EXPECT_EQ(200, gScore) << "a dead fly pays once";
    // The hit falls within the first 10 ms, so two seconds of dying are over shortly before 2020.
    runTo(2020);
    EXPECT_EQ(0, gFlyCount);
    EXPECT_EQ(0, m_Scene.count) << "the fly and its popup are gone";
}

TEST_F(PlayTest, TheCatDollLosesItsHeadAndGetsItBack)
{
    gScore = 100;
    cCatDoll* doll = add(new cCatDoll);
    m_Mouse.Push(1, 40, 310);
    // The button stays down for the whole 50 ms, many updates long, yet the score loses only one
    // 20: 100 becomes 80.
    runTo(50);
    EXPECT_EQ(cCatDoll::stHeadOff, doll->m_State);
    EXPECT_EQ(80, gScore) << "-20 once, however long the razor stays";
    // The razor is lifted first, so that the click on the head is a new press. It pays 10, from 80
    // to 90.
    m_Mouse.Push(2, 40, 310);
    clickAt(120, 350);
    EXPECT_EQ(cCatDoll::stWhole, doll->m_State);
    EXPECT_EQ(90, gScore);
}

TEST_F(PlayTest, FlowersWiltAndRevivePourByPour)
{
    gScore = 500;
    cFlowers* flowers = add(new cFlowers);
    // A minute is more than the four stages need; m_Wilt stops at 4 and the penalty is not
    // repeated: 500 - 100 = 400.
    runTo(60000);
    EXPECT_EQ(4, flowers->m_Wilt);
    EXPECT_EQ(400, gScore) << "-100 once at the last stage";
    EXPECT_EQ(10, flowers->m_Reward);
    gTool = toolCan;
    m_Mouse.Push(0, 400, 100);
    for (int pour = 0; pour < 4; pour++)
    {
        // A pour is frame 5 followed by a return to 0. Each one takes back one stage, so four
        // passes bring m_Wilt from 4 to 0. The reward of 10 is then paid (400 + 10 = 410) and
        // starts again at 50.
        gToolFrame = 5;
        runTo(gGameTime + 30);
        gToolFrame = 0;
        runTo(gGameTime + 30);
    }
    EXPECT_EQ(0, flowers->m_Wilt);
    EXPECT_EQ(410, gScore) << "50 less 10 for each of the four wilting steps";
    EXPECT_EQ(50, flowers->m_Reward);
}

TEST_F(PlayTest, APourReachesEitherTheFlowersOrTheFuseBoxNeverBoth)
{
    // Pours at the flowers' right-hand heads and at the fuse box's left edge:
    // the flowers take the one, the fuse box (a shock, -250) the other.
    struct sCase
    {
        int m_X, m_Y;
        bool m_Revives, m_Shocks;
    };
    // The border lies between x 516 and 517: the first still waters the flowers, the second
    // already hits the fuse box.
    const sCase cases[] = {
        {400, 100, true, false}, {516, 100, true, false}, {517, 100, false, true}, {530, 100, false, true}};
    for (const sCase& c : cases)
    {
        // The framework calls SetUp once per test, not per case. Each case starts over here,
        // because runTo(10000) below counts from the beginning of a game.
        PlayTest::SetUp();
        gScore = 1000;
        addPoodle();
        cFlowers* flowers = add(new cFlowers);
        add(new cSicherung);
        runTo(10000);
        // This has to stop the test: with flowers that never wilted, m_Wilt == 0 would hold
        // without any water and the revival could not be told.
        ASSERT_EQ(1, flowers->m_Wilt);
        gTool = toolCan;
        m_Mouse.Push(0, c.m_X, c.m_Y);
        gToolFrame = 5;
        const int before = gScore;
        runTo(gGameTime + 10);
        EXPECT_EQ(c.m_Revives, flowers->m_Wilt == 0) << c.m_X << ", " << c.m_Y;
        // The shock takes 250 from the 1000, so a lower score is enough to recognise it.
        EXPECT_EQ(c.m_Shocks, gScore < before) << c.m_X << ", " << c.m_Y;
        m_Scene.DeleteAll();
    }
}

// One pour acts at two times: the dog's shock costs 250 at once, the fuse blows 150 ms later. The
// score is therefore read at 10 ms and the fuse at 200 ms.
TEST_F(PlayTest, WateringTheRadioShocksTheDogAndBlowsTheFuse)
{
    gScore = 1000;
    addPoodle();
    cSicherung* fuse = add(new cSicherung);
    cRadio* radio = add(new cRadio);
    gTool = toolCan;
    gToolFrame = 2;
    m_Mouse.Push(0, 80, 150);
    runTo(10);
    EXPECT_EQ(750, gScore);
    // The pouring ends here, so no more water falls while the fuse is put back and the radio is
    // switched on again.
    gToolFrame = 0;
    runTo(200);
    EXPECT_TRUE(fuse->m_Blown) << "150 ms after the water";
    EXPECT_TRUE(gLightsOut);
    EXPECT_FALSE(radio->m_On) << "the dark silences the radio";

    gTool = toolRazor;
    clickAt(560, 60);
    EXPECT_FALSE(fuse->m_Blown);
    EXPECT_FALSE(gLightsOut);
    EXPECT_FALSE(radio->m_On) << "the light comes back without the radio";
    EXPECT_EQ(750, gScore) << "no points for the fuse";

    // The blackout silenced the radio at 170 ms; switched on three seconds
    // later it pays 50 less 5 a second.
    runTo(3160);
    clickAt(80, 180);
    EXPECT_TRUE(radio->m_On);
    // Three seconds of silence cost 3 * 5 of the 50 points, which leaves 35 and a score of 785.
    EXPECT_EQ(750 + 35, gScore);
}

TEST_F(PlayTest, TheBowIsTakenAtTheRightHaircutAndPaysOnce)
{
    cPoodle* poodle = addPoodle();
    cBow* bow = add(new cBow);
    clickAt(30, 30);
    EXPECT_EQ(cBow::stOnShelf, bow->m_State) << "too much hair";
    // A new dog has too much hair for the bow; 350 is a length at which the shelf gives it away.
    poodle->m_Hair = 350;
    clickAt(30, 30);
    EXPECT_EQ(cBow::stCarried, bow->m_State);
    // A press on the dog's head, with the bow in hand, puts it on and pays the 150.
    m_Mouse.Push(1, 260, 20);
    runTo(gGameTime + 10);
    EXPECT_EQ(cBow::stOnPoodle, bow->m_State);
    EXPECT_TRUE(poodle->m_BowOn);
    EXPECT_EQ(150, gScore);
    // The button is released before the shelf is clicked again; the bow must stay on the dog and
    // the score at 150.
    m_Mouse.Push(2, 260, 20);
    clickAt(30, 30);
    EXPECT_EQ(cBow::stOnPoodle, bow->m_State) << "once per game";
    EXPECT_EQ(150, gScore);
}

TEST_F(PlayTest, PerfumeInTheFaceCostsOncePerSpray)
{
    gScore = 500;
    cPoodle* poodle = addPoodle();
    gTool = toolFlacon;
    m_Mouse.Push(0, 220, 80);
    for (int spray = 0; spray < 2; spray++)
    {
        // Three frames of each spray reach the face, but the 60 points are taken once. Frame 0
        // between the sprays makes the second one count anew: 500 - 120 = 380.
        for (int frame = 3; frame <= 5; frame++)
        {
            gToolFrame = frame;
            runTo(gGameTime + 75);
        }
        gToolFrame = 0;
        runTo(gGameTime + 75);
    }
    EXPECT_EQ(500 - 2 * 60, gScore);
    EXPECT_GT(poodle->m_Perfume, 0) << "the rest of the spray lands on the dog";
}

TEST_F(PlayTest, OneFlyAtATimeAndAFlyLeavesTheScreen)
{
    // SpawnFly puts its fly into the scene of gGame, so the test lends it the fixture's scene and
    // takes the pointer back at the end.
    gGame.m_Scene = &m_Scene;
    // A fixed seed makes the random flight the same in every run.
    srand(3);
    gGame.SpawnFly();
    gGame.SpawnFly();
    EXPECT_EQ(1, gFlyCount) << "a second fly waits for the first";
    ASSERT_EQ(1, m_Scene.count);
    // The cast relies on the count checked just before: the only object in the scene is the fly.
    cFly* fly = static_cast<cFly*>(m_Scene.head);
    // A fly starts beyond the left or the right edge of the 640 pixel wide screen, and needs
    // enough sideways speed to cross it within the five seconds below.
    EXPECT_TRUE(fly->m_X == -60 || fly->m_X == 650);
    EXPECT_GE(std::abs(fly->m_VX), 8.0f);
    runTo(gGameTime + 5000);
    EXPECT_EQ(0, gFlyCount) << "it flew out of the screen";
    EXPECT_EQ(0, m_Scene.count);
    gGame.SpawnFly();
    EXPECT_EQ(1, gFlyCount) << "now the next one comes";
    gGame.m_Scene = nullptr;
}

TEST_F(PlayTest, WateringTheFuseBoxShocksTheDogAndBlowsItHalfASecondLater)
{
    gScore = 1000;
    addPoodle();
    cSicherung* fuse = add(new cSicherung);
    gTool = toolCan;
    gToolFrame = 2;
    m_Mouse.Push(0, 550, 70);
    runTo(10);
    EXPECT_EQ(750, gScore) << "the dog's shock";
    // InsertAfter puts an object into next, and DrawAll goes from head to tail, so the sparks are
    // drawn after the fuse box.
    EXPECT_NE(nullptr, dynamic_cast<cSparksGenerator*>(fuse->next)) << "sparks behind the fuse box";
    // The water came at 10 ms, so 500 is still too early and 510 is the first moment for the fuse
    // to blow.
    runTo(500);
    EXPECT_FALSE(fuse->m_Blown);
    runTo(510);
    EXPECT_TRUE(fuse->m_Blown);
    EXPECT_TRUE(gLightsOut);
    // The can is still at frame 2 over the box, so water keeps falling for another second without
    // a second shock.
    runTo(1500);
    EXPECT_EQ(750, gScore) << "watered again while blown: nothing more";
}

TEST_F(PlayTest, TheSwatterKnocksTheWholeCatOver)
{
    struct sCase
    {
        const char* m_What;
        ETool m_Tool;
        int m_Frame;
        int m_State;
    };
    const sCase cases[] = {
        {"the swatter's strike", toolSwatter, 4, cCatDoll::stKnockedOver},
        {"the swatter raised", toolSwatter, 3, cCatDoll::stWhole},
        {"the can", toolCan, 4, cCatDoll::stWhole},
    };
    for (const sCase& c : cases)
    {
        PlayTest::SetUp();
        cCatDoll* doll = add(new cCatDoll);
        gTool = c.m_Tool;
        gToolFrame = c.m_Frame;
        m_Mouse.Push(0, 40, 310);
        runTo(gGameTime + 10);
        EXPECT_EQ(c.m_State, doll->m_State) << c.m_What;
        // The record is emptied so that it holds the draws of this one DrawAll. gSprCat appears
        // once for the cat knocked over and not at all for the whole one.
        fake::gRecord.Clear();
        m_Scene.DrawAll();
        EXPECT_EQ(c.m_State == cCatDoll::stWhole ? 0u : 1u, drawsOf("gSprCat").size()) << c.m_What;
        m_Scene.DeleteAll();
    }
}

TEST_F(PlayTest, TheBowGoesBackToTheShelfButNotWithTheCan)
{
    cPoodle* poodle = addPoodle();
    poodle->m_Hair = 350;
    cBow* bow = add(new cBow);
    clickAt(30, 30);
    ASSERT_EQ(cBow::stCarried, bow->m_State);
    m_Mouse.Push(0, 100, 200);
    runTo(gGameTime + 10);
    // The bow hangs at a fixed offset from the pointer: (100, 200) gives (72, 167).
    EXPECT_EQ(100 - 28, bow->m_X) << "it follows the pointer";
    EXPECT_EQ(200 - 33, bow->m_Y);
    clickAt(30, 30);
    EXPECT_EQ(cBow::stOnShelf, bow->m_State) << "put back";
    EXPECT_EQ(15, bow->m_X);
    // The bow is back on the shelf with the right haircut, so the same click would take it again;
    // only the tool has changed.
    gTool = toolCan;
    clickAt(30, 30);
    EXPECT_EQ(cBow::stOnShelf, bow->m_State) << "the can cannot take it";
}
