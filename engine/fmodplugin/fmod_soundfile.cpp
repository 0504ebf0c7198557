// Reading sound files and choosing their decoder.
#include "fmod_soundfile.h"

#include "fmod_acmdecoder.h"
#include "fmod_mpegfile.h"
#include "fmod_plaindecoder.h"
#include "fmod_wavefile.h"

#include "qel_streammanager.h"
#include "qel_streamread.h"

#include <algorithm>

namespace sound
{
namespace
{
// 18 bytes: the 16 of the basic format, then the two-byte count of extra bytes that
// compressedFormat reads at 16 and 17.
const size_t kWaveFormatEx = sizeof(WAVEFORMATEX);
// Enough of the start of a file to tell WAVE from MP3.
const size_t kKindBytes = 12;

// The file's stream, opened for reading only: whatever else the mode asks,
// loading never opens a file for writing (which would create or empty it).
iIOStream* openStream(const cUrl& url, int mode, std::string& why)
{
    if (!(mode & iInStream::amRead))
    {
        why = "mode " + std::to_string(mode) + " does not read";
        return nullptr;
    }
    cStreamManager* streams = cStreamManager::GetInstance();
    if (!streams)
    {
        why = "there is no stream manager";
        return nullptr;
    }
    iIOStream* stream = streams->Open(url, iInStream::amRead);
    if (!stream)
        why = "it cannot be opened";
    return stream;
}

// The WAVEFORMATEX of a compressed WAVE file with exactly the extra bytes
// it declares; empty when the chunk is too short for them.
std::vector<uint8_t> compressedFormat(const uint8_t* fmt, size_t size)
{
    std::vector<uint8_t> format(fmt, fmt + size);
    // A 16-byte chunk lacks the count of extra bytes; padding it to 18 with zeros makes the count
    // 0 and keeps the reads at 16 and 17 inside the vector.
    format.resize(std::max(size, kWaveFormatEx), 0);
    size_t extra = size_t(format[16] | format[17] << 8);
    // A 50-byte chunk that declares 32 extra bytes passes (18 + 32 = 50), a 30-byte one does not.
    // A 17-byte chunk holds half the count and is refused whatever it says.
    if (size > 16 && kWaveFormatEx + extra > size)
        return std::vector<uint8_t>();
    // Bytes past the declared extra are dropped: 60 bytes with 32 declared become 50.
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
        // wave holds offsets, not pointers, so they stay right once the bytes have moved into the
        // decoder.
        auto decoder = std::make_unique<cPlainDecoder>(std::move(bytes), wave.m_DataOffset, wave.m_DataSize, format);
        return std::make_unique<cDecodedSource>(std::move(decoder), 0, -1);
    }
    // Copied out now, since the bytes move into the decoder's source below.
    std::vector<uint8_t> format = compressedFormat(bytes.data() + wave.m_FormatOffset, wave.m_FormatSize);
    if (format.empty())
    {
        why = "the format chunk is shorter than its extra bytes";
        return nullptr;
    }
    auto decoder = std::make_unique<cAcmDecoder>(std::make_shared<cMemoryBytes>(std::move(bytes)), wave.m_DataOffset,
                                                 wave.m_DataSize, format);
    if (!decoder->Open(why))
        return nullptr;
    return std::make_unique<cDecodedSource>(std::move(decoder), 0, -1);
}

std::unique_ptr<cDecodedSource> openMpeg(std::shared_ptr<iByteSource> file, std::string& why)
{
    sMpegFile mpeg;
    if (!gParseMpeg(*file, mpeg, why))
        return nullptr;
    const sMpegFrame& first = mpeg.m_First;
    std::vector<uint8_t> format = cAcmDecoder::GetMp3Format(first.m_Rate, first.m_Channels, first.m_Bitrate,
                                                            first.m_Bytes);
    // The parser has finished with file, so it can move here; the decoder takes a length, not an
    // end, hence the subtraction.
    auto decoder = std::make_unique<cAcmDecoder>(std::move(file), mpeg.m_Start, mpeg.m_End - mpeg.m_Start, format);
    if (!decoder->Open(why))
        return nullptr;
    return std::make_unique<cDecodedSource>(std::move(decoder), mpeg.m_Skip, mpeg.m_Keep);
}

// The whole file, for the WAVE parser, which needs all of it.
bool readWhole(iByteSource& file, std::vector<uint8_t>& bytes, std::string& why)
{
    // Checked before the resize, so an oversized file is refused without its memory being
    // allocated.
    if (file.GetSize() > cStreamRead::MaxRestBytes)
    {
        why = cStreamRead::GetTooLargeText();
        return false;
    }
    bytes.resize(file.GetSize());
    if (file.ReadAt(0, bytes.data(), bytes.size()))
        return true;
    why = "the file cannot be read";
    return false;
}

// The sound, once its first chunk decodes; null otherwise.
std::unique_ptr<cDecodedSource> opened(std::unique_ptr<cDecodedSource> sound, std::string& why)
{
    if (sound && !sound->Open(why))
        sound.reset();
    return sound;
}
} // namespace

bool gReadSoundFile(const cUrl& url, int mode, std::vector<uint8_t>& bytes, std::string& why)
{
    iIOStream* stream = openStream(url, mode, why);
    if (!stream)
        return false;
    int size = stream->GetSize();
    // A negative size goes on as 0, as the cast alone would turn it into a huge count.
    bool read = cStreamRead::ReadRest(stream, bytes, size_t(size > 0 ? size : 0));
    if (!read)
        why = cStreamRead::GetTooLargeText();
    // Runs after a failed read too, so the stream is given back either way; openStream has already
    // found the manager.
    cStreamManager::GetInstance()->Close(stream);
    return read;
}

cSoundStream::~cSoundStream()
{
    Close();
}

bool cSoundStream::Open(const cUrl& url, int mode, std::string& why)
{
    Close();
    m_Url = url;
    m_Mode = mode;
    m_Stream = openStream(url, mode, why);
    int size = m_Stream ? m_Stream->GetSize() : 0;
    m_Size = size_t(size > 0 ? size : 0);
    // A failed open keeps the reason from openStream. Here Close clears m_Stream, which makes the
    // result false.
    if (m_Stream && size < 0)
    {
        why = "its size cannot be told";
        Close();
    }
    return m_Stream != nullptr;
}

bool cSoundStream::Reopen(std::string& why)
{
    // Open assigns its argument to m_Url, so it gets a copy rather than a reference to the member
    // itself.
    cUrl url = m_Url;
    return Open(url, m_Mode, why);
}

// Without a stream manager (it is gone before the sound system) the stream
// went with it.
void cSoundStream::Close()
{
    if (m_Stream)
        if (cStreamManager* streams = cStreamManager::GetInstance())
            streams->Close(m_Stream);
    // m_Size is kept, so GetSize still answers after this while ReadAt fails on the null stream.
    m_Stream = nullptr;
}

bool cSoundStream::ReadAt(size_t offset, void* buffer, size_t count)
{
    // Testing offset first keeps m_Size - offset from wrapping, which offset + count could do:
    // with 100 bytes, 20 from 90 are refused as 20 > 10. The size came from an int, so offset fits
    // the cast. Each read seeks, so none relies on where the last one ended.
    bool read = m_Stream && offset <= m_Size && count <= m_Size - offset && m_Stream->Seek(int(offset)) &&
                cStreamRead::ReadExactly(m_Stream, buffer, count);
    if (!read)
        m_Failed = true;
    return read;
}

std::unique_ptr<cDecodedSource> gOpenSoundFile(std::vector<uint8_t> bytes, std::string& why)
{
    std::unique_ptr<cDecodedSource> sound;
    if (gIsWave(bytes.data(), bytes.size()))
        sound = openWave(bytes, why);
    else if (gIsMpeg(bytes.data(), bytes.size()))
        sound = openMpeg(std::make_shared<cMemoryBytes>(std::move(bytes)), why);
    else
        why = "neither a WAVE nor an MP3 file";
    return opened(std::move(sound), why);
}

std::unique_ptr<cDecodedSource> gOpenSoundFile(std::shared_ptr<iByteSource> file, std::string& why)
{
    uint8_t head[kKindBytes];
    // ReadAt refuses a range past the end, so a 5-byte file is asked for 5 bytes, not 12.
    size_t have = std::min(file->GetSize(), kKindBytes);
    std::vector<uint8_t> bytes;
    // readWhole comes last, once the kind is known, so other files are never loaded whole; the
    // overload for bytes then checks the kind again.
    if (!file->ReadAt(0, head, have))
        why = "the file cannot be read";
    else if (gIsMpeg(head, have))
        return opened(openMpeg(std::move(file), why), why);
    else if (!gIsWave(head, have))
        why = "neither a WAVE nor an MP3 file";
    else if (readWhole(*file, bytes, why))
        return gOpenSoundFile(std::move(bytes), why);
    // The branches that get here have all set why, readWhole included.
    return nullptr;
}
} // namespace sound
