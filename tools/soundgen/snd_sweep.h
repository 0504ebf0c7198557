#pragma once
// Building blocks of the sound effects: a tone and a filtered noise whose
// pitch, cut-off and level follow breakpoint contours over time. The sound
// lasts until the end of its level contour.
#include "snd_biquad.h"
#include "snd_envelope.h"
#include "snd_oscillator.h"
#include "snd_signal.h"

class cRandom;

struct cToneSweep
{
    cOscillator::EWave m_Wave;
    double m_Duty;
    cContour m_Hz;
    cContour m_Level;
    double m_VibratoHz = 0;
    double m_Vibrato = 0; // depth as a fraction of the pitch
    double m_Cutoff = 0;  // low-pass in Hz, 0 for none
};

struct cNoiseSweep
{
    cBiquad::EType m_Filter;
    cContour m_Hz;
    double m_Q;
    cContour m_Level;
};

cSignal gSweepTone(const cToneSweep& tone);
cSignal gSweepNoise(const cNoiseSweep& noise, cRandom& random);
