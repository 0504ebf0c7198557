#include "game_fixture.h"

#include "poodle.h"

#include <algorithm>

namespace
{
// A whole game played through the fake devices: every flip is 10 ms; in
// each two seconds the razor goes back and forth over the dog for half a
// second, then clicks
// the fuse box, the painting and the radio switch; at the time-out a click
// ends the game, and the high-score screen gets a name.
class WholeGame : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_Video.m_OnFlip = [this](int flip) { step(flip); };
    }

    void step(int flip)
    {
        if (m_Phase == 0 && gScore != m_Score)
            m_Changes.push_back({gGameTime, gScore - m_Score});
        m_Score = gScore;
        gGame.SetTime(gGame.GetTime() + 10);
        if (m_Phase == 0 && !gTimeOver)
            playStep(flip);
        if (m_Phase == 0 && gTimeOver && !m_Released)
        {
            m_Mouse.Push(2, 300, 300);
            m_Released = true;
        }
        // One key a frame, as typed; a key still waiting after the screen's
        // read leaves it.
        static const int name[] = {'R', 'e', 'x', '1', 13};
        int typed = flip - m_NameAt;
        if (m_Phase == 1 && typed >= 0 && typed < 5)
            m_Keyboard.m_Keys.push_back(static_cast<unsigned short>(name[typed]));
        if (m_Phase == 1 && typed == 20)
            m_Keyboard.m_Keys.insert(m_Keyboard.m_Keys.end(), {32, 32});
    }

    void playStep(int flip)
    {
        struct sClick
        {
            int m_At, m_X, m_Y;
        };
        static const sClick clicks[] = {{160, 560, 60}, {170, 150, 50}, {180, 80, 180}};
        int phase = flip % 200;
        if (phase == 5)
            m_Mouse.Push(1, 250, 120);
        if (phase >= 5 && phase < 60)
            m_Mouse.Push(0, 200 + (flip * 3) % 170, 100 + flip % 40);
        if (phase == 60)
            m_Mouse.Push(2, 300, 120);
        for (const sClick& c : clicks)
            if (phase == c.m_At)
                m_Mouse.Push(1, c.m_X, c.m_Y), m_Mouse.Push(2, c.m_X, c.m_Y);
        m_Hair = gPoodle->m_Hair;
    }

    int play(unsigned seed)
    {
        srand(seed);
        m_Phase = 0;
        m_Score = 0;
        m_Changes.clear();
        m_Released = false;
        gGame.PlayGame();
        int score = gScore;
        m_Phase = 1;
        m_NameAt = m_Video.m_Flips + 10;
        gGame.HighScores(true);
        return score;
    }

    int m_Phase = 0;
    bool m_Released = false;
    int m_NameAt = 0;
    int m_Hair = 1000;
    int m_Score = 0;
    // The score's changes in play: game time and amount.
    std::vector<std::pair<int, int>> m_Changes;
};
} // namespace

TEST_F(WholeGame, ASeededGameEndsInTheTableAndRepeatsExactly)
{
    gDefaultHighScores(gGame.m_HighScores);
    int score = play(1234);
    // The radio (about 50 each), the painting (about 60 each), the flowers
    // wilted (-100) and the final bonus for 589 hairs left: a wrong amount
    // or another order of random draws changes this list.
    const std::vector<std::pair<int, int>> changes = {{7800, 50},    {15700, 57}, {23800, 42}, {31700, 56}, {31800, 50},
                                                      {34090, -100}, {43800, 45}, {51700, 60}, {55800, 45}, {65800, 50},
                                                      {67700, 58},   {79800, 45}, {85700, 52}, {90000, 599}};
    EXPECT_EQ(changes, m_Changes);
    EXPECT_EQ(1109, score);
    EXPECT_EQ(589, m_Hair);
    int rank = 0;
    for (int i = 0; i < kHighScoreCount; i++)
        if (gGame.m_HighScores[i].score == score)
            rank = i + 1;
    ASSERT_GT(rank, 0);
    EXPECT_STREQ("Rex", gGame.m_HighScores[rank - 1].name) << "letters only, as typed";
    for (int i = 1; i < kHighScoreCount; i++)
        EXPECT_GE(gGame.m_HighScores[i - 1].score, gGame.m_HighScores[i].score);

    gDefaultHighScores(gGame.m_HighScores);
    m_Video.m_Flips = 0;
    gGame.SetTime(0);
    gGame.m_Now = gGame.m_Before = gGame.m_Clock = 0;
    gGameTime = 0;
    EXPECT_EQ(score, play(1234)) << "the same seed plays the same game";
    EXPECT_EQ(changes, m_Changes);
}

TEST_F(GameTest, NameEntryTakesLettersUpToEightAndBackspace)
{
    gDefaultHighScores(gGame.m_HighScores);
    gScore = 1000;
    static const int keys[] = {8, 'a', '-', 'B', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 8, 'K', 13};
    const int count = int(sizeof keys / sizeof keys[0]);
    m_Video.m_OnFlip = [&](int flip) {
        gGame.SetTime(gGame.GetTime() + 10);
        if (flip >= 3 && flip < 3 + count)
            m_Keyboard.m_Keys.push_back(static_cast<unsigned short>(keys[flip - 3]));
        if (flip == 40)
            m_Keyboard.m_Keys.insert(m_Keyboard.m_Keys.end(), {32, 32});
    };
    gGame.HighScores(true);
    EXPECT_STREQ("aBcdefgK", gGame.m_HighScores[0].name);
    EXPECT_EQ(1000, gGame.m_HighScores[0].score);
    EXPECT_STREQ("Nopa", gGame.m_HighScores[1].name);
}

TEST_F(GameTest, EscapeEndsTheGameAtOnceWithScoreZero)
{
    fake::gRecord.Clear();
    m_Video.m_OnFlip = [&](int flip) {
        gGame.SetTime(gGame.GetTime() + 10);
        if (flip == 20)
            gScore = 500, m_Keyboard.m_Keys.push_back(27);
    };
    gGame.PlayGame();
    EXPECT_EQ(0, gScore);
    EXPECT_EQ(21, m_Video.m_Flips) << "the game ends in the pass that read Escape";
    EXPECT_EQ(1, played("chunk://sfx\\Brassmoth_-_Tondeo_-_Game_Over.MP3"));
    EXPECT_NE(fake::gRecord.m_Calls.end(),
              std::find(fake::gRecord.m_Calls.begin(), fake::gRecord.m_Calls.end(), "keyboard Reset"));
    EXPECT_EQ(nullptr, gGame.m_Scene);
}
