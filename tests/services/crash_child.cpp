// A program that faults on purpose, with the crash handler installed and a
// log open: crash_child <fault> <log file>.
#include "qel_crashreport.h"
#include "qel_log.h"
#include "qel_thread.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace
{
// Volatile, so the compiler can neither fold the faults away nor see them.
volatile int gZero = 0;
volatile uintptr_t gReadAddress = 0x10;
volatile uintptr_t gWriteAddress = 0x20;

void divideByZero()
{
    gZero = 7 / gZero;
}
void readLow()
{
    gZero = *reinterpret_cast<volatile int*>(gReadAddress);
}
void writeLow()
{
    *reinterpret_cast<volatile int*>(gWriteAddress) = 1;
}
void breakpoint()
{
    DebugBreak();
}

// Recursion that only the exhausted stack ends.
int deepen(int depth)
{
    volatile char block[4096];
    block[0] = char(depth);
    if (gZero == 1)
        return block[0];
    return deepen(depth + 1) + block[0];
}

void overflow()
{
    gZero = deepen(0);
}

DWORD WINAPI readWhenReleased(void* event)
{
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    readLow();
    return 0;
}

// Eight threads released at once all read address 0x10.
void together()
{
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    for (int i = 0; i < 8; i++)
        CreateThread(nullptr, 0, readWhenReleased, go, 0, nullptr);
    Sleep(200);
    SetEvent(go);
    Sleep(INFINITE);
}

// A thread of the library's faults.
class cFaultingThread : public iThread
{
    int Run() override
    {
        readLow();
        return 0;
    }
};

void libraryThread()
{
    static cFaultingThread thread;
    thread.Start();
    Sleep(INFINITE);
}

// A report made by hand first, then a real fault: no second report.
void twice()
{
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
    CONTEXT context = {};
    RtlCaptureContext(&context);
    EXCEPTION_POINTERS info = {&record, &context};
    if (gExceptionFilter(&info) != 1)
        ExitProcess(3);
    readLow();
}

struct sFault
{
    const char* m_Name;
    void (*m_Run)();
};

const sFault gFaults[] = {
    {"divide", divideByZero}, {"read", readLow},      {"write", writeLow},    {"breakpoint", breakpoint},
    {"twice", twice},         {"overflow", overflow}, {"together", together}, {"thread", libraryThread},
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    cLog::New(argv[2]);
    SetUnhandledExceptionFilter(gExceptionFilter);
    trace("faulting");
    for (const sFault& f : gFaults)
        if (strcmp(f.m_Name, argv[1]) == 0)
            f.m_Run();
    return 2;
}
