// The sound system as the game uses it, on this machine's outputs: under
// Wine without a sound card DirectSound and waveOut cannot run.
#include "fmod_channel.h"
#include "fmod_music.h"
#include "fmod_musicchannel.h"
#include "fmod_sample.h"
#include "fmod_system.h"

#include "sound_fixture.h"

#include "qel_decodebudget.h"
#include "qel_object.h"
#include "qel_url.h"

#include <chrono>
#include <memory>
#include <set>
#include <thread>

using namespace std::chrono;
using sound::kMixRate;

namespace
{
// One second of mono sound; the waits in the tests below are chosen against that length.
const char* kTone = "file://tone441_44k_mono.mp3";

// Gives each test a new sound system that is not yet initialised, on top of what SoundTest sets
// up. A test picks an output and calls Init itself; loading samples also works without that.
class SoundSystem : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        m_System = std::make_unique<sound::cFModSystem>();
    }
    void TearDown() override
    {
        // The system goes first, while the streams and the log of the base fixture still exist. A
        // test may have reset it already, which makes this a no-op.
        m_System.reset();
        SoundTest::TearDown();
    }

    // Waits up to ms for the play to end.
    template <class tPlay>
    static bool endsWithin(const tPlay& play, int ms)
    {
        auto start = steady_clock::now();
        while (play.IsPlaying() && steady_clock::now() - start < milliseconds(ms))
            std::this_thread::sleep_for(milliseconds(10));
        // Asks once more instead of reporting the timeout, so a play that ends right at the
        // deadline counts as ended.
        return !play.IsPlaying();
    }

    std::unique_ptr<sound::cFModSystem> m_System;
};
} // namespace

TEST_F(SoundSystem, WithoutASoundCardOnlyTheSilentOutputRuns)
{
    m_System->SetWindow(nullptr);
    m_System->SetDriver(0);
    m_System->SetMixMode(4);
    // Output 2 is DirectSound, 1 is waveOut and 0 is the silent one, as the log lines below show.
    // A failed Init must leave the system able to take another output and try again.
    m_System->SetOutput(2);
    EXPECT_FALSE(m_System->Init(44100, 32, 1));
    m_System->SetOutput(1);
    EXPECT_FALSE(m_System->Init(44100, 32, 1));
    m_System->SetOutput(0);
    EXPECT_TRUE(m_System->Init(44100, 32, 1));
    EXPECT_EQ(1u, logLines("the DirectSound output does not run: DirectSoundCreate failed").size());
    EXPECT_EQ(1u, logLines("the waveOut output does not run: waveOutOpen failed").size());
    // The driver and mix mode set before the failed attempts are still in force when an output
    // finally runs.
    EXPECT_EQ(1u, logLines("no-sound output, 44100 Hz, 32 channels (driver 0, mix mode 4)").size());
    m_System->Close();
}

TEST_F(SoundSystem, DriverNamesFollowTheChosenOutput)
{
    struct
    {
        int output, driver;
        // An empty name stands for a driver or an output that does not exist. DirectSound has a
        // name here although it cannot run on this machine: asking does not need Init.
        const char* name;
    } cases[] = {{0, 0, "No sound"}, {2, 0, "DirectSound"}, {1, 0, ""}, {0, 1, ""}, {2, 3, ""}, {9, 0, ""}};
    for (const auto& c : cases)
    {
        m_System->SetOutput(c.output);
        // The old text shows that the string is overwritten even when the answer is empty.
        cString name("old");
        EXPECT_EQ(&name, m_System->GetDriverName(&name, c.driver));
        EXPECT_STREQ(c.name, name) << c.output << " " << c.driver;
    }
    EXPECT_EQ(nullptr, m_System->GetDriverName(nullptr, 0));
}

TEST_F(SoundSystem, InitRefusesWhatTheMixerCannotDo)
{
    struct
    {
        // The first three rows break the rate or the bounds of 1 to 32 channels, the last two name
        // an unknown output. That gives the three and two log lines counted below.
        int output, rate, channels;
    } cases[] = {{0, 22050, 32}, {0, 44100, 0}, {0, 44100, 33}, {7, 44100, 32}, {-1, 44100, 32}};
    for (const auto& c : cases)
    {
        m_System->SetOutput(c.output);
        EXPECT_FALSE(m_System->Init(c.rate, c.channels, 1)) << c.output << " " << c.rate << " " << c.channels;
    }
    EXPECT_EQ(3u, logLines("cFModSystem::Init: the mixer runs at 44100 Hz with 1 to 32 channels").size());
    EXPECT_EQ(2u, logLines("cFModSystem::Init: there is no output").size());
}

TEST_F(SoundSystem, SamplesPlayOnTheSilentOutputAndEnd)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    ::cSample* sample = m_System->LoadSample(cUrl(kTone), 2);
    ASSERT_NE(nullptr, sample);

    auto* once = static_cast<sound::cChannel*>(sample->Play());
    // Well inside the one second of the tone, so the play must still be running.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_TRUE(endsWithin(*once, 3000));
    // The play has already ended by itself; stopping it, even twice, must do no harm.
    once->Stop();
    once->Stop();

    sample->SetLoopMode(2);
    auto* looping = static_cast<sound::cChannel*>(sample->Play());
    // Longer than the tone, so only a looping play can still be running.
    std::this_thread::sleep_for(milliseconds(1300));
    EXPECT_TRUE(looping->IsPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->IsPlaying());
    m_System->Close();
}

// Channels whose play has ended serve the next play of their sample, so
// thousands of plays keep a handful of channels; a channel that still
// plays, or belongs to another sample, is never taken.
TEST_F(SoundSystem, FinishedChannelsServeTheNextPlayOfTheirSample)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    ::cSample* tone = m_System->LoadSample(cUrl(kTone), 2);
    ::cSample* other = m_System->LoadSample(cUrl(kTone), 2);
    ASSERT_NE(nullptr, tone);
    ASSERT_NE(nullptr, other);

    std::set<::cChannel*> seen;
    // Each play is stopped before the next begins, so one channel is enough for all 5000. Without
    // reuse the set would hold 5000 of them.
    for (int i = 0; i < 5000; i++)
    {
        ::cChannel* channel = tone->Play();
        seen.insert(channel);
        channel->Stop();
    }
    EXPECT_EQ(1u, seen.size());

    // Both play at once, so they need two channels. Once first is stopped it is free, but only for
    // tone: other must get a channel of its own.
    auto* first = static_cast<sound::cChannel*>(tone->Play());
    auto* second = static_cast<sound::cChannel*>(tone->Play());
    EXPECT_NE(first, second) << "a playing channel is not taken";
    EXPECT_TRUE(first->IsPlaying());
    first->Stop();
    auto* elsewhere = static_cast<sound::cChannel*>(other->Play());
    EXPECT_NE(first, elsewhere) << "a finished channel of another sample is not taken";
    // If other had been given this channel, stopping it through the old pointer would silence the
    // wrong sound, and the next check would fail.
    first->Stop();
    EXPECT_TRUE(elsewhere->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    // second still plays, so the next play of tone has to take first again.
    EXPECT_EQ(first, tone->Play());
    m_System->Close();
}

TEST_F(SoundSystem, SamplesThatCannotBeLoadedGiveNullAndOneLogLine)
{
    // A run of 0x42 has neither a RIFF header nor a frame sync.
    gWriteBytes("not_a_sound.mp3", std::vector<uint8_t>(1000, 0x42));
    std::vector<uint8_t> tone = gReadBytes("tone441_44k_mono.mp3");
    // With a smaller file the resize below would append zeros instead of cutting.
    ASSERT_GT(tone.size(), 300u);
    tone.resize(300); // the Info frame and part of the first frame of sound
    gWriteBytes("cut_short.mp3", tone);
    struct
    {
        const char* url;
        const char* reason;
    } cases[] = {
        {"file://missing.mp3", "it cannot be opened"},
        {"file://not_a_sound.mp3", "neither a WAVE nor an MP3 file"},
        {"file://cut_short.mp3", "no sound could be decoded"},
        {"chunk://sfx\\sfx_fly.mp3", "it cannot be opened"}, // no archive registered
        {"tone441_44k_mono.mp3", "it cannot be opened"},     // no protocol
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(nullptr, m_System->LoadSample(cUrl(c.url), 2)) << c.url;
        // The prefix contains the url, so lines logged for earlier cases are not counted.
        std::vector<std::string> lines = logLines(std::string("cFModSystem::LoadSample(") + c.url + "): ");
        ASSERT_EQ(1u, lines.size()) << c.url;
        EXPECT_NE(std::string::npos, lines[0].find(c.reason)) << lines[0];
    }
}

TEST_F(SoundSystem, LoadingNeverWritesTheFile)
{
    std::vector<uint8_t> before = gReadBytes("tone441_44k_mono.mp3");
    EXPECT_EQ(nullptr, m_System->LoadSample(cUrl(kTone), 1));
    EXPECT_EQ(1u, logLines("mode 1 does not read").size());
    // Mode 3 is accepted for loading, but must leave the file as it was; the comparison of the
    // bytes below checks that for the sample and the stream together.
    EXPECT_NE(nullptr, m_System->LoadSample(cUrl(kTone), 3));
    EXPECT_NE(nullptr, m_System->LoadStream(cUrl(kTone), 3, 1));
    EXPECT_EQ(before, gReadBytes("tone441_44k_mono.mp3"));
    // A file left from an earlier run would make the load fail for another reason and spoil the
    // check that none was created.
    DeleteFileA("never_made.mp3");
    EXPECT_EQ(nullptr, m_System->LoadSample(cUrl("file://never_made.mp3"), 3));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("never_made.mp3"));
}

TEST_F(SoundSystem, WaveFilesLoad)
{
    std::vector<uint8_t> data(2205, 200); // 0.1 s of 8-bit mono at 22050 Hz
    gWriteBytes("short.wav", gMakeWave(1, 22050, 8, data));
    EXPECT_NE(nullptr, m_System->LoadSample(cUrl("file://short.wav"), 2));
    // The protocol is matched without regard to case.
    EXPECT_NE(nullptr, m_System->LoadSample(cUrl("FILE://short.wav"), 2));
}

TEST_F(SoundSystem, MusicLoopsPausesAndStops)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    auto* music = static_cast<sound::cMusic*>(m_System->LoadStream(cUrl(kTone), 2, 1));
    ASSERT_NE(nullptr, music);
    ::cMusicChannel* channel = music->Play();
    ASSERT_NE(nullptr, channel);
    struct
    {
        // What is read back is clamped to the range from 0 to 1: 3 gives 1 and -1 gives 0. The
        // order matters, since the last row leaves the volume at 0 and the check after the second
        // Play relies on that.
        float set, get;
    } volumes[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& v : volumes)
    {
        channel->SetVolume(v.set);
        EXPECT_EQ(v.get, channel->GetVolume()) << v.set;
    }

    std::this_thread::sleep_for(milliseconds(1500)); // longer than the piece
    EXPECT_TRUE(music->IsPlaying());
    music->SetPaused(true);
    // A paused piece still counts as playing; only Stop or closing the system ends it here.
    EXPECT_TRUE(music->IsPlaying());
    music->SetPaused(false);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    // The piece hands out the same channel again, so a pointer kept from the first Play stays
    // good.
    EXPECT_EQ(channel, music->Play());
    EXPECT_EQ(0.0f, channel->GetVolume()) << "the volume stays for the next play";
    EXPECT_TRUE(music->IsPlaying());
    m_System->Close();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundSystem, MusicThatCannotBeReadPlaysSilence)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    ::cMusic* music = m_System->LoadStream(cUrl("file://missing_music.MP3"), 2, 1);
    // Unlike LoadSample, LoadStream gives an object even when the file is missing, and the calls
    // below must work on it. The failure shows only in the log.
    ASSERT_NE(nullptr, music);
    EXPECT_EQ(1u, logLines("cFModSystem::LoadStream(file://missing_music.MP3): it cannot be opened").size());
    ::cMusicChannel* channel = music->Play();
    ASSERT_NE(nullptr, channel);
    channel->SetVolume(0.25f);
    // The volume is remembered although there is nothing to hear.
    EXPECT_EQ(0.25f, channel->GetVolume());
    music->SetPaused(true);
    music->SetPaused(false);
    music->Stop();
    music->Stop();
}

TEST_F(SoundSystem, CallsAfterCloseAreHarmless)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    ::cSample* sample = m_System->LoadSample(cUrl(kTone), 2);
    ASSERT_NE(nullptr, sample);
    sample->SetLoopMode(2);
    auto* channel = static_cast<sound::cChannel*>(sample->Play());
    ::cMusic* music = m_System->LoadStream(cUrl(kTone), 2, 1);
    ::cMusicChannel* musicChannel = music->Play();
    m_System->Close();
    // The sample was looping, so it is Close that ended the play and not the end of the sound.
    EXPECT_FALSE(channel->IsPlaying());
    m_System->Close();
    channel->Stop();
    // Play must give a channel even while the system is closed, as callers use the result without
    // a check.
    sample->Play()->Stop();
    musicChannel->SetVolume(0.5f);
    music->SetPaused(true);
    music->Stop();
    // Loading does not need a running output.
    EXPECT_NE(nullptr, m_System->LoadSample(cUrl(kTone), 2));
    cString name;
    m_System->GetDriverName(&name, 0);
    // And the system starts again.
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    // The sample was loaded before Close and keeps its frames and loop mode over the restart.
    channel = static_cast<sound::cChannel*>(sample->Play());
    EXPECT_TRUE(channel->IsPlaying());
}

TEST_F(SoundSystem, EverySoundOfTheGameArchiveLoads)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive) << "the host build makes poodle.qel";
    const char* effects[] = {
        "Brassmoth_-_Tondeo_-_Game_Over.MP3",
        "sfx_razor_active_LOOP.mp3",
        "sfx_fly.mp3",
        "sfx_fly_dies.mp3",
        "sfx_keyclick.mp3",
        "sfx_radio_on_switch.mp3",
        "sfx_timerunningout.mp3",
        "sfx_exchange_razor_for_other_object.mp3",
        "sfx_light_back_on.mp3",
        "sfx_light_switches_off.mp3",
        "sfx_mainscreen_unhappy_dog.mp3",
        "sfx_switch_screens.mp3",
        "sfx_teddybear_head_back_on.mp3",
        "sfx_teddybear_head_falloff.mp3",
        "sfx_watering_plant.mp3",
    };
    // Loaded before Init, so this also covers samples that exist before any output runs.
    std::vector<sound::cSample*> samples;
    for (const char* effect : effects)
    {
        samples.push_back(
            static_cast<sound::cSample*>(m_System->LoadSample(cUrl(cString("chunk://sfx\\") + effect), 2)));
        EXPECT_NE(nullptr, samples.back()) << effect;
    }
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    // A play waits for its sound: then it is decoded in full, and the
    // effects, mono files, are mono in memory.
    for (size_t i = 0; i < samples.size() && samples[i]; ++i)
    {
        samples[i]->Play()->Stop();
        // A twentieth of a second, 2205 frames: enough to show that real sound came out, without
        // fixing the length of each effect.
        EXPECT_GT(samples[i]->GetFrames().GetCount(), size_t(kMixRate / 20)) << effects[i];
        // rfind with position 0 tests for a prefix. It leaves out the game over piece, which is
        // loaded as a sample but whose channel count is not checked.
        if (std::string(effects[i]).rfind("sfx_", 0) == 0)
        {
            EXPECT_EQ(1, samples[i]->GetFrames().m_Channels) << effects[i];
        }
    }
    for (const char* piece : {"Brassmoth_-_Tondeo_-_Title.MP3", "Brassmoth_-_Tondeo_-_Ingame.MP3"})
    {
        auto* music = static_cast<sound::cMusic*>(m_System->LoadStream(cUrl(cString("chunk://sfx\\") + piece), 2, 1));
        music->Play();
        EXPECT_TRUE(music->IsPlaying()) << piece;
    }
    // The prefix matches the messages of both LoadSample and LoadStream.
    EXPECT_EQ(0u, logLines("cFModSystem::Load").size());
    // The pieces hold their streams in the archive open until the system closes, so this comes
    // before Unregister.
    m_System->Close();
    m_Streams->Unregister(archive);
}

// Decoding goes on after LoadSample returned; whatever comes before it has
// ended sees the whole sound.
TEST_F(SoundSystem, SamplesPlayWholeWhileTheyAreStillDecoding)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    // Loading and playing run against the decoding each time; several rounds give the timing a
    // chance to differ.
    for (int round = 0; round < 10; ++round)
    {
        auto* sample = static_cast<sound::cSample*>(m_System->LoadSample(cUrl(kTone), 2));
        ASSERT_NE(nullptr, sample);
        sample->SetLoopMode(2);
        auto* channel = static_cast<sound::cChannel*>(sample->Play());
        // Play returns only once the frames are complete, so they can be read right after it. The
        // count is exactly one second, because the LAME tag lets the encoder's delay and padding
        // be cut off.
        EXPECT_EQ(size_t(kMixRate), sample->GetFrames().GetCount()) << round;
        EXPECT_EQ(1, sample->GetFrames().m_Channels);
        EXPECT_TRUE(channel->IsPlaying());
        channel->Stop();
    }
    EXPECT_EQ(0u, logLines("cFModSystem::LoadSample").size());
}

TEST_F(SoundSystem, SamplesLoadFromTwoThreads)
{
    // The vector has its full size before the threads start. One thread fills the even places and
    // the other the odd ones, so no element is shared and no lock is needed around it.
    std::vector<::cSample*> loaded(16);
    auto load = [&](size_t from) {
        for (size_t i = from; i < loaded.size(); i += 2)
            loaded[i] = m_System->LoadSample(cUrl(kTone), 2);
    };
    std::thread other(load, 1);
    load(0);
    other.join();
    for (::cSample* sample : loaded)
    {
        ASSERT_NE(nullptr, sample);
        // There was no Init in this test: Play waits for the decoding even when no output runs.
        sample->Play()->Stop();
        EXPECT_EQ(size_t(kMixRate), static_cast<sound::cSample*>(sample)->GetFrames().GetCount());
    }
}

// Closing leaves the samples to be decoded and played after the next Init;
// destroying the system drops the decoding that is left and ends at once.
TEST_F(SoundSystem, CloseAndDestructionDuringDecodingAreSafe)
{
    m_System->SetOutput(0);
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    std::vector<::cSample*> loaded;
    for (int i = 0; i < 12; ++i)
        loaded.push_back(m_System->LoadSample(cUrl(kTone), 2));
    // Comes right after the loads, when decoding may still be under way.
    m_System->Close();
    ASSERT_TRUE(m_System->Init(44100, 32, 1));
    // The last sample added is the likeliest to be undecoded still, so its Play has to see to that
    // after the restart.
    auto* channel = static_cast<sound::cChannel*>(loaded.back()->Play());
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(size_t(kMixRate), static_cast<sound::cSample*>(loaded.back())->GetFrames().GetCount());
    for (int i = 0; i < 40; ++i)
        m_System->LoadSample(cUrl(kTone), 2);
    auto start = steady_clock::now();
    m_System.reset();
    // Decoding all that was queued is not part of this time; the system must drop what has not
    // begun and wait at most for the sound in hand.
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
}

// Samples longer than five minutes are refused by their stated length; a
// file that stops decoding before that length keeps what was decoded and
// says so in the log, at the latest when it is played.
TEST_F(SoundSystem, SampleLengthsAreCheckedAgainstTheFile)
{
    // At 1000 Hz and 8 bits a second takes 1000 bytes, so the files stay near 300 kB while their
    // lengths lie one second to either side of the limit of 300.
    gWriteBytes("under_five_minutes.wav", gMakeWave(1, 1000, 8, std::vector<uint8_t>(299 * 1000, 140)));
    gWriteBytes("too_long.wav", gMakeWave(1, 1000, 8, std::vector<uint8_t>(301 * 1000, 140)));
    std::vector<uint8_t> tone = gReadBytes("tone441_44k_mono.mp3");
    // The tag at the front survives the cut and still promises a full second, so the length is
    // known and the missing half can be reported.
    tone.resize(tone.size() / 2);
    gWriteBytes("half_tone.mp3", tone);

    EXPECT_EQ(nullptr, m_System->LoadSample(cUrl("file://too_long.wav"), 2));
    EXPECT_EQ(1u, logLines("cFModSystem::LoadSample(file://too_long.wav): it plays longer than 300 seconds").size());
    auto* whole = static_cast<sound::cSample*>(m_System->LoadSample(cUrl("file://under_five_minutes.wav"), 2));
    auto* half = static_cast<sound::cSample*>(m_System->LoadSample(cUrl("file://half_tone.mp3"), 2));
    ASSERT_NE(nullptr, whole);
    ASSERT_NE(nullptr, half);
    // Play waits for the decoding, so the frames and the log line can be checked from here on.
    half->Play()->Stop();
    whole->Play()->Stop();
    // 299 seconds become about 13.2 million frames; the margin of two allows for rounding in the
    // conversion from 1000 Hz.
    EXPECT_NEAR(299.0 * kMixRate, double(whole->GetFrames().GetCount()), 2.0);
    EXPECT_GT(half->GetFrames().GetCount(), size_t(kMixRate / 4));
    EXPECT_LT(half->GetFrames().GetCount(), size_t(kMixRate * 3 / 4));
    std::vector<std::string> lines = logLines("cFModSystem::LoadSample(file://half_tone.mp3): decoding stopped after");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("of 1.00 s; the sample keeps that")) << lines[0];
    // One line for the file that is too long and one for the halved tone; the sample under five
    // minutes logs nothing.
    EXPECT_EQ(2u, logLines("cFModSystem::LoadSample").size());
}

// A sample's frames count in the decode budget while the sample exists; one
// that would pass the budget is not loaded, and nothing of it is kept.
TEST_F(SoundSystem, SamplesOverTheDecodeBudgetAreRefused)
{
    gWriteBytes("ten_seconds.wav", gMakeWave(2, 44100, 16, std::vector<uint8_t>(10 * 44100 * 4, 0)));
    // Other decoded data may already be counted, so the limits are set relative to this.
    const uint64_t held = cDecodeBudget::GetHeld();
    // The budget is charged for four frames more than the sound has: (441000 + 4) * 2 channels * 2
    // bytes = 1764016 bytes.
    const uint64_t frameBytes = uint64_t(10 * 44100 + 4) * 2 * sizeof(int16_t);
    // One byte too few. The second attempt gets exactly what it needs, so the two together pin
    // down the boundary.
    cDecodeBudget::SetLimit(held + frameBytes - 1);
    EXPECT_EQ(nullptr, m_System->LoadSample(cUrl("file://ten_seconds.wav"), 2));
    EXPECT_EQ(held, cDecodeBudget::GetHeld());
    EXPECT_EQ(1u, logLines("cFModSystem::LoadSample(file://ten_seconds.wav): its sound would pass the budget of "
                           "decoded pictures and sounds")
                      .size());
    cDecodeBudget::SetLimit(held + frameBytes);
    ::cSample* sample = m_System->LoadSample(cUrl("file://ten_seconds.wav"), 2);
    // The limit is static and would outlive this test, so it is put back before the ASSERT, which
    // may return early.
    cDecodeBudget::SetLimit(cDecodeBudget::DefaultLimit);
    ASSERT_NE(nullptr, sample);
    sample->Play()->Stop();
    EXPECT_EQ(size_t(10 * 44100), static_cast<sound::cSample*>(sample)->GetFrames().GetCount());
    // The charge stays as it was reserved, spare frames included, after the sound has been
    // decoded.
    EXPECT_EQ(held + frameBytes, cDecodeBudget::GetHeld());
    m_System.reset();
    EXPECT_EQ(held, cDecodeBudget::GetHeld()) << "the samples give their bytes back with the system";
}

TEST_F(SoundSystem, WithoutAStreamManagerNothingLoads)
{
    cStreamManager::Delete();
    EXPECT_EQ(nullptr, m_System->LoadSample(cUrl(kTone), 2));
    EXPECT_NE(nullptr, m_System->LoadStream(cUrl(kTone), 2, 1));
    // One line from each call, though only LoadSample answers with null.
    EXPECT_EQ(2u, logLines("there is no stream manager").size());
}

// Uses the base fixture, as the system comes out of the plugin library here and not from the
// test's own code. Everything goes through the global ::cFModSystem interface, the way a program
// that only knows the class by its name would use it.
TEST_F(SoundTest, ThePluginLibraryMakesTheSoundSystemByName)
{
    ASSERT_TRUE(m_Plugins->LinkDLL("FModPlugin.dll"));
    cObject* made = m_Plugins->Create(gCRC32("cFModSystem"));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("cFModSystem", made->GetClassNameA());
    auto* system = static_cast<::cFModSystem*>(made);
    system->SetOutput(0);
    ASSERT_TRUE(system->Init(44100, 32, 1));
    cString name;
    EXPECT_STREQ("No sound", *system->GetDriverName(&name, 0));
    ::cSample* sample = system->LoadSample(cUrl(kTone), 2);
    ASSERT_NE(nullptr, sample);
    EXPECT_STREQ("cSample", sample->GetClassNameA());
    sample->Play()->Stop();
    EXPECT_NE(nullptr, system->LoadStream(cUrl(kTone), 2, 1)->Play());
    system->Close();
    // What the system hands out is not made by name.
    for (const char* other : {"cSample", "cChannel", "cMusic", "cMusicChannel"})
    {
        // The classes are registered, so they have descriptors, but creating one by name must give
        // null: samples, channels and music come from the system's own methods.
        EXPECT_NE(nullptr, m_Plugins->GetDescriptor(gCRC32(other))) << other;
        EXPECT_EQ(nullptr, m_Plugins->Create(gCRC32(other))) << other;
    }
}
