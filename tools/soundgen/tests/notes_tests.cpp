// Note tables: names, melodies, chords, rhythm lines and swing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "snd_notes.h"
#include "snd_sequencer.h"

namespace
{

TEST(Notes, NamesGiveMidiNumbersAndPitches)
{
    // The accidental shifts the note after its octave is fixed: Cb4 is 60 - 1 = 59, not a note of
    // octave 3. G9 is (9 + 1) * 12 + 7 = 127, the top of the MIDI range.
    const std::pair<const char*, int> cases[] = {{"A4", 69},  {"C4", 60},  {"Bb3", 58}, {"F#5", 78},
                                                 {"Cb4", 59}, {"E#4", 65}, {"C0", 12},  {"G9", 127}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(gNoteNumber(name), number) << name;
    // Equal temperament from A4: note 60 lies nine semitones lower, 440 * 2^(-9/12) = 261.626 Hz,
    // and 81 is an octave up.
    EXPECT_DOUBLE_EQ(gNoteHz(69), 440.0);
    EXPECT_NEAR(gNoteHz(60), 261.626, 0.001);
    EXPECT_DOUBLE_EQ(gNoteHz(81), 880.0);
}

TEST(Notes, BadNamesAndTablesAreRefused)
{
    for (const char* name : {"", "H4", "C", "c4", "C4x", "C#", "Cb"})
        EXPECT_THROW(gNoteNumber(name), std::invalid_argument) << name;
    // The last two have valid notes but bar lines in the wrong place: after 4 and after 12 steps
    // instead of 16.
    for (const char* melody : {"C4:0", "C4:x", "C4:", "Q4:4", "C4:4 | D4", "C4:12 | D4:4"})
        EXPECT_THROW(gParseMelody(melody), std::invalid_argument) << melody;
    for (const char* chords : {"", "F^9", "Cmaj7", "X7", "C7:0", "C7:2 | F"})
        EXPECT_THROW(gParseChords(chords), std::invalid_argument) << chords;
}

TEST(Notes, MelodyStepsLengthsAndRests)
{
    // Rests move the position without leaving a note: C5 starts at 2, A4 at 4, and the rest from 6
    // to 16 fills the first bar. Each expected row is step, length, pitch.
    const cMelody m = gParseMelody("r:2 C5:2 A4 r:10 | F4:8 r:4 G4:4 |");
    ASSERT_EQ(m.m_Notes.size(), 4u);
    EXPECT_EQ(m.m_Steps, 32);                                                     // trailing rests count
    const int expected[][3] = {{2, 2, 72}, {4, 2, 69}, {16, 8, 65}, {28, 4, 67}}; // A4 repeats the last length
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m.m_Notes[i].m_Step, expected[i][0]) << i;
        EXPECT_EQ(m.m_Notes[i].m_Length, expected[i][1]) << i;
        EXPECT_EQ(m.m_Notes[i].m_Pitch, expected[i][2]) << i;
    }
}

TEST(Notes, ChordQualitiesAndLengths)
{
    // Chord lengths count beats of four steps, unlike melody lengths: D-7:2 lasts 8 steps, and a
    // chord without a length here takes its whole bar. Nine bars therefore hold ten chords.
    const cProgression p = gParseChords("F^7 | D-7:2 G7:2 | Bb-6 | F#o7 | B-7b5 | C | A- | C9 | E6");
    ASSERT_EQ(p.m_Chords.size(), 10u);
    EXPECT_EQ(p.m_Steps, 9 * gStepsPerBar);
    // Roots are semitones above C, with no octave, and intervals are semitones above the root.
    EXPECT_EQ(p.m_Chords[0].m_Root, 5);
    EXPECT_EQ(p.m_Chords[0].m_Intervals, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_EQ(p.m_Chords[1].m_Step, 16);
    EXPECT_EQ(p.m_Chords[1].m_Length, 8);
    EXPECT_EQ(p.m_Chords[1].m_Intervals, (std::vector<int>{0, 3, 7, 10}));
    EXPECT_EQ(p.m_Chords[2].m_Step, 24);
    EXPECT_EQ(p.m_Chords[3].m_Root, 10);
    EXPECT_EQ(p.m_Chords[3].m_Intervals, (std::vector<int>{0, 3, 7, 9}));
    EXPECT_EQ(p.m_Chords[4].m_Intervals, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(p.m_Chords[5].m_Intervals, (std::vector<int>{0, 3, 6, 10}));
    EXPECT_EQ(p.m_Chords[6].m_Intervals, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(p.m_Chords[7].m_Intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(p.m_Chords[8].m_Intervals, (std::vector<int>{0, 4, 7, 10, 14}));
    // The addresses are compared, so At must return the stored chord itself. Step 17 falls within
    // D-7 (16 to 23), 24 is the first step of G7, and a step past the end gives the last chord.
    EXPECT_EQ(&p.At(17), &p.m_Chords[1]);
    EXPECT_EQ(&p.At(24), &p.m_Chords[2]);
    EXPECT_EQ(&p.At(9999), &p.m_Chords.back());
}

TEST(Rhythm, HitsHoldsAndErrors)
{
    // A dash lengthens the hit before it and a dot is silence: x with five dashes lasts 6 steps,
    // and the next hit comes at 8 after two dots.
    const std::vector<cHit> hits = gParseRhythm("x-----..X---.o-.R-------5---A---");
    const int expected[][3] = {{0, 6, 'x'}, {8, 4, 'X'}, {13, 2, 'o'}, {16, 8, 'R'}, {24, 4, '5'}, {28, 4, 'A'}};
    ASSERT_EQ(hits.size(), 6u);
    for (size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_EQ(hits[i].m_Step, expected[i][0]) << i;
        EXPECT_EQ(hits[i].m_Length, expected[i][1]) << i;
        EXPECT_EQ(hits[i].m_Mark, expected[i][2]) << i;
    }
    // Lines must fill whole bars of 16 steps, and a dash needs a sounding hit to extend, so one at
    // the start or after a dot is refused.
    for (const char* line : {"", "x...", "-...............", "x..-............", "x...............x"})
        EXPECT_THROW(gParseRhythm(line), std::invalid_argument) << line;
}

TEST(Rhythm, SwingDelaysOnlyTheOffBeats)
{
    // 120 beats a minute: half a second a beat.
    EXPECT_DOUBLE_EQ(gStepTime(0, 120, 0.6), 0.0);
    EXPECT_DOUBLE_EQ(gStepTime(2, 120, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(gStepTime(2, 120, 0.6), 0.3);
    EXPECT_DOUBLE_EQ(gStepTime(4, 120, 0.6), 0.5);
    EXPECT_DOUBLE_EQ(gStepTime(3, 120, 0.6), 0.4);
    EXPECT_DOUBLE_EQ(gStepTime(16, 120, 0.6), 2.0);
}

} // namespace
