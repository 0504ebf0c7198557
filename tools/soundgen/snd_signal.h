#pragma once
// Sample buffers: a mono cSignal and a cSound of one or two channels.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int gSampleRate = 44100;

// Number of samples in a duration, rounded to the nearest sample.
size_t gSamples(double seconds);

class cSignal
{
public:
    cSignal() = default;
    explicit cSignal(size_t length) : m_Samples(length, 0.0f) {}

    size_t Length() const { return m_Samples.size(); }
    double Seconds() const { return double(m_Samples.size()) / gSampleRate; }
    float& operator[](size_t i) { return m_Samples[i]; }
    float operator[](size_t i) const { return m_Samples[i]; }

    // Adds src * gain starting at offset; the buffer grows to hold it.
    void MixIn(const cSignal& src, size_t offset, double gain = 1.0);
    // Adds src * gain starting at offset, wrapping past the end to the start:
    // the tails of notes that ring over the loop point sound at its beginning.
    void MixInLooped(const cSignal& src, size_t offset, double gain = 1.0);
    void Scale(double gain);
    // Cuts or pads with silence to exactly length samples.
    void Resize(size_t length) { m_Samples.resize(length, 0.0f); }
    double Peak() const;
    double Rms() const;

private:
    std::vector<float> m_Samples;
};

// A finished sound: one channel (effects) or two (music), all of one length.
class cSound
{
public:
    explicit cSound(int channels, size_t length = 0);
    explicit cSound(cSignal mono);

    int Channels() const { return int(m_Channels.size()); }
    size_t Length() const { return m_Channels[0].Length(); }
    double Seconds() const { return m_Channels[0].Seconds(); }
    cSignal& Channel(int c) { return m_Channels[c]; }
    const cSignal& Channel(int c) const { return m_Channels[c]; }

    // Adds a mono signal placed in the stereo field (pan -1 left .. +1 right,
    // constant power); a mono sound takes it unchanged.
    void MixIn(const cSignal& src, size_t offset, double gain, double pan, bool looped);
    // Cuts or pads every channel to exactly length samples.
    void Resize(size_t length);
    // Fades the last seconds linearly to silence.
    void FadeOut(double seconds);
    // Scales so that the loudest sample of any channel has the given level.
    void Normalise(double peak);
    double Peak() const;
    // Interleaved 16-bit samples, rounded and clipped.
    std::vector<int16_t> ToPcm16() const;

private:
    std::vector<cSignal> m_Channels;
};
