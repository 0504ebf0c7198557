/*
 * Runs crash_child.exe once per kind of fault and checks what the crash handler leaves behind: the
 * exit code, the report in the HTML log and the minidump. The log is reduced by reportOf to bare
 * report lines, which are then matched as a whole against a regular expression built from shared
 * pieces for registers and place. Single values are picked out with field and compared with each
 * other. The child writes into the working directory, so old files are deleted before a run whose
 * output is checked.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

namespace
{
const std::string kLine = "<Font Color=\"#7F007F\"><B>Exception : </B></Font><Font Color=\"#7F007F\"><B>";
const std::string kEnd = "</B></Font>\r\n";

// The report lines after the child's "faulting" line, with the label and
// colours removed.
std::string reportOf(const std::string& log)
{
    std::string report;
    // The search starts at the line the child traces just before it faults, so anything logged
    // earlier is left out.
    size_t at = log.find("faulting\r\n");
    if (at == std::string::npos)
        return "no faulting line";
    for (at = log.find(kLine, at); at != std::string::npos; at = log.find(kLine, at))
    {
        at += kLine.size();
        size_t end = log.find(kEnd, at);
        report += log.substr(at, end - at) + "\n";
        // Going on from the end marker keeps each report line from being found twice.
        at = end;
    }
    return report;
}

// Spaces are matched literally, and each value must have its full width: eight hex digits for the
// 32-bit registers, four for the segment registers.
const char* kRegisters = "EAX = [0-9a-f]{8}    DS = [0-9a-f]{4}h    CS:EIP = [0-9a-f]{4}h:[0-9a-f]{8}h\n"
                         "EBX = [0-9a-f]{8}    ES = [0-9a-f]{4}h    SS:ESP = [0-9a-f]{4}h:[0-9a-f]{8}h\n"
                         "ECX = [0-9a-f]{8}    FS = [0-9a-f]{4}h    SS:EBP = [0-9a-f]{4}h:[0-9a-f]{8}h\n"
                         "EDX = [0-9a-f]{8}    GS = [0-9a-f]{4}h\n"
                         "ESI = [0-9a-f]{8}\n"
                         "EDI = [0-9a-f]{8}    Flags = [0-9a-f]{8}\n";

// Where the fault is, after the registers: its module and offset, the
// thread, the stack from the faulting address on, and the minidump.
std::string placeLines(const char* fault, const char* thread)
{
    // At least one stack line is required but no exact number, since the depth differs between
    // faults. The minidump line must come last.
    return std::string("fault ") + fault + "\nthread " + thread +
           "\n(stack [0-9]+: [^\n]+\n)+minidump crash_child\\.dmp\n";
}

// These pieces are regular expressions, hence the doubled backslashes: one for the C++ string, one
// to make dots, plus signs and brackets literal.
const char* kInChild = "in crash_child\\.exe \\+ 0x[0-9a-f]{8}";
const char* kMain = "main \\(id 0x[0-9a-f]{8}\\)";
const char* kUnnamed = "0x[0-9a-f]{8}, not one the library named";

struct sCrash
{
    const char* m_Fault;
    unsigned long m_ExitCode;
    std::string m_Report; // a regular expression
    bool m_AddressIsEip;  // false for the report made by hand
};

const std::string kReadLines =
    "Access Violation\\.\nat address 0x[0-9a-f]{8}\nattempted read from address 0x00000010\n";

// In "twice" the report is the divide error made by hand, with address 0 from its zeroed record,
// while the exit code is that of the real read fault that follows. In "together" eight threads
// fault, yet the pattern has room for one report only. The breakpoint has a test of its own,
// because it must leave no report.
const sCrash gCrashes[] = {
    {"divide", 0xC0000094,
     std::string("Divide by Zero\\.\nat address 0x[0-9a-f]{8}\n") + kRegisters + placeLines(kInChild, kMain), true},
    {"read", 0xC0000005, kReadLines + kRegisters + placeLines(kInChild, kMain), true},
    {"write", 0xC0000005,
     std::string("Access Violation\\.\nat address 0x[0-9a-f]{8}\nattempted write to address 0x00000020\n") +
         kRegisters + placeLines(kInChild, kMain),
     true},
    {"twice", 0xC0000005,
     std::string("Divide by Zero\\.\nat address 0x00000000\n") + kRegisters +
         placeLines("outside every module \\(0x00000000\\)", kMain),
     false},
    {"overflow", 0xC00000FD,
     std::string("Stack Overflow\\.\nat address 0x[0-9a-f]{8}\n") + kRegisters + placeLines(kInChild, kMain), true},
    {"together", 0xC0000005, kReadLines + kRegisters + placeLines(kInChild, kUnnamed), true},
    {"thread", 0xC0000005,
     kReadLines + kRegisters +
         placeLines(kInChild, "iThread \\(anonymous namespace\\)::cFaultingThread \\(id 0x[0-9a-f]{8}\\)"),
     true},
};

// The value of the first match of the pattern's group in the report.
std::string field(const std::string& report, const char* pattern)
{
    std::smatch match;
    // Only the first match counts, and the pattern must have one group, as match[1] is what is
    // returned.
    return std::regex_search(report, match, std::regex(pattern)) ? match[1].str() : "none";
}

// The first bytes of a file, empty when it cannot be read.
std::string headOf(const char* file)
{
    std::string bytes = gReadFile(file);
    // A file shorter than four bytes gives what there is, which then fails the comparison with the
    // signature.
    return bytes.substr(0, 4);
}
} // namespace

TEST(CrashReport, RealFaultsAreReportedOnceAndEndTheProcess)
{
    for (const sCrash& c : gCrashes)
    {
        std::string log = std::string("crash_") + c.m_Fault + ".html";
        // Without these deletes, files left by an earlier run or by the previous fault could
        // satisfy the checks.
        DeleteFileA(log.c_str());
        DeleteFileA("crash_child.dmp");
        // The conversion to long makes the codes comparable as signed 32-bit values: 0xC0000005
        // becomes -1073741819 on both sides.
        EXPECT_EQ(long(c.m_ExitCode), gRunChild("crash_child.exe", std::string(c.m_Fault) + " " + log)) << c.m_Fault;
        std::string report = reportOf(gReadFile(log));
        // A match of the whole text, not a search, so a second report or a stray line makes it
        // fail.
        EXPECT_TRUE(std::regex_match(report, std::regex(c.m_Report))) << c.m_Fault << ":\n" << report;
        EXPECT_EQ("MDMP", headOf("crash_child.dmp")) << c.m_Fault;
        if (c.m_AddressIsEip)
        {
            EXPECT_EQ(field(report, "at address 0x([0-9a-f]{8})"),
                      field(report, "CS:EIP = [0-9a-f]{4}h:([0-9a-f]{8})h"))
                << c.m_Fault;
            // The stack starts at the faulting address.
            EXPECT_EQ(field(report, "fault in ([^\n]+)"), field(report, "stack 0: ([^\n]+)")) << c.m_Fault;
        }
    }
}

// The stack goes on past the faulting function, into the callers.
TEST(CrashReport, StackReachesTheCallers)
{
    DeleteFileA("crash_read.html");
    gRunChild("crash_child.exe", "read crash_read.html");
    std::string report = reportOf(gReadFile("crash_read.html"));
    std::string fault = field(report, "fault in crash_child\\.exe \\+ (0x[0-9a-f]{8})");
    std::string caller = field(report, "stack 1: crash_child\\.exe \\+ (0x[0-9a-f]{8})");
    EXPECT_NE("none", caller) << report;
    // Two different offsets show that the walk moved on to another frame and did not repeat the
    // faulting one.
    EXPECT_NE(fault, caller) << report;
}

TEST(CrashReport, BreakpointIsLeftToTheSystem)
{
    DeleteFileA("crash_breakpoint.html");
    long code = gRunChild("crash_child.exe", "breakpoint crash_breakpoint.html");
    EXPECT_NE(-1, code) << "the child did not end";
    // The child's main returns 2 when the fault function comes back, so 2 would mean that the
    // breakpoint did not end it.
    EXPECT_NE(2, code) << "the child went on after the breakpoint";
    EXPECT_EQ("", reportOf(gReadFile("crash_breakpoint.html")));
}
