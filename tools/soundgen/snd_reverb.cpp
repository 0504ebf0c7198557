/*
 * Four delay loops run side by side on the same input, and their sum passes through two shorter
 * delays in a row. Each Process call moves every line on by one sample, so samples must arrive in
 * time order. gAddReverb builds a new cReverb per channel, so the channels share no echo state.
 */
#include "snd_reverb.h"

#include "snd_signal.h"

namespace
{
const int gCombDelays[] = {1116, 1188, 1277, 1356};
const int gAllPassDelays[] = {556, 441};
const int gStereoSpread = 23;
} // namespace

cReverb::cReverb(double feedback, double damping, int spread) : m_Feedback(feedback), m_Damping(damping)
{
    for (int d : gCombDelays)
        m_Combs.push_back({std::vector<double>(size_t(d + spread), 0.0)});
    for (int d : gAllPassDelays)
        m_AllPasses.push_back({std::vector<double>(size_t(d + spread), 0.0)});
}

double cReverb::Comb(cLine& line, double x)
{
    const double out = line.m_Buffer[line.m_Pos];
    // A one-pole low-pass in the feedback path: at damping 0.35 the store takes 65% of the new
    // output and keeps 35% of its old value, so high tones die away first.
    line.m_Store = out * (1 - m_Damping) + line.m_Store * m_Damping;
    line.m_Buffer[line.m_Pos] = x + line.m_Store * m_Feedback;
    line.m_Pos = (line.m_Pos + 1) % line.m_Buffer.size();
    return out;
}

double cReverb::AllPass(cLine& line, double x)
{
    const double delayed = line.m_Buffer[line.m_Pos];
    line.m_Buffer[line.m_Pos] = x + delayed * 0.5;
    line.m_Pos = (line.m_Pos + 1) % line.m_Buffer.size();
    return delayed - x;
}

double cReverb::Process(double x)
{
    double sum = 0;
    for (cLine& comb : m_Combs)
        sum += Comb(comb, x);
    for (cLine& pass : m_AllPasses)
        sum = AllPass(pass, sum);
    return sum * 0.25;
}

cSignal cReverb::Run(const cSignal& dry, bool looped)
{
    cSignal wet(dry.Length());
    if (looped)
        for (size_t i = 0; i < dry.Length(); ++i)
            Process(dry[i]);
    for (size_t i = 0; i < dry.Length(); ++i)
        wet[i] = float(Process(dry[i]));
    return wet;
}

void gAddReverb(cSound& sound, const cSignal& send, double wet, bool looped)
{
    for (int c = 0; c < sound.Channels(); ++c)
    {
        // Channel 1 gets 23 extra samples, so its first comb is 1139 long against 1116.
        cReverb room(0.78, 0.35, c * gStereoSpread);
        sound.Channel(c).MixIn(room.Run(send, looped), 0, wet);
    }
}
