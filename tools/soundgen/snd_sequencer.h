#pragma once
// A small band: lead melody, chords, bass and drums played from note tables.
//
// A song is a list of sections (chords and melody of some bars each) played
// in the order of its form ("AABA"). Bass, chords and drums repeat rhythm
// lines of 16 steps a bar (one bar or more) over the chords of each section:
//   bass   "R---5---3---A---"  R root, 3 third, 5 fifth, 7 seventh, 8 octave,
//                              A a half step below the next chord's root;
//                              a bass note that starts on a chord change
//                              always plays its root
//   chords "x-----x-x-----.."  x strike the chord
//   drums  "X...x...X...x..."  X accent, x hit, o soft
// where "-" holds the note before and "." is silence. The drums play the
// fill instead of the groove in the last bar of every section.
#include <cstdint>
#include <string>
#include <vector>

#include "snd_signal.h"
#include "snd_voice.h"

struct cSection
{
    const char* m_Chords;
    const char* m_Melody;
};

struct cGroove
{
    const char* m_Kick;
    const char* m_Snare;
    const char* m_Hat;
    const char* m_Ride;
};

struct cSongPlan
{
    double m_Tempo; // beats per minute
    double m_Swing; // where the off-beat eighth falls in the beat: 0.5 straight, 0.67 triplet
    std::vector<cSection> m_Sections;
    const char* m_Form; // section letters, 'A' the first
    const char* m_Bass;
    const char* m_Comp;
    cGroove m_Groove;
    cGroove m_Fill;
    cVoice m_LeadVoice;
    cVoice m_ChordVoice;
    cVoice m_BassVoice;
    bool m_Looped; // tails wrap to the start so the piece repeats seamlessly
    double m_Tail; // seconds added after the last bar when not looped
    uint32_t m_Seed;
};

// One rhythm-line event: a letter at a step, held for length steps.
struct cHit
{
    int m_Step;
    int m_Length;
    char m_Mark;
};
// Throws std::invalid_argument unless the line fills whole bars and every
// hold follows a note.
std::vector<cHit> gParseRhythm(const std::string& line);

// Start of a step in seconds with swing applied to the off-beat eighths.
double gStepTime(int step, double tempo, double swing);

// Plays the whole song in stereo. Throws std::invalid_argument for a table
// that does not parse or a melody whose length differs from its chords'.
cSound gRenderSong(const cSongPlan& plan);
