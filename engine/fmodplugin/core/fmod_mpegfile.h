// MPEG audio files (MP3): skips ID3 tags, finds the first frame and reads
// the Xing/Info frame an encoder may put first, with LAME's encoder delay
// and padding, so the decoded sound can be cut to what was encoded.
#pragma once

#include "fmod_bytesource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sound
{
// One frame header.
struct sMpegFrame
{
    int m_Version; // 10 for MPEG-1, 20 for MPEG-2, 25 for MPEG-2.5
    int m_Layer;
    int m_Bitrate; // kbit/s
    int m_Rate;
    int m_Channels;
    bool m_Crc;
    int m_Bytes;   // whole frame, header included
    int m_Samples; // per channel
};

// False for anything but a valid, fixed-bitrate frame header.
bool gParseMpegFrame(const uint8_t* header, sMpegFrame& frame);

struct sMpegFile
{
    sMpegFrame m_First; // the first frame of sound
    // The frames of sound: without tags and without the Xing/Info frame.
    size_t m_Start;
    size_t m_End;
    // Decoded frames to drop at the start, and to keep after them (negative:
    // all); known only from a LAME tag, otherwise 0 and -1.
    long long m_Skip;
    long long m_Keep;
};

// True when bytes start like an MPEG audio file (an ID3 tag or a frame).
bool gIsMpeg(const uint8_t* bytes, size_t size);
// False, with the reason in why, when no layer 3 sound is found or the file
// cannot be read. Reads only the head of the file (the ID3 tag's header and
// the first frames after the tag) and its ID3v1 tag at the end.
bool gParseMpeg(iByteSource& bytes, sMpegFile& file, std::string& why);
} // namespace sound
