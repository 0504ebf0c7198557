/*
 * Draws strings in the game's font and checks, from the draws the fake sprites leave in
 * fake::gRecord, which frame a character picks and where it lands.
 */
#include "game_fixture.h"

#include "font.h"

namespace
{
std::vector<int> framesOf(const std::vector<fake::sDraw>& draws)
{
    std::vector<int> frames;
    for (const fake::sDraw& d : draws)
        frames.push_back(d.m_Frame);
    return frames;
}
} // namespace

TEST_F(GameTest, TextMapsCharactersToGlyphs)
{
    struct sCase
    {
        const char* m_Text;
        std::vector<int> m_Frames;
    };
    // Letters take frames 0 to 25 in either case, 1 to 9 take 26 to 34, and 0 follows at 35. Some
    // characters share a glyph, as / does with ! at 41. The literal is split because \x01c would
    // be read as a single escape.
    const sCase cases[] = {
        {"AZaz", {0, 25, 0, 25}},
        {"1290", {26, 27, 34, 35}},
        {".;,:-", {36, 37, 38, 39, 40}},
        {"!/?(<)>", {41, 41, 42, 43, 43, 44, 44}},
        {"\"#'=&+%*", {45, 45, 45, 46, 47, 47, 48, 48}},
        {"a~b\x01"
         "c",
         {0, 1, 2}},
        {"", {}},
    };
    for (const sCase& c : cases)
    {
        fake::gRecord.Clear();
        DrawText(0, 0, c.m_Text);
        EXPECT_EQ(c.m_Frames, framesOf(fake::gRecord.m_Draws)) << c.m_Text;
    }
}

TEST_F(GameTest, TextAdvancesByItsLength)
{
    // Characters are 24 pixels apart, so C, the fifth, lands at 10 + 4 * 24 = 106.
    DrawText(10, 5, "A B~C");
    ASSERT_EQ(3u, fake::gRecord.m_Draws.size());
    EXPECT_EQ(10, fake::gRecord.m_Draws[0].m_X);
    EXPECT_EQ(58, fake::gRecord.m_Draws[1].m_X) << "a space advances without drawing";
    EXPECT_EQ(106, fake::gRecord.m_Draws[2].m_X) << "an unknown character advances too";
    EXPECT_EQ(5, fake::gRecord.m_Draws[2].m_Y);

    fake::gRecord.Clear();
    DrawTextRight(600, 425, "120");
    ASSERT_EQ(3u, fake::gRecord.m_Draws.size());
    EXPECT_EQ(576, fake::gRecord.m_Draws[0].m_X) << "the last character first, ending at x";
    EXPECT_EQ(35, fake::gRecord.m_Draws[0].m_Frame);
    EXPECT_EQ(528, fake::gRecord.m_Draws[2].m_X);

    fake::gRecord.Clear();
    DrawTextCentred(320, 240, "GAME OVER");
    EXPECT_EQ(320 - 12 * 9, fake::gRecord.m_Draws[0].m_X);
}
