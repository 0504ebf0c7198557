// cLoadingThread: one piece of loading work on a thread of its own, so that
// the game can show its title while what only a game needs is still read.
// Start runs the work at once on a new thread; Wait waits for it to end and
// passes on, on the waiting thread, an exception the work let escape. The
// destructor waits too and drops such an exception.
//
// Threads (README, "Threads"): Start and Wait come from the thread that
// made the object; the work runs on the new thread and touches only what
// its caller hands it.
#pragma once

#include <exception>
#include <functional>
#include <thread>

class cLoadingThread
{
public:
    cLoadingThread() = default;
    ~cLoadingThread();
    cLoadingThread(const cLoadingThread&) = delete;
    cLoadingThread& operator=(const cLoadingThread&) = delete;

    // Runs work on a new thread; waits first for work started before.
    void Start(std::function<void()> work);
    // Waits for the work started last; true when there was work to wait
    // for, false when none was started since the last Wait. Rethrows what
    // the work threw, once.
    bool Wait();

private:
    std::thread m_Thread;
    std::exception_ptr m_Failure;
};
