/*
 * Runs one piece of work on a std::thread; joining it first lets m_Failure be read without a lock.
 */
#include "loadingthread.h"

#include <utility>

cLoadingThread::~cLoadingThread()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void cLoadingThread::Start(std::function<void()> work)
{
    // Assigning to a thread that is still joinable would end the program.
    Wait();
    m_Thread = std::thread([this, work = std::move(work)] {
        try
        {
            work();
        }
        catch (...)
        {
            m_Failure = std::current_exception();
        }
    });
}

bool cLoadingThread::Wait()
{
    if (!m_Thread.joinable())
        return false;
    m_Thread.join();
    if (std::exception_ptr failure = std::exchange(m_Failure, nullptr))
        std::rethrow_exception(failure);
    return true;
}
