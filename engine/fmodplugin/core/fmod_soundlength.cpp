// Sound lengths from WAVE and MP3 headers.
#include "fmod_soundlength.h"

#include "fmod_bytesource.h"
#include "fmod_mpegfile.h"
#include "fmod_pcm.h"
#include "fmod_wavefile.h"

#include <string>

namespace sound
{
namespace
{
const sSoundLength kUnknown = {-1, false};

// The frames that frames at rate become at the mixer's rate, rounded up as
// the converter does.
long long atMixRate(long long frames, int rate)
{
    // Adding rate - 1 before the division rounds up: 100 frames at 48000 are 91.875 at 44100, and
    // (4410000 + 47999) / 48000 gives 92.
    return (frames * kMixRate + rate - 1) / rate;
}

sSoundLength waveLength(const uint8_t* bytes, size_t size)
{
    sWaveFile wave;
    std::string why;
    if (!gParseWave(bytes, size, wave, why) || wave.m_Tag != sWaveFile::kTagPcm || wave.m_Rate <= 0)
        return kUnknown;
    // Can come out as 0, as for mono 4-bit samples (4 / 8), so it is checked before it divides the
    // data size.
    long long frameBytes = (long long)wave.m_Channels * wave.m_Bits / 8;
    if (frameBytes <= 0)
        return kUnknown;
    return {atMixRate((long long)wave.m_DataSize / frameBytes, wave.m_Rate), true};
}

sSoundLength mpegLength(const uint8_t* bytes, size_t size)
{
    sMpegFile mpeg;
    std::string why;
    cByteView view(bytes, size);
    if (!gParseMpeg(view, mpeg, why) || mpeg.m_First.m_Rate <= 0)
        return kUnknown;
    // A negative m_Keep means that no LAME tag told the length, and the frames are counted
    // instead.
    if (mpeg.m_Keep >= 0)
        return {atMixRate(mpeg.m_Keep, mpeg.m_First.m_Rate), true};
    long long frames = 0;
    sMpegFrame frame;
    // Hops from header to header without decoding. It ends at the first bytes that are no valid
    // frame, and a frame length of 0 must end it too, or at would never advance.
    for (size_t at = mpeg.m_Start; at + 4 <= mpeg.m_End && gParseMpegFrame(bytes + at, frame) && frame.m_Bytes > 0;
         at += size_t(frame.m_Bytes))
        frames += frame.m_Samples;
    return {atMixRate(frames, mpeg.m_First.m_Rate), false};
}
} // namespace

sSoundLength gSoundLength(const uint8_t* bytes, size_t size)
{
    if (gIsWave(bytes, size))
        return waveLength(bytes, size);
    if (gIsMpeg(bytes, size))
        return mpegLength(bytes, size);
    return kUnknown;
}
} // namespace sound
