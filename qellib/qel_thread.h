// iThread: base of an object that runs its own operating-system thread. A
// class derives from it and overrides Run; Start creates the thread, which
// calls Run and ends when Run returns. The base keeps the thread's status,
// checks the order of the controlling calls and throws a fixed text (a
// char*, not a cException) on misuse; a refused call changes nothing.
// Stopping is cooperative: Terminate sets a flag that Run polls through
// ShouldTerminate.
//
// Destruction: the destructor throws "Destroy before exit" while the thread
// is running or suspended, so it is noexcept(false), and so is the
// destructor of every derived class unless it is declared otherwise (do not
// declare it noexcept: the throw would end the process). The throw is a
// diagnosis, not a rescue: `delete` frees the object's memory all the same
// and the derived members are already gone when the base's check runs. An
// owner therefore ends the thread first (TerminateAndWait(0xFFFFFFFF)), and
// a derived class whose Run uses its own members does so in its own
// destructor. A destructor that throws while another exception unwinds the
// stack ends the process.
#pragma once

#include "qel_api.h"

class QELAPI iThread
{
public:
    enum EStatus
    {
        tsCreated = 0,   // never started
        tsRunning = 1,   // started and, at the last refresh, still running
        tsSuspended = 2, // suspended by Suspend
        tsExited = 3,    // Run returned or Exit was called
        tsFailed = 4,    // creating the thread failed
    };

    // The Windows thread priorities, passed to the system unchanged.
    enum EPriority
    {
        tpIdle = -15,
        tpLowest = -2,
        tpBelowNormal = -1,
        tpNormal = 0,
        tpAboveNormal = 1,
        tpHighest = 2,
        tpTimeCritical = 15,
        tpErrorReturn = 0x7FFFFFFF, // the priority could not be read
    };

    // Sets the terminate request; it is never cleared.
    virtual void Terminate();

protected:
    iThread();
    // A new object in the fresh state; nothing is taken from the source.
    iThread(const iThread& other);
    // Refused with "Assign error" while a thread is running or suspended or
    // after a failed start; otherwise this object returns to the fresh state
    // (its ended thread's handle is closed) and nothing is copied.
    iThread& operator=(const iThread& other);
    virtual ~iThread() noexcept(false);

private:
    // The thread's work; returns its exit code. The base throws
    // "Illegal run() on base iThread" in the new thread.
    virtual int Run();

public:
    // Creates the thread. Refused with "Start during run" while a thread of
    // this object is running or suspended; restarts an ended one.
    void Start();
    // Both return the system's previous suspend count (0xFFFFFFFF when the
    // call fails).
    unsigned long Suspend();
    unsigned long Resume();
    // Result of waiting on the thread (0 ended, 258 timeout); 0xFFFFFFFF at
    // once unless the status is tsRunning. 0xFFFFFFFF as time: no limit.
    unsigned long WaitForExit(unsigned long ms);
    unsigned long TerminateAndWait(unsigned long ms);

    EStatus GetStatus() const;
    // 259 while the thread runs; 0xFFFFFFFF when it cannot be read.
    unsigned long GetExitCode() const;
    EPriority GetPriority() const;
    void SetPriority(EPriority priority);
    void* GetHandle() const { return m_Handle; }

    // Sleeps the calling thread; true when a queued callback (APC) ended an
    // alertable sleep early, false when the time elapsed.
    bool Sleep(unsigned long ms, bool alertable);

protected:
    bool ShouldTerminate() const { return __atomic_load_n(&m_TerminateRequest, __ATOMIC_ACQUIRE); }
    // Inside Run only: marks the object exited and ends the calling thread
    // (no destructors of Run's locals run).
    [[noreturn]] void Exit(unsigned long code);

private:
    static unsigned long __stdcall Execute(void* self);
    EStatus CheckStatus() const;
    // Brings a tsRunning status up to date, then throws the refusal of the
    // status from the table, if it has one.
    void check(const char* const* refusals) const;
    void refresh() const;
    EStatus status() const { return __atomic_load_n(&m_Status, __ATOMIC_ACQUIRE); }
    void setStatus(EStatus s) const { __atomic_store_n(&m_Status, s, __ATOMIC_RELEASE); }
    void closeHandle();

    // The status and the request are shared with the object's own thread
    // without a lock: single aligned stores, read and written atomically.
    unsigned long m_ThreadID;
    void* m_Handle;
    mutable EStatus m_Status;
    bool m_TerminateRequest;
};
