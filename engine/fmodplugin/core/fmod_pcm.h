// The sample formats of the sound core. The mixer works in one format:
// 44100 frames a second, stereo, signed 16-bit, left and right interleaved.
// Decoders hand out integer PCM in the format of their file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound
{
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Frames in the mixer's format.
using tFrames = std::vector<int16_t>;

// A sound held in memory for the mixer: frames at the mixer's rate,
// interleaved, of one channel (mono, played alike on both sides) or of two.
struct sSampleFrames
{
    std::vector<int16_t> m_Data;
    int m_Channels = kMixChannels;

    size_t GetCount() const { return m_Data.size() / size_t(m_Channels); }
};

// Integer PCM as a decoder delivers it: little-endian, interleaved,
// 8-bit samples unsigned, 16-bit samples signed.
struct sPcmFormat
{
    int m_Rate;
    int m_Channels;
    int m_Bits;

    int GetFrameBytes() const { return m_Channels * m_Bits / 8; }
};

// Number of frames in a buffer of the mixer's format.
inline size_t gFrameCount(const tFrames& frames)
{
    return frames.size() / kMixChannels;
}
} // namespace sound
