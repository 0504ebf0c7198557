/*
 * Runs programs that lie beside the test executable and collects their exit codes and output.
 * Start turns a program name into a full path, sets up the output file and keeps the process
 * handle; Wait uses that handle up, so one Start goes with one Wait. gRunExact and gRunChild do
 * both on a local cChild.
 */
#include "child_process.h"

#include <cstdio>

std::string gBesideTests(const std::string& name)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir(path, n);
    // Keeps the separator: "C:\t\tests.exe" gives "C:\t\" plus name. Without a separator npos + 1
    // is 0, which leaves name alone.
    return dir.substr(0, dir.find_last_of("\\/") + 1) + name;
}

cChild::~cChild()
{
    // A child nobody waited for gets one more second; after that Wait ends it.
    if (m_Process)
        Wait(1000);
}

bool cChild::Start(const std::string& program, const std::string& commandLine, const std::string& dir,
                   const std::string& output)
{
    if (!dir.empty())
        CreateDirectoryA(dir.c_str(), nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    HANDLE out = INVALID_HANDLE_VALUE;
    if (!output.empty())
    {
        // The TRUE makes the file handle inheritable; without it the child could not write to the
        // file.
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        out = CreateFileA((dir + "\\" + output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = out;
        si.hStdError = out;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    std::string path = program.empty() ? std::string() : gBesideTests(program);
    // CreateProcessA takes a writable command line, hence the copy.
    std::string line = commandLine;
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessA(path.empty() ? nullptr : path.c_str(), &line[0], nullptr, nullptr,
                                  out != INVALID_HANDLE_VALUE, 0, nullptr, dir.empty() ? nullptr : dir.c_str(), &si,
                                  &pi);
    // The child has its own inherited handle, so this one is closed whether or not the start
    // succeeded.
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    if (!started)
        return false;
    CloseHandle(pi.hThread);
    m_Process = pi.hProcess;
    return true;
}

// Closes the handle in both outcomes, so a second call returns -1 at once.
long cChild::Wait(int timeoutMs)
{
    if (!m_Process)
        return -1;
    long code = -1;
    if (WaitForSingleObject(m_Process, timeoutMs) == WAIT_OBJECT_0)
    {
        DWORD exitCode = 0;
        GetExitCodeProcess(m_Process, &exitCode);
        code = static_cast<long>(exitCode);
    }
    else
        TerminateProcess(m_Process, 1);
    CloseHandle(m_Process);
    m_Process = nullptr;
    return code;
}

long gRunExact(const std::string& program, const std::string& commandLine, const std::string& dir,
               const std::string& output)
{
    cChild child;
    if (!child.Start(program, commandLine, dir, output))
        return -1;
    return child.Wait();
}

long gRunChild(const std::string& exeName, const std::string& args, int timeoutMs)
{
    cChild child;
    if (!child.Start(exeName, "\"" + gBesideTests(exeName) + "\" " + args))
        return -1;
    return child.Wait(timeoutMs);
}

std::string gReadFile(const std::string& path)
{
    std::string content;
    // Binary mode keeps line ends as the child wrote them.
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return content;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        content.append(buffer, n);
    fclose(f);
    return content;
}
