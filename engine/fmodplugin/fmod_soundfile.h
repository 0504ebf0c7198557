// Sound files named by URL: reading their bytes through the stream manager,
// keeping one open on its stream to be read as it plays, and opening them
// for decoding by what they hold (RIFF WAVE, or MP3 with or without ID3
// tags).
#pragma once

#include "fmod_bytesource.h"
#include "fmod_decodedsource.h"

#include "qel_stream.h"
#include "qel_url.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace sound
{
// Reads the whole file (any URL the stream manager opens, "chunk://"
// entries of registered archives included); false, with the reason in why.
bool gReadSoundFile(const cUrl& url, int mode, std::vector<uint8_t>& bytes, std::string& why);

// A sound file kept open on a stream of its own from the stream manager and
// read where the decoder asks, so that music is not held in memory. Reads
// may come from the mixer's thread; Open and Close come from the game's
// while the sound is not being read.
class cSoundStream : public iByteSource
{
public:
    cSoundStream() = default;
    cSoundStream(const cSoundStream&) = delete;
    cSoundStream& operator=(const cSoundStream&) = delete;
    ~cSoundStream() override;

    // Opens the file for reading only; false, with the reason in why.
    bool Open(const cUrl& url, int mode, std::string& why);
    // Opens the file of the last Open again, after a Close.
    bool Reopen(std::string& why);
    // Gives the stream back; reads fail until it is opened again.
    void Close();
    bool IsOpen() const { return m_Stream != nullptr; }
    const cUrl& GetUrl() const { return m_Url; }
    // Whether a read has failed since the first Open.
    bool HasFailed() const { return m_Failed; }

    size_t GetSize() const override { return m_Size; }
    bool ReadAt(size_t offset, void* buffer, size_t count) override;

private:
    cUrl m_Url;
    int m_Mode = 0;
    iIOStream* m_Stream = nullptr;
    size_t m_Size = 0;
    std::atomic<bool> m_Failed{false};
};

// The decoded sound of the bytes of a sound file, opened; null, with the
// reason in why, when it is no sound file this system can decode.
std::unique_ptr<cDecodedSource> gOpenSoundFile(std::vector<uint8_t> bytes, std::string& why);
// The same for a file read where it is needed: MP3 sound is read from file
// as it is decoded; a WAVE file is read whole here.
std::unique_ptr<cDecodedSource> gOpenSoundFile(std::shared_ptr<iByteSource> file, std::string& why);
} // namespace sound
