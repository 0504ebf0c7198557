/*
 * Builds each effect by layering short tones and filtered noise bursts into one signal, then
 * scaling it to a peak level. Pitch, cut-off and loudness follow curves of (seconds, value)
 * points, and layers are placed by a start time in seconds. Effects with noise or jitter own a
 * random generator with a constant seed, passed by reference through their steps, so the order of
 * those steps is part of the sound. The razor hum is computed sample by sample instead, because it
 * has to loop.
 */
#include "snd_effects.h"

#include <cmath>

#include "snd_biquad.h"
#include "snd_oscillator.h"
#include "snd_random.h"
#include "snd_sweep.h"

namespace
{

using cOsc = cOscillator;
using cFilter = cBiquad;

// Default peak; a few effects pass a lower one to gFinish to sit quieter in the game.
const double gEffectPeak = 0.8;

// A finished effect: one channel scaled to its peak level.
cSound gFinish(cSignal mix, double peak = gEffectPeak)
{
    cSound sound(std::move(mix));
    sound.Normalise(peak);
    return sound;
}

// The start time is converted to samples here, so callers write offsets in seconds.
void gAdd(cSignal& mix, const cSignal& part, double gain = 1.0, double at = 0.0)
{
    mix.MixIn(part, gSamples(at), gain);
}

// Random on/off blocks of a few milliseconds: the sputter of a spark.
void gCrackle(cSignal& signal, double onChance, cRandom& random)
{
    // One random draw covers a whole block, about 176 samples at 44.1 kHz; the inner loop stops
    // early when the last block is short.
    const size_t block = gSamples(0.004);
    for (size_t i = 0; i < signal.Length(); i += block)
    {
        // Closed blocks keep 8% of the level instead of dropping to silence.
        const double gate = random.Unit() < onChance ? 1.0 : 0.08;
        for (size_t j = i; j < std::min(signal.Length(), i + block); ++j)
            signal[j] = float(signal[j] * gate);
    }
}

} // namespace

// The loop joins because its parts fit the length: 118 Hz for 2 s is 236 motor periods, and the
// saw at twice that makes 472. Changing either constant needs the product to stay whole.
cSound gRazorLoop()
{
    const size_t n = gSamples(gRazorLoopSeconds);
    cRandom random(0x5a7e0001u);
    // The noise is drawn once and replayed in both passes, so the filters see the same input again
    // and the noise wraps at the loop point as well.
    cSignal noise(n);
    for (size_t i = 0; i < n; ++i)
        noise[i] = float(random.Bipolar());
    // Start mid-pulse and mid-ramp: the loop point then falls between edges.
    cOscillator motor(cOsc::wPulse, 0.32, 0.16), harmonic(cOsc::wSaw, 0.5, 0.5);
    cBiquad body(cFilter::ftLowPass, 2200, 0.9), rattle(cFilter::ftBandPass, 3800, 1.4),
        hiss(cFilter::ftHighPass, 6000);
    cSignal out(n);
    // The first pass only settles the filters; the second is kept, so the
    // filter state at its end is the one it started with.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i)
        {
            const double t = double(i) / gSampleRate;
            const double tone = body.Process(0.6 * motor.Next(gRazorMotorHz) + 0.3 * harmonic.Next(2 * gRazorMotorHz));
            // Swells the rattle once per motor turn: the factor is 1 at phase 0 and 0 at half a
            // period, and squaring it narrows the swell. The phase is read after motor.Next on the
            // line above has advanced it.
            const double shape = 0.5 + 0.5 * std::cos(2 * M_PI * motor.Phase());
            const double buzz = rattle.Process(noise[i]) * shape * shape;
            const double wobble = 1 + 0.05 * std::sin(2 * M_PI * 3 * t); // 6 whole periods per loop
            out[i] = float((tone + 1.6 * buzz + 0.15 * hiss.Process(noise[i])) * wobble);
        }
    return gFinish(std::move(out), 0.5);
}

// The pitch curve gets a point each 50 ms: 205 Hz, moved by a slow swing of 28 Hz and a random
// jitter of up to 14 Hz, so it stays between 163 and 247 Hz.
cSound gFlyBuzz()
{
    const double seconds = 3.0;
    std::vector<std::pair<double, double>> pitch;
    cRandom random(0xf1e50002u);
    for (double t = 0; t <= seconds; t += 0.05)
        pitch.push_back({t, 205 + 28 * std::sin(2 * M_PI * 0.9 * t) + random.Range(-14, 14)});
    cSignal wings = gSweepTone({cOsc::wSaw,
                                0.5,
                                cContour(pitch),
                                {{0, 0}, {0.35, 0.8}, {1.1, 0.55}, {1.8, 1.0}, {2.5, 0.6}, {seconds, 0}},
                                7.3,
                                0.05,
                                0});
    cBiquad nasal(cFilter::ftBandPass, 950, 0.7), top(cFilter::ftLowPass, 3500);
    // Both filters read the sample before the result overwrites it, so they run in parallel, not
    // in series.
    for (size_t i = 0; i < wings.Length(); ++i)
        wings[i] = float(top.Process(wings[i]) * 0.5 + nasal.Process(wings[i]));
    return gFinish(std::move(wings));
}

cSound gFlySquash()
{
    cRandom random(0xd1e50003u);
    cSignal mix;
    gAdd(mix,
         gSweepNoise({cFilter::ftLowPass, {{0, 3000}, {0.08, 350}}, 0.9, {{0, 1}, {0.02, 0.6}, {0.1, 0}}}, random));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 150}, {0.1, 55}}, {{0, 0.9}, {0.12, 0}}}));
    gAdd(mix,
         gSweepTone(
             {cOsc::wSaw, 0.5, {{0, 240}, {0.45, 70}}, {{0, 0}, {0.04, 0.35}, {0.4, 0.12}, {0.52, 0}}, 12, 0.08, 1800}),
         1.0, 0.07);
    return gFinish(std::move(mix));
}

// The noise is gone after 12 ms and the two tones an octave apart after 25 and 40 ms, within the
// 80 ms buffer.
cSound gKeyClick()
{
    cRandom random(0xc11c0004u);
    cSignal mix(gSamples(0.08));
    gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 3000}}, 0.7, {{0, 1}, {0.004, 0.3}, {0.012, 0}}}, random));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 2200}}, {{0, 0.6}, {0.025, 0}}}));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 1100}}, {{0, 0.3}, {0.04, 0}}}));
    return gFinish(std::move(mix), 0.7);
}

cSound gRadioOn()
{
    cRandom random(0x4ad10005u);
    cSignal mix;
    // Both clicks draw from the same generator, so they differ in detail.
    for (double at : {0.0, 0.03})
        gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 2000}}, 0.7, {{0, 1}, {0.006, 0}}}, random), 0.8, at);
    cSignal hiss = gSweepNoise({cFilter::ftBandPass, {{0, 1800}}, 0.5, {{0, 0}, {0.05, 0.6}, {0.3, 0.4}, {0.5, 0}}},
                               random);
    // Crackle is applied to the hiss alone before mixing, which leaves the clicks and tones
    // ungated.
    gCrackle(hiss, 0.6, random);
    gAdd(mix, hiss, 1.0, 0.03);
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 2400}, {0.4, 900}}, {{0, 0}, {0.1, 0.15}, {0.4, 0}}}), 1.0, 0.05);
    // The two notes stand a fifth apart (880 and 1320 Hz). The second starts at 0.55 s, before the
    // first has died away at 0.65 s.
    gAdd(mix, gSweepTone({cOsc::wTriangle, 0.5, {{0, 880}}, {{0, 0.5}, {0.12, 0.15}, {0.2, 0}}}), 1.0, 0.45);
    gAdd(mix, gSweepTone({cOsc::wTriangle, 0.5, {{0, 1320}}, {{0, 0.5}, {0.15, 0.12}, {0.3, 0}}}), 1.0, 0.55);
    return gFinish(std::move(mix));
}

// No noise is used here, so no generator is needed. The beep starts at 0.06 s, just as the 1250 Hz
// tick reaches zero, and is silent by 0.2 s of the 0.3 s buffer.
cSound gClockWarning()
{
    cSignal mix(gSamples(0.3));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 1250}}, {{0, 1}, {0.01, 0.5}, {0.06, 0}}}));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 3100}}, {{0, 0.3}, {0.03, 0}}}));
    gAdd(mix, gSweepTone({cOsc::wPulse, 0.5, {{0, 1760}}, {{0, 0}, {0.005, 0.3}, {0.1, 0.3}, {0.14, 0}}, 0, 0, 5000}),
         1.0, 0.06);
    return gFinish(std::move(mix), 0.7);
}

cSound gToolExchange()
{
    cRandom random(0xe8c40007u);
    cSignal mix;
    gAdd(mix,
         gSweepNoise({cFilter::ftBandPass, {{0, 500}, {0.15, 3500}}, 1.0, {{0, 0}, {0.1, 0.6}, {0.16, 0}}}, random));
    gAdd(mix, gSweepTone({cOsc::wTriangle, 0.5, {{0, 400}, {0.12, 800}}, {{0, 0}, {0.05, 0.2}, {0.13, 0}}}));
    // The knock lands at 0.14 s, overlapping the end of the rising sweep, which fades out by 0.16
    // s.
    gAdd(mix, gSweepNoise({cFilter::ftBandPass, {{0, 1500}}, 2.0, {{0, 0}, {0.002, 1}, {0.04, 0}}}, random), 1.0, 0.14);
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 650}}, {{0, 0.5}, {0.08, 0}}}), 1.0, 0.14);
    // The last layer reaches zero at 0.14 + 0.08 = 0.22 s, so fixing the length at 0.35 s cuts
    // nothing audible.
    mix.Resize(gSamples(0.35));
    return gFinish(std::move(mix));
}

cSound gLightOn()
{
    cRandom random(0x119e0008u);
    cSignal mix;
    gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 2500}}, 0.7, {{0, 1}, {0.01, 0}}}, random), 0.7);
    // The tube flickers twice, then glows with a fading hum.
    gAdd(mix, gSweepTone({cOsc::wSaw,
                          0.5,
                          {{0, 100}},
                          {{0.02, 0},
                           {0.025, 0.4},
                           {0.07, 0.4},
                           {0.075, 0},
                           {0.14, 0},
                           {0.145, 0.45},
                           {0.2, 0.45},
                           {0.205, 0},
                           {0.25, 0},
                           {0.26, 0.35},
                           {0.6, 0.15},
                           {0.85, 0}},
                          0,
                          0,
                          1500}));
    // The chime enters at 0.26 s, when the hum comes up for good, and its level reaches zero at
    // 0.26 + 0.64 = 0.9 s, exactly the length set below.
    for (double hz : {1568.0, 2093.0})
        gAdd(mix,
             gSweepTone({cOsc::wSine, 0.5, {{0, hz}}, {{0, 0}, {0.005, 0.45}, {0.14, 0.18}, {0.34, 0.06}, {0.64, 0}}}),
             1.0, 0.26);
    mix.Resize(gSamples(0.9));
    return gFinish(std::move(mix));
}

// A crackling zap covers the first 0.35 s while a saw hum runs down from 120 to 35 Hz beneath it.
// The hum's level reaches zero at 0.9 s, before the cut at 1 s.
cSound gLightOff()
{
    cRandom random(0x0ff00009u);
    cSignal mix;
    cSignal zap = gSweepNoise({cFilter::ftBandPass, {{0, 3000}, {0.35, 1500}}, 0.7, {{0, 1}, {0.25, 0.6}, {0.35, 0}}},
                              random);
    gCrackle(zap, 0.45, random);
    gAdd(mix, zap);
    gAdd(mix, gSweepTone({cOsc::wSaw, 0.5, {{0, 120}, {0.7, 35}}, {{0, 0.6}, {0.6, 0.35}, {0.9, 0}}, 0, 0, 900}));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 90}, {0.25, 45}}, {{0, 0}, {0.005, 0.8}, {0.25, 0}}}), 1.0, 0.05);
    mix.Resize(gSamples(1.0));
    return gFinish(std::move(mix));
}

// One pitch curve carries two cries. The level is zero from 0.58 to 0.7 s, which separates them
// and hides the pitch dropping to its lowest point.
cSound gUnhappyDog()
{
    cRandom random(0xd0690010u);
    const cContour pitch = {{0, 620},   {0.12, 980}, {0.35, 1050}, {0.55, 700},
                            {0.7, 560}, {0.85, 900}, {1.05, 950},  {1.3, 600}};
    const cContour level = {{0, 0}, {0.05, 0.8}, {0.45, 0.7}, {0.58, 0}, {0.7, 0}, {0.76, 0.7}, {1.15, 0.6}, {1.3, 0}};
    const cSignal source = gSweepTone({cOsc::wSaw, 0.5, pitch, level, 6.5, 0.02, 0});
    // Two fixed bands run in parallel on the same source, so the resonances stay put while the
    // pitch moves, as in a voice.
    cBiquad mouth(cFilter::ftBandPass, 1300, 1.2), nose(cFilter::ftBandPass, 2900, 2.0);
    cSignal mix(source.Length());
    for (size_t i = 0; i < source.Length(); ++i)
        mix[i] = float(mouth.Process(source[i]) + 0.5 * nose.Process(source[i]));
    // The breath reuses the voice's level curve, so it falls silent in the gap too.
    cSignal breath = gSweepNoise({cFilter::ftHighPass, {{0, 2500}}, 0.7, level}, random);
    gAdd(mix, breath, 0.06);
    return gFinish(std::move(mix));
}

// The noise band rises from 300 to 3500 Hz and falls back, with its loudness peaking at 0.22 s,
// just before the cut-off does at 0.25 s; a low rumble fills in below.
cSound gScreenSwoosh()
{
    cRandom random(0x5a050011u);
    cSignal mix;
    gAdd(mix,
         gSweepNoise({cFilter::ftBandPass, {{0, 300}, {0.25, 3500}, {0.55, 900}}, 1.2, {{0, 0}, {0.22, 1}, {0.55, 0}}},
                     random));
    gAdd(mix, gSweepNoise({cFilter::ftLowPass, {{0, 600}}, 0.7, {{0, 0}, {0.25, 0.4}, {0.5, 0}}}, random));
    return gFinish(std::move(mix));
}

// A 5 ms click is followed by a sine that leaps from 250 to 1000 Hz in 50 ms, the reverse of the
// falling pop in gHeadFallOff.
cSound gHeadBackOn()
{
    cRandom random(0x4ead0012u);
    cSignal mix;
    gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 1500}}, 0.7, {{0, 0.6}, {0.005, 0}}}, random));
    gAdd(mix,
         gSweepTone(
             {cOsc::wSine, 0.5, {{0, 250}, {0.05, 1000}, {0.12, 1200}}, {{0, 0}, {0.005, 1}, {0.15, 0.3}, {0.3, 0}}}));
    return gFinish(std::move(mix));
}

cSound gHeadFallOff()
{
    cRandom random(0x4ead0013u);
    cSignal mix;
    gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 1000}}, 0.7, {{0, 1}, {0.008, 0}}}, random));
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 1100}, {0.06, 350}}, {{0, 0.9}, {0.08, 0}}}));
    // A wobbling fall, then the head lands.
    gAdd(mix,
         gSweepTone(
             {cOsc::wSine, 0.5, {{0, 520}, {0.47, 180}}, {{0, 0}, {0.02, 0.7}, {0.47, 0.2}, {0.52, 0}}, 14, 0.06}),
         1.0, 0.08);
    // The fall starts at 0.08 s and lasts 0.52 s, so the thud at 0.6 s begins exactly when it
    // ends. Move the two together.
    gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, 110}, {0.1, 50}}, {{0, 0}, {0.005, 0.9}, {0.2, 0}}}), 1.0, 0.6);
    return gFinish(std::move(mix));
}

cSound gWatering()
{
    cRandom random(0xa7e40014u);
    const cContour flow = {{0, 0}, {0.08, 0.35}, {1.0, 0.3}, {1.4, 0}};
    cSignal mix;
    gAdd(mix, gSweepNoise({cFilter::ftBandPass, {{0, 1200}}, 0.6, flow}, random));
    gAdd(mix, gSweepNoise({cFilter::ftHighPass, {{0, 4000}}, 0.7, flow}, random), 0.35);
    // Bubbles: short rising blips scattered over the pour.
    for (int i = 0; i < 60; ++i)
    {
        // The draws are made left to right, and the level below takes a fourth; reordering them
        // changes the bubbles.
        const double at = random.Range(0.05, 1.2), hz = random.Range(500, 1800), rise = random.Range(0.03, 0.06);
        // Scales each blip by the flow at its start: a time of 1.0 s gives 0.3 / 0.3 = 1, while
        // 1.2 s gives 0.15 / 0.3 = 0.5.
        const double level = random.Range(0.25, 0.5) * flow.At(at) / 0.3;
        gAdd(mix, gSweepTone({cOsc::wSine, 0.5, {{0, hz}, {rise, hz * 1.5}}, {{0, 0}, {0.003, level}, {rise, 0}}}), 1.0,
             at);
    }
    // The latest blip ends by 1.2 + 0.06 = 1.26 s, inside this length.
    mix.Resize(gSamples(1.4));
    return gFinish(std::move(mix));
}
