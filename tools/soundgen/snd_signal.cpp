/*
 * Mixing and level work on float sample buffers. cSound does its work through its cSignal channels
 * and evens out their lengths after each mix, so that Length can read the first channel alone.
 * Samples may exceed 1 while parts are added up; Normalise brings them to a level before ToPcm16
 * clips.
 */
#include "snd_signal.h"

#include <algorithm>
#include <cmath>

size_t gSamples(double seconds)
{
    return seconds <= 0 ? 0 : size_t(std::lround(seconds * gSampleRate));
}

void cSignal::MixIn(const cSignal& src, size_t offset, double gain)
{
    if (offset + src.Length() > Length())
        m_Samples.resize(offset + src.Length(), 0.0f);
    for (size_t i = 0; i < src.Length(); ++i)
        m_Samples[offset + i] += float(src[i] * gain);
}

void cSignal::MixInLooped(const cSignal& src, size_t offset, double gain)
{
    const size_t n = Length();
    // An empty buffer has nowhere to wrap to, and the remainder below would divide by zero.
    if (n == 0)
        return;
    for (size_t i = 0; i < src.Length(); ++i)
        m_Samples[(offset + i) % n] += float(src[i] * gain);
}

void cSignal::Scale(double gain)
{
    for (float& s : m_Samples)
        s = float(s * gain);
}

double cSignal::Peak() const
{
    double peak = 0;
    for (float s : m_Samples)
        peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

double cSignal::Rms() const
{
    if (m_Samples.empty())
        return 0;
    double sum = 0;
    for (float s : m_Samples)
        sum += double(s) * s;
    return std::sqrt(sum / m_Samples.size());
}

cSound::cSound(int channels, size_t length) : m_Channels(size_t(channels), cSignal(length)) {}

cSound::cSound(cSignal mono)
{
    m_Channels.push_back(std::move(mono));
}

void cSound::MixIn(const cSignal& src, size_t offset, double gain, double pan, bool looped)
{
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4;
    // The factor of root 2 makes the centre neutral: pan 0 gives both sides gain 1, and pan -1
    // gives 1.41 and 0. There are two gains, so a sound may have at most two channels.
    const double gains[2] = {std::cos(angle) * M_SQRT2, std::sin(angle) * M_SQRT2};
    for (int c = 0; c < Channels(); ++c)
    {
        const double g = Channels() == 1 ? gain : gain * gains[c];
        if (looped)
            m_Channels[c].MixInLooped(src, offset, g);
        else
            m_Channels[c].MixIn(src, offset, g);
    }
    // Unlooped mixing may have grown one channel: keep them of one length.
    size_t length = 0;
    for (const cSignal& ch : m_Channels)
        length = std::max(length, ch.Length());
    Resize(length);
}

void cSound::Resize(size_t length)
{
    for (cSignal& ch : m_Channels)
        ch.Resize(length);
}

void cSound::FadeOut(double seconds)
{
    const size_t n = Length();
    const size_t fade = std::min(n, gSamples(seconds));
    // A fade of 4 samples multiplies by 0.75, 0.5, 0.25 and 0, so the very last sample is silent.
    for (cSignal& ch : m_Channels)
        for (size_t i = 0; i < fade; ++i)
            ch[n - fade + i] = float(ch[n - fade + i] * (1.0 - double(i + 1) / fade));
}

double cSound::Peak() const
{
    double peak = 0;
    for (const cSignal& ch : m_Channels)
        peak = std::max(peak, ch.Peak());
    return peak;
}

void cSound::Normalise(double peak)
{
    const double now = Peak();
    // Silence has no peak to scale from and stays as it is.
    if (now <= 0)
        return;
    // One factor for all channels keeps the stereo balance.
    for (cSignal& ch : m_Channels)
        ch.Scale(peak / now);
}

std::vector<int16_t> cSound::ToPcm16() const
{
    const size_t n = Length();
    const int channels = Channels();
    std::vector<int16_t> pcm(n * channels);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
        {
            // Clamping before the cast keeps loud samples from wrapping round to the opposite
            // sign.
            const double v = std::clamp(double(m_Channels[c][i]) * 32767.0, -32768.0, 32767.0);
            pcm[i * channels + c] = int16_t(std::lrint(v));
        }
    return pcm;
}
