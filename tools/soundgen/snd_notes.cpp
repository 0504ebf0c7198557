/*
 * Parses the compact text used for songs into notes and chords placed on a grid of steps. Text is
 * split at white space, each token may carry a ":length", and a running step count gives each
 * event its start. Malformed text throws std::invalid_argument with the offending text quoted, so
 * mistakes in a song stop the build of that asset. Lengths count steps in melodies but beats in
 * chords.
 */
#include "snd_notes.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace
{

struct cQuality
{
    // What remains of a chord symbol after its root; the empty name is a plain major chord.
    const char* m_Name;
    std::vector<int> m_Intervals;
};

// Chord qualities by their shorthand, matched exactly.
const cQuality gQualities[] = {
    {"-7b5", {0, 3, 6, 10}}, {"^7", {0, 4, 7, 11}}, {"-7", {0, 3, 7, 10}}, {"-6", {0, 3, 7, 9}},
    {"o7", {0, 3, 6, 9}},    {"6", {0, 4, 7, 9}},   {"7", {0, 4, 7, 10}},  {"9", {0, 4, 7, 10, 14}},
    {"-", {0, 3, 7}},        {"", {0, 4, 7}},
};

[[noreturn]] void gBad(const std::string& what, const std::string& token)
{
    throw std::invalid_argument(what + " \"" + token + "\"");
}

// Reads a letter with its accidentals into a pitch class; returns the
// characters used.
size_t gReadPitchClass(const std::string& text, int& pitchClass)
{
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        gBad("bad note", text);
    pitchClass = letters[text[0] - 'A'];
    size_t i = 1;
    // Accidentals add up and may leave 0..11: "Cb" gives -1 and "B#" gives 12. Callers deal with
    // that.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i)
        pitchClass += text[i] == '#' ? 1 : -1;
    return i;
}

// Splits "name:length"; length stays as given when there is no colon.
std::string gSplitLength(const std::string& token, int& length)
{
    const size_t colon = token.find(':');
    if (colon == std::string::npos)
        return token;
    const std::string number = token.substr(colon + 1);
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    // Rejects "C4:", "C4:2x", zero and negative lengths; the upper limit also keeps the conversion
    // to int in range.
    if (number.empty() || *end || value <= 0 || value > 1024)
        gBad("bad length in", token);
    length = int(value);
    return token.substr(0, colon);
}

std::vector<std::string> gTokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

void gCheckBar(int step, const std::string& text)
{
    // Checks position only: a bar line is accepted wherever the step count is a multiple of a bar.
    if (step % gStepsPerBar)
        gBad("bar line off the bar at step " + std::to_string(step) + " in", text);
}

} // namespace

int gNoteNumber(const std::string& name)
{
    int pitchClass = 0;
    const size_t used = gReadPitchClass(name, pitchClass);
    // The name must end in exactly one octave digit. The size test comes first, so name[used]
    // exists when it is read.
    if (used + 1 != name.size() || name[used] < '0' || name[used] > '9')
        gBad("bad note", name);
    // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69. "Cb4" gives 59, the same as B3, because the
    // pitch class is not wrapped.
    return (name[used] - '0' + 1) * 12 + pitchClass;
}

double gNoteHz(double pitch)
{
    // Pitch may be fractional, which allows detuning; 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (pitch - 69) / 12);
}

cMelody gParseMelody(const std::string& text)
{
    std::vector<cNote> notes;
    // The length lives outside the loop, so a note without one takes that of the note or rest
    // before it.
    int step = 0, length = 4;
    for (const std::string& token : gTokens(text))
    {
        if (token == "|")
        {
            gCheckBar(step, text);
            continue;
        }
        const std::string name = gSplitLength(token, length);
        if (name != "r")
            notes.push_back({step, length, gNoteNumber(name)});
        step += length;
    }
    return {notes, step};
}

cProgression gParseChords(const std::string& text)
{
    std::vector<cChord> chords;
    int step = 0;
    for (const std::string& token : gTokens(text))
    {
        if (token == "|")
        {
            gCheckBar(step, text);
            continue;
        }
        // Reset for each chord, unlike melody lengths: a chord without a number fills a bar.
        int beats = gStepsPerBar / gStepsPerBeat;
        const std::string symbol = gSplitLength(token, beats);
        int root = 0;
        // One call both sets the root and returns where the quality starts: "F#o7" gives root 6
        // and "o7".
        const std::string quality = symbol.substr(gReadPitchClass(symbol, root));
        const cQuality* found = nullptr;
        for (const cQuality& q : gQualities)
            if (quality == q.m_Name)
                found = &q;
        if (!found)
            gBad("unknown chord", token);
        // The double modulo wraps negative roots too: -1 becomes 11.
        chords.push_back({step, beats * gStepsPerBeat, ((root % 12) + 12) % 12, found->m_Intervals});
        step += beats * gStepsPerBeat;
    }
    if (chords.empty())
        gBad("no chords in", text);
    return {chords, step};
}

const cChord& cProgression::At(int step) const
{
    // Chords lie end to end from step 0, so the first one ending after the step contains it. Steps
    // past the end get the last chord, which exists because gParseChords refuses an empty list.
    for (const cChord& chord : m_Chords)
        if (step < chord.m_Step + chord.m_Length)
            return chord;
    return m_Chords.back();
}
