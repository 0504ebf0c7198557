/*
 * Saves, damages and reloads small high score files in the working folder, and enters new scores
 * into tables held in memory. Most tests start from the default table, whose scores are 250, 150,
 * 100, 50 and 25, so the expected ranks and names below depend on those values. A file holds one
 * record per entry, and reading fills the places from the first bad record on with the defaults of
 * those same places. The table is kept best first throughout.
 */
#include "highscores.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Mode "wb" empties the file first, so a short damaged case keeps no tail from a longer one
// written before it.
void writeBytes(const char* name, const std::string& bytes)
{
    FILE* f = fopen(name, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Gives an empty string if the file can't be opened. Binary mode keeps the byte counts exact, and
// c is an int so that a 0xFF byte differs from EOF.
std::string readBytes(const char* name)
{
    std::string bytes;
    FILE* f = fopen(name, "rb");
    for (int c; f && (c = fgetc(f)) != EOF;)
        bytes += char(c);
    if (f)
        fclose(f);
    return bytes;
}
} // namespace

TEST(HighScoreTable, RoundTripsThroughItsFile)
{
    HighScoreEntry table[kHighScoreCount];
    gDefaultHighScores(table);
    EXPECT_STREQ("Nopa", table[0].name);
    EXPECT_EQ(25, table[4].score);
    table[2].name = "aBc";
    table[2].score = 120;
    ASSERT_TRUE(gWriteHighScores("scores_roundtrip.sav", table));
    std::string bytes = readBytes("scores_roundtrip.sav");
    // Five records of 8 bytes plus the name's letters, with no terminator: Nopa, Bexo, aBc, Zelna
    // and Morvikk.
    EXPECT_EQ(40u + 4 + 4 + 3 + 5 + 7, bytes.size());
    EXPECT_EQ(std::string::npos, bytes.find("Nopa")) << "names are not stored in the clear";

    HighScoreEntry read[kHighScoreCount];
    ASSERT_TRUE(gReadHighScores("scores_roundtrip.sav", read));
    for (int i = 0; i < kHighScoreCount; i++)
    {
        EXPECT_STREQ(table[i].name, read[i].name) << i;
        EXPECT_EQ(table[i].score, read[i].score) << i;
    }
}

TEST(HighScoreTable, DamagedFilesKeepTheirWholeRecords)
{
    HighScoreEntry table[kHighScoreCount];
    const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed"};
    for (int i = 0; i < kHighScoreCount; i++)
    {
        table[i].name = names[i];
        // Scores run from 900 down to 500, all above the defaults, so a mix of kept and default
        // records is already in order and each stays at its index.
        table[i].score = 900 - 100 * i;
    }
    ASSERT_TRUE(gWriteHighScores("scores_good.sav", table));
    std::string good = readBytes("scores_good.sav");
    // Records 0 and 1 are "Ada" and "Bo", so record 2 starts at byte 11 + 10 = 21.
    const size_t third = (8 + 3) + (8 + 2); // where record 2 starts
    std::string hugeName = good;
    // Bytes 4 to 7 of a record hold the name's length, lowest byte first; this turns 3 into 33.
    hugeName[4] = 33; // beyond the 32-byte buffer
    std::string negative = good;
    // Byte 7 is the length's highest, so 0x80 sets the sign bit.
    negative[third + 7] = char(0x80);
    struct sCase
    {
        const char* m_What;
        std::string m_Bytes;
        int m_Kept; // records taken from the file
    };
    // Reading stops at the first bad record even if whole ones follow: the negative length in
    // record 2 keeps 0 and 1 and gives up 3 and 4. Ten bytes are one short of the first record's
    // 11, so nothing is kept.
    const sCase cases[] = {
        {"last byte missing", good.substr(0, good.size() - 1), 4},
        {"first record cut", good.substr(0, 10), 0},
        {"empty", "", 0},
        {"huge length", hugeName, 0},
        {"negative length", negative, 2},
        {"whole", good, 5},
    };
    HighScoreEntry defaults[kHighScoreCount];
    gDefaultHighScores(defaults);
    for (const sCase& c : cases)
    {
        writeBytes("scores_damaged.sav", c.m_Bytes);
        HighScoreEntry read[kHighScoreCount];
        ASSERT_TRUE(gReadHighScores("scores_damaged.sav", read)) << c.m_What;
        for (int i = 0; i < kHighScoreCount; i++)
        {
            const HighScoreEntry& expected = i < c.m_Kept ? table[i] : defaults[i];
            EXPECT_STREQ(expected.name, read[i].name) << c.m_What << " " << i;
            EXPECT_EQ(expected.score, read[i].score) << c.m_What << " " << i;
        }
    }
    // A file that can't be opened is reported as false and leaves the caller's table alone, unlike
    // a damaged or empty one, which gives true.
    HighScoreEntry untouched[kHighScoreCount];
    untouched[0].name = "kept";
    EXPECT_FALSE(gReadHighScores("no_such_file.sav", untouched));
    EXPECT_STREQ("kept", untouched[0].name);
    EXPECT_FALSE(gWriteHighScores("no_such_dir/x.sav", table));
}

TEST(HighScoreTable, LongNamesAreCutToEightLetters)
{
    HighScoreEntry table[kHighScoreCount];
    gDefaultHighScores(table);
    table[1].name = "Abcdefghijkl";
    ASSERT_TRUE(gWriteHighScores("scores_long.sav", table));
    HighScoreEntry read[kHighScoreCount];
    ASSERT_TRUE(gReadHighScores("scores_long.sav", read));
    EXPECT_STREQ("Abcdefgh", read[1].name);
    // The record after the cut name still reads correctly, so the stored length must match the
    // eight letters written, not the original twelve.
    EXPECT_STREQ("Quorinda", read[2].name);
}

TEST(HighScoreTable, NewScoresGoBelowEqualOnes)
{
    struct sCase
    {
        int m_Score;
        int m_Rank;
    };
    // Ranks count from 1, and 0 means the score did not get in. A tie goes below: 50 lands at 5,
    // under Zelna's 50, while 25 only equals the last entry and is refused.
    const sCase cases[] = {{25, 0}, {26, 5}, {50, 5}, {51, 4}, {150, 3}, {250, 2}, {251, 1}, {0, 0}};
    for (const sCase& c : cases)
    {
        HighScoreEntry table[kHighScoreCount];
        gDefaultHighScores(table);
        EXPECT_EQ(c.m_Rank, gEnterHighScore(table, c.m_Score)) << c.m_Score;
        if (c.m_Rank == 0)
            continue;
        // The new entry's name is left empty for the caller to fill in.
        EXPECT_TRUE(table[c.m_Rank - 1].name.IsEmpty());
        EXPECT_EQ(c.m_Score, table[c.m_Rank - 1].score);
        for (int i = 1; i < kHighScoreCount; i++)
            EXPECT_GE(table[i - 1].score, table[i].score);
    }
    HighScoreEntry table[kHighScoreCount];
    gDefaultHighScores(table);
    // 120 takes index 2, below Bexo's 150, and pushes the lower entries down one place.
    gEnterHighScore(table, 120);
    EXPECT_STREQ("Bexo", table[1].name);
    EXPECT_STREQ("Quorinda", table[3].name);
    EXPECT_STREQ("Zelna", table[4].name) << "Morvikk dropped out";
}

TEST(HighScoreTable, ANegativeScoreIsADamagedRecordAndTheTableStaysBestFirst)
{
    HighScoreEntry saved[kHighScoreCount];
    gDefaultHighScores(saved);
    saved[0] = {"Ann", 400};
    saved[1] = {"Bob", 90};
    // The writer accepts a negative score; it is the reader that rejects the record.
    saved[2] = {"Cy", -5};
    ASSERT_TRUE(gWriteHighScores("scores_negative.sav", saved));
    // Before sorting, the places hold 400, 90, 100, 50 and 25, so Bob and Quorinda must change
    // places.
    HighScoreEntry read[kHighScoreCount];
    ASSERT_TRUE(gReadHighScores("scores_negative.sav", read));
    // Ann and Bob come from the file; Quorinda, Zelna and Morvikk stand in
    // for the damaged third record and the two after it.
    const HighScoreEntry expected[kHighScoreCount] = {
        {"Ann", 400}, {"Quorinda", 100}, {"Bob", 90}, {"Zelna", 50}, {"Morvikk", 25}};
    for (int i = 0; i < kHighScoreCount; i++)
    {
        EXPECT_STREQ(expected[i].name, read[i].name) << i;
        EXPECT_EQ(expected[i].score, read[i].score) << i;
    }
    EXPECT_EQ(3, gEnterHighScore(read, 95)) << "between 100 and 90";
    EXPECT_STREQ("Bob", read[3].name);
}

TEST(HighScoreTable, AFailedSaveKeepsTheOldFile)
{
    HighScoreEntry table[kHighScoreCount];
    gDefaultHighScores(table);
    // A directory left here by an interrupted run would make the first save fail.
    std::filesystem::remove_all("scores_kept.sav.tmp");
    ASSERT_TRUE(gWriteHighScores("scores_kept.sav", table));
    const std::string before = readBytes("scores_kept.sav");
    EXPECT_FALSE(std::filesystem::exists("scores_kept.sav.tmp")) << "nothing is left beside it";

    // The new table cannot be written beside the old one.
    std::filesystem::create_directory("scores_kept.sav.tmp");
    // The directory holds the name the save needs for its temporary file, so the save fails before
    // the old table is touched.
    table[0] = {"Zed", 999};
    EXPECT_FALSE(gWriteHighScores("scores_kept.sav", table));
    EXPECT_EQ(before, readBytes("scores_kept.sav")) << "the old table is whole";
    std::filesystem::remove_all("scores_kept.sav.tmp");

    ASSERT_TRUE(gWriteHighScores("scores_kept.sav", table));
    HighScoreEntry read[kHighScoreCount];
    ASSERT_TRUE(gReadHighScores("scores_kept.sav", read));
    EXPECT_STREQ("Zed", read[0].name) << "the next save replaces it";
}
