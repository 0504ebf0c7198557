#pragma once
// MP3 encoding with LAME: constant bit rate, 44.1 kHz, no ID3 tags, and a
// LAME/Info tag in the first frame that records the encoder delay and the
// padding, so a decoder can trim both and a loop plays without a gap.
#include <cstdint>
#include <vector>

#include "snd_signal.h"

class cMp3Encoder
{
public:
    explicit cMp3Encoder(int kbps) : m_Kbps(kbps) {}

    // Throws std::runtime_error when LAME refuses the settings or the data.
    std::vector<uint8_t> Encode(const cSound& sound) const;

private:
    int m_Kbps;
};
