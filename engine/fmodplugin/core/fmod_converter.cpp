// Streaming rate, channel and sample-size conversion into the mixer's format.
#include "fmod_converter.h"

namespace sound
{
namespace
{
// The distance between two neighbouring input frames in 32.32 fixed point.
const uint64_t kOne = uint64_t(1) << 32;
const int kMinRate = 1000;
const int kMaxRate = 192000;
const int kMaxChannels = 8;
} // namespace

cPcmConverter::cPcmConverter()
    : m_Format{kMixRate, kMixChannels, 16}, m_Step(kOne), m_Position(0), m_Holding(false), m_Left(0), m_Right(0)
{
}

// On failure the previous format, step and held frame stay as they were.
bool cPcmConverter::SetFormat(const sPcmFormat& format, std::string& why)
{
    if (format.m_Bits != 8 && format.m_Bits != 16)
        why = "samples of " + std::to_string(format.m_Bits) + " bits are not supported";
    else if (format.m_Channels < 1 || format.m_Channels > kMaxChannels)
        why = std::to_string(format.m_Channels) + " channels are not supported";
    else if (format.m_Rate < kMinRate || format.m_Rate > kMaxRate)
        why = "a rate of " + std::to_string(format.m_Rate) + " Hz is not supported";
    else
    {
        m_Format = format;
        // A rate of half kMixRate gives a step of kOne / 2, so each input frame yields two output
        // frames.
        m_Step = (uint64_t(format.m_Rate) << 32) / kMixRate;
        Reset();
        return true;
    }
    return false;
}

void cPcmConverter::Reset()
{
    m_Position = 0;
    m_Holding = false;
}

void cPcmConverter::take(const uint8_t* frame, int32_t& left, int32_t& right) const
{
    int bytes = m_Format.m_Bits / 8;
    auto sample = [&](int channel) -> int32_t {
        const uint8_t* p = frame + channel * bytes;
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
        if (bytes == 1)
            return (int32_t(p[0]) - 128) * 256;
        return int16_t(uint16_t(p[0] | (p[1] << 8)));
    };
    left = sample(0);
    right = sample(m_Format.m_Channels > 1 ? 1 : 0);
}

// Emits every output frame that lies between the held frame and its
// successor, then makes the successor the held frame.
void cPcmConverter::emit(int32_t nextLeft, int32_t nextRight, tFrames& out)
{
    // With a step of 1.5 input frames, one frame is emitted at 0 and the position moves to 1.5;
    // taking off kOne leaves 0.5, so the next pair is sampled halfway. A step of 2 or more can
    // leave the position past the next pair, which then emits nothing.
    for (; m_Position < kOne; m_Position += m_Step)
    {
        int64_t frac = int64_t(m_Position);
        // frac is 64 bits wide, so the product of a 17-bit difference and a 32-bit fraction cannot
        // overflow.
        out.push_back(int16_t(m_Left + (((nextLeft - m_Left) * frac) >> 32)));
        out.push_back(int16_t(m_Right + (((nextRight - m_Right) * frac) >> 32)));
    }
    m_Position -= kOne;
    m_Left = nextLeft;
    m_Right = nextRight;
}

void cPcmConverter::Convert(const uint8_t* bytes, size_t size, tFrames& out)
{
    size_t frameBytes = size_t(m_Format.GetFrameBytes());
    for (size_t at = 0; at + frameBytes <= size; at += frameBytes)
    {
        int32_t left, right;
        take(bytes + at, left, right);
        if (m_Holding)
            emit(left, right, out);
        else
        {
            // The first frame of a stream has no predecessor, so it is only stored and nothing
            // comes out yet.
            m_Left = left;
            m_Right = right;
            m_Holding = true;
        }
    }
}

void cPcmConverter::Finish(tFrames& out)
{
    // The held frame stands in as its own successor, so the tail repeats its value; at equal rates
    // this emits exactly one frame.
    if (m_Holding)
        emit(m_Left, m_Right, out);
    Reset();
}
} // namespace sound
