#pragma once
// Test helper: decodes an MP3 file with libmpg123 to 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

struct cDecoded
{
    std::string m_Error; // empty when the file decoded
    long m_Rate = 0;
    int m_Channels = 0;
    std::vector<int16_t> m_Samples; // interleaved

    size_t Frames() const { return m_Channels ? m_Samples.size() / size_t(m_Channels) : 0; }
    double Seconds() const { return m_Rate ? double(Frames()) / double(m_Rate) : 0; }
    // One channel as values in [-1, 1).
    std::vector<double> Channel(int channel) const;
};

// With gapless on, the encoder delay and padding recorded in the file's
// LAME tag are trimmed, giving exactly the samples that were encoded.
cDecoded gDecodeMp3(const std::string& path, bool gapless = true);

double gRms(const std::vector<double>& samples, size_t from, size_t count);
