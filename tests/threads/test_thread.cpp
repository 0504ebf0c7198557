// iThread: status machine, misuse texts, cooperative stop, waits, sleep,
// priority and the destruction rule.
#include "qel_thread.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <type_traits>

namespace
{
// The two share a value but not a role: the first is passed in as a timeout, the second comes back
// as a result.
const unsigned long kInfinite = 0xFFFFFFFF;
const unsigned long kWaitFailed = 0xFFFFFFFF;

// Polls until the condition holds; false after five seconds.
bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 5000; i++)
    {
        if (condition())
            return true;
        ::Sleep(1);
    }
    // One last look, as the condition may have come true during the final sleep.
    return condition();
}

long long msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Loops until asked to stop, either through the terminate request or
// through Finish, and returns the result it was made with. Its destructor
// ends the thread first, as a sound derived class does.
class cWorker : public iThread
{
public:
    explicit cWorker(int result = 0) : m_Result(result) {}
    // Only the result is carried over. The counters and flags start from their initial values, so
    // a copy has no runs of its own yet.
    cWorker(const cWorker& other) : iThread(other), m_Result(other.m_Result) {}
    // Assigns the base part only; m_Result, the counters and m_Finish keep what this object had.
    cWorker& operator=(const cWorker& other)
    {
        iThread::operator=(other);
        return *this;
    }
    // Suspensions nest, so one Resume may not be enough: after two Suspend calls the loop runs
    // twice. A thread left suspended could not see the terminate request, and the endless wait
    // would hang the test.
    ~cWorker()
    {
        while (GetStatus() == tsSuspended)
            Resume();
        TerminateAndWait(kInfinite);
    }

    // Reads the counter before Start, so that a run which begins at once is still noticed.
    // Comparing with the old count also makes this work for a restart, when m_Runs is already
    // above 0.
    bool StartAndWait()
    {
        int runs = m_Runs;
        Start();
        return waitFor([&] { return m_Runs > runs; });
    }
    // Ends Run without a terminate request. The flag stays set until it is taken back, and a run
    // started before that would leave its loop at once.
    void Finish(bool finish) { m_Finish = finish; }
    bool Stopping() const { return ShouldTerminate(); }

    std::atomic<int> m_Runs{0};
    std::atomic<int> m_Passes{0};
    std::atomic<bool> m_SawRequestAtStart{false};

private:
    int Run() override
    {
        // Recorded before m_Runs is raised: StartAndWait returns on the new count, and by then
        // this flag must belong to the new run.
        m_SawRequestAtStart = ShouldTerminate();
        m_Runs++;
        while (!ShouldTerminate() && !m_Finish)
        {
            m_Passes++;
            ::Sleep(1);
        }
        return m_Result;
    }

    int m_Result;
    std::atomic<bool> m_Finish{false};
};

// The values index gStatusOf, so the order here and the order there must stay the same.
enum EState
{
    sCreated,
    sRunning,
    sSuspended,
    sExited,
};

// Brings a fresh worker into a state. The exited worker ended on its own
// (no terminate request), so a restart runs until it is stopped.
void bringTo(cWorker& w, EState state)
{
    // A failed ASSERT in this function leaves only this function; the calling test goes on with
    // the worker as it is.
    if (state == sCreated)
        return;
    ASSERT_TRUE(w.StartAndWait());
    if (state == sSuspended)
    {
        // Suspend returns the suspend count from before the call, hence 0 for a thread that was
        // running.
        ASSERT_EQ(w.Suspend(), 0u);
    }
    if (state == sExited)
    {
        w.Finish(true);
        ASSERT_TRUE(waitFor([&] { return w.GetStatus() == iThread::tsExited; }));
        // The status is written when Run returns, a little before the thread itself is gone.
        // Waiting for the handle as well makes sure that the later checks meet a thread that has
        // really ended.
        ASSERT_EQ(WaitForSingleObject(w.GetHandle(), 5000), WAIT_OBJECT_0);
        // Taken back so that a later Start loops again instead of returning straight away.
        w.Finish(false);
    }
}

// Indexed by EState.
const iThread::EStatus gStatusOf[] = {iThread::tsCreated, iThread::tsRunning, iThread::tsSuspended, iThread::tsExited};

// One row: the state to start from, the call to make, the text it should throw and the status it
// should leave behind.
struct sControl
{
    EState m_State;
    const char* m_Operation;
    std::function<void(cWorker&)> m_Call;
    const char* m_Refusal; // null: the call goes through
    iThread::EStatus m_After;
};

const std::function<void(cWorker&)> gStart = [](cWorker& w) { w.Start(); };
const std::function<void(cWorker&)> gSuspend = [](cWorker& w) { w.Suspend(); };
const std::function<void(cWorker&)> gResume = [](cWorker& w) { w.Resume(); };
// The right side is a temporary that was never started, so only the state of the left side decides
// whether the assignment is refused.
const std::function<void(cWorker&)> gAssign = [](cWorker& w) { w = cWorker(); };

// Four states times four operations, so each pair has its row. A second Suspend goes through and
// only deepens the count, and assigning to an exited object takes it back to created.
const sControl gControls[] = {
    {sCreated, "Start", gStart, nullptr, iThread::tsRunning},
    {sCreated, "Suspend", gSuspend, "SuspendBeforeRun", iThread::tsCreated},
    {sCreated, "Resume", gResume, "ResumeBeforeRun", iThread::tsCreated},
    {sCreated, "Assign", gAssign, nullptr, iThread::tsCreated},
    {sRunning, "Start", gStart, "Start during run", iThread::tsRunning},
    {sRunning, "Suspend", gSuspend, nullptr, iThread::tsSuspended},
    {sRunning, "Resume", gResume, "ResumeDuringRun", iThread::tsRunning},
    {sRunning, "Assign", gAssign, "Assign error", iThread::tsRunning},
    {sSuspended, "Start", gStart, "Start during run", iThread::tsSuspended},
    {sSuspended, "Suspend", gSuspend, nullptr, iThread::tsSuspended},
    {sSuspended, "Resume", gResume, nullptr, iThread::tsRunning},
    {sSuspended, "Assign", gAssign, "Assign error", iThread::tsSuspended},
    {sExited, "Start", gStart, nullptr, iThread::tsRunning},
    {sExited, "Suspend", gSuspend, "SuspendAfterExit", iThread::tsExited},
    {sExited, "Resume", gResume, "ResumeAfterExit", iThread::tsExited},
    {sExited, "Assign", gAssign, nullptr, iThread::tsCreated},
};
} // namespace

TEST(Thread, ControlCallsInEveryStateThrowTheirTextOrGoThrough)
{
    for (const sControl& c : gControls)
    {
        SCOPED_TRACE(std::string(c.m_Operation) + " in state " + std::to_string(c.m_State));
        // A new worker for each row, so that no row inherits a handle, a count or a request from
        // the one before.
        cWorker w;
        bringTo(w, c.m_State);
        void* handle = w.GetHandle();
        int runs = w.m_Runs;
        const char* thrown = nullptr;
        try
        {
            c.m_Call(w);
        }
        catch (char* text)
        {
            // The texts are thrown as char*. An exception of an unrelated type would pass this
            // handler and fail the test.
            thrown = text;
        }
        // EXPECT_STREQ takes two null pointers as equal, so a row without a refusal passes only if
        // nothing was thrown.
        EXPECT_STREQ(thrown, c.m_Refusal);
        EXPECT_EQ(w.GetStatus(), c.m_After);
        if (c.m_Refusal)
        {
            // A refused call must leave the object as it was; this also catches a row whose
            // m_After differs from its starting state.
            EXPECT_EQ(w.GetStatus(), gStatusOf[c.m_State]);
            EXPECT_EQ(w.GetHandle(), handle);
            ::Sleep(30);
            // The short sleep before this gives a wrongly started thread time to count its run.
            EXPECT_EQ(w.m_Runs, runs) << "a refused call started a thread";
        }
        // Back in the created state, neither a handle nor a terminate request may be left over.
        if (c.m_After == iThread::tsCreated)
        {
            EXPECT_EQ(w.GetHandle(), nullptr);
            EXPECT_FALSE(w.Stopping());
        }
    }
}

TEST(Thread, TerminateAndWaitEndsALoopingRunWithItsResult)
{
    cWorker w(7);
    ASSERT_TRUE(w.StartAndWait());
    // The exit code of a thread that still runs is the system's STILL_ACTIVE, 259.
    EXPECT_EQ(w.GetExitCode(), 259u);
    // The worker loops until it is told to stop, so this wait runs out after 20 ms and must leave
    // the status alone.
    EXPECT_EQ(w.WaitForExit(20), 258u);
    EXPECT_EQ(w.GetStatus(), iThread::tsRunning);

    EXPECT_EQ(w.TerminateAndWait(kInfinite), 0u);
    EXPECT_EQ(w.GetStatus(), iThread::tsExited);
    // The 7 given to the constructor is returned by Run and becomes the exit code.
    EXPECT_EQ(w.GetExitCode(), 7u);
    EXPECT_GT(w.m_Passes, 0);
}

TEST(Thread, WaitForExitReturnsAtOnceUnlessRunning)
{
    for (EState state : {sCreated, sSuspended, sExited})
    {
        SCOPED_TRACE(state);
        cWorker w;
        bringTo(w, state);
        auto start = std::chrono::steady_clock::now();
        // A wait that really took place would last the full 3000 ms for the suspended worker, so
        // the limit of 1000 ms below tells the two apart.
        EXPECT_EQ(w.WaitForExit(3000), kWaitFailed);
        EXPECT_LT(msSince(start), 1000);
    }
}

// The request outlives the run it ended. The second run therefore sees it at its start, skips its
// loop and ends by itself, which is why nothing stops it here. bringTo uses Finish to avoid this
// effect.
TEST(Thread, ARestartAfterTerminateFindsTheRequestAlreadySet)
{
    cWorker w;
    ASSERT_TRUE(w.StartAndWait());
    EXPECT_FALSE(w.m_SawRequestAtStart);
    ASSERT_EQ(w.TerminateAndWait(kInfinite), 0u);

    ASSERT_TRUE(w.StartAndWait());
    EXPECT_TRUE(w.m_SawRequestAtStart);
    EXPECT_EQ(WaitForSingleObject(w.GetHandle(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(w.GetStatus(), iThread::tsExited);
    EXPECT_EQ(w.m_Runs, 2);
}

TEST(Thread, StatusReadsRunningWhenTheSuspendCountReachesZero)
{
    cWorker w;
    ASSERT_TRUE(w.StartAndWait());
    EXPECT_EQ(w.Suspend(), 0u);
    // Suspend and Resume both return the count from before the call. Two suspensions give 0 and 1,
    // and the resumes below give 2 and 1; only the resume that takes the count from 1 to 0 changes
    // the status.
    EXPECT_EQ(w.Suspend(), 1u);
    EXPECT_EQ(w.GetStatus(), iThread::tsSuspended);
    int passes = w.m_Passes;
    ::Sleep(50);
    EXPECT_EQ(w.m_Passes, passes) << "the thread ran while suspended";

    EXPECT_EQ(w.Resume(), 2u);
    EXPECT_EQ(w.GetStatus(), iThread::tsSuspended);
    EXPECT_EQ(w.Resume(), 1u);
    EXPECT_EQ(w.GetStatus(), iThread::tsRunning);
    EXPECT_TRUE(waitFor([&] { return w.m_Passes > passes; }));
}

TEST(Thread, ACopyOrAnAssignedObjectStartsFresh)
{
    cWorker w(3);
    ASSERT_TRUE(w.StartAndWait());
    ASSERT_EQ(w.TerminateAndWait(kInfinite), 0u);
    // Kept because w forgets this handle when it is assigned to.
    void* ended = w.GetHandle();

    cWorker copy(w);
    EXPECT_EQ(copy.GetStatus(), iThread::tsCreated);
    EXPECT_EQ(copy.GetHandle(), nullptr);
    EXPECT_FALSE(copy.Stopping());

    // The ended thread's handle is closed, not leaked.
    w = copy;
    DWORD flags = 0;
    // The call fails for a handle that is no longer open, which shows that the assignment closed
    // it.
    EXPECT_FALSE(GetHandleInformation(ended, &flags));
    EXPECT_TRUE(w.StartAndWait());
    // Unlike a plain restart, an assignment also clears the earlier terminate request.
    EXPECT_FALSE(w.m_SawRequestAtStart);
}

namespace
{
class cExiter : public iThread
{
public:
    // The thread has to end here, while the object is still a cExiter; the base destructor throws
    // if it finds the thread alive.
    ~cExiter() { TerminateAndWait(kInfinite); }

private:
    // Needs no return statement, as Exit ends the thread and does not come back.
    int Run() override { Exit(1234); }
};
} // namespace

TEST(Thread, ExitEndsTheThreadWithItsCode)
{
    cExiter e;
    e.Start();
    ASSERT_EQ(WaitForSingleObject(e.GetHandle(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(e.GetStatus(), iThread::tsExited);
    EXPECT_EQ(e.GetExitCode(), 1234u);
}

namespace
{
// Looks at itself at once and returns 259, the code the system also
// reports for a thread that still runs, so only the status written when
// Run returns can tell that it ended.
class cSelfObserver : public iThread
{
public:
    ~cSelfObserver() { TerminateAndWait(kInfinite); }

    // Plain members are enough: the thread writes them and the test reads them only after waiting
    // for the thread's handle.
    EStatus m_StatusSeen = tsCreated;
    bool m_OwnHandle = false;

private:
    int Run() override
    {
        m_StatusSeen = GetStatus();
        // Compares thread identifiers, because the stored handle has to lead back to the very
        // thread that is running this code.
        m_OwnHandle = GetHandle() && GetThreadId(GetHandle()) == GetCurrentThreadId();
        return STILL_ACTIVE;
    }
};
} // namespace

// Start stores handle, identifier and status before the thread runs; the
// race is tried many times, as the new thread may run before Start returns.
TEST(Thread, RunSeesItsOwnStatusAndHandleAndItsEndIsKept)
{
    for (int i = 0; i < 100; i++)
    {
        SCOPED_TRACE(i);
        cSelfObserver t;
        t.Start();
        ASSERT_EQ(WaitForSingleObject(t.GetHandle(), 5000), WAIT_OBJECT_0);
        EXPECT_EQ(t.m_StatusSeen, iThread::tsRunning);
        EXPECT_TRUE(t.m_OwnHandle);
        ASSERT_EQ(t.GetStatus(), iThread::tsExited);
    }
}

TEST(Thread, PriorityIsSetAndReadThroughTheHandle)
{
    cWorker w;
    // Before the first Start there is no thread to ask, so both getters answer with their error
    // values.
    EXPECT_EQ(w.GetPriority(), iThread::tpErrorReturn);
    EXPECT_EQ(w.GetExitCode(), 0xFFFFFFFFu);
    ASSERT_TRUE(w.StartAndWait());
    EXPECT_EQ(w.GetPriority(), iThread::tpNormal);
    // Ends on tpNormal, so the priority is lowered again as well as raised.
    for (iThread::EPriority p : {iThread::tpLowest, iThread::tpBelowNormal, iThread::tpAboveNormal, iThread::tpNormal})
    {
        w.SetPriority(p);
        EXPECT_EQ(w.GetPriority(), p);
        // Asks the system directly, so a value merely remembered by the object would not pass. The
        // enumerators must equal the system's own priority values.
        EXPECT_EQ(GetThreadPriority(w.GetHandle()), p);
    }
}

namespace
{
std::atomic<int> gApcCalls{0};
// Has the signature QueueUserAPC asks for. It runs on the thread it is queued to, hence the atomic
// counter.
void __stdcall countApc(ULONG_PTR)
{
    gApcCalls++;
}

class cSleeper : public iThread
{
public:
    cSleeper(unsigned long ms, bool alertable) : m_Ms(ms), m_Alertable(alertable) {}
    ~cSleeper() { TerminateAndWait(kInfinite); }

    std::atomic<bool> m_Sleeping{false};
    std::atomic<bool> m_Early{false};

private:
    int Run() override
    {
        // Set just before the sleep, since nothing can be set from within it; the test allows for
        // the gap with a short pause of its own.
        m_Sleeping = true;
        m_Early = Sleep(m_Ms, m_Alertable);
        return 0;
    }

    unsigned long m_Ms;
    bool m_Alertable;
};
} // namespace

TEST(Thread, SleepEndsEarlyOnlyForAQueuedCallbackInAnAlertableSleep)
{
    struct sCase
    {
        bool m_Alertable;
        unsigned long m_Ms;
        bool m_Early;
    };
    // The alertable sleep of 20000 ms is longer than the 10000 ms the test waits for the thread,
    // so it passes only if the callback cuts it short. The other sleep must last its 300 ms and
    // leave the callback uncalled.
    for (sCase c : {sCase{true, 20000, true}, sCase{false, 300, false}})
    {
        SCOPED_TRACE(c.m_Alertable);
        gApcCalls = 0;
        cSleeper s(c.m_Ms, c.m_Alertable);
        auto start = std::chrono::steady_clock::now();
        s.Start();
        ASSERT_TRUE(waitFor([&] { return s.m_Sleeping.load(); }));
        ::Sleep(50);
        ASSERT_NE(QueueUserAPC(countApc, s.GetHandle(), 0), 0u);
        ASSERT_EQ(WaitForSingleObject(s.GetHandle(), 10000), WAIT_OBJECT_0);
        EXPECT_EQ(s.m_Early, c.m_Early);
        EXPECT_EQ(gApcCalls, c.m_Early ? 1 : 0);
        if (!c.m_Early)
        {
            // The 20 ms below the nominal time allow for the coarse system timer.
            EXPECT_GE(msSince(start), 280);
        }
    }
}

TEST(Thread, SleepWithNothingQueuedLastsItsTime)
{
    cWorker w;
    auto start = std::chrono::steady_clock::now();
    // The worker was never started, so it is the test's own thread that sleeps here.
    EXPECT_FALSE(w.Sleep(1000, true));
    EXPECT_GE(msSince(start), 980);
}

namespace
{
// Globals instead of members, because the thread must not depend on an object that may already be
// destroyed.
std::atomic<bool> gLooseEntered{false};
std::atomic<bool> gLooseRelease{false};

// Leaves the destruction rule to the base. Its Run touches nothing of the
// object, so the thread may outlive the object's destruction in the test.
class cLoose : public iThread
{
private:
    int Run() override
    {
        gLooseEntered = true;
        while (!gLooseRelease)
            ::Sleep(1);
        return 0;
    }
};

// Destructors are noexcept by default unless a base's is not. If this one were, the throw would
// end the process instead of reaching the test's catch.
static_assert(!std::is_nothrow_destructible<cLoose>::value,
              "a derived class's destructor lets the base's throw through");
} // namespace

TEST(Thread, DestroyingAnObjectWhoseThreadLivesThrows)
{
    // The object's storage outlives the refused destruction: the thread
    // still runs in it until it is released below.
    alignas(cLoose) static unsigned char storage[sizeof(cLoose)];
    for (EState state : {sRunning, sSuspended})
    {
        SCOPED_TRACE(state);
        // Reset for each round; otherwise the second thread would find itself released already and
        // end before the destruction.
        gLooseEntered = false;
        gLooseRelease = false;
        // Placement new keeps the memory out of the object's lifetime, so a destructor that throws
        // frees nothing under the running thread.
        cLoose* t = new (storage) cLoose;
        t->Start();
        ASSERT_TRUE(waitFor([] { return gLooseEntered.load(); }));
        if (state == sSuspended)
            t->Suspend();
        // Fetched first, as the object cannot be asked once its destructor has run.
        HANDLE handle = t->GetHandle();

        const char* thrown = nullptr;
        try
        {
            t->~cLoose();
        }
        catch (char* text)
        {
            thrown = text;
        }
        EXPECT_STREQ(thrown, "Destroy before exit");

        // Needed for the suspended round, whose thread would never see the release flag; it
        // changes nothing for a thread that is not suspended.
        ResumeThread(handle);
        gLooseRelease = true;
        EXPECT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
        // The refused destruction leaves the handle open, so the test closes it.
        CloseHandle(handle);
    }
}

TEST(Thread, DestroyingAnEndedThreadsObjectClosesItsHandle)
{
    alignas(cLoose) static unsigned char storage[sizeof(cLoose)];
    // Set before the start, so Run returns without looping.
    gLooseRelease = true;
    cLoose* t = new (storage) cLoose;
    t->Start();
    HANDLE handle = t->GetHandle();
    ASSERT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
    EXPECT_NO_THROW(t->~cLoose());
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(handle, &flags));
}

TEST(Thread, BaseRunThrowsItsTextInTheNewThread)
{
    // The uncaught throw ends the whole process, hence a child. It returns 42 only when its
    // handler saw the expected text. The 30000 ms are longer than the child's own wait of 20000
    // ms, so a thread that hangs is reported as exit code 1.
    EXPECT_EQ(gRunChild("thread_child.exe", "", 30000), 42);
}
