// RIFF WAVE files: finds the format and the data chunk. Every size read from
// the file is checked against the bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sound
{
struct sWaveFile
{
    enum
    {
        kTagPcm = 1,
        kTagExtensible = 0xFFFE
    };

    // The fmt chunk as stored: a WAVEFORMATEX, with its extra bytes when it
    // has some. m_Tag is the real format tag, also of an extensible format.
    size_t m_FormatOffset;
    size_t m_FormatSize;
    int m_Tag;
    int m_Channels;
    int m_Rate;
    int m_Bits;
    int m_BlockAlign;

    // The sound data; a data chunk cut short by the end of the file is
    // taken as far as it goes.
    size_t m_DataOffset;
    size_t m_DataSize;
};

// True when bytes start like a RIFF WAVE file.
bool gIsWave(const uint8_t* bytes, size_t size);
// False, with the reason in why, when the file is damaged or has no sound.
bool gParseWave(const uint8_t* bytes, size_t size, sWaveFile& wave, std::string& why);
} // namespace sound
