// Reading sound files and choosing their decoder.
#include "fmod_soundfile.h"

#include "fmod_acmdecoder.h"
#include "fmod_mpegfile.h"
#include "fmod_plaindecoder.h"
#include "fmod_wavefile.h"

#include "qel_streammanager.h"

#include <algorithm>

namespace sound
{
namespace
{
// Larger files are refused rather than read into memory.
const size_t kMaxFileBytes = 256 * 1024 * 1024;
const int kReadBytes = 64 * 1024;
const size_t kWaveFormatEx = sizeof(WAVEFORMATEX);

bool readStream(iIOStream& stream, std::vector<uint8_t>& bytes, std::string& why)
{
    int size = stream.GetSize();
    if (size > 0)
        bytes.reserve(std::min(size_t(size), kMaxFileBytes));
    for (;;)
    {
        size_t have = bytes.size();
        if (have >= kMaxFileBytes)
        {
            why = "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
            return false;
        }
        bytes.resize(have + kReadBytes);
        int got = stream.Read(bytes.data() + have, kReadBytes);
        bytes.resize(have + size_t(got > 0 ? got : 0));
        if (got <= 0)
            return true;
    }
}

// The WAVEFORMATEX of a compressed WAVE file with exactly the extra bytes
// it declares; empty when the chunk is too short for them.
std::vector<uint8_t> compressedFormat(const uint8_t* fmt, size_t size)
{
    std::vector<uint8_t> format(fmt, fmt + size);
    format.resize(std::max(size, kWaveFormatEx), 0);
    size_t extra = size_t(format[16] | format[17] << 8);
    if (size > 16 && kWaveFormatEx + extra > size)
        return std::vector<uint8_t>();
    format.resize(kWaveFormatEx + (size > 16 ? extra : 0));
    return format;
}

std::unique_ptr<cDecodedSource> openWave(std::vector<uint8_t>& bytes, std::string& why)
{
    sWaveFile wave;
    if (!gParseWave(bytes.data(), bytes.size(), wave, why))
        return nullptr;
    if (wave.m_Tag == sWaveFile::kTagPcm)
    {
        sPcmFormat format{wave.m_Rate, wave.m_Channels, wave.m_Bits};
        auto decoder = std::make_unique<cPlainDecoder>(std::move(bytes), wave.m_DataOffset, wave.m_DataSize, format);
        return std::make_unique<cDecodedSource>(std::move(decoder), 0, -1);
    }
    std::vector<uint8_t> format = compressedFormat(bytes.data() + wave.m_FormatOffset, wave.m_FormatSize);
    if (format.empty())
    {
        why = "the format chunk is shorter than its extra bytes";
        return nullptr;
    }
    auto decoder = std::make_unique<cAcmDecoder>(std::move(bytes), wave.m_DataOffset, wave.m_DataSize, format);
    if (!decoder->Open(why))
        return nullptr;
    return std::make_unique<cDecodedSource>(std::move(decoder), 0, -1);
}

std::unique_ptr<cDecodedSource> openMpeg(std::vector<uint8_t>& bytes, std::string& why)
{
    sMpegFile mpeg;
    if (!gParseMpeg(bytes.data(), bytes.size(), mpeg, why))
        return nullptr;
    const sMpegFrame& first = mpeg.m_First;
    std::vector<uint8_t> format =
        cAcmDecoder::GetMp3Format(first.m_Rate, first.m_Channels, first.m_Bitrate, first.m_Bytes);
    auto decoder = std::make_unique<cAcmDecoder>(std::move(bytes), mpeg.m_Start, mpeg.m_End - mpeg.m_Start, format);
    if (!decoder->Open(why))
        return nullptr;
    return std::make_unique<cDecodedSource>(std::move(decoder), mpeg.m_Skip, mpeg.m_Keep);
}
} // namespace

bool gReadSoundFile(const cUrl& url, int mode, std::vector<uint8_t>& bytes, std::string& why)
{
    if (!(mode & iInStream::amRead))
    {
        why = "mode " + std::to_string(mode) + " does not read";
        return false;
    }
    cStreamManager* streams = cStreamManager::GetInstance();
    if (!streams)
    {
        why = "there is no stream manager";
        return false;
    }
    // Loading only reads: whatever else the mode asks, the file is never
    // opened for writing (which would create or empty it).
    iIOStream* stream = streams->Open(url, iInStream::amRead);
    if (!stream)
    {
        why = "it cannot be opened";
        return false;
    }
    bool read = readStream(*stream, bytes, why);
    streams->Close(stream);
    return read;
}

std::unique_ptr<cDecodedSource> gOpenSoundFile(std::vector<uint8_t> bytes, std::string& why)
{
    std::unique_ptr<cDecodedSource> sound;
    if (gIsWave(bytes.data(), bytes.size()))
        sound = openWave(bytes, why);
    else if (gIsMpeg(bytes.data(), bytes.size()))
        sound = openMpeg(bytes, why);
    else
        why = "neither a WAVE nor an MP3 file";
    if (sound && !sound->Open(why))
        sound.reset();
    return sound;
}
} // namespace sound
