// The WAVE and MP3 parsers on any file: what they find lies inside the
// file, and every byte of it can be read.
#include "fmod_mpegfile.h"
#include "fmod_wavefile.h"
#include "fuzz_check.h"

namespace
{
volatile unsigned gSink;

// Sums the bytes, so that a range outside the file is a finding.
unsigned touch(const uint8_t* bytes, size_t from, size_t count)
{
    unsigned sum = 0;
    for (size_t i = 0; i < count; i++)
        sum += bytes[from + i];
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* file = data;

    sound::sWaveFile wave{};
    std::string why;
    if (sound::gParseWave(file, size, wave, why))
    {
        FUZZ_CHECK(sound::gIsWave(file, size));
        FUZZ_CHECK(wave.m_FormatOffset <= size && wave.m_FormatSize <= size - wave.m_FormatOffset);
        FUZZ_CHECK(wave.m_DataOffset <= size && wave.m_DataSize <= size - wave.m_DataOffset);
        FUZZ_CHECK(wave.m_Channels > 0 && wave.m_BlockAlign > 0);
        gSink = touch(file, wave.m_FormatOffset, wave.m_FormatSize) + touch(file, wave.m_DataOffset, wave.m_DataSize);
    }
    else
        FUZZ_CHECK(!why.empty());

    // Read through a byte source, as music is from its stream: the parser
    // reads only what it needs, into buffers of exactly that size.
    sound::cMemoryBytes source(std::vector<uint8_t>(data, data + size));
    sound::sMpegFile mpeg{};
    why.clear();
    if (sound::gParseMpeg(source, mpeg, why))
    {
        FUZZ_CHECK(mpeg.m_Start <= mpeg.m_End && mpeg.m_End <= size);
        FUZZ_CHECK(mpeg.m_First.m_Layer == 3 && mpeg.m_First.m_Bytes > 0);
        gSink = touch(file, mpeg.m_Start, mpeg.m_End - mpeg.m_Start);
    }
    else
        FUZZ_CHECK(!why.empty());
    return 0;
}
