#include "qel_crashreport.h"

#include "qel_log.h"

#include <dbghelp.h>

#include <cstdio>
#include <cstring>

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

// How long a faulting thread waits for the report to be written: the stack
// walk and the minidump take seconds on a busy machine.
const DWORD kReportWaitMs = 30000;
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
    case 0:
        return "read from";
    case 1:
        return "write to";
    case 8:
        return "execute at";
    default:
        return "access";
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

// Threads named for the report. A slot is claimed by exchanging a free id
// (0) for kClaimed, then given its name and last its thread's id, so a
// report never reads a half-written name.
struct sThreadName
{
    DWORD m_Id;
    char m_Name[48];
};
const DWORD kClaimed = 0xFFFFFFFF; // never a thread's id
sThreadName gThreadNames[64];

const char* threadName(DWORD id)
{
    for (const sThreadName& slot : gThreadNames)
        if (__atomic_load_n(&slot.m_Id, __ATOMIC_ACQUIRE) == id)
            return slot.m_Name;
    return nullptr;
}

// The return addresses listed at most.
const int kStackFrames = 32;

// dbghelp, loaded when a report is written: the stack walk and the minidump
// are left out where the system does not offer it.
struct sDbgHelp
{
    decltype(&SymSetOptions) m_SetOptions;
    decltype(&SymInitialize) m_Initialize;
    decltype(&SymCleanup) m_Cleanup;
    decltype(&StackWalk64) m_StackWalk;
    decltype(&SymFunctionTableAccess64) m_FunctionTable;
    decltype(&SymGetModuleBase64) m_ModuleBase;
    decltype(&MiniDumpWriteDump) m_WriteDump;
};

template <class tFunction>
bool bind(HMODULE module, const char* name, tFunction& function)
{
    function = reinterpret_cast<tFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

bool loadDbgHelp(sDbgHelp& d)
{
    HMODULE m = LoadLibraryA("dbghelp.dll");
    return m && bind(m, "SymSetOptions", d.m_SetOptions) && bind(m, "SymInitialize", d.m_Initialize) &&
           bind(m, "SymCleanup", d.m_Cleanup) && bind(m, "StackWalk64", d.m_StackWalk) &&
           bind(m, "SymFunctionTableAccess64", d.m_FunctionTable) && bind(m, "SymGetModuleBase64", d.m_ModuleBase) &&
           bind(m, "MiniDumpWriteDump", d.m_WriteDump);
}

// "module + 0x%08lx" of the module that holds the address, or "outside
// every module".
void placeOf(DWORD address, char* text, size_t size)
{
    HMODULE module = nullptr;
    char path[MAX_PATH];
    // A null address would name the executable.
    if (!address ||
        !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module) ||
        !GetModuleFileNameA(module, path, sizeof path))
    {
        snprintf(text, size, "outside every module (0x%08lx)", address);
        return;
    }
    const char* name = strrchr(path, '\\');
    snprintf(text, size, "%s + 0x%08lx", name ? name + 1 : path, address - reinterpret_cast<DWORD>(module));
}

void reportThreadName(DWORD id)
{
    if (const char* name = threadName(id))
        trace(cLog::ltException, "thread %s (id 0x%08lx)", name, id);
    else
        trace(cLog::ltException, "thread 0x%08lx, not one the library named", id);
}

// The faulting address, then the return addresses, as dbghelp's walk of
// the faulting thread's stack finds them.
void reportStack(const sDbgHelp& d, const CONTEXT& faultContext, HANDLE thread)
{
    CONTEXT context = faultContext; // the walk changes it
    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Eip;
    frame.AddrFrame.Offset = context.Ebp;
    frame.AddrStack.Offset = context.Esp;
    frame.AddrPC.Mode = frame.AddrFrame.Mode = frame.AddrStack.Mode = AddrModeFlat;
    for (int i = 0; i < kStackFrames; i++)
    {
        if (!d.m_StackWalk(IMAGE_FILE_MACHINE_I386, GetCurrentProcess(), thread, &frame, &context, nullptr,
                           d.m_FunctionTable, d.m_ModuleBase, nullptr) ||
            !frame.AddrPC.Offset)
            break;
        char place[MAX_PATH + 40];
        placeOf(DWORD(frame.AddrPC.Offset), place, sizeof place);
        trace(cLog::ltException, "stack %d: %s", i, place);
    }
}

// The executable's name with ".dmp" for ".exe", in the current folder.
void dumpName(char* name, size_t size)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    path[length < sizeof path ? length : 0] = 0;
    const char* base = strrchr(path, '\\');
    base = base ? base + 1 : path;
    const char* dot = strrchr(base, '.');
    snprintf(name, size, "%.*s.dmp", int(dot ? dot - base : strlen(base)), base);
}

void writeDump(const sDbgHelp& d, const EXCEPTION_POINTERS& info, DWORD threadId)
{
    char name[MAX_PATH];
    dumpName(name, sizeof name);
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        trace(cLog::ltException, "no minidump: %s cannot be made (%lu)", name, GetLastError());
        return;
    }
    MINIDUMP_EXCEPTION_INFORMATION fault{threadId, const_cast<EXCEPTION_POINTERS*>(&info), FALSE};
    if (d.m_WriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, &fault, nullptr, nullptr))
        trace(cLog::ltException, "minidump %s", name);
    else
        trace(cLog::ltException, "no minidump: writing %s failed (%lu)", name, GetLastError());
    CloseHandle(file);
}

// Where the fault is: its module, its thread, its stack, and the minidump.
void reportPlace(const EXCEPTION_POINTERS& info, DWORD threadId)
{
    char place[MAX_PATH + 40];
    placeOf(reinterpret_cast<DWORD>(info.ExceptionRecord->ExceptionAddress), place, sizeof place);
    trace(cLog::ltException, "fault %s%s", strncmp(place, "outside", 7) ? "in " : "", place);
    reportThreadName(threadId);
    sDbgHelp d;
    if (!loadDbgHelp(d))
    {
        trace(cLog::ltException, "no stack and no minidump: the system has no dbghelp.dll");
        return;
    }
    HANDLE process = GetCurrentProcess();
    HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId);
    d.m_SetOptions(SYMOPT_DEFERRED_LOADS);
    bool symbols = d.m_Initialize(process, nullptr, TRUE);
    reportStack(d, *info.ContextRecord, thread ? thread : GetCurrentThread());
    if (symbols)
        d.m_Cleanup(process);
    if (thread)
        CloseHandle(thread);
    writeDump(d, info, threadId);
}

void writeReport(const EXCEPTION_POINTERS& info, const char* text, DWORD threadId)
{
    const EXCEPTION_RECORD& r = *info.ExceptionRecord;
    trace(cLog::ltException, "%s", text);
    trace(cLog::ltException, "at address 0x%08lx", reinterpret_cast<unsigned long>(r.ExceptionAddress));
    if (r.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r.NumberParameters >= 2)
        trace(cLog::ltException, "attempted %s address 0x%08lx", accessKind(r.ExceptionInformation[0]),
              static_cast<unsigned long>(r.ExceptionInformation[1]));
    reportRegisters(*info.ContextRecord);
    reportPlace(info, threadId);
}

struct sReport
{
    const EXCEPTION_POINTERS* m_Info;
    const char* m_Text;
    DWORD m_Thread; // the faulting one
};

DWORD WINAPI reportThread(void* param)
{
    const sReport& report = *static_cast<const sReport*>(param);
    writeReport(*report.m_Info, report.m_Text, report.m_Thread);
    return 0;
}

// The report is written by a thread of its own while the faulting thread
// waits: after a stack overflow the faulting thread has too little stack
// left to format it.
void report(const EXCEPTION_POINTERS& info, const char* text)
{
    sReport job{&info, text, GetCurrentThreadId()};
    HANDLE writer = CreateThread(nullptr, kReportStack, reportThread, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!writer)
    {
        writeReport(info, text, GetCurrentThreadId());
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

void gSetCrashThreadName(const char* name)
{
    DWORD self = GetCurrentThreadId();
    for (sThreadName& slot : gThreadNames)
        if (__atomic_load_n(&slot.m_Id, __ATOMIC_ACQUIRE) == self)
            __atomic_store_n(&slot.m_Id, 0, __ATOMIC_RELEASE);
    if (!name)
        return;
    for (sThreadName& slot : gThreadNames)
    {
        DWORD free = 0;
        if (!__atomic_compare_exchange_n(&slot.m_Id, &free, kClaimed, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
            continue;
        snprintf(slot.m_Name, sizeof slot.m_Name, "%s", name);
        __atomic_store_n(&slot.m_Id, self, __ATOMIC_RELEASE);
        return;
    }
}
