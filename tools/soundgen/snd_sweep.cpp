/*
 * Renders effects sample by sample, reading the contours anew at each sample's time. The
 * oscillator and filter keep their state between samples, so pitch and cut-off can glide without
 * restarting the wave.
 */
#include "snd_sweep.h"

#include <cmath>

#include "snd_random.h"

cSignal gSweepTone(const cToneSweep& tone)
{
    cSignal out(gSamples(tone.m_Level.End()));
    cOscillator osc(tone.m_Wave, tone.m_Duty);
    // The 1000 just gives the filter a valid setting; without a cut-off it is never run.
    cBiquad lowPass(cBiquad::ftLowPass, tone.m_Cutoff > 0 ? tone.m_Cutoff : 1000);
    for (size_t i = 0; i < out.Length(); ++i)
    {
        const double t = double(i) / gSampleRate;
        // A depth of 0.02 swings 440 Hz between 431.2 and 448.8.
        const double vibrato = 1 + tone.m_Vibrato * std::sin(2 * M_PI * tone.m_VibratoHz * t);
        double s = osc.Next(tone.m_Hz.At(t) * vibrato);
        if (tone.m_Cutoff > 0)
            s = lowPass.Process(s);
        out[i] = float(s * tone.m_Level.At(t));
    }
    return out;
}

cSignal gSweepNoise(const cNoiseSweep& noise, cRandom& random)
{
    cSignal out(gSamples(noise.m_Level.End()));
    cBiquad filter(noise.m_Filter, noise.m_Hz.At(0), noise.m_Q);
    for (size_t i = 0; i < out.Length(); ++i)
    {
        const double t = double(i) / gSampleRate;
        filter.Tune(noise.m_Hz.At(t), noise.m_Q);
        out[i] = float(filter.Process(random.Bipolar()) * noise.m_Level.At(t));
    }
    return out;
}
