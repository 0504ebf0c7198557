// RIFF WAVE parsing with bounds checks on every chunk.
#include "fmod_wavefile.h"

#include <cstring>

namespace sound
{
namespace
{
const size_t kRiffHeader = 12;
const size_t kChunkHeader = 8;
const size_t kMinFormat = 16;
// WAVEFORMATEXTENSIBLE: cbSize 22, the real tag opens the sub-format GUID.
const size_t kExtensibleFormat = 40;
const size_t kSubFormatOffset = 24;

// Returns 32 bits unsigned so that le32 can shift the upper half left by 16 without overflowing a
// signed int.
uint32_t le16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t le32(const uint8_t* p)
{
    return le16(p) | le16(p + 2) << 16;
}

// On false, wave may already hold some of the fields.
bool readFormat(const uint8_t* fmt, size_t size, sWaveFile& wave, std::string& why)
{
    if (size < kMinFormat)
    {
        why = "the format chunk is too short";
        return false;
    }
    wave.m_Tag = int(le16(fmt));
    wave.m_Channels = int(le16(fmt + 2));
    // Dropping the top bit keeps the rate from turning negative as an int; a stored 0x80000000
    // becomes 0 and is refused below.
    wave.m_Rate = int(le32(fmt + 4) & 0x7FFFFFFF);
    wave.m_BlockAlign = int(le16(fmt + 12));
    wave.m_Bits = int(le16(fmt + 14));
    if (wave.m_Tag == sWaveFile::kTagExtensible)
    {
        if (size < kExtensibleFormat)
        {
            why = "the extensible format chunk is too short";
            return false;
        }
        // From here on extensible PCM carries tag 1, so the PCM check below covers it as well.
        wave.m_Tag = int(le16(fmt + kSubFormatOffset));
    }
    if (wave.m_Channels == 0 || wave.m_Rate == 0 || wave.m_BlockAlign == 0)
    {
        why = "the format has no channels, rate or block size";
        return false;
    }
    // Bits are rounded up to whole bytes: 12-bit stereo needs a block of 2 * 2 = 4 bytes.
    if (wave.m_Tag == sWaveFile::kTagPcm && wave.m_BlockAlign != wave.m_Channels * ((wave.m_Bits + 7) / 8))
    {
        why = "the PCM block size does not fit its channels and bits";
        return false;
    }
    return true;
}
} // namespace

bool gIsWave(const uint8_t* bytes, size_t size)
{
    // The size is tested first, so the compares never read past a short buffer.
    return size >= kRiffHeader && memcmp(bytes, "RIFF", 4) == 0 && memcmp(bytes + 8, "WAVE", 4) == 0;
}

bool gParseWave(const uint8_t* bytes, size_t size, sWaveFile& wave, std::string& why)
{
    if (!gIsWave(bytes, size))
    {
        why = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    size_t at = kRiffHeader;
    // size - at cannot wrap: gIsWave ensured the first 12 bytes, and at never moves beyond size.
    while (size - at >= kChunkHeader && !(haveFormat && haveData))
    {
        const uint8_t* chunk = bytes + at;
        size_t body = at + kChunkHeader;
        size_t length = le32(chunk + 4);
        size_t left = size - body;
        // The first chunk of each kind counts, in either order; later duplicates and unknown
        // chunks are stepped over.
        if (memcmp(chunk, "fmt ", 4) == 0 && !haveFormat)
        {
            if (length > left)
            {
                why = "the format chunk runs past the end of the file";
                return false;
            }
            if (!readFormat(bytes + body, length, wave, why))
                return false;
            wave.m_FormatOffset = body;
            wave.m_FormatSize = length;
            haveFormat = true;
        }
        else if (memcmp(chunk, "data", 4) == 0 && !haveData)
        {
            wave.m_DataOffset = body;
            wave.m_DataSize = length < left ? length : left;
            haveData = true;
        }
        // Nothing can follow a chunk that reaches the end. Leaving here also keeps the sum below
        // from passing size or overflowing on a huge stated length.
        if (length >= left)
            break;
        // Chunks start at even offsets: a body at 20 with length 5 puts the next chunk at 26.
        at = body + length + (length & 1);
    }
    if (!haveFormat || !haveData)
    {
        why = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
        return false;
    }
    return true;
}
} // namespace sound
