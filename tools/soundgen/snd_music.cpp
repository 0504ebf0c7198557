/*
 * Holds the three songs as data: instrument voices, sections written as a chord line and a melody
 * line, and plans that combine them with patterns and a seed. Nothing is parsed or played here.
 * Chord and melody text follow the grammar of gParseChords and gParseMelody, and within a section
 * both add up to the same number of bars.
 */
#include "snd_music.h"

namespace
{

using cOsc = cOscillator;

// The band. Fields in order: wave, duty; envelope (attack, decay, sustain,
// release); detune; vibrato (hz, depth, delay); glide (semitones, time);
// cut-off (multiple, sweep, time); FM (ratio, index, decay).
const cVoice gFluteLead = {
    cOsc::wPulse, 0.25, {0.012, 0.40, 0.60, 0.12}, 6, 5.2, 0.12, 0.25, -0.3, 0.04, 5, 4, 0.08, 0, 0, 0};
// Fields are positional, so a value added or dropped shifts the meaning of those after it. A zero
// depth or index leaves that feature unused, as with this voice's glide and FM.
const cVoice gChipLead = {cOsc::wPulse, 0.50, {0.006, 0.25, 0.55, 0.08}, 4, 5.5, 0.10, 0.20, 0, 0, 7, 6, 0.05, 0, 0, 0};
const cVoice gMutedTrumpet = {
    cOsc::wSaw, 0.50, {0.020, 0.50, 0.70, 0.25}, 0, 5.0, 0.22, 0.30, -1.0, 0.08, 2, 7, 0.15, 0, 0, 0};
// The one voice here with FM: a sine at ratio 1 whose index starts from 1.6, which gives the
// struck brightness.
const cVoice gElectricPiano = {cOsc::wSine, 0.50, {0.004, 0.90, 0.25, 0.25}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1.6, 0.25};
const cVoice gChipBass = {cOsc::wPulse, 0.40, {0.005, 0.50, 0.55, 0.06}, 0, 0, 0, 0, 0, 0, 3, 5, 0.05, 0, 0, 0};

// Title: medium swing in F, A A' B.
const cSection gTitleA = {"F^7 | A-7:2 D7:2 | G-7 | C7 | A-7 | D7 | G-7:2 C7:2 | F6:2 C7:2",
                          "r:2 C5:2 A4:2 F4:2 G4:4 A4:4 | C5:6 A4:2 F#4:4 A4:4 | r:2 G4:2 Bb4:2 D5:2 F5:6 E5:2 | "
                          "E5:4 D5:2 C5:2 Bb4:4 G4:4 | A4:6 C5:2 E5:4 G5:4 | F#5:6 E5:2 D5:4 C5:4 | "
                          "Bb4:4 A4:2 G4:2 E4:4 G4:4 | F4:8 r:8"};
// Same chords as the first section until the last bar, where F7 replaces the turn to C7 and leads
// into the Bb chord that opens the next section.
const cSection gTitleA2 = {"F^7 | A-7:2 D7:2 | G-7 | C7 | A-7 | D7 | G-7:2 C7:2 | F^7:2 F7:2",
                           "r:2 C5:2 A4:2 F4:2 G4:4 A4:4 | D5:6 C5:2 A4:4 F#4:4 | r:2 G4:2 Bb4:2 D5:2 F5:6 E5:2 | "
                           "G5:4 E5:2 C5:2 Bb4:2 G4:2 E4:4 | A4:2 C5:2 E5:2 G5:2 A5:8 | A5:4 F#5:4 D5:4 C5:4 | "
                           "Bb4:4 A4:2 G4:2 Bb4:4 E5:4 | F5:12 r:4"};
// The closing C7 and the two pickup notes lead back to the F chord at the top, which is what makes
// the repeat sound natural.
const cSection gTitleB = {"Bb^7 | Bb-6 | A-7 | D7 | G-7 | C7 | G-7:2 C7:2 | F^7:2 C7:2",
                          "D5:4 F5:4 A5:6 G5:2 | F5:6 Db5:2 Bb4:8 | C5:4 E5:4 G5:6 F5:2 | F#5:4 E5:2 D5:2 A4:8 | "
                          "r:2 Bb4:2 D5:2 F5:2 A5:4 G5:4 | E5:6 D5:2 C5:4 Bb4:4 | A4:2 Bb4:2 C5:2 D5:2 E5:4 G5:4 | "
                          "F5:8 r:4 G4:2 Bb4:2"};

// In-game: a bouncy shuffle in C, A B A C A B.
const cSection gIngameA = {"C6 | A-7 | D-7 | G7 | E-7 | A7 | D-7:2 G7:2 | C6:2 G7:2",
                           "E5:2 G5:2 E5:2 C5:2 D5:2 E5:2 r:2 G4:2 | A4:2 C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 | "
                           "D5:2 F5:2 A5:2 F5:2 E5:2 D5:2 r:2 A4:2 | B4:4 D5:2 F5:2 E5:2 D5:2 B4:4 | "
                           "G5:2 E5:2 B4:2 E5:2 G5:4 F#5:2 E5:2 | C#5:4 E5:2 G5:2 A5:4 G5:2 E5:2 | "
                           "F5:4 E5:2 D5:2 B4:2 D5:2 G5:4 | C5:6 r:4 G4:2 B4:2 D5:2"};
// Ends on G7, which resolves to the C6 opening the first section and also carries the loop from
// the end of the song to its start.
const cSection gIngameB = {"F^7 | F#o7 | C6 | A7 | D-7 | G7 | E-7:2 A7:2 | D-7:2 G7:2",
                           "A5:6 G5:2 E5:4 C5:4 | Eb5:4 C5:2 A4:2 F#4:4 A4:4 | G4:4 C5:2 E5:2 G5:4 E5:4 | "
                           "C#5:2 E5:2 G5:2 Bb5:2 A5:4 G5:4 | F5:6 E5:2 D5:4 A4:4 | B4:2 D5:2 F5:2 A5:2 G5:4 F5:4 | "
                           "E5:4 G5:4 C#5:4 E5:4 | D5:4 F5:4 B4:2 A4:2 G4:4"};
const cSection gIngameC = {"E-7 | A7 | D-7 | G7 | C^7 | C7 | F^7:2 F-6:2 | D-7:2 G7:2",
                           "G5:8 F#5:4 E5:4 | E5:8 C#5:4 A4:4 | F5:8 E5:4 D5:4 | D5:8 B4:4 G4:4 | "
                           "E5:4 G5:4 B5:8 | Bb5:4 G5:4 E5:4 C5:4 | A5:6 G5:2 Ab5:6 F5:2 | F5:4 D5:4 B4:4 G4:4"};

// Game over: a falling "wah wah wah" onto a held chord.
const cSection gGameOverA = {"F6:2 G7:1 C7:1 | F6", "r:4 C5:4 B4:4 Bb4:4 | A4:12 r:4"};

} // namespace

// Three sections of 8 bars make 96 beats, which at 96 beats a minute is 60 s. Letters in the order
// string pick sections by position in the list, so "B" here is gTitleA2 and "C" is gTitleB.
// Pattern strings have one character per step, 16 to a bar.
cSongPlan gTitlePlan()
{
    return {96,
            0.62,
            {gTitleA, gTitleA2, gTitleB},
            "ABC",
            "R---3---5---A---",
            "x-----..x---..x-",
            {"x.......o.......", "....o.......o...", "....x.......x...", "x...x.x.x...x.x."},
            {"x.......x.......", "....o...o.o.x.x.", "....x.......x...", "x...x.x.x......."},
            gFluteLead,
            gElectricPiano,
            gChipBass,
            true,
            0,
            0x7a11e001u};
}

// Six sections of 8 bars make 192 beats, or 90 s at 128 beats a minute. The bass strikes eight
// times a bar against four in the title, and the chord pattern falls halfway between the beats.
cSongPlan gIngamePlan()
{
    return {128,
            0.56,
            {gIngameA, gIngameB, gIngameC},
            "ABACAB",
            "R-8-5-8-R-8-5-A-",
            "..x-..x-..x-..x-",
            {"X.....x.X.......", "....x.......x...", "o.x.o.x.o.x.o.x.", "................"},
            {"X.....x.X.......", "....x...x.x.x.xx", "o.x.o.x.o.x.....", "................"},
            gChipLead,
            gElectricPiano,
            gChipBass,
            true,
            0,
            0x6a3e9002u};
}

// The patterns are 32 steps long to cover both bars. The bass strikes at steps 0, 8, 12 and 16,
// exactly where the chords change.
cSongPlan gGameOverPlan()
{
    // The second line hits at steps 4, 8 and 12, together with the first three melody notes; the
    // last line joins at 16 with the held one. Both groove slots get this same pattern.
    const cGroove hits = {"X...............X...............", "....o...o...o...................",
                          "................................", "................X..............."};
    return {140,
            0.6,
            {gGameOverA},
            "A",
            "R-------R---R---R-----------....",
            "x-------x---x---x-----------....",
            hits,
            hits,
            gMutedTrumpet,
            gElectricPiano,
            gChipBass,
            false,
            0.6,
            0x9a3e0003u};
}
