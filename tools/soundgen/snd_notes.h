#pragma once
// Note tables written as text, the way a musician jots them down.
//
// Melody:  "C5:4 r:2 Bb4:2 | F#4:8 G4"  pitch (letter, # or b, octave; "r" a
//          rest) and an optional length in steps (sixteenths), which
//          otherwise repeats the previous one; "|" marks a bar line and
//          must fall on a bar boundary.
// Chords:  "F^7 | D-7:2 G7:2"  root and quality (^7 major seventh, 6, - minor,
//          -7, -6, 7, 9, o7 diminished, -7b5 half-diminished; nothing: major
//          triad) and an optional length in beats, otherwise one bar.
// Both throw std::invalid_argument naming the bad token.
#include <string>
#include <vector>

constexpr int gStepsPerBeat = 4;
constexpr int gStepsPerBar = 16;

struct cNote
{
    int m_Step;   // start, in steps from the start of the table
    int m_Length; // in steps
    int m_Pitch;  // MIDI note number, 69 = A4 = 440 Hz
};

struct cChord
{
    int m_Step;
    int m_Length;
    int m_Root;                   // pitch class, 0 = C
    std::vector<int> m_Intervals; // semitones above the root, ascending
};

struct cMelody
{
    std::vector<cNote> m_Notes;
    int m_Steps; // length of the table, trailing rests included
};

struct cProgression
{
    std::vector<cChord> m_Chords;
    int m_Steps;

    // The chord sounding at a step (the last one past the end).
    const cChord& At(int step) const;
};

// MIDI number of a note name such as "A4", "Bb3", "F#5".
int gNoteNumber(const std::string& name);
double gNoteHz(double pitch);

cMelody gParseMelody(const std::string& text);
cProgression gParseChords(const std::string& text);
