/*
 * Renders single notes and drum hits as mono signals that the caller mixes. A voice takes its
 * pitch from glide and vibrato, its wave from either FM or one or two oscillators, then an
 * optional low-pass and the envelope. A drum adds a falling sine to filtered noise, drawing one
 * random number per sample.
 */
#include "snd_voice.h"

#include <algorithm>
#include <cmath>

#include "snd_random.h"

namespace
{

// exp(-t / tau), and 0 for a zero time constant (a part switched off).
double gDecay(double t, double tau)
{
    return tau > 0 ? std::exp(-t / tau) : 0.0;
}

double gSemitones(const cVoice& v, double t)
{
    double semis = 0;
    if (v.m_GlideTime > 0 && t < v.m_GlideTime)
    {
        // Squaring makes the glide quick at first and gentle at the end: from -2 semitones,
        // halfway through it is at -0.5.
        const double left = 1 - t / v.m_GlideTime;
        semis += v.m_Glide * left * left;
    }
    if (v.m_VibratoDepth > 0)
    {
        // The vibrato grows from the start of the note and reaches full depth at the delay time.
        const double fade = v.m_VibratoDelay > 0 ? std::min(1.0, t / v.m_VibratoDelay) : 1.0;
        semis += v.m_VibratoDepth * fade * std::sin(2 * M_PI * v.m_VibratoHz * t);
    }
    return semis;
}

} // namespace

cSignal gRenderVoice(const cVoice& v, double hz, double gate, double velocity)
{
    cSignal out(gSamples(v.m_Envelope.End(gate)));
    cOscillator first(v.m_Wave, v.m_Duty), second(v.m_Wave, v.m_Duty, 0.37);
    cBiquad lowPass(cBiquad::ftLowPass, hz);
    const double detune = std::pow(2.0, v.m_Detune / 1200);
    double carrier = 0, modulator = 0;
    for (size_t i = 0; i < out.Length(); ++i)
    {
        const double t = double(i) / gSampleRate;
        const double f = hz * std::pow(2.0, gSemitones(v, t) / 12);
        double s;
        if (v.m_FmIndex > 0)
        {
            const double index = v.m_FmIndex * gDecay(t, v.m_FmDecay);
            // Phases are counted in periods and wrapped at 1, so they stay precise in long notes.
            // FM uses neither the wave nor the detune.
            s = std::sin(2 * M_PI * carrier + index * std::sin(2 * M_PI * modulator));
            carrier = std::fmod(carrier + f / gSampleRate, 1.0);
            modulator = std::fmod(modulator + f * v.m_FmRatio / gSampleRate, 1.0);
        }
        else
        {
            s = first.Next(f);
            if (v.m_Detune != 0)
                s = (s + second.Next(f * detune)) * 0.5;
        }
        if (v.m_Cutoff > 0)
        {
            const double sweep = v.m_CutoffSweep * gDecay(t, v.m_SweepTime);
            // The cut-off is a multiple of the current pitch, so the tone colour stays alike over
            // the whole range and follows glides.
            lowPass.Tune(f * (v.m_Cutoff + sweep), 0.8);
            s = lowPass.Process(s);
        }
        out[i] = float(s * v.m_Envelope.At(t, gate) * velocity);
    }
    return out;
}

cSignal gRenderDrum(const cDrum& d, double velocity, cRandom& random)
{
    cSignal out(gSamples(d.m_Length));
    cOscillator tone(cOscillator::wSine);
    cBiquad noiseFilter(d.m_NoiseFilter, d.m_NoiseHz, d.m_NoiseQ);
    const double fadeFrom = d.m_Length * 0.8; // last fifth fades so the cut is silent
    for (size_t i = 0; i < out.Length(); ++i)
    {
        const double t = double(i) / gSampleRate;
        // For a fall from 140 to 48 Hz with a drop of 0.035, the pitch after 0.035 s is 48 + 92 *
        // 0.37, about 82 Hz.
        const double hz = d.m_ToneEnd + (d.m_ToneStart - d.m_ToneEnd) * gDecay(t, d.m_ToneDrop);
        double s = d.m_ToneLevel * tone.Next(hz) * gDecay(t, d.m_ToneDecay);
        s += d.m_NoiseLevel * noiseFilter.Process(random.Bipolar()) * gDecay(t, d.m_NoiseDecay);
        const double fade = t < fadeFrom ? 1.0 : 1.0 - (t - fadeFrom) / (d.m_Length - fadeFrom);
        out[i] = float(s * fade * velocity);
    }
    return out;
}
