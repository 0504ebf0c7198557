#pragma once
// Instruments. A cVoice plays pitched notes (one mechanism for lead, chords,
// bass and the tonal parts of effects); a cDrum is a pitch-dropping tone plus
// filtered noise, enough for kick, snare, brush, hats and cymbals.
#include "snd_biquad.h"
#include "snd_envelope.h"
#include "snd_oscillator.h"
#include "snd_signal.h"

class cRandom;

struct cVoice
{
    cOscillator::EWave m_Wave;
    double m_Duty;
    cEnvelope m_Envelope;
    double m_Detune; // cents of a second, slightly detuned oscillator; 0 for one
    double m_VibratoHz;
    double m_VibratoDepth; // semitones, faded in over the first m_VibratoDelay seconds
    double m_VibratoDelay;
    double m_Glide;       // semitones the note starts off its pitch ...
    double m_GlideTime;   // ... and the seconds it takes to slide in
    double m_Cutoff;      // low-pass cut-off as a multiple of the pitch; 0 for none
    double m_CutoffSweep; // extra multiple at the start, fading with m_SweepTime
    double m_SweepTime;
    double m_FmRatio; // sine modulator of a sine carrier (bell, electric piano) ...
    double m_FmIndex; // ... its depth at the start (0: plain oscillator) ...
    double m_FmDecay; // ... and the time constant of that depth
};

// One note of hz held for gate seconds, rendered to its release end.
cSignal gRenderVoice(const cVoice& voice, double hz, double gate, double velocity);

struct cDrum
{
    double m_ToneStart, m_ToneEnd; // the tone drops from start to end pitch ...
    double m_ToneDrop;             // ... with this time constant
    double m_ToneLevel, m_ToneDecay;
    double m_NoiseLevel, m_NoiseDecay;
    cBiquad::EType m_NoiseFilter;
    double m_NoiseHz, m_NoiseQ;
    double m_Length;
};

cSignal gRenderDrum(const cDrum& drum, double velocity, cRandom& random);
