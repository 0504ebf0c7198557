/*
 * Puts a live application object through construction, teardown, parameters, clock, exit
 * callbacks, registry profile, message pump and screen saver, and checks what each leaves behind.
 * Most cases share a fixture that creates the object before the case and deletes it afterwards,
 * since the object is reached through one global instance pointer. Results are seen from outside
 * where possible: in the log file, in the registry through the Windows calls, or in a list that
 * callbacks and the window procedure append to. The clock arithmetic case needs no application and
 * feeds a clock with made-up counter readings instead.
 */
#include "qel_application.h"
#include "qel_clock.h"
#include "qel_crashreport.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"

#include "child_process.h"
#include "readonly_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{
class cTestApp : public cApplication
{
public:
    explicit cTestApp(const char* name) : cApplication(name) {}
    bool Init() override { return true; }
    void Run() override {}
    void Finish() override {}
};

// Both prefixes must match the log's markup byte for byte, padding included, because whole lines
// are searched for in the file.
const std::string kInfo = "<Font Color=\"#0000FF\">Info      : </Font>";
const std::string kError = "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>";

// The application object names its log after the executable: here the
// test program itself.
std::string logFileName()
{
    // The string is built from the length Windows returns. Without a backslash, find_last_of gives
    // npos and adding 1 wraps to 0, so the whole name is kept. A path ending in
    // \application_tests.exe gives application_tests.html.
    char path[MAX_PATH];
    std::string module(path, GetModuleFileNameA(nullptr, path, sizeof path));
    std::string name = module.substr(module.find_last_of('\\') + 1);
    return name.substr(0, name.rfind('.')) + ".html";
}

// The line end is part of the result, so a match also proves that nothing follows the text.
std::string infoLine(const std::string& text)
{
    return kInfo + text + "\r\n";
}

// Closes the bold and font tags that kError leaves open, innermost first.
std::string errorLine(const std::string& text)
{
    return kError + text + "</B></Font>\r\n";
}

// One application object per test, as a program has one.
class ApplicationTest : public ::testing::Test
{
protected:
    // The object is created here and not as a member value, so that its lifetime spans exactly one
    // case and the next one can construct its own.
    void SetUp() override { m_App = new cTestApp("QelTests\\Application"); }
    void TearDown() override { delete m_App; }

    // Reads the file anew on each call while the log is still open, so a check depends on lines
    // reaching the file as soon as they are written.
    std::string log() { return gReadFile(logFileName()); }
    // Finds the line anywhere in the file; it says nothing about when or how often it was written.
    bool logged(const std::string& line) { return log().find(line) != std::string::npos; }

    cTestApp* m_App = nullptr;
};
} // namespace

TEST(ApplicationLifecycle, ConstructionSetsUpTheFrameworkAndDestructionTearsItDown)
{
    // These must hold before anything else: an object left over from another case would make the
    // checks below meaningless.
    ASSERT_EQ(nullptr, cApplication::GetInstance());
    ASSERT_EQ(nullptr, cLog::GetInstance());
    DeleteFileA(logFileName().c_str());
    // Clears the process filter so that the one found after construction can only have been put
    // there by the constructor.
    SetUnhandledExceptionFilter(nullptr);

    cTestApp* app = new cTestApp("QelTests\\Lifecycle");
    EXPECT_EQ(app, cApplication::GetInstance());
    EXPECT_EQ(GetModuleHandleA(nullptr), app->GetWinInstance());
    EXPECT_STREQ("QelTests\\Lifecycle", app->GetApplicationName());
    EXPECT_EQ(1, app->GetPlatform());
    EXPECT_EQ(2, app->GetCompileType());
    // Windows returns the current filter only when another is set, so it is swapped out, compared
    // and put back two lines below.
    LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
    EXPECT_EQ(&gExceptionFilter, installed);
    SetUnhandledExceptionFilter(installed);
    EXPECT_NE(nullptr, cLog::GetInstance());
    EXPECT_NE(nullptr, cPluginSystem::GetInstance());
    std::string executable = app->GetExecutableName().GetReadPtr();
    EXPECT_NE(std::string::npos, executable.find("application_tests")) << executable;
    EXPECT_EQ(std::string::npos, executable.find('"'));
    std::string opened = gReadFile(logFileName());
    EXPECT_NE(std::string::npos, opened.find("qelLib version 1.0 build #15"));
    EXPECT_EQ(std::string::npos, opened.find("Info")) << "the constructor writes nothing itself";

    delete app;
    EXPECT_EQ(nullptr, cApplication::GetInstance());
    EXPECT_EQ(nullptr, cPluginSystem::GetInstance());
    EXPECT_EQ(nullptr, cLog::GetInstance());
    // The closing line is looked for only after the delete, because the log writes it while it is
    // being torn down.
    EXPECT_NE(std::string::npos, gReadFile(logFileName()).find("Log killed"));
}

TEST(ApplicationLifecycle, DescriptorDescribesAnApplicationThatCannotBeCreated)
{
    iClassDesc* d = cApplication::Descriptor();
    EXPECT_STREQ("cApplication", d->GetClassNameA());
    EXPECT_STREQ("Application", d->GetClassDescription());
    EXPECT_EQ(static_cast<unsigned long>(gCRC32("cApplication")), d->GetClassID());
    EXPECT_EQ(cObject::Descriptor(), d->GetParent());
    EXPECT_TRUE(d->GetInterfaceID() == cInterfaceID());
    EXPECT_FLOAT_EQ(1.0f, d->GetVersion());
    // No object can come from this descriptor, so Create answers null instead of failing loudly;
    // callers have to check for it.
    EXPECT_EQ(nullptr, d->Create());
    cTestApp app("QelTests\\Descriptor");
    // cTestApp declares no descriptor of its own, so the object reports the very one of its base
    // class.
    EXPECT_EQ(d, app.GetDescriptor());
}

TEST_F(ApplicationTest, GetParamOutsideTheRangeThrows)
{
    int count = m_App->GetParamCount();
    // These are the nearest invalid values on each side of the valid range 0 to count - 1. With no
    // parameters they are -1 and 0.
    for (int index : {-1, count})
    {
        try
        {
            m_App->GetParam(index);
            // FAIL returns from the test body, so the loop ends at the first index that does not
            // throw.
            FAIL() << "no exception for " << index;
        }
        catch (cException& e)
        {
            EXPECT_STREQ("Index out of bound", e.GetErrorMessage());
            EXPECT_STREQ("qel_application", e.GetSourceFile());
        }
    }
    EXPECT_TRUE(logged("Line:[")) << "the exception writes itself to the log";
    // Without parameters count - 1 would be -1, which is itself out of range.
    if (count > 0)
    {
        EXPECT_NO_THROW(m_App->GetParam(count - 1));
    }
}

// ---------------------------------------------------------------- clock

namespace
{
// The absolute value has no meaning of its own; callers use only the difference of two readings.
double realSeconds()
{
    LARGE_INTEGER c, f;
    QueryPerformanceCounter(&c);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Scheduling noise.
double tolerance(double scale = 1)
{
    // A delay in real time grows with the clock's speed: at double speed 0.02 seconds of noise
    // shows up as 0.04.
    return 0.02 * scale;
}

// Sleeps about ms and returns the real seconds that passed.
double sleepFor(int ms)
{
    // Sleep may return later than asked, so the expected times are built from the measured
    // duration and not from ms.
    double start = realSeconds();
    Sleep(ms);
    return realSeconds() - start;
}

// An alias gives the cases a suite name of their own while they keep the same setup and teardown.
typedef ApplicationTest ClockTest;
} // namespace

// The clock's arithmetic fed with counter readings of a machine that has
// run for a long time: steps of a millisecond stay a millisecond, a pause
// is skipped without a jump and the time never runs backwards.
TEST(ClockArithmetic, KeepsItsResolutionAtLargeCounterReadings)
{
    const int64_t kDay = 86400;
    // The last row starts at 9007199 whole seconds, just below 2^53 ticks. The 20 small steps stay
    // under that limit and the readings from five seconds on lie above it, where a double can no
    // longer hold every tick count.
    const struct
    {
        const char* m_Name;
        int64_t m_Frequency;
        int64_t m_Seconds; // of uptime at the reset
    } cases[] = {
        {"fresh boot", 10000000, 0},
        {"one day", 10000000, kDay},
        {"thirty days", 10000000, 30 * kDay},
        {"a year at 3.58 MHz", 3579545, 365 * kDay},
        {"counter near 2^53", 1000000000, (int64_t(1) << 53) / 1000000000},
    };
    const double kExact = 1e-6;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const int64_t f = c.m_Frequency;
        const int64_t base = c.m_Seconds * f;
        // The division drops the fraction: at 3579545 ticks per second a step is 3579 ticks, about
        // 0.00015 ms short of a millisecond, which is well inside kExact.
        const int64_t ms = f / 1000;
        cClock clock;
        clock.Reset(base, f);
        EXPECT_NEAR(0.0, clock.Read(base), kExact);
        double previous = 0;
        for (int k = 1; k <= 20; k++)
        {
            double t = clock.Read(base + k * ms);
            // Each step is compared with the one before, so lost resolution shows as uneven steps
            // even if the total is right.
            EXPECT_NEAR(0.001, t - previous, kExact) << "step " << k;
            previous = t;
        }
        // The clock stops at 5 and is continued at second 3600, so a millisecond later it reads
        // 5.001. At second 3601 it reads 6 and changes to double speed, which makes 8 one second
        // later. Set to 100 at second 3603, it gains 1 in the next half second and reads 101.
        clock.Pause(base + 5 * f);
        EXPECT_NEAR(5.0, clock.Read(base + 3600 * f), kExact) << "paused";
        clock.Continue(base + 3600 * f);
        EXPECT_NEAR(5.001, clock.Read(base + 3600 * f + ms), kExact) << "continued";
        clock.Scale(base + 3601 * f, f, 2);
        EXPECT_NEAR(6.0, clock.Read(base + 3601 * f), kExact) << "scaled without a jump";
        EXPECT_NEAR(8.0, clock.Read(base + 3602 * f), kExact) << "at double speed";
        clock.Set(base + 3603 * f, 100);
        EXPECT_NEAR(101.0, clock.Read(base + 3603 * f + f / 2), kExact) << "set, still at double speed";
    }
}

TEST_F(ClockTest, ResetStartsAtZeroAndFollowsRealTime)
{
    m_App->ResetTime();
    EXPECT_NEAR(0.0, m_App->GetTime(), tolerance());
    double start = realSeconds();
    Sleep(120);
    float t = m_App->GetTime();
    EXPECT_NEAR(realSeconds() - start, t, tolerance());
}

TEST_F(ClockTest, PauseFreezesTheClockAndContinueSkipsThePause)
{
    m_App->ResetTime();
    Sleep(30);
    m_App->PauseTime();
    float frozen = m_App->GetTime();
    Sleep(80);
    // Exact equality is intended here: a paused clock must give the same value again, not merely a
    // close one.
    EXPECT_EQ(frozen, m_App->GetTime());
    EXPECT_EQ(0.0f, m_App->GetDeltaTime());
    EXPECT_EQ(frozen, m_App->GetTime());

    m_App->ContinueTime();
    double run = sleepFor(80);
    // Only the time after ContinueTime counts. With 0.03 seconds before the pause and 0.08 after
    // it the clock reads about 0.11, not 0.19.
    EXPECT_NEAR(frozen + run, m_App->GetTime(), tolerance());
}

TEST_F(ClockTest, SetTimeWhilePausedHoldsThenCountsOn)
{
    m_App->PauseTime();
    m_App->SetTime(5);
    Sleep(50);
    // The value set during the pause must neither end the pause nor be replaced by the time at
    // which it began.
    EXPECT_EQ(5.0f, m_App->GetTime());
    m_App->ContinueTime();
    double run = sleepFor(80);
    EXPECT_NEAR(5 + run, m_App->GetTime(), tolerance());
}

TEST_F(ClockTest, ScaleIsAbsoluteEndsAPauseAndZeroStopsWithoutPausing)
{
    m_App->SetTime(10);
    m_App->PauseTime();
    m_App->ScaleTime(2);
    double run = sleepFor(150);
    float t = m_App->GetTime();
    // Scaling alone resumes the paused clock: 0.15 real seconds at double speed lead from 10 to
    // about 10.3.
    EXPECT_NEAR(10 + 2 * run, t, tolerance(2));

    m_App->ScaleTime(2); // still double speed, not four times
    run = sleepFor(150);
    // The same factor again adds about 0.3 for 0.15 seconds; if factors multiplied, it would add
    // 0.6.
    EXPECT_NEAR(t + 2 * run, m_App->GetTime(), tolerance(2));

    m_App->ScaleTime(0);
    float stopped = m_App->GetTime();
    Sleep(50);
    EXPECT_NEAR(stopped, m_App->GetTime(), tolerance());
    // Not paused: a delta still reports a change of the clock.
    m_App->GetDeltaTime();
    // The delta just taken moved the starting point to the stopped time, so the next one is the 7
    // added here. In a real pause the delta would be 0.
    m_App->SetTime(stopped + 7);
    EXPECT_NEAR(7.0, m_App->GetDeltaTime(), tolerance());
}

TEST_F(ClockTest, DeltaCountsFromThePreviousDeltaAndMayBeNegativeAfterReset)
{
    m_App->ResetTime();
    m_App->GetDeltaTime();
    double run = sleepFor(50);
    m_App->GetTime(); // does not move the delta's start
    run += sleepFor(50);
    // The delta covers both sleeps, because GetTime in between leaves its starting point alone.
    EXPECT_NEAR(run, m_App->GetDeltaTime(), tolerance());

    m_App->SetTime(100);
    EXPECT_GT(m_App->GetDeltaTime(), 50.0f);
    m_App->ResetTime();
    float delta = m_App->GetDeltaTime();
    EXPECT_LT(delta, 0.0f);
    // The previous delta was taken at about 100 and the clock now stands near 0. The difference is
    // passed on as it is, not clamped to zero.
    EXPECT_NEAR(-100.0, delta, tolerance());
}

// ------------------------------------------------------- exit callbacks

namespace
{
// Only a pointer to a recorder is registered, and the recorders are locals that end before
// TearDown deletes the application. The exit cases therefore empty the table before they return.
class cRecorder : public cExitCallBack
{
public:
    cRecorder(std::vector<std::string>& record, const char* name, bool critical = false)
        : m_Record(record), m_Name(name), m_Critical(critical)
    {
    }
    bool IsCritical() override { return m_Critical; }
    void OnExit() override
    {
        // The name is stored before the hook runs, so callbacks started later appear after this
        // one in the record.
        m_Record.push_back(m_Name);
        // The test is needed because calling an empty std::function throws.
        if (m_WhileRunning)
            m_WhileRunning();
    }

    std::vector<std::string>& m_Record;
    const char* m_Name;
    bool m_Critical;
    std::function<void()> m_WhileRunning;
};

typedef ApplicationTest ExitTest;
// Expected lists are written in extra parentheses in the checks, since the macro would otherwise
// split its arguments at the commas inside the braces.
typedef std::vector<std::string> tNames;
} // namespace

TEST_F(ExitTest, ShutdownRunsNewestFirstAndEmptiesTheTable)
{
    tNames record;
    cRecorder a(record, "A"), b(record, "B"), c(record, "C");
    unsigned long idA = m_App->RegisterExit(&a);
    m_App->RegisterExit(&b);
    m_App->RegisterExit(&c);
    m_App->Shutdown();
    EXPECT_EQ((tNames{"C", "B", "A"}), record);

    m_App->Shutdown();
    EXPECT_EQ(3u, record.size());
    char line[64];
    // The id follows from the object's address and can differ between runs, so the expected line
    // is formatted from the id received.
    snprintf(line, sizeof line, "Exit callback(%08lx) not found", idA);
    m_App->UnregisterExit(idA);
    EXPECT_TRUE(logged(infoLine(line)));
}

TEST_F(ExitTest, CriticalShutdownRunsOnlyCriticalOnesAndLeavesTheRest)
{
    tNames record;
    cRecorder a(record, "A", true), b(record, "B"), c(record, "C", true);
    m_App->RegisterExit(&a);
    m_App->RegisterExit(&b);
    m_App->RegisterExit(&c);
    m_App->ShutdownCritical();
    EXPECT_EQ((tNames{"C", "A"}), record);
    // The number in the line counts the whole table: two critical callbacks and a plain one make
    // 3, though only two run.
    EXPECT_TRUE(logged(errorLine("ShutdownCritical start, 3 exit functions.")));

    m_App->Shutdown();
    // B alone is added, which shows that the critical ones left the table when they ran.
    EXPECT_EQ((tNames{"C", "A", "B"}), record);
}

TEST_F(ExitTest, IdsAreAddressesWithTwoBitsSetAndRegisteringTwiceAddsNothing)
{
    EXPECT_EQ(0ul, m_App->RegisterExit(nullptr));

    // A callback placed at an address whose low half is 5670.
    static char arena[0x20000];
    // Rounds up to a 64 KB boundary and then adds the offset. An arena at 0x00412340 gives
    // 0x00420000 and then 0x00425670. The arena spans 128 KB so that the object fits wherever it
    // starts.
    uintptr_t at = (reinterpret_cast<uintptr_t>(arena) + 0xFFFF) & ~uintptr_t(0xFFFF);
    at += 0x5670;
    tNames record;
    cRecorder* placed = new (reinterpret_cast<void*>(at)) cRecorder(record, "P");
    unsigned long id = m_App->RegisterExit(placed);
    // The low half 0x5670 has its top bit clear, so the bit being set is visible: 0x5670 | 0x8000
    // is 0xD670. The address 0x00425670 would give the id 0x8042D670. The cast keeps the low 32
    // bits of a longer address.
    EXPECT_EQ(static_cast<unsigned long>(at) | 0x80008000ul, id);
    EXPECT_EQ(0xD670ul, id & 0xFFFF);
    EXPECT_NE(0ul, id & 0x80000000ul);

    EXPECT_EQ(id, m_App->RegisterExit(placed));
    m_App->Shutdown();
    EXPECT_EQ((tNames{"P"}), record);
    // Placement new took no memory from the heap, so the object is ended by its destructor alone
    // and must not be deleted.
    placed->~cRecorder();
}

TEST_F(ExitTest, UnregisterKeepsTheOrderAndUnknownIdsOnlyLog)
{
    tNames record;
    cRecorder a(record, "A"), b(record, "B"), c(record, "C");
    m_App->RegisterExit(&a);
    unsigned long idB = m_App->RegisterExit(&b);
    m_App->RegisterExit(&c);
    m_App->UnregisterExit(idB);
    // An id that nobody holds must leave A and C in place; the final record confirms it.
    m_App->UnregisterExit(0xABCDEF01);
    EXPECT_TRUE(logged(infoLine("Exit callback(abcdef01) not found")));
    m_App->Shutdown();
    EXPECT_EQ((tNames{"C", "A"}), record);
}

TEST_F(ExitTest, ACallbackIsUnregisteredWhileItRunsAndLateOnesRunToo)
{
    tNames record;
    cRecorder a(record, "A"), late(record, "late");
    unsigned long idA = m_App->RegisterExit(&a);
    // By the time A runs it is no longer in the table, so unregistering it only logs that it was
    // not found. The callback added here is still run by the same Shutdown, which therefore has to
    // go on until the table is empty.
    a.m_WhileRunning = [&] {
        m_App->UnregisterExit(idA);
        m_App->RegisterExit(&late);
    };
    m_App->Shutdown();
    EXPECT_EQ((tNames{"A", "late"}), record);
    char line[64];
    snprintf(line, sizeof line, "Exit callback(%08lx) not found", idA);
    EXPECT_TRUE(logged(infoLine(line)));
}

TEST_F(ExitTest, CriticalCallbackThatUnregistersOthersEndsTheWalkSafely)
{
    tNames record;
    cRecorder a(record, "A", true), b(record, "B", true), c(record, "C", true);
    unsigned long idA = m_App->RegisterExit(&a);
    unsigned long idB = m_App->RegisterExit(&b);
    m_App->RegisterExit(&c);
    // C is the newest and runs first. It removes both entries that the walk has yet to reach, so
    // the walk must not rely on a position or count taken before the call.
    c.m_WhileRunning = [&] {
        m_App->UnregisterExit(idA);
        m_App->UnregisterExit(idB);
    };
    m_App->ShutdownCritical();
    EXPECT_EQ((tNames{"C"}), record);
}

// ------------------------------------------------------------- profile

namespace
{
// Has to match the name that the base fixture gives the application, with Software in front;
// otherwise the cleanup would miss the key in use.
const char* kProfileKey = "Software\\QelTests\\Application";

class ProfileTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        // Cleared before the application exists, so values left by an interrupted run cannot pass
        // for results.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfileKey);
        ApplicationTest::SetUp();
    }
    void TearDown() override
    {
        // The application goes first, so that it no longer uses the keys when they are removed.
        ApplicationTest::TearDown();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfileKey);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\QelTests\\Elsewhere");
    }

    // Type and bytes of a value below HKLM, as the system holds them.
    std::pair<DWORD, std::string> raw(const std::string& key, const char* name)
    {
        HKEY h;
        // Both failures give REG_NONE; the text tells a missing key from a missing value.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return {REG_NONE, "no key"};
        char data[256];
        DWORD type = REG_NONE, size = sizeof data;
        // A value larger than the buffer makes the query fail and is reported as "no value" too.
        LONG result = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(h);
        if (result != ERROR_SUCCESS)
            return {REG_NONE, "no value"};
        return {type, std::string(data, size)};
    }
};
} // namespace

TEST_F(ProfileTest, SettingsRoundTripInTheApplicationKey)
{
    m_App->SetProfileInt("Video", "Width", 640);
    m_App->SetProfileBool("Video", "Windowed", true);
    m_App->SetProfileString("Player", "Name", "Ann");
    m_App->SetProfileInt("Deep\\Er", "Level", -3);

    EXPECT_EQ(640, m_App->GetProfileIntA("Video", "Width", 0));
    EXPECT_TRUE(m_App->GetProfileBool("Video", "Windowed", false));
    EXPECT_STREQ("Ann", m_App->GetProfileStringA("Player", "Name", "x"));
    EXPECT_EQ(-3, m_App->GetProfileIntA("Deep\\Er", "Level", 0));

    std::string key = std::string(kProfileKey) + "\\";
    EXPECT_EQ(REG_DWORD, raw(key + "Video", "Width").first);
    // 640 is 0x280, stored low byte first as 80 02 00 00. The length 4 is given because the
    // literal contains zero bytes.
    EXPECT_EQ(std::string("\x80\x02\0\0", 4), raw(key + "Video", "Width").second);
    EXPECT_EQ(REG_BINARY, raw(key + "Video", "Windowed").first);
    EXPECT_EQ(std::string(1, '\x01'), raw(key + "Video", "Windowed").second);
    EXPECT_EQ(REG_SZ, raw(key + "Player", "Name").first);
    EXPECT_EQ(REG_DWORD, raw(key + "Deep\\Er", "Level").first);
}

TEST_F(ProfileTest, MissingValuesGiveDefaultsAndMissingKeysThrowWithoutHarm)
{
    // Without the key the getter throws and ignores the default; the default counts only once the
    // section exists and the value in it is missing or, as for the text below, of another type.
    EXPECT_THROW(m_App->GetProfileIntA("Video", "Width", 1), cException) << "no application key yet";
    m_App->SetProfileInt("Video", "Width", 800);
    EXPECT_EQ(7, m_App->GetProfileIntA("Video", "Height", 7));
    EXPECT_FALSE(m_App->GetProfileBool("Video", "Height", false));
    EXPECT_STREQ("none", m_App->GetProfileStringA("Video", "Height", "none"));
    EXPECT_STREQ("none", m_App->GetProfileStringA("Video", "Width", "none")) << "a number is no text";

    EXPECT_THROW(m_App->GetProfileIntA("Audio", "Volume", 1), cException);
    // The failed call left the registry object at its root again.
    EXPECT_EQ(800, m_App->GetProfileIntA("Video", "Width", 0));
}

// Where the user may only read the profile, the getters still read it and
// only the setters fail.
TEST_F(ProfileTest, AProfileThatMayOnlyBeReadIsStillRead)
{
    cReadOnlyKey section(std::string(kProfileKey) + "\\Video");
    cReadOnlyKey key(kProfileKey);
    // SetUp removed the whole tree and this case writes nothing before reading, so the 800 and the
    // flag read below come from this call.
    ASSERT_TRUE(section.Lock("Width", 800, "Windowed", 1)) << "the fixture cannot deny writing";
    ASSERT_TRUE(key.Lock(nullptr, 0));

    EXPECT_EQ(800, m_App->GetProfileIntA("Video", "Width", 0));
    EXPECT_TRUE(m_App->GetProfileBool("Video", "Windowed", false));
    EXPECT_EQ(5, m_App->GetProfileIntA("Video", "Height", 5));
    EXPECT_THROW(m_App->SetProfileInt("Video", "Width", 1024), cException);
    EXPECT_EQ(800, m_App->GetProfileIntA("Video", "Width", 0))
        << "the failed write left the registry object at its root";
}

TEST_F(ProfileTest, RegistryKeyCanBeReplaced)
{
    m_App->SetRegistryKey("Software\\QelTests\\Elsewhere\\");
    m_App->SetProfileString("S", "V", "there");
    EXPECT_EQ(REG_SZ, raw("Software\\QelTests\\Elsewhere\\S", "V").first);
    // Proves that the new key replaces the old one and that settings are not written to both.
    EXPECT_EQ("no key", raw(std::string(kProfileKey) + "\\S", "V").second);
    EXPECT_STREQ("there", m_App->GetProfileStringA("S", "V", ""));
}

// ------------------------------------------------------ platform, pump

TEST_F(ApplicationTest, PlatformQueriesReportTheSystemAndTheCallingThread)
{
    char user[257];
    DWORD size = sizeof user;
    ASSERT_TRUE(GetUserNameA(user, &size));
    EXPECT_STREQ(user, m_App->GetUserNameA());
    char computer[16];
    // The call above overwrote size with the length of the user name, so the capacity has to be
    // set again.
    size = sizeof computer;
    EXPECT_STREQ(GetComputerNameA(computer, &size) ? computer : "Unknown computer", m_App->GetComputerNameA());

    OSVERSIONINFOA info = {};
    // GetVersionExA fails unless the structure states its own size.
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    unsigned long version = m_App->GetOSVersion();
    // The version is packed as major in the top byte, minor in the next and the build in the low
    // 16 bits. Version 6.2 build 9200 gives 0x060223F0.
    EXPECT_EQ(info.dwMajorVersion, version >> 24);
    EXPECT_EQ(info.dwMinorVersion, (version >> 16) & 0xFF);
    EXPECT_EQ(info.dwBuildNumber & 0xFFFF, version & 0xFFFF);

    int mainPriority = m_App->GetThreadPriority();
    unsigned long mainID = m_App->GetThreadID();
    EXPECT_EQ(GetCurrentThreadId(), mainID);
    unsigned long otherID = 0;
    int otherPriority = 0;
    // The thread only collects values; they are checked after join, when it can no longer write
    // them.
    std::thread other([&] {
        otherID = m_App->GetThreadID();
        m_App->SetThreadPriority(THREAD_PRIORITY_LOWEST);
        otherPriority = m_App->GetThreadPriority();
    });
    other.join();
    EXPECT_NE(mainID, otherID);
    EXPECT_NE(0ul, otherID);
    EXPECT_EQ(THREAD_PRIORITY_LOWEST, otherPriority);
    // The change made in the other thread must not reach this one: the priority belongs to the
    // calling thread, not to the application object.
    EXPECT_EQ(mainPriority, m_App->GetThreadPriority());
}

namespace
{
// A window procedure is a plain function without access to the fixture, so the record and the
// application are passed to it through globals.
std::vector<std::string> gPumped;
cApplication* gPumpApp = nullptr;

// The first message calls Tick while it is being dispatched. If that call pumped as well, "2"
// would appear between "1 begin" and "1 end".
LRESULT CALLBACK pumpWindow(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_APP + 1)
    {
        gPumped.push_back("1 begin");
        gPumpApp->Tick(); // must return at once
        gPumped.push_back("1 end");
        return 0;
    }
    if (message == WM_APP + 2)
    {
        gPumped.push_back("2");
        return 0;
    }
    // Creation messages must get here too: a window whose WM_NCCREATE is answered with 0 is not
    // created.
    return DefWindowProcA(window, message, w, l);
}

class TickTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        gPumped.clear();
        gPumpApp = m_App;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = pumpWindow;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QelTickTest";
        // The class stays registered after the first case. In later ones this call fails and the
        // window uses the existing class, so the result is not checked.
        RegisterClassA(&wc);
        // A message-only window is never shown and gets no broadcasts, which keeps foreign
        // messages out of the record.
        m_Window = CreateWindowA("QelTickTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_Window);
        MSG m;
        // Empties the queue, so that a case finds only the messages it posts itself.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
    void TearDown() override
    {
        // The window goes before the application, because its procedure calls into that object.
        DestroyWindow(m_Window);
        ApplicationTest::TearDown();
    }

    HWND m_Window = nullptr;
};
} // namespace

TEST_F(TickTest, DispatchesWaitingMessagesWithoutReentering)
{
    PostMessageA(m_Window, WM_APP + 1, 0, 0);
    PostMessageA(m_Window, WM_APP + 2, 0, 0);
    m_App->Tick();
    EXPECT_EQ((tNames{"1 begin", "1 end", "2"}), gPumped);
    m_App->Tick(); // nothing waits: returns at once
    EXPECT_EQ(3u, gPumped.size());
}

TEST_F(TickTest, QuitMessageEndsThePumpAndIsConsumed)
{
    PostMessageA(m_Window, WM_APP + 2, 0, 0);
    // Posted like an ordinary message to keep its place between the other two. PostQuitMessage
    // only sets a flag, and the quit message would then turn up after both of them.
    PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0);
    PostMessageA(m_Window, WM_APP + 2, 0, 0);
    m_App->Tick();
    EXPECT_EQ((tNames{"2"}), gPumped);
    MSG m;
    // Looks into the queue directly, since a second Tick would dispatch the message and hide
    // whether the quit message was still there.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(UINT(WM_APP + 2), m.message) << "the quit message must be gone, the later one waiting";
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

namespace
{
BOOL screenSaverActive()
{
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active;
}

void setScreenSaver(BOOL active)
{
    // The last argument 0 changes the running setting only; it is neither written to the user
    // profile nor broadcast.
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active, nullptr, 0);
}
} // namespace

TEST_F(ApplicationTest, ScreenSaverIsRestoredToItsStateBeforeTheFirstDisable)
{
    BOOL original = screenSaverActive();
    // Both starting states are needed: with FALSE alone, a restore that did nothing would pass.
    for (BOOL before : {TRUE, FALSE})
    {
        setScreenSaver(before);
        ASSERT_EQ(before, screenSaverActive());
        m_App->RestoreScreenSaver(); // nothing disabled yet: no change
        EXPECT_EQ(before, screenSaverActive());
        m_App->DisableScreenSaver();
        EXPECT_FALSE(screenSaverActive());
        // The second disable finds the saver already off and must not store that as the state to
        // return to; otherwise the pass that starts with TRUE would end with FALSE.
        m_App->DisableScreenSaver();
        m_App->RestoreScreenSaver();
        EXPECT_EQ(before, screenSaverActive());
        // Flips the setting from outside, so that a repeated restore would show by undoing it.
        setScreenSaver(!before);
        m_App->RestoreScreenSaver(); // already restored: no change
        EXPECT_EQ(!before, screenSaverActive());
    }
    // The setting belongs to the whole desktop session, so the user's own value is put back.
    setScreenSaver(original);
}
