// Decoding through ACM streams: compressed bytes in, PCM of the same rate
// and channels out.
#include "fmod_acmdecoder.h"

#include <algorithm>

namespace sound
{
namespace
{
// Compressed bytes fed per call: small, so one step of the music stream
// takes little time on the mixer's thread.
const DWORD kInBytes = 2048;
// Room for the PCM of one call at least; a codec that has more keeps it
// for the next call.
const DWORD kMinOutBytes = 64 * 1024;
// ACM fills in MPEGLAYER3WAVEFORMAT's codec delay; decoders ignore it.
const WORD kMp3CodecDelay = 1393;
} // namespace

cAcmDecoder::cAcmDecoder(std::shared_ptr<iByteSource> file, size_t offset, size_t size, std::vector<uint8_t> format)
    : m_File(std::move(file)), m_Begin(offset), m_End(offset + size), m_Next(offset),
      m_SourceFormat(std::move(format)), m_Format{0, 0, 16}, m_Stream(nullptr), m_Header(), m_Started(false),
      m_Draining(false), m_Flushed(false)
{
    const WAVEFORMATEX* source = reinterpret_cast<const WAVEFORMATEX*>(m_SourceFormat.data());
    m_Format.m_Rate = int(source->nSamplesPerSec);
    m_Format.m_Channels = source->nChannels;
}

cAcmDecoder::~cAcmDecoder()
{
    close();
}

std::vector<uint8_t> cAcmDecoder::GetMp3Format(int rate, int channels, int bitrate, int frameBytes)
{
    MPEGLAYER3WAVEFORMAT mp3 = {};
    mp3.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    mp3.wfx.nChannels = WORD(channels);
    mp3.wfx.nSamplesPerSec = DWORD(rate);
    mp3.wfx.nAvgBytesPerSec = DWORD(bitrate * 1000 / 8);
    mp3.wfx.nBlockAlign = 1;
    mp3.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    mp3.wID = MPEGLAYER3_ID_MPEG;
    mp3.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    mp3.nBlockSize = WORD(frameBytes);
    mp3.nFramesPerBlock = 1;
    mp3.nCodecDelay = kMp3CodecDelay;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&mp3);
    return std::vector<uint8_t>(bytes, bytes + sizeof(mp3));
}

MMRESULT cAcmDecoder::open()
{
    WAVEFORMATEX pcm = {};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = WORD(m_Format.m_Channels);
    pcm.nSamplesPerSec = DWORD(m_Format.m_Rate);
    pcm.wBitsPerSample = 16;
    pcm.nBlockAlign = WORD(m_Format.GetFrameBytes());
    pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
    WAVEFORMATEX* source = reinterpret_cast<WAVEFORMATEX*>(m_SourceFormat.data());
    MMRESULT result = acmStreamOpen(&m_Stream, nullptr, source, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME);
    if (result != MMSYSERR_NOERROR)
    {
        m_Stream = nullptr;
        return result;
    }
    DWORD outBytes = 0;
    if (acmStreamSize(m_Stream, kInBytes, &outBytes, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR ||
        outBytes < kMinOutBytes)
        outBytes = kMinOutBytes;
    outBytes -= outBytes % pcm.nBlockAlign;
    m_In.resize(kInBytes);
    m_Out.resize(outBytes);
    m_Header = ACMSTREAMHEADER();
    m_Header.cbStruct = sizeof(m_Header);
    m_Header.pbSrc = m_In.data();
    m_Header.cbSrcLength = kInBytes;
    m_Header.pbDst = m_Out.data();
    m_Header.cbDstLength = outBytes;
    result = acmStreamPrepareHeader(m_Stream, &m_Header, 0);
    if (result != MMSYSERR_NOERROR)
        close();
    m_Next = m_Begin;
    m_Started = m_Draining = m_Flushed = false;
    return result;
}

void cAcmDecoder::close()
{
    if (!m_Stream)
        return;
    if (m_Header.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)
    {
        m_Header.cbSrcLength = kInBytes;
        acmStreamUnprepareHeader(m_Stream, &m_Header, 0);
    }
    acmStreamClose(m_Stream, 0);
    m_Stream = nullptr;
}

bool cAcmDecoder::Open(std::string& why)
{
    MMRESULT result = open();
    if (result == MMSYSERR_NOERROR)
        return true;
    why = result == ACMERR_NOTPOSSIBLE ? "no codec on this system decodes the format"
                                       : "the codec refused the format (ACM error " + std::to_string(result) + ")";
    return false;
}

// Feeds the next compressed chunk, or nothing while the codec still holds
// decoded sound from the last one, or the end signal once the bytes are
// used up; returns false when the codec has given everything or the chunk
// cannot be read.
bool cAcmDecoder::Decode(std::vector<uint8_t>& out)
{
    while (m_Stream)
    {
        DWORD feed = m_Draining ? 0 : DWORD(std::min<size_t>(kInBytes, m_End - m_Next));
        bool last = !m_Draining && feed == 0;
        if (last && m_Flushed)
            return false;
        if (feed > 0 && !m_File->ReadAt(m_Next, m_In.data(), feed))
            return false;
        m_Header.cbSrcLength = feed;
        DWORD flags = (m_Started ? 0 : ACM_STREAMCONVERTF_START) | (last ? ACM_STREAMCONVERTF_END : 0);
        if (acmStreamConvert(m_Stream, &m_Header, flags) != MMSYSERR_NOERROR)
            return false;
        m_Started = true;
        m_Flushed = m_Flushed || last;
        m_Next += std::min<size_t>(m_Header.cbSrcLengthUsed, feed);
        DWORD produced = m_Header.cbDstLengthUsed;
        m_Draining = produced == m_Header.cbDstLength;
        // A codec that takes nothing and gives nothing is stuck: the end.
        if (feed > 0 && m_Header.cbSrcLengthUsed == 0 && produced == 0)
            return false;
        if (produced > 0)
        {
            out.insert(out.end(), m_Out.begin(), m_Out.begin() + produced);
            return true;
        }
    }
    return false;
}

bool cAcmDecoder::Rewind()
{
    close();
    return open() == MMSYSERR_NOERROR;
}
} // namespace sound
