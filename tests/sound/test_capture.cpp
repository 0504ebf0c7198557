// What DirectSound and waveOut really play. Run with ALSA pointed at a WAVE
// file (ALSA_CONFIG_PATH) whose name QEL_CAPTURE_FILE gives: Wine's sound
// driver then writes everything it plays there. The file's format is Wine's
// choice (16-bit integers or 32-bit floats, 44100 or 48000 Hz); the checks
// use only the sign bit and whether a sample is zero, which mean the same in
// all of them.
#include "fmod_channel.h"
#include "fmod_sample.h"
#include "fmod_system.h"

#include "sound_fixture.h"

#include "qel_url.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono;

namespace
{
struct sCapture
{
    int m_Channels = 0, m_Rate = 0, m_Bytes = 0; // bytes per sample
    std::vector<uint8_t> m_Data;

    size_t Frames() const { return m_Data.size() / size_t(m_Channels * m_Bytes); }
    const uint8_t* Sample(size_t frame) const { return m_Data.data() + frame * size_t(m_Channels * m_Bytes); }
    bool IsZero(size_t frame) const
    {
        const uint8_t* s = Sample(frame);
        for (int i = 0; i < m_Bytes; ++i)
            if (s[i] != 0)
                return false;
        return true;
    }
    bool IsNegative(size_t frame) const { return (Sample(frame)[m_Bytes - 1] & 0x80) != 0; }
};

// The WAVE header as ALSA's file plugin writes it; its sizes are not
// trusted, the data runs to the end of the file.
bool readCapture(const std::string& file, sCapture& capture)
{
    std::vector<uint8_t> bytes = gReadBytes(file);
    if (bytes.size() < 44 || memcmp(bytes.data(), "RIFF", 4) != 0 || memcmp(bytes.data() + 12, "fmt ", 4) != 0)
        return false;
    capture.m_Channels = bytes[22] | bytes[23] << 8;
    capture.m_Rate = int(bytes[24] | bytes[25] << 8 | bytes[26] << 16 | uint32_t(bytes[27]) << 24);
    capture.m_Bytes = (bytes[34] | bytes[35] << 8) / 8;
    size_t data = 20 + size_t(bytes[16] | bytes[17] << 8);
    if (capture.m_Channels < 1 || capture.m_Bytes < 1 || data + 8 > bytes.size() ||
        memcmp(bytes.data() + data, "data", 4) != 0)
        return false;
    capture.m_Data.assign(bytes.begin() + long(data + 8), bytes.end());
    return true;
}

// Plays the one-second 441 Hz tone on the output and checks what was heard:
// as long as the tone, and at its pitch. The output is chosen after another
// one (DirectSound drops the device it made ahead and makes it again) and
// started twice: the first Init takes a device made ahead, the second makes
// its own.
void playAndCapture(int output)
{
    const char* file = getenv("QEL_CAPTURE_FILE");
    ASSERT_NE(nullptr, file) << "run through CTest: it sets ALSA_CONFIG_PATH and QEL_CAPTURE_FILE";
    {
        sound::cFModSystem system;
        system.SetOutput(2);
        system.SetOutput(output == 2 ? 1 : 2);
        system.SetOutput(output);
        ASSERT_TRUE(system.Init(44100, 32, 1));
        system.Close();
        ASSERT_TRUE(system.Init(44100, 32, 1));
        ::cSample* tone = system.LoadSample(cUrl("file://tone441_44k_mono.mp3"), 2);
        ASSERT_NE(nullptr, tone);
        auto* channel = static_cast<sound::cChannel*>(tone->Play());
        auto start = steady_clock::now();
        while (channel->IsPlaying() && steady_clock::now() - start < seconds(10))
            std::this_thread::sleep_for(milliseconds(10));
        EXPECT_FALSE(channel->IsPlaying());
        // What is mixed is still on its way through the device.
        std::this_thread::sleep_for(milliseconds(500));
        system.Close();
    }
    sCapture capture;
    ASSERT_TRUE(readCapture(file, capture)) << file;
    // 10 ms windows with sound in them, and the sign changes inside them.
    size_t window = size_t(capture.m_Rate / 100), sounding = 0, crossings = 0;
    for (size_t at = 0; at + window <= capture.Frames(); at += window)
    {
        size_t nonZero = 0;
        for (size_t i = at; i < at + window; ++i)
            nonZero += !capture.IsZero(i);
        if (nonZero < window / 2)
            continue;
        ++sounding;
        for (size_t i = at + 1; i < at + window; ++i)
            crossings += capture.IsNegative(i) != capture.IsNegative(i - 1);
    }
    EXPECT_NEAR(100.0, double(sounding), 6.0) << "windows of 10 ms with sound";
    ASSERT_GT(sounding, 0u);
    EXPECT_NEAR(441.0, crossings / 2.0 / (sounding * 0.01), 441 * 0.05);
}
class Capture : public SoundTest
{
};
} // namespace

TEST_F(Capture, DirectSound)
{
    playAndCapture(2);
}

TEST_F(Capture, WaveOut)
{
    playAndCapture(1);
}
