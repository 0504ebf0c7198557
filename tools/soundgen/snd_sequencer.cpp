/*
 * Turns a song plan into a finished stereo mix. gRenderSong walks the form twice: first to check
 * and add up the section lengths, then to play each section into one cBand at a running base step.
 * The lead is placed note by note, and bass, chords and drums bar by bar; all of them end in
 * Place, which adds the sound to the dry mix and, scaled by its send, to a mono bus. Finish comes
 * last and once, because it turns the bus into reverb and gives the mix away.
 */
#include "snd_sequencer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "snd_notes.h"
#include "snd_random.h"
#include "snd_reverb.h"

namespace
{

// Drum kit of the band. Fields in order: tone (start, end, drop, level,
// decay); noise (level, decay, filter, hz, q); length.
const cDrum gKick = {140, 48, 0.035, 1.0, 0.22, 0.25, 0.006, cBiquad::ftHighPass, 2500, 0.7, 0.45};
const cDrum gSnare = {210, 180, 0.02, 0.35, 0.06, 0.8, 0.11, cBiquad::ftBandPass, 2800, 0.6, 0.35};
// The hat has no tone: its zero level and zero decay both silence that part, leaving the noise.
const cDrum gHat = {0, 0, 0, 0, 0, 0.7, 0.028, cBiquad::ftHighPass, 7500, 0.7, 0.12};
const cDrum gRide = {3150, 3150, 1, 0.08, 0.3, 0.5, 0.32, cBiquad::ftBandPass, 6200, 1.2, 0.9};

// Mix: level, pan and reverb send of each part.
struct cMix
{
    double m_Level, m_Pan, m_Send;
};
const cMix gLeadMix = {0.42, 0.1, 0.28};
const cMix gChordMix = {0.16, -0.35, 0.35};
const cMix gBassMix = {0.5, 0.0, 0.04};
const cMix gKickMix = {0.42, 0.0, 0.0};
const cMix gSnareMix = {0.22, -0.2, 0.12};
const cMix gHatMix = {0.12, 0.45, 0.0};
const cMix gRideMix = {0.09, 0.3, 0.1};
const double gReverbWet = 0.55;
const double gPeak = 0.89;
const double gEndFade = 0.3;

// Bass register: the root is placed from A1 up, low enough to carry the
// harmony and high enough for small speakers.
const int gBassLow = 33;
// Chord voicings lie from F3 up within one octave.
const int gChordLow = 53;

// Marks other than X and o count as a normal hit.
double gVelocity(char mark)
{
    return mark == 'X' ? 1.0 : mark == 'o' ? 0.4 : 0.7;
}

int gLowestFrom(int pitchClass, int low)
{
    // The remainder of a negative number is negative in C++, hence the second + 12. For C (0) from
    // 33: -33 % 12 is -9, which becomes 3, giving 36. Pitch classes above 11 work too.
    return low + (((pitchClass - low) % 12) + 12) % 12;
}

// Chord tones in the voicing window; seventh chords leave the root to the bass.
std::vector<int> gVoicing(const cChord& chord)
{
    std::vector<int> pitches;
    const size_t first = chord.m_Intervals.size() >= 4 ? 1 : 0;
    // Each tone is folded into the window on its own, so the result need not ascend: G7 with
    // intervals 0 4 7 10 gives 59, 62, 53.
    for (size_t i = first; i < chord.m_Intervals.size(); ++i)
        pitches.push_back(gLowestFrom(chord.m_Root + chord.m_Intervals[i], gChordLow));
    return pitches;
}

int gBassPitch(char degree, const cChord& chord, const cChord& next)
{
    const int root = gLowestFrom(chord.m_Root, gBassLow);
    // A degree the chord lacks falls back to the octave, so '7' over a triad plays root + 12.
    const auto interval = [&](size_t i) { return i < chord.m_Intervals.size() ? chord.m_Intervals[i] : 12; };
    switch (degree)
    {
    case 'R':
        return root;
    case '3':
        return root + interval(1);
    case '5':
        return root + interval(2);
    case '7':
        return root + interval(3);
    case '8':
        return root + 12;
    case 'A':
    {
        // Before a G chord the target is 43 and the note 42. Before an A chord it is 32, one below
        // gBassLow. If the root stays the same there is nothing to approach, so the fifth is
        // played.
        const int target = gLowestFrom(next.m_Root, gBassLow);
        return target == root ? root + interval(2) : target - 1;
    }
    }
    throw std::invalid_argument(std::string("unknown bass degree '") + degree + "'");
}

class cBand
{
public:
    cBand(const cSongPlan& plan, size_t length) : m_Plan(plan), m_Out(2, length), m_Send(length), m_Random(plan.m_Seed)
    {
    }

    void PlaySection(const cSection& section, int base);
    cSound Finish();

private:
    void Place(const cSignal& note, int step, const cMix& mix);
    void PlayNote(const cVoice& voice, int pitch, int step, int length, double velocity, double legato,
                  const cMix& mix);
    void PlayBar(const cProgression& chords, int bar, int base, bool fill);

    // Held by reference, so the plan must outlive the band.
    const cSongPlan& m_Plan;
    cSound m_Out;
    cSignal m_Send;
    // One generator serves all drum hits in turn, so changing the order in which they are rendered
    // changes their noise.
    cRandom m_Random;
};

void cBand::Place(const cSignal& note, int step, const cMix& mix)
{
    const size_t at = gSamples(gStepTime(step, m_Plan.m_Tempo, m_Plan.m_Swing));
    m_Out.MixIn(note, at, mix.m_Level, mix.m_Pan, m_Plan.m_Looped);
    if (mix.m_Send <= 0)
        return;
    // The send is taken after the level: the lead reaches the bus at 0.42 * 0.28, about 0.12.
    // Turning a part down therefore lowers its reverb as well.
    if (m_Plan.m_Looped)
        m_Send.MixInLooped(note, at, mix.m_Level * mix.m_Send);
    else
        m_Send.MixIn(note, at, mix.m_Level * mix.m_Send);
}

void cBand::PlayNote(const cVoice& voice, int pitch, int step, int length, double velocity, double legato,
                     const cMix& mix)
{
    const double start = gStepTime(step, m_Plan.m_Tempo, m_Plan.m_Swing);
    // The length is the difference of two swung times, so it depends on where the note starts. At
    // tempo 120 and swing 0.67, two steps last 0.335 s from the beat but 0.165 s from the
    // off-beat.
    const double gate = (gStepTime(step + length, m_Plan.m_Tempo, m_Plan.m_Swing) - start) * legato;
    Place(gRenderVoice(voice, gNoteHz(pitch), gate, velocity), step, mix);
}

// Plays the bar of a rhythm line that falls on the given bar of a section.
template <typename tPlay>
void gForBar(const char* line, int bar, tPlay play)
{
    // Parsing comes first because it rejects empty and partial lines, which keeps bars at 1 or
    // more for the division below. With a two-bar line, bar 3 uses the second half: a hit at line
    // step 20 plays at section step 48 + 4 = 52. A held note belongs to the bar it starts in.
    const std::vector<cHit> hits = gParseRhythm(line);
    const int bars = int(std::string(line).size()) / gStepsPerBar;
    const int first = (bar % bars) * gStepsPerBar;
    for (const cHit& hit : hits)
        if (hit.m_Step >= first && hit.m_Step < first + gStepsPerBar)
            play(bar * gStepsPerBar + hit.m_Step - first, hit);
}

void cBand::PlayBar(const cProgression& chords, int bar, int base, bool fill)
{
    gForBar(m_Plan.m_Bass, bar, [&](int step, const cHit& hit) {
        const cChord& chord = chords.At(step);
        const char degree = chord.m_Step == step ? 'R' : hit.m_Mark;
        // The next chord is the one sounding when this note ends. Under the last chord of a
        // section that is the same chord again, so an 'A' there plays the fifth.
        const int pitch = gBassPitch(degree, chord, chords.At(step + hit.m_Length));
        PlayNote(m_Plan.m_BassVoice, pitch, base + step, hit.m_Length, 0.9, 0.85, gBassMix);
    });
    gForBar(m_Plan.m_Comp, bar, [&](int step, const cHit& hit) {
        // The voicing is chosen at the strike and kept for the whole hold, even if the chord
        // changes meanwhile.
        for (int pitch : gVoicing(chords.At(step)))
            PlayNote(m_Plan.m_ChordVoice, pitch, base + step, hit.m_Length, 0.8, 0.9, gChordMix);
    });
    const cGroove& groove = fill ? m_Plan.m_Fill : m_Plan.m_Groove;
    const struct
    {
        const char* m_Line;
        const cDrum& m_Drum;
        const cMix& m_Mix;
    } kit[] = {
        {groove.m_Kick, gKick, gKickMix},
        {groove.m_Snare, gSnare, gSnareMix},
        {groove.m_Hat, gHat, gHatMix},
        {groove.m_Ride, gRide, gRideMix},
    };
    for (const auto& part : kit)
        gForBar(part.m_Line, bar, [&](int step, const cHit& hit) {
            Place(gRenderDrum(part.m_Drum, gVelocity(hit.m_Mark), m_Random), base + step, part.m_Mix);
        });
}

void cBand::PlaySection(const cSection& section, int base)
{
    const cProgression chords = gParseChords(section.m_Chords);
    const cMelody melody = gParseMelody(section.m_Melody);
    if (melody.m_Steps != chords.m_Steps)
        throw std::invalid_argument("melody of " + std::to_string(melody.m_Steps) + " steps over chords of " +
                                    std::to_string(chords.m_Steps) + ": " + section.m_Melody);
    for (const cNote& note : melody.m_Notes)
    {
        const double velocity = note.m_Step % gStepsPerBeat == 0 ? 0.95 : 0.8;
        PlayNote(m_Plan.m_LeadVoice, note.m_Pitch, base + note.m_Step, note.m_Length, velocity, 0.92, gLeadMix);
    }
    // No remainder is lost here, since gSectionSteps has already refused chords that do not fill
    // whole bars.
    const int bars = chords.m_Steps / gStepsPerBar;
    for (int bar = 0; bar < bars; ++bar)
        PlayBar(chords, bar, base, bar == bars - 1);
}

cSound cBand::Finish()
{
    // Unlooped notes may ring past the planned end: keep all of it, then fade
    // the very end so nothing is cut off with a click.
    const size_t length = std::max(m_Out.Length(), m_Send.Length());
    // Both buffers may have grown by different amounts, and they need one length before the room
    // is added. The fade and the level come after the reverb so that they cover its tail and its
    // peaks too.
    m_Out.Resize(length);
    m_Send.Resize(length);
    gAddReverb(m_Out, m_Send, gReverbWet, m_Plan.m_Looped);
    if (!m_Plan.m_Looped)
        m_Out.FadeOut(gEndFade);
    m_Out.Normalise(gPeak);
    // A member is not moved implicitly on return; the explicit move avoids copying the samples and
    // leaves the band without its mix.
    return std::move(m_Out);
}

int gSectionSteps(const cSection& section)
{
    const cProgression chords = gParseChords(section.m_Chords);
    if (chords.m_Steps % gStepsPerBar)
        throw std::invalid_argument(std::string("chords do not fill whole bars: ") + section.m_Chords);
    return chords.m_Steps;
}

const cSection& gFormSection(const cSongPlan& plan, char letter)
{
    const size_t index = size_t(letter - 'A');
    if (letter < 'A' || index >= plan.m_Sections.size())
        throw std::invalid_argument(std::string("form names a missing section: ") + plan.m_Form);
    return plan.m_Sections[index];
}

} // namespace

std::vector<cHit> gParseRhythm(const std::string& line)
{
    if (line.empty() || line.size() % gStepsPerBar)
        throw std::invalid_argument("rhythm line is not whole bars of 16 steps: \"" + line + "\"");
    std::vector<cHit> hits;
    for (int step = 0; step < int(line.size()); ++step)
    {
        const char mark = line[size_t(step)];
        if (mark == '-')
        {
            // The last note must end exactly at this step. "x--" becomes one note of length 3,
            // while in "x-.-" the note ends at 2 and the hold at 3 is refused.
            if (hits.empty() || hits.back().m_Step + hits.back().m_Length != step)
                throw std::invalid_argument("hold without a note in \"" + line + "\"");
            ++hits.back().m_Length;
        }
        else if (mark != '.')
        {
            hits.push_back({step, 1, mark});
        }
    }
    return hits;
}

double gStepTime(int step, double tempo, double swing)
{
    const double beat = 60.0 / tempo;
    // Each half of the beat is split evenly around the swing point: 0.67 gives 0, 0.335, 0.67 and
    // 0.835. Step 6 at tempo 120 is then 0.5 * (1 + 0.67) = 0.835 s.
    const double within[gStepsPerBeat] = {0, swing / 2, swing, swing + (1 - swing) / 2};
    const int beats = step / gStepsPerBeat;
    return beat * (beats + within[step % gStepsPerBeat]);
}

cSound gRenderSong(const cSongPlan& plan)
{
    // The length must be known before the first note, because looped mixing wraps at the end of
    // the buffer.
    int steps = 0;
    for (const char* letter = plan.m_Form; *letter; ++letter)
        steps += gSectionSteps(gFormSection(plan, *letter));
    const double seconds = gStepTime(steps, plan.m_Tempo, plan.m_Swing) + (plan.m_Looped ? 0 : plan.m_Tail);
    cBand band(plan, gSamples(seconds));
    int base = 0;
    for (const char* letter = plan.m_Form; *letter; ++letter)
    {
        const cSection& section = gFormSection(plan, *letter);
        band.PlaySection(section, base);
        base += gSectionSteps(section);
    }
    return band.Finish();
}
