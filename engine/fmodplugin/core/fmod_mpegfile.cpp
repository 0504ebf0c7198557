// MPEG audio frame headers, ID3 tags and the Xing/Info/LAME tag.
#include "fmod_mpegfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sound
{
namespace
{
// kbit/s by bitrate index: MPEG-1 layer 1, 2, 3, then MPEG-2/2.5 layer 1, and 2 and 3.
const int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
const int kRates[3] = {44100, 48000, 32000};

const size_t kId3Header = 10;
const size_t kId3v1 = 128;
// How far after the tags the first frame is looked for.
const size_t kSyncSearch = 64 * 1024;
// The longest frame gParseMpegFrame gives (MPEG-2.5 layer 2, 160 kbit/s, 8 kHz,
// padded); the bytes read after the tags hold every frame found in the
// search and the header after it.
const size_t kMaxFrameBytes = 2881;
const size_t kHeadBytes = kSyncSearch + kMaxFrameBytes + 4;
// The standard decoder delay of layer 3, added to the encoder's delay.
const int kDecoderDelay = 529;
// In the LAME extension (after its 9-byte encoder name and a few fields),
// 21 bytes after its start: the encoder delay and padding, 12 bits each.
const size_t kLameDelayOffset = 21;

uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Size of the ID3v2 tag at the start of a file of size bytes (bytes holds
// its first kId3Header, or all when it is shorter), 0 when there is none;
// false when it is damaged or runs past the end.
bool id3Size(const uint8_t* bytes, size_t size, size_t& tag)
{
    tag = 0;
    if (size < kId3Header || memcmp(bytes, "ID3", 3) != 0)
        return true;
    size_t body = 0;
    for (int i = 6; i < 10; ++i)
    {
        if (bytes[i] & 0x80)
            return false;
        body = body << 7 | bytes[i];
    }
    bool footer = (bytes[5] & 0x10) != 0;
    tag = kId3Header + body + (footer ? kId3Header : 0);
    return tag <= size;
}

bool sameStream(const sMpegFrame& a, const sMpegFrame& b)
{
    return a.m_Version == b.m_Version && a.m_Layer == b.m_Layer && a.m_Rate == b.m_Rate;
}

// The first frame whose successor also is a frame of the same stream (or
// which ends exactly at the end), so a stray sync pattern is not taken.
// bytes are the first kHeadBytes (at most) of the end bytes after the tags.
bool findFirstFrame(const uint8_t* bytes, size_t end, size_t& at, sMpegFrame& frame)
{
    size_t limit = end > kSyncSearch ? kSyncSearch : end;
    for (at = 0; at + 4 <= limit; ++at)
    {
        if (!gParseMpegFrame(bytes + at, frame) || size_t(frame.m_Bytes) > end - at)
            continue;
        size_t next = at + size_t(frame.m_Bytes);
        sMpegFrame second;
        if (next == end || (end - next >= 4 && gParseMpegFrame(bytes + next, second) && sameStream(frame, second)))
            return true;
    }
    return false;
}

// The Xing/Info frame and the LAME extension, when the first frame is one.
void readInfoFrame(const uint8_t* bytes, size_t at, sMpegFile& file)
{
    const sMpegFrame& f = file.m_First;
    size_t side = f.m_Version == 10 ? (f.m_Channels == 1 ? 17 : 32) : (f.m_Channels == 1 ? 9 : 17);
    size_t tag = 4 + (f.m_Crc ? 2 : 0) + side;
    size_t frameEnd = at + size_t(f.m_Bytes);
    const uint8_t* p = bytes + at + tag;
    if (at + tag + 8 > frameEnd || (memcmp(p, "Xing", 4) != 0 && memcmp(p, "Info", 4) != 0))
        return;
    uint32_t flags = be32(p + 4);
    size_t field = at + tag + 8;
    long long frames = -1;
    if ((flags & 1) && field + 4 <= frameEnd)
        frames = be32(bytes + field);
    // Frame count, byte count, table of contents, quality: present by flag.
    field += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);

    file.m_Start = frameEnd;
    if (frames < 0 || field + kLameDelayOffset + 3 > frameEnd)
        return;
    const uint8_t* lame = bytes + field;
    bool named = memcmp(lame, "LAME", 4) == 0 || memcmp(lame, "Lavc", 4) == 0 || memcmp(lame, "Lavf", 4) == 0;
    if (!named)
        return;
    const uint8_t* d = lame + kLameDelayOffset;
    int delay = d[0] << 4 | d[1] >> 4;
    int padding = (d[1] & 0x0F) << 8 | d[2];
    long long keep = frames * f.m_Samples - delay - padding;
    if (keep <= 0)
        return;
    file.m_Skip = delay + kDecoderDelay;
    file.m_Keep = keep;
}

// Reads the bytes from offset on, count of them; false when they cannot be read.
bool readPart(iByteSource& file, size_t offset, size_t count, std::vector<uint8_t>& bytes, std::string& why)
{
    bytes.resize(count);
    if (file.ReadAt(offset, bytes.data(), count))
        return true;
    why = "the file cannot be read";
    return false;
}
} // namespace

bool gParseMpegFrame(const uint8_t* h, sMpegFrame& frame)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    int version = (h[1] >> 3) & 3; // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    int layer = 4 - ((h[1] >> 1) & 3);
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    bool mpeg1 = version == 3;
    frame.m_Version = mpeg1 ? 10 : version == 2 ? 20 : 25;
    frame.m_Layer = layer;
    frame.m_Bitrate = kBitrates[mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4)][bitrateIndex];
    frame.m_Rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    frame.m_Channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
    frame.m_Crc = (h[1] & 1) == 0;
    int padding = (h[2] >> 1) & 1;
    if (layer == 1)
    {
        frame.m_Samples = 384;
        frame.m_Bytes = (12000 * frame.m_Bitrate / frame.m_Rate + padding) * 4;
    }
    else
    {
        frame.m_Samples = layer == 3 && !mpeg1 ? 576 : 1152;
        frame.m_Bytes = frame.m_Samples / 8 * 1000 * frame.m_Bitrate / frame.m_Rate + padding;
    }
    return true;
}

bool gIsMpeg(const uint8_t* bytes, size_t size)
{
    sMpegFrame frame;
    return (size >= 3 && memcmp(bytes, "ID3", 3) == 0) || (size >= 4 && gParseMpegFrame(bytes, frame));
}

bool gParseMpeg(iByteSource& file, sMpegFile& mpeg, std::string& why)
{
    size_t size = file.GetSize();
    std::vector<uint8_t> bytes;
    size_t start;
    if (!readPart(file, 0, std::min(size, kId3Header), bytes, why))
        return false;
    if (!id3Size(bytes.data(), size, start))
    {
        why = "the ID3 tag is damaged or runs past the end of the file";
        return false;
    }
    size_t end = size;
    if (end - start >= kId3v1)
    {
        if (!readPart(file, end - kId3v1, 3, bytes, why))
            return false;
        if (memcmp(bytes.data(), "TAG", 3) == 0)
            end -= kId3v1;
    }
    // From here on offsets count from the end of the ID3v2 tag.
    size_t at;
    if (!readPart(file, start, std::min(end - start, kHeadBytes), bytes, why))
        return false;
    if (!findFirstFrame(bytes.data(), end - start, at, mpeg.m_First))
    {
        why = "no MPEG audio frames found";
        return false;
    }
    if (mpeg.m_First.m_Layer != 3)
    {
        why = "MPEG layer " + std::to_string(mpeg.m_First.m_Layer) + " is not supported, only layer 3";
        return false;
    }
    mpeg.m_Start = at;
    mpeg.m_Skip = 0;
    mpeg.m_Keep = -1;
    readInfoFrame(bytes.data(), at, mpeg);
    mpeg.m_Start += start;
    mpeg.m_End = end;
    if (mpeg.m_Start >= mpeg.m_End)
    {
        why = "the file holds no frames of sound";
        return false;
    }
    return true;
}
} // namespace sound
