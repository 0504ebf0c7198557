#include "qel_thread.h"

#include "qel_crashreport.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

static_assert(sizeof(iThread::EStatus) == 4, "the status is a 32-bit field");
static_assert(iThread::tpIdle == THREAD_PRIORITY_IDLE && iThread::tpLowest == THREAD_PRIORITY_LOWEST &&
                  iThread::tpBelowNormal == THREAD_PRIORITY_BELOW_NORMAL &&
                  iThread::tpNormal == THREAD_PRIORITY_NORMAL &&
                  iThread::tpAboveNormal == THREAD_PRIORITY_ABOVE_NORMAL &&
                  iThread::tpHighest == THREAD_PRIORITY_HIGHEST &&
                  iThread::tpTimeCritical == THREAD_PRIORITY_TIME_CRITICAL &&
                  iThread::tpErrorReturn == static_cast<int>(THREAD_PRIORITY_ERROR_RETURN),
              "priorities are the system's values");

namespace
{
const char* const kDuringRun = "Start during run";
const char* const kAssign = "Assign error";
const char* const kDestroy = "Destroy before exit";

// The text that refuses each operation in each status, indexed by EStatus
// (created, running, suspended, exited, failed); null lets it go on.
const char* const gStartRefusals[] = {nullptr, kDuringRun, kDuringRun, nullptr, nullptr};
const char* const gSuspendRefusals[] = {"SuspendBeforeRun", nullptr, nullptr, "SuspendAfterExit", nullptr};
const char* const gResumeRefusals[] = {"ResumeBeforeRun", "ResumeDuringRun", nullptr, "ResumeAfterExit", nullptr};
const char* const gAssignRefusals[] = {nullptr, kAssign, kAssign, nullptr, kAssign};
const char* const gDestroyRefusals[] = {nullptr, kDestroy, kDestroy, nullptr, nullptr};

// Misuse texts are thrown as char*, so handlers of char* and of const char*
// both catch them.
[[noreturn]] void refuse(const char* text)
{
    throw const_cast<char*>(text);
}
} // namespace

iThread::iThread() : m_ThreadID(0), m_Handle(nullptr), m_Status(tsCreated), m_TerminateRequest(false) {}

iThread::iThread(const iThread&) : iThread() {}

iThread& iThread::operator=(const iThread& other)
{
    check(gAssignRefusals);
    if (this == &other)
        return *this;
    closeHandle();
    m_ThreadID = 0;
    setStatus(tsCreated);
    __atomic_store_n(&m_TerminateRequest, false, __ATOMIC_RELEASE);
    return *this;
}

iThread::~iThread() noexcept(false)
{
    check(gDestroyRefusals);
    closeHandle();
}

void iThread::Terminate()
{
    __atomic_store_n(&m_TerminateRequest, true, __ATOMIC_RELEASE);
}

int iThread::Run()
{
    refuse("Illegal run() on base iThread");
}

// The thread is made suspended and only let go once handle, identifier and
// status are stored: its Run sees them, and the status it writes when it
// ends is never overwritten here.
void iThread::Start()
{
    check(gStartRefusals);
    closeHandle();
    DWORD id = 0;
    HANDLE handle = CreateThread(nullptr, 0, Execute, this, CREATE_SUSPENDED, &id);
    if (!handle)
    {
        setStatus(tsFailed);
        refuse("Creation failure");
    }
    m_ThreadID = id;
    m_Handle = handle;
    setStatus(tsRunning);
    ResumeThread(handle);
}

unsigned long iThread::Suspend()
{
    check(gSuspendRefusals);
    DWORD previous = SuspendThread(m_Handle);
    if (previous < MAXIMUM_SUSPEND_COUNT)
        setStatus(tsSuspended);
    return previous;
}

// A count that reaches zero (previous count 1, or 0 when the thread was not
// suspended at all) makes the status read running again.
unsigned long iThread::Resume()
{
    check(gResumeRefusals);
    DWORD previous = ResumeThread(m_Handle);
    if (previous <= 1)
        setStatus(tsRunning);
    return previous;
}

unsigned long iThread::WaitForExit(unsigned long ms)
{
    if (status() != tsRunning)
        return WAIT_FAILED;
    return WaitForSingleObject(m_Handle, ms);
}

unsigned long iThread::TerminateAndWait(unsigned long ms)
{
    Terminate();
    return WaitForExit(ms);
}

iThread::EStatus iThread::GetStatus() const
{
    refresh();
    return status();
}

unsigned long iThread::GetExitCode() const
{
    DWORD code = 0;
    return GetExitCodeThread(m_Handle, &code) ? code : 0xFFFFFFFF;
}

iThread::EPriority iThread::GetPriority() const
{
    return static_cast<EPriority>(GetThreadPriority(m_Handle));
}

void iThread::SetPriority(EPriority priority)
{
    SetThreadPriority(m_Handle, priority);
}

bool iThread::Sleep(unsigned long ms, bool alertable)
{
    return SleepEx(ms, alertable) == WAIT_IO_COMPLETION;
}

void iThread::Exit(unsigned long code)
{
    setStatus(tsExited);
    gSetCrashThreadName(nullptr);
    ExitThread(code);
}

// A crash report names the thread "iThread" and its object's class.
unsigned long __stdcall iThread::Execute(void* self)
{
    iThread* thread = static_cast<iThread*>(self);
    const char* mangled = typeid(*thread).name();
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr);
    char name[64];
    snprintf(name, sizeof name, "iThread %s", plain ? plain : mangled);
    free(plain);
    gSetCrashThreadName(name);
    int result = thread->Run();
    thread->setStatus(tsExited);
    gSetCrashThreadName(nullptr);
    return static_cast<unsigned long>(result);
}

iThread::EStatus iThread::CheckStatus() const
{
    DWORD code = 0;
    GetExitCodeThread(m_Handle, &code);
    return code == STILL_ACTIVE ? tsRunning : tsExited;
}

void iThread::check(const char* const* refusals) const
{
    refresh();
    if (const char* text = refusals[status()])
        refuse(text);
}

// Only a running status is refreshed; the exchange keeps a status the
// thread itself wrote in the meantime.
void iThread::refresh() const
{
    EStatus expected = tsRunning;
    if (status() == tsRunning)
        __atomic_compare_exchange_n(&m_Status, &expected, CheckStatus(), false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

// The handle is forgotten once closed, so no later call can reach a
// handle value the system has since given to something else.
void iThread::closeHandle()
{
    if (m_Handle)
        CloseHandle(m_Handle);
    m_Handle = nullptr;
}
