// cAcmDecoder: decodes compressed sound (MP3, or a compressed WAVE format)
// to 16-bit PCM through the platform's Audio Compression Manager, a chunk
// at a time, while the sound is read; each chunk of compressed bytes is read
// from the file's byte source as it is needed.
#pragma once

#include "fmod_bytesource.h"
#include "fmod_decoder.h"

#include <windows.h>
#include <mmreg.h>
#include <msacm.h>

#include <memory>
#include <string>

namespace sound
{
class cAcmDecoder : public iPcmDecoder
{
public:
    // The compressed sound is the bytes from offset on, size long, of file;
    // format is its WAVEFORMATEX with the extra bytes it declares. A read of
    // the file that fails ends the sound.
    cAcmDecoder(std::shared_ptr<iByteSource> file, size_t offset, size_t size, std::vector<uint8_t> format);
    ~cAcmDecoder() override;

    // Finds a codec for the format; false, with the reason in why, if none.
    bool Open(std::string& why);

    const sPcmFormat& GetFormat() const override { return m_Format; }
    bool Decode(std::vector<uint8_t>& out) override;
    bool Rewind() override;

    // The WAVEFORMATEX of MPEG layer 3 sound of the given first frame.
    static std::vector<uint8_t> GetMp3Format(int rate, int channels, int bitrate, int frameBytes);

private:
    MMRESULT open();
    void close();

    std::shared_ptr<iByteSource> m_File;
    size_t m_Begin, m_End, m_Next;
    std::vector<uint8_t> m_SourceFormat;
    sPcmFormat m_Format;
    HACMSTREAM m_Stream;
    ACMSTREAMHEADER m_Header;
    std::vector<uint8_t> m_In, m_Out;
    bool m_Started;  // the first chunk went in
    bool m_Draining; // the last call filled the output: more may be waiting
    bool m_Flushed;  // the end was signalled to the codec
};
} // namespace sound
