#include "game_fixture.h"

#include "poodle.h"

namespace
{
// A game run through PlayGame with its own scene: every flip is 10 ms, and
// the script moves the pointer and presses keys at given flips.
class PlayGameTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_Video.m_OnFlip = [this](int flip) {
            gGame.SetTime(gGame.GetTime() + 10);
            if (m_Script)
                m_Script(flip);
            if (flip > 20000)
                m_Keyboard.m_Keys.push_back(27); // a runaway game still ends the test
        };
    }

    std::function<void(int)> m_Script;
};
} // namespace

TEST_F(PlayGameTest, NoFlakesFlyAfterTheTimeOutNorAtTheNextStart)
{
    // In the last seconds the razor puts the fuse back (it has blown by
    // then) and goes back and forth over the dog; it stays pressed through
    // the five seconds of GAME OVER.
    int flakesLate = 0, hair = 1000;
    m_Script = [&](int flip) {
        hair = gPoodle->m_Hair;
        if (flip == 8400)
            m_Mouse.Push(1, 560, 60), m_Mouse.Push(2, 560, 60);
        if (flip == 8500)
            m_Mouse.Push(1, 250, 120);
        if (flip >= 8500)
            m_Mouse.Push(0, 200 + (flip * 3) % 170, 100 + flip % 40);
        if (gTimeOver && gGameTime >= 92000)
            flakesLate += int(drawsOf("gSprFlakes").size());
        fake::gRecord.Clear();
    };
    gGame.PlayGame();
    EXPECT_TRUE(gTimeOver);
    EXPECT_LT(hair, 1000) << "the razor shaved";
    EXPECT_EQ(0, flakesLate) << "two seconds into GAME OVER the last flakes have fallen";
    EXPECT_FALSE(gShaving);

    // A game that starts with the razor away from the dog throws nothing,
    // whatever the last one left.
    gShaving = true;
    int flakes = 0;
    m_Video.m_Flips = 0;
    m_Script = [&](int flip) {
        flakes += int(drawsOf("gSprFlakes").size());
        fake::gRecord.Clear();
        if (flip == 3)
            m_Keyboard.m_Keys.push_back(27);
    };
    m_Mouse.Push(2, 10, 400);
    gGame.PlayGame();
    EXPECT_EQ(0, flakes);
}

TEST_F(PlayGameTest, HairFlakesFlyFromTheRazorInFrontOfTheDog)
{
    // The razor goes back and forth over the dog: every flake is drawn after
    // the dog, and a new flake starts where the razor was when it cut (the
    // frame before it flies).
    int behind = 0, fromRazor = 0, flakes = 0, razorX = 0, razorY = 0;
    size_t seen = 0;
    m_Script = [&](int flip) {
        if (flip == 10)
            m_Mouse.Push(1, 250, 120);
        if (flip >= 10)
            m_Mouse.Push(0, 240 + flip % 2 * 20, 120);
        const std::vector<fake::sDraw>& draws = fake::gRecord.m_Draws;
        size_t lastDog = 0;
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].m_Sprite.rfind("gSprHead", 0) == 0 || draws[i].m_Sprite.rfind("gSprBody", 0) == 0)
                lastDog = i;
        const std::vector<fake::sDraw> drawn = drawsOf("gSprFlakes");
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].m_Sprite == "gSprFlakes")
                behind += i < lastDog;
        // The newest flake is the first one drawn (each goes in behind its
        // generator), one 10 ms step of flight away from the razor.
        if (drawn.size() > seen && !drawn.empty())
        {
            ++flakes;
            fromRazor += std::abs(drawn[0].m_X - razorX) <= 6 && std::abs(drawn[0].m_Y - razorY) <= 6;
        }
        seen = drawn.size();
        razorX = gMouseX, razorY = gMouseY;
        fake::gRecord.Clear();
        if (flip == 300)
            m_Keyboard.m_Keys.push_back(27);
    };
    gGame.PlayGame();
    EXPECT_GT(flakes, 10);
    EXPECT_EQ(0, behind) << "no flake is drawn under the dog";
    EXPECT_EQ(flakes, fromRazor) << "every new flake starts at the razor";
}

TEST_F(PlayGameTest, ToolStepsRunTheirFramesOncePerPress)
{
    // Tool steps come every 80 ms of this clock (0, 80, 160, ...). The tool
    // is taken from its place (that click starts nothing); a press and
    // release between two steps counts at the next one, and the frames run
    // to the end although the button was released long before.
    struct sCase
    {
        const char* m_Tool;
        int m_TakeX, m_TakeY;
        const char* m_Sprite;
        int m_DX, m_DY;
        std::vector<int> m_Frames;
    };
    const sCase cases[] = {
        {"can", 500, 260, "gSprCan", -43, -46, {1, 2, 3, 4, 5, 4, 3, 2, 1, 0}},
        {"swatter", 560, 190, "gSprSwatter", -49, -20, {1, 2, 3, 4, 0}},
        {"perfume", 600, 350, "gSprScent", -100, -110, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    for (const sCase& c : cases)
    {
        gGame.SetTime(0);
        gGame.m_Now = gGame.m_Before = gGame.m_Clock = 0;
        m_Video.m_Flips = 0;
        std::vector<int> frames;
        std::vector<fake::sDraw> drawn;
        int last = 0, startedAt = -1;
        m_Script = [&](int flip) {
            if (flip == 5)
                gScore = 400; // the perfume wants more than 300 points
            if (flip == 20)
                m_Mouse.Push(1, c.m_TakeX, c.m_TakeY), m_Mouse.Push(2, c.m_TakeX, c.m_TakeY);
            if (flip == 30)
                m_Mouse.Push(0, 300, 400);
            if (flip == 81)
                m_Mouse.Push(1, 300, 400);
            if (flip == 82)
                m_Mouse.Push(2, 300, 400);
            if (flip > 20 && gToolFrame != last)
            {
                if (frames.empty())
                    startedAt = gGameTime;
                frames.push_back(gToolFrame);
                for (const fake::sDraw& d : drawsOf(c.m_Sprite))
                    drawn.push_back(d);
            }
            last = gToolFrame;
            fake::gRecord.Clear();
            if (flip == 400)
                m_Keyboard.m_Keys.push_back(27);
        };
        fake::gRecord.Clear();
        gGame.PlayGame();
        EXPECT_EQ(880, startedAt) << c.m_Tool << ": by the press between the steps of 800 and 880 ms";
        EXPECT_EQ(c.m_Frames, frames) << c.m_Tool;
        ASSERT_FALSE(drawn.empty()) << c.m_Tool;
        EXPECT_EQ(300 + c.m_DX, drawn[0].m_X) << c.m_Tool;
        EXPECT_EQ(400 + c.m_DY, drawn[0].m_Y) << c.m_Tool;
        EXPECT_EQ(1, drawn[0].m_Frame) << c.m_Tool;
    }
}

TEST_F(PlayGameTest, TheRazorSoundsWhilePressedInTheLight)
{
    std::vector<std::string> sounds;
    bool darkPress = false;
    m_Script = [&](int flip) {
        for (const std::string& s : fake::gRecord.m_Sounds)
            if (s.find("razor") != std::string::npos && (sounds.empty() || sounds.back() != s))
                sounds.push_back(s);
        fake::gRecord.Clear();
        if (flip == 10)
            m_Mouse.Push(1, 300, 400);
        if (flip == 30)
            m_Mouse.Push(0, 310, 400);
        if (flip == 50)
            m_Mouse.Push(2, 310, 400);
        // When the fuse has blown by itself, the razor is pressed in the dark.
        if (gLightsOut && !darkPress)
            m_Mouse.Push(1, 300, 400), darkPress = true;
        if (darkPress && gGameTime >= 52000)
            m_Keyboard.m_Keys.push_back(27);
    };
    gGame.PlayGame();
    ASSERT_TRUE(darkPress);
    const std::vector<std::string> expected = {"play chunk://sfx\\sfx_razor_active_LOOP.mp3",
                                               "stop chunk://sfx\\sfx_razor_active_LOOP.mp3"};
    EXPECT_EQ(expected, sounds) << "once on, off at the release, silent in the dark";
}

TEST_F(PlayGameTest, TheFuseBlowsByItselfAndTheDarkShowsOnlyTheEffects)
{
    int blownAt = -1;
    std::vector<std::string> darkDraws;
    bool cleared = false;
    m_Script = [&](int flip) {
        if (flip == 10)
            m_Mouse.Push(0, 300, 400);
        if (gLightsOut && blownAt < 0)
            blownAt = gGameTime;
        if (gLightsOut && blownAt >= 0 && gGameTime > blownAt + 100)
        {
            for (const fake::sDraw& d : fake::gRecord.m_Draws)
                if (std::find(darkDraws.begin(), darkDraws.end(), d.m_Sprite) == darkDraws.end())
                    darkDraws.push_back(d.m_Sprite);
            for (const std::string& call : fake::gRecord.m_Calls)
                cleared = cleared || call == "FillRect 640x480 0";
            m_Keyboard.m_Keys.push_back(27);
        }
        fake::gRecord.Clear();
    };
    gGame.PlayGame();
    EXPECT_GE(blownAt, 30000);
    EXPECT_LT(blownAt, 50000);
    EXPECT_TRUE(cleared) << "the frame starts black";
    std::sort(darkDraws.begin(), darkDraws.end());
    const std::vector<std::string> expected = {"gSprCan", "gSprFont", "gSprFuse", "gSprShaver", "gSprSwatter"};
    EXPECT_EQ(expected, darkDraws) << "the rack, the clock and the score, the blown fuse and the razor";
}
