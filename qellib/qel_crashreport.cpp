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

bool gReportWritten = false;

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
} // namespace

LONG WINAPI gExceptionFilter(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& r = *info->ExceptionRecord;
    const char* text = faultText(r.ExceptionCode);
    if (!text)
        return EXCEPTION_CONTINUE_SEARCH;
    if (gReportWritten)
        return EXCEPTION_EXECUTE_HANDLER;
    gReportWritten = true;

    trace(cLog::ltException, "%s", text);
    trace(cLog::ltException, "at address 0x%08lx", reinterpret_cast<unsigned long>(r.ExceptionAddress));
    if (r.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r.NumberParameters >= 2)
        trace(cLog::ltException, "attempted %s address 0x%08lx", accessKind(r.ExceptionInformation[0]),
              static_cast<unsigned long>(r.ExceptionInformation[1]));
    reportRegisters(*info->ContextRecord);
    return EXCEPTION_EXECUTE_HANDLER;
}
