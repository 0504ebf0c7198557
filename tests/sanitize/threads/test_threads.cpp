// The framework's "any thread" calls and its shutdown orders, natively under
// AddressSanitizer and ThreadSanitizer: the log, the plug-in system, the
// stream manager with archives in memory blocks, and the sound system on
// its silent path (no output opened, WAVE files).
#include "fmod_sample.h"
#include "fmod_soundfile.h"
#include "fmod_system.h"
#include "pp_chunksystem.h"
#include "pp_memorystream.h"

#include "qel_crc.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int kThreads = 2;

void putU32(std::string& to, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        to += char(v >> (8 * i));
}

void putU16(std::string& to, uint16_t v)
{
    to += char(v);
    to += char(v >> 8);
}

// A mono 16-bit WAVE file at the mixer's rate whose every sample is value.
std::string waveOf(int16_t value, int frames)
{
    std::string w = "RIFF";
    putU32(w, uint32_t(36 + 2 * frames));
    w += "WAVEfmt ";
    putU32(w, 16);
    putU16(w, 1);
    putU16(w, 1);
    putU32(w, sound::kMixRate);
    putU32(w, sound::kMixRate * 2);
    putU16(w, 2);
    putU16(w, 16);
    w += "data";
    putU32(w, uint32_t(2 * frames));
    for (int i = 0; i < frames; i++)
        putU16(w, uint16_t(value));
    return w;
}

// A log, a plug-in system with the stream classes, a stream manager and a
// sound system, made and destroyed in the order a program uses.
class Framework : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_LogName = name + ".html";
        m_Prefix = name + "/";
        cLog::New(m_LogName.c_str());
        startStreams();
        m_Sound = std::make_unique<sound::cFModSystem>();
    }
    void TearDown() override
    {
        m_Sound.reset();
        stopStreams();
        cLog::Delete();
    }

    static void startStreams()
    {
        cPluginSystem::New();
        cPluginSystem::GetInstance()->Register(cMemoryStream::Descriptor());
        cPluginSystem::GetInstance()->Register(cChunkSystem::Descriptor());
        cStreamManager::New();
    }
    static void stopStreams()
    {
        cStreamManager::Delete();
        cPluginSystem::Delete();
    }
    static cStreamManager& streams() { return *cStreamManager::GetInstance(); }

    // A memory block of this test, as a URL.
    std::string block(const std::string& name) const { return "memory://" + m_Prefix + name; }

    static bool write(const std::string& url, const std::string& bytes)
    {
        iIOStream* stream = streams().Open(url.c_str(), iInStream::amWrite);
        if (!stream)
            return false;
        bool written = stream->Write(bytes.data(), int(bytes.size())) == int(bytes.size());
        streams().Close(stream);
        return written;
    }

    static std::string read(const std::string& url)
    {
        iIOStream* stream = streams().Open(url.c_str(), iInStream::amRead);
        if (!stream)
            return "(cannot be opened)";
        std::string bytes(size_t(stream->GetSize() > 0 ? stream->GetSize() : 0), '\0');
        stream->Read(&bytes[0], int(bytes.size()));
        streams().Close(stream);
        return bytes;
    }

    // A new archive in a memory block, registered.
    iChunkSys* newArchive(const std::string& name) const
    {
        return streams().Register(block(name).c_str(), iInStream::amRead | iInStream::amWrite);
    }

    // Marks where the lines that lines() gives begin.
    static void markLines() { cLog::GetInstance()->Trace(cLog::ltPlain, cString(kMark)); }

    // The lines of a closed log file from the mark to its footer; the footer
    // missing gives none.
    static std::vector<std::string> lines(const std::string& fileName)
    {
        std::ifstream file(fileName);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t begin = text.find(std::string(kMark) + "\n");
        size_t end = text.find("<Font Size=\"+2\" Color=\"#000000\"><B>---------- Log killed");
        std::vector<std::string> found;
        if (begin == std::string::npos || end == std::string::npos || text.size() < 15 ||
            text.compare(text.size() - 15, 15, "</BODY>\n</HTML>") != 0)
            return found;
        for (size_t at = begin + strlen(kMark) + 1; at < end; at = text.find('\n', at) + 1)
            found.push_back(text.substr(at, text.find('\n', at) - at));
        return found;
    }

    static constexpr const char* kMark = "-- the lines of the test --";

    std::string m_LogName;
    std::string m_Prefix;
    std::unique_ptr<sound::cFModSystem> m_Sound;
};

// Runs step(thread, round) on kThreads threads at once, rounds times each.
void onThreads(int rounds, const std::function<void(int thread, int round)>& step)
{
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([&, t] {
            ready++;
            while (ready < kThreads)
                std::this_thread::yield();
            for (int r = 0; r < rounds; r++)
                step(t, r);
        });
    for (std::thread& thread : threads)
        thread.join();
}

int16_t toneOf(int thread)
{
    return int16_t(1000 + 1000 * thread);
}

// Every frame of the sample is the tone of the file it was loaded from.
bool holdsTone(sound::cSample* sample, int16_t tone)
{
    if (!sample || !sample->Play())
        return false;
    const std::vector<int16_t>& data = sample->GetFrames().m_Data;
    for (int16_t value : data)
        if (value != tone)
            return false;
    return !data.empty();
}

// The calls that a header says may be made from any thread, two threads at
// a time; each case checks what every call gave.
struct sAnyThreadCase
{
    const char* m_Name;
    int m_Rounds;
    // Called once before the threads start: the files the steps read.
    void (*m_Prepare)(Framework& test);
    // One call of one thread; false when its result is wrong.
    bool (*m_Step)(Framework& test, int thread, int round);
};

class AnyThread : public Framework, public ::testing::WithParamInterface<sAnyThreadCase>
{
public:
    std::vector<std::vector<sound::cSample*>> m_Loaded = std::vector<std::vector<sound::cSample*>>(kThreads);
    std::vector<sound::cSample*> m_Samples;

    using Framework::block;
    using Framework::newArchive;
    using Framework::write;
    sound::cFModSystem& Sound() { return *m_Sound; }

    // Each thread's file in an archive and in a memory block of its own.
    void PutFiles()
    {
        ASSERT_NE(newArchive("sounds.qel"), nullptr);
        for (int t = 0; t < kThreads; t++)
        {
            std::string wave = waveOf(toneOf(t), 64);
            ASSERT_TRUE(write("chunk://t" + std::to_string(t) + ".wav", wave));
            ASSERT_TRUE(write(block("t" + std::to_string(t) + ".wav"), wave));
        }
    }

    bool Load(const std::string& url, int thread)
    {
        ::cSample* loaded = m_Sound->LoadSample(url.c_str(), iInStream::amRead);
        m_Loaded[thread].push_back(static_cast<sound::cSample*>(loaded));
        return loaded != nullptr;
    }
};

const sAnyThreadCase kAnyThreadCases[] = {
    {"SamplesFromAnArchive", 300, [](Framework& f) { static_cast<AnyThread&>(f).PutFiles(); },
     [](Framework& f, int t, int) {
         return static_cast<AnyThread&>(f).Load("chunk://t" + std::to_string(t) + ".wav", t);
     }},
    {"SamplesFromMemoryBlocks", 300, [](Framework& f) { static_cast<AnyThread&>(f).PutFiles(); },
     [](Framework& f, int t, int) {
         AnyThread& test = static_cast<AnyThread&>(f);
         return test.Load(test.block("t" + std::to_string(t) + ".wav"), t);
     }},
    {"PlaysOfSamples", 300,
     [](Framework& f) {
         AnyThread& test = static_cast<AnyThread&>(f);
         test.PutFiles();
         for (int t = 0; t < kThreads; t++)
         {
             test.m_Samples.push_back(static_cast<sound::cSample*>(
                 test.Sound().LoadSample(("chunk://t" + std::to_string(t) + ".wav").c_str(), iInStream::amRead)));
             test.m_Loaded[size_t(t)].push_back(test.m_Samples.back());
         }
     },
     // Each thread plays its own sample and, every other round, the other's.
     [](Framework& f, int t, int round) {
         AnyThread& test = static_cast<AnyThread&>(f);
         return test.m_Samples[size_t((t + round) % kThreads)]->Play() != nullptr;
     }},
    {"ObjectsOfThePluginSystem", 500, [](Framework&) {},
     [](Framework&, int, int) {
         cPluginSystem* plugins = cPluginSystem::GetInstance();
         cObject* object = plugins->Create(gCRC32("cMemoryStream"));
         plugins->Destroy(object);
         return object != nullptr;
     }},
};

TEST_P(AnyThread, EveryCallGivesItsOwnResult)
{
    const sAnyThreadCase& c = GetParam();
    c.m_Prepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    int spawned = cPluginSystem::GetInstance()->Spawned();
    std::atomic<int> failed{0};
    onThreads(c.m_Rounds, [&](int t, int r) {
        if (!c.m_Step(*this, t, r))
            failed++;
    });
    EXPECT_EQ(failed, 0);
    // Loads left no stream object behind, and each sample holds its own file.
    EXPECT_EQ(cPluginSystem::GetInstance()->Spawned(), spawned);
    for (int t = 0; t < kThreads; t++)
        for (sound::cSample* sample : m_Loaded[size_t(t)])
            ASSERT_TRUE(holdsTone(sample, toneOf(t))) << "a sample of thread " << t;
}

INSTANTIATE_TEST_SUITE_P(Calls, AnyThread, ::testing::ValuesIn(kAnyThreadCases),
                         [](const ::testing::TestParamInfo<sAnyThreadCase>& info) { return info.param.m_Name; });

// The sound system holds an archive's entry stream (music, or the stream
// the mixer reads while music plays) when the archive is unregistered: the
// reads end, and closing the sound system afterwards touches nothing freed.
TEST_F(Framework, AnArchiveUnregisteredUnderTheSoundsStreamsSilencesThem)
{
    iChunkSys* archive = newArchive("music.qel");
    ASSERT_NE(archive, nullptr);
    ASSERT_TRUE(write("chunk://music.wav", waveOf(500, 4096)));
    ASSERT_NE(m_Sound->LoadStream("chunk://music.wav", iInStream::amRead, 0), nullptr);

    std::string why;
    auto file = std::make_shared<sound::cSoundStream>();
    ASSERT_TRUE(file->Open("chunk://music.wav", iInStream::amRead, why)) << why;
    std::atomic<int> reads{0};
    std::thread mixer([&] {
        char buffer[256];
        while (file->ReadAt(size_t(reads % 16) * 256, buffer, sizeof buffer))
            reads++;
    });
    while (reads < 10)
        std::this_thread::yield();
    streams().Unregister(archive);
    mixer.join();
    EXPECT_TRUE(file->HasFailed());

    file->Close();
    m_Sound->Close();
    EXPECT_EQ(read("chunk://music.wav"), "(cannot be opened)");
}

// The stream manager deleted without Unregister, then the plug-in system:
// entries written into an archive reach its file, whether their streams
// were closed or are still open.
TEST_F(Framework, DeletingTheStreamManagerStoresTheWrittenEntries)
{
    ASSERT_NE(newArchive("saved.qel"), nullptr);
    ASSERT_TRUE(write("chunk://closed.txt", "closed before"));
    iIOStream* open = streams().Open("chunk://open.txt", iInStream::amWrite);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->Write("still open", 10), 10);
    m_Sound.reset();
    stopStreams();

    startStreams();
    ASSERT_NE(streams().Register(block("saved.qel").c_str(), iInStream::amRead), nullptr);
    EXPECT_EQ(read("chunk://closed.txt"), "closed before");
    EXPECT_EQ(read("chunk://open.txt"), "still open");
}

// Lines traced from several threads at once are whole; each is the format
// of its type exactly, and none is lost or doubled.
TEST_F(Framework, LinesFromSeveralThreadsAreWhole)
{
    const int kLines = 2500;
    const std::string filler(40, 'x');
    markLines();
    onThreads(kLines, [&](int t, int i) {
        if (i % 2)
            trace(cLog::ltWarning, "thread %d line %d %s", t, i, filler.c_str());
        else
            cLog::GetInstance()->Trace(cLog::ltWarning, "thread %d line %d %s", t, i, filler.c_str());
    });
    cLog::Delete();

    std::set<std::string> expected;
    for (int t = 0; t < kThreads; t++)
        for (int i = 0; i < kLines; i++)
            expected.insert("<Font Color=\"#FF7F00\"><B>Warning   : </B></Font><B>thread " + std::to_string(t) +
                            " line " + std::to_string(i) + " " + filler + "</B>");
    std::set<std::string> seen;
    std::string broken;
    for (const std::string& line : lines(m_LogName))
        if ((!expected.count(line) || !seen.insert(line).second) && broken.empty())
            broken = line;
    EXPECT_EQ(broken, "");
    EXPECT_EQ(seen.size(), expected.size());
    cLog::New(m_LogName.c_str());
}

// Logs made and deleted while another thread traces: every line goes whole
// to the log current at that moment, none to a deleted one.
TEST_F(Framework, LogsComeAndGoWhileAnotherThreadTraces)
{
    const std::string inner = m_Prefix.substr(0, m_Prefix.size() - 1) + "_inner.html";
    std::atomic<bool> done{false};
    std::atomic<int> traced{0};
    markLines();
    std::thread tracer([&] {
        while (!done)
        {
            trace("traced");
            tracel("file.cpp", 7, "traced");
            traced++;
        }
    });
    for (int i = 0; i < 200; i++)
    {
        // Two rounds of the tracer: one of them wholly into the new log.
        cLog::New(inner.c_str());
        markLines();
        for (int before = traced; traced < before + 2;)
            std::this_thread::yield();
        cLog::Delete();
    }
    done = true;
    tracer.join();
    trace("traced");
    cLog::Delete();

    const std::set<std::string> whole = {"<Font Color=\"#0000FF\">Info      : </Font>traced",
                                         "<Font Color=\"#0000FF\">Info      : </Font>file.cpp(7): traced"};
    for (const std::string& name : {m_LogName, inner})
    {
        std::vector<std::string> found = lines(name);
        EXPECT_FALSE(found.empty()) << name;
        for (const std::string& line : found)
            ASSERT_TRUE(whole.count(line)) << name << ": " << line;
    }
    std::remove(inner.c_str());
    cLog::New(m_LogName.c_str());
}
} // namespace
