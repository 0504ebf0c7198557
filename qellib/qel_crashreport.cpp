#include "qel_crashreport.h"

#include "qel_log.h"

namespace
{
struct sFault
{
    DWORD m_Code;
    const char* m_Text;
};

const sFault gFaults[] = {
    {EXCEPTION_ACCESS_VIOLATION, "Access Violation."},
    {EXCEPTION_IN_PAGE_ERROR, "Page Fault."},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "Illegal Instruction."},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "Floating Point Divide by Zero."},
    {EXCEPTION_FLT_STACK_CHECK, "Floating Point Stack Overflow."},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "Divide by Zero."},
    {EXCEPTION_PRIV_INSTRUCTION, "Priviledged Instruction."},
    {EXCEPTION_STACK_OVERFLOW, "Stack Overflow."},
};

// The thread that writes the report (0 before any fault) and whether the
// report is finished; shared by every faulting thread.
DWORD gReporter = 0;
bool gReportDone = false;

// How long a faulting thread waits for the report to be written.
const DWORD kReportWaitMs = 10000;
// The report is formatted on a stack of its own of this size.
const SIZE_T kReportStack = 256 * 1024;

const char* faultText(DWORD code)
{
    for (const sFault& f : gFaults)
        if (f.m_Code == code)
            return f.m_Text;
    return nullptr;
}

const char* accessKind(ULONG_PTR kind)
{
    switch (kind)
    {
    case 0: return "read from";
    case 1: return "write to";
    case 8: return "execute at";
    default: return "access";
    }
}

void reportRegisters(const CONTEXT& c)
{
    const cLog::ELogType t = cLog::ltException;
    trace(t, "EAX = %08lx    DS = %04lxh    CS:EIP = %04lxh:%08lxh", c.Eax, c.SegDs & 0xFFFF, c.SegCs & 0xFFFF, c.Eip);
    trace(t, "EBX = %08lx    ES = %04lxh    SS:ESP = %04lxh:%08lxh", c.Ebx, c.SegEs & 0xFFFF, c.SegSs & 0xFFFF, c.Esp);
    trace(t, "ECX = %08lx    FS = %04lxh    SS:EBP = %04lxh:%08lxh", c.Ecx, c.SegFs & 0xFFFF, c.SegSs & 0xFFFF, c.Ebp);
    trace(t, "EDX = %08lx    GS = %04lxh", c.Edx, c.SegGs & 0xFFFF);
    trace(t, "ESI = %08lx", c.Esi);
    trace(t, "EDI = %08lx    Flags = %08lx", c.Edi, c.EFlags);
}

void writeReport(const EXCEPTION_POINTERS& info, const char* text)
{
    const EXCEPTION_RECORD& r = *info.ExceptionRecord;
    trace(cLog::ltException, "%s", text);
    trace(cLog::ltException, "at address 0x%08lx", reinterpret_cast<unsigned long>(r.ExceptionAddress));
    if (r.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r.NumberParameters >= 2)
        trace(cLog::ltException, "attempted %s address 0x%08lx", accessKind(r.ExceptionInformation[0]),
              static_cast<unsigned long>(r.ExceptionInformation[1]));
    reportRegisters(*info.ContextRecord);
}

struct sReport
{
    const EXCEPTION_POINTERS* m_Info;
    const char* m_Text;
};

DWORD WINAPI reportThread(void* param)
{
    const sReport& report = *static_cast<const sReport*>(param);
    writeReport(*report.m_Info, report.m_Text);
    return 0;
}

// The report is written by a thread of its own while the faulting thread
// waits: after a stack overflow the faulting thread has too little stack
// left to format it.
void report(const EXCEPTION_POINTERS& info, const char* text)
{
    sReport job{&info, text};
    HANDLE writer = CreateThread(nullptr, kReportStack, reportThread, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!writer)
    {
        writeReport(info, text);
        return;
    }
    WaitForSingleObject(writer, kReportWaitMs);
    CloseHandle(writer);
}
} // namespace

// The first faulting thread writes the report; a fault of another thread
// meanwhile waits until the report is whole before the process ends, and a
// fault on the way (on the same thread) ends it at once.
LONG WINAPI gExceptionFilter(EXCEPTION_POINTERS* info)
{
    const char* text = faultText(info->ExceptionRecord->ExceptionCode);
    if (!text)
        return EXCEPTION_CONTINUE_SEARCH;
    DWORD self = GetCurrentThreadId();
    DWORD reporter = 0;
    if (__atomic_compare_exchange_n(&gReporter, &reporter, self, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
    {
        report(*info, text);
        __atomic_store_n(&gReportDone, true, __ATOMIC_RELEASE);
    }
    else if (reporter != self)
    {
        for (DWORD waited = 0; waited < kReportWaitMs && !__atomic_load_n(&gReportDone, __ATOMIC_ACQUIRE); waited += 10)
            Sleep(10);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}
