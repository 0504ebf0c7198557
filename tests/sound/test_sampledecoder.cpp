#include "fmod_plaindecoder.h"
#include "fmod_sampledecoder.h"

#include "sound_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <new>

using namespace sound;

namespace
{
// A sound of frames frames whose samples are their index (modulo 2^16),
// mono or stereo (the right side negated), at the mixer's rate.
std::unique_ptr<cDecodedSource> rampSound(int frames, int channels)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
        {
            uint16_t sample = uint16_t(c == 0 ? i : -i);
            bytes.insert(bytes.end(), {uint8_t(sample), uint8_t(sample >> 8)});
        }
    auto decoder = std::make_unique<cPlainDecoder>(bytes, 0, bytes.size(), sPcmFormat{kMixRate, channels, 16});
    auto sound = std::make_unique<cDecodedSource>(std::move(decoder), 0, -1);
    std::string why;
    return sound->Open(why) ? std::move(sound) : nullptr;
}

cSampleDecoder::tOpen opener(int frames, int channels)
{
    return [=](std::string&) { return rampSound(frames, channels); };
}

sSoundLength kExact(long long frames)
{
    return sSoundLength{frames, true};
}

std::vector<std::string> texts(cSampleDecoder& decoder)
{
    std::vector<std::string> lines;
    for (const cSampleDecoder::sReport& report : decoder.TakeReports())
        lines.push_back(report.m_Name + ": " + report.m_Text);
    return lines;
}
} // namespace

// Sounds decode in the order they were added, each into a buffer of its
// own channels and of its length, with no room to spare; the thread ends
// when the queue is empty and starts again for the next sound.
TEST(SampleDecoder, DecodesInOrderIntoTheSoundsOwnChannelsAndLength)
{
    cSampleDecoder decoder(kMixRate * 10);
    struct
    {
        int frames, channels;
        sSoundLength length;
    } sounds[] = {{20000, 1, kExact(20000)},  {9000, 2, kExact(9000)}, {1, 1, kExact(1)},
                  {30000, 1, {40000, false}}, {8192, 2, {-1, false}},  {16384, 1, {-1, false}}};
    std::vector<sSampleFrames> frames(std::size(sounds));
    std::vector<int> opened;
    for (int round = 0; round < 2; ++round)
    {
        opened.clear();
        for (size_t i = 0; i < frames.size(); ++i)
        {
            frames[i] = sSampleFrames();
            decoder.Add(
                frames[i],
                [&, i](std::string&) {
                    opened.push_back(int(i));
                    return rampSound(sounds[i].frames, sounds[i].channels);
                },
                sounds[i].length, "sound " + std::to_string(i));
        }
        for (size_t i = 0; i < frames.size(); ++i)
        {
            decoder.Wait(frames[i]);
            std::unique_ptr<cDecodedSource> direct = rampSound(sounds[i].frames, sounds[i].channels);
            sSampleFrames expected = gReadRest(*direct);
            EXPECT_EQ(sounds[i].channels, frames[i].m_Channels) << i;
            EXPECT_EQ(expected.m_Data, frames[i].m_Data) << i;
            EXPECT_LE(frames[i].m_Data.capacity(), frames[i].m_Data.size() + 2 * 2) << i;
        }
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), opened);
        EXPECT_TRUE(texts(decoder).empty());
    }
}

// What goes wrong is reported by the sound's name; the sample keeps what
// was decoded.
TEST(SampleDecoder, ReportsSoundsThatDoNotDecodeInFull)
{
    struct
    {
        int frames;
        sSoundLength length;
        size_t kept;
        const char* report; // empty: none
    } cases[] = {
        {2000, kExact(5000), 2000, "s: decoding stopped after 0.05 s of 0.11 s; the sample keeps that"},
        {2000, {5000, false}, 2000, ""},
        {30000, kExact(30000), 22050, "s: it plays longer than 0.50 s: it is cut there"},
        {30000, {-1, false}, 22050, "s: it plays longer than 0.50 s: it is cut there"},
        {22050, kExact(22050), 22050, ""},
        {0, {-1, false}, 0, "s: nothing could be opened"},
    };
    for (const auto& c : cases)
    {
        cSampleDecoder decoder(kMixRate / 2);
        sSampleFrames frames;
        cSampleDecoder::tOpen open = opener(c.frames, 1);
        if (c.frames == 0)
            open = [](std::string& why) {
                why = "nothing could be opened";
                return std::unique_ptr<cDecodedSource>();
            };
        decoder.Add(frames, open, c.length, "s");
        decoder.Wait(frames);
        EXPECT_EQ(c.kept, frames.GetCount()) << c.frames;
        std::vector<std::string> lines = texts(decoder);
        EXPECT_EQ(*c.report ? std::vector<std::string>{c.report} : std::vector<std::string>(), lines) << c.frames;
    }
}

// A decoder that gives chunks of silence and then, like an allocation
// that fails, throws std::bad_alloc.
class cFailingDecoder : public iPcmDecoder
{
public:
    explicit cFailingDecoder(int chunks) : m_Chunks(chunks) {}
    const sPcmFormat& GetFormat() const override { return m_Format; }
    bool Decode(std::vector<uint8_t>& out) override
    {
        if (m_Chunks-- == 0)
            throw std::bad_alloc();
        out.resize(out.size() + 4096 * 4, 0);
        return true;
    }
    bool Rewind() override { return false; }

private:
    int m_Chunks;
    sPcmFormat m_Format{kMixRate, 2, 16};
};

// A sound that runs out of memory, while it is opened or halfway through
// its frames, on the decoder's own thread or on the waiting one, is left
// without frames and reported; nothing escapes.
TEST(SampleDecoder, ASoundWithoutMemoryStaysSilent)
{
    struct sCase
    {
        const char* m_What;
        int m_Chunks; // before the failure; -1: opening fails
        bool m_OwnThread;
    };
    const sCase cases[] = {
        {"opening", -1, true},
        {"halfway, on its thread", 20, true},
        {"halfway, waited for", 20, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        cSampleDecoder decoder(kMixRate * 10);
        decoder.SetPumped(!c.m_OwnThread);
        sSampleFrames frames;
        int chunks = c.m_Chunks;
        decoder.Add(
            frames,
            [chunks](std::string& why) -> std::unique_ptr<cDecodedSource> {
                if (chunks < 0)
                    throw std::bad_alloc();
                auto sound = std::make_unique<cDecodedSource>(std::make_unique<cFailingDecoder>(chunks), 0, -1);
                return sound->Open(why) ? std::move(sound) : nullptr;
            },
            kExact(kMixRate * 5), "s");
        decoder.Wait(frames);
        EXPECT_EQ(0u, frames.GetCount());
        EXPECT_EQ(0u, frames.m_Data.capacity());
        EXPECT_EQ(std::vector<std::string>{"s: there is no memory to decode it: it stays silent"}, texts(decoder));
    }
}

// The room its owner set aside cuts a sound, as the longest sample does.
TEST(SampleDecoder, ASoundIsCutWhereItsRoomEnds)
{
    cSampleDecoder decoder(kMixRate * 10);
    sSampleFrames frames;
    decoder.Add(frames, opener(30000, 1), {20000, false}, "s", kMixRate / 2);
    decoder.Wait(frames);
    EXPECT_EQ(size_t(kMixRate / 2), frames.GetCount());
    EXPECT_EQ(std::vector<std::string>{"s: it plays longer than 0.50 s: it is cut there"}, texts(decoder));
}

// A sound that is waited for is decoded at once on the waiting thread,
// also while another sound holds the decoder's own thread.
TEST(SampleDecoder, AWaitedSoundIsDecodedOnTheWaitingThread)
{
    cSampleDecoder decoder(kMixRate * 10);
    std::promise<void> started, gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::thread::id thirdOn;
    auto held = [&](std::string&) {
        started.set_value();
        opened.wait();
        return rampSound(5000, 1);
    };
    auto recorded = [&](std::string&) {
        thirdOn = std::this_thread::get_id();
        return rampSound(3000, 1);
    };
    sSampleFrames first, second, third, other;
    decoder.Add(first, held, kExact(5000), "first");
    decoder.Add(second, opener(4000, 1), kExact(4000), "second");
    decoder.Add(third, recorded, kExact(3000), "third");
    decoder.Wait(other);
    started.get_future().wait();
    decoder.Wait(third);
    EXPECT_EQ(3000u, third.GetCount());
    EXPECT_EQ(std::this_thread::get_id(), thirdOn);
    gate.set_value();
    decoder.Wait(first);
    decoder.Wait(second);
    EXPECT_EQ(5000u, first.GetCount());
    EXPECT_EQ(4000u, second.GetCount());
}

// While pumped, short sounds wait for DecodeNext, in order, on the thread
// that calls it; a long sound, and every sound once the pump is gone, gets
// the decoder's own thread.
TEST(SampleDecoder, PumpedShortSoundsWaitForDecodeNext)
{
    cSampleDecoder decoder(kMixRate * 10);
    decoder.SetPumped(true);
    std::vector<std::thread::id> on(4);
    std::promise<void> longOpened, lateOpened;
    auto recording = [&on](size_t n, int frames) {
        return [&on, n, frames](std::string&) {
            on[n] = std::this_thread::get_id();
            return rampSound(frames, 1);
        };
    };
    sSampleFrames a, b, longOne, late;
    decoder.Add(a, recording(0, 1000), kExact(1000), "a");
    decoder.Add(b, recording(1, 2000), kExact(2000), "b");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(std::thread::id(), on[0]) << "no thread decodes a pumped short sound";
    std::thread::id pumpId;
    std::thread pump([&] {
        pumpId = std::this_thread::get_id();
        EXPECT_TRUE(decoder.DecodeNext());
        EXPECT_TRUE(decoder.DecodeNext());
        EXPECT_FALSE(decoder.DecodeNext());
    });
    pump.join();
    EXPECT_EQ(1000u, a.GetCount());
    EXPECT_EQ(2000u, b.GetCount());
    EXPECT_EQ(pumpId, on[0]);
    EXPECT_EQ(pumpId, on[1]);

    auto signalling = [&on](size_t n, std::promise<void>& opened, int frames) {
        return [&on, &opened, n, frames](std::string&) {
            on[n] = std::this_thread::get_id();
            opened.set_value();
            return rampSound(frames, 1);
        };
    };
    decoder.Add(longOne, signalling(2, longOpened, 6 * kMixRate), kExact(6 * kMixRate), "long");
    EXPECT_FALSE(decoder.DecodeNext());
    ASSERT_EQ(std::future_status::ready, longOpened.get_future().wait_for(std::chrono::seconds(10)));
    decoder.Wait(longOne);
    EXPECT_EQ(size_t(6 * kMixRate), longOne.GetCount());
    EXPECT_NE(std::this_thread::get_id(), on[2]);

    decoder.Add(late, signalling(3, lateOpened, 500), kExact(500), "late");
    decoder.SetPumped(false);
    ASSERT_EQ(std::future_status::ready, lateOpened.get_future().wait_for(std::chrono::seconds(10)));
    decoder.Wait(late);
    EXPECT_EQ(500u, late.GetCount());
    EXPECT_NE(std::this_thread::get_id(), on[3]);
    EXPECT_TRUE(texts(decoder).empty());
}

// Stop (and destruction) drops what waits, joins the thread and leaves
// the decoder ready for more.
TEST(SampleDecoder, StopDropsTheQueueAndJoins)
{
    std::atomic<int> opens(0);
    std::vector<sSampleFrames> frames(20);
    auto counting = [&opens](std::string&) {
        ++opens;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return rampSound(100000, 1);
    };
    {
        cSampleDecoder decoder(kMixRate * 10);
        for (sSampleFrames& f : frames)
            decoder.Add(f, counting, kExact(100000), "s");
        decoder.Stop();
        EXPECT_LE(opens, 1);
        for (sSampleFrames& f : frames)
            decoder.Wait(f);
        frames[0] = sSampleFrames();
        decoder.Add(frames[0], opener(10, 2), kExact(10), "again");
        decoder.Wait(frames[0]);
        EXPECT_EQ(10u, frames[0].GetCount());
        for (sSampleFrames& f : frames)
            decoder.Add(f, counting, kExact(100000), "s");
    }
    EXPECT_LE(opens, 2);
}

TEST(SampleDecoder, SoundsMayBeAddedFromSeveralThreads)
{
    cSampleDecoder decoder(kMixRate * 10);
    std::vector<sSampleFrames> frames(40);
    auto add = [&](size_t from) {
        for (size_t i = from; i < frames.size(); i += 2)
            decoder.Add(frames[i], opener(int(100 + i), 1), kExact((long long)(100 + i)), "s");
    };
    std::thread other(add, 1);
    add(0);
    other.join();
    for (size_t i = 0; i < frames.size(); ++i)
    {
        decoder.Wait(frames[i]);
        EXPECT_EQ(100 + i, frames[i].GetCount()) << i;
    }
}
