// Sound files named by URL: reading their bytes through the stream manager,
// and opening them for decoding by what they hold (RIFF WAVE, or MP3 with
// or without ID3 tags).
#pragma once

#include "fmod_decodedsource.h"

#include "qel_url.h"

#include <memory>
#include <string>
#include <vector>

namespace sound
{
// Reads the whole file (any URL the stream manager opens, "chunk://"
// entries of registered archives included); false, with the reason in why.
bool gReadSoundFile(const cUrl& url, int mode, std::vector<uint8_t>& bytes, std::string& why);

// The decoded sound of the bytes of a sound file, opened; null, with the
// reason in why, when it is no sound file this system can decode.
std::unique_ptr<cDecodedSource> gOpenSoundFile(std::vector<uint8_t> bytes, std::string& why);
} // namespace sound
