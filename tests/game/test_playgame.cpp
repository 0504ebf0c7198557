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
