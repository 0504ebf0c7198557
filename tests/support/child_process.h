// Child processes for tests that need a process of their own: programs
// that lie beside the test executable, started with an exact command line.
#pragma once

#include <windows.h>

#include <string>

class cChild
{
public:
    cChild() = default;
    ~cChild();
    cChild(const cChild&) = delete;
    cChild& operator=(const cChild&) = delete;

    // program: a file beside the test executable, or empty to let the
    // system find the program named first on the command line. dir, when
    // not empty, is the child's working folder (made when missing); output,
    // when not empty, is a file in dir that receives the child's standard
    // output and error.
    bool Start(const std::string& program, const std::string& commandLine, const std::string& dir = "",
               const std::string& output = "");
    // Exit code, or -1 when the child did not end in time (it is then ended).
    long Wait(int timeoutMs = 60000);

private:
    HANDLE m_Process = nullptr;
};

// Full path of a file beside the test executable.
std::string gBesideTests(const std::string& name);
// Runs program to its end with an exact command line; its exit code or -1.
long gRunExact(const std::string& program, const std::string& commandLine, const std::string& dir,
               const std::string& output = "");
// Runs exeName (beside the test executable) with args in the current
// folder; its exit code or -1 when it could not start or did not end.
long gRunChild(const std::string& exeName, const std::string& args, int timeoutMs = 60000);

// The whole content of a file, or an empty string when it cannot be read.
std::string gReadFile(const std::string& path);
