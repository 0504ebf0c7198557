// Helpers of the sound tests: fixture files and measures of decoded tones.
#pragma once

#include "fmod_decodedsource.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be read.
inline std::vector<uint8_t> gReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void gWriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Frequency of a tone from its zero crossings: count samples, every stride-th
// value of samples, at rate samples a second.
inline double gToneFrequency(const int16_t* samples, size_t count, size_t stride, int rate)
{
    int crossings = 0;
    for (size_t i = 1; i < count; ++i)
        crossings += (samples[i * stride] >= 0) != (samples[(i - 1) * stride] >= 0);
    return crossings / 2.0 * rate / double(count);
}

// A PCM WAVE file holding data as its sound.
inline std::vector<uint8_t> gMakeWave(int channels, int rate, int bits, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> w;
    auto put = [&w](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            w.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&w](const char* t) {
        for (int i = 0; i < 4; ++i)
            w.push_back(uint8_t(t[i]));
    };
    int block = channels * bits / 8;
    tag("RIFF");
    put(uint32_t(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(uint32_t(channels), 2);
    put(uint32_t(rate), 4);
    put(uint32_t(rate * block), 4);
    put(uint32_t(block), 2);
    put(uint32_t(bits), 2);
    tag("data");
    put(uint32_t(data.size()), 4);
    w.insert(w.end(), data.begin(), data.end());
    return w;
}

// The rest of the source's sound, in the channels it needs in memory or,
// given 2, in the mixer's stereo.
inline sound::sSampleFrames gReadRest(sound::cDecodedSource& source, int channels = 0)
{
    sound::sSampleFrames all;
    all.m_Channels = channels ? channels : source.GetChannels();
    while (source.Append(all, 4096) == 4096)
    {
    }
    return all;
}
