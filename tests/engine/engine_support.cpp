/*
 * Backs the engine tests with an in-memory stream, a log file per test, a message pump and a way
 * to run shell commands from under Wine. gRunUnix ties the helpers together: gUnixPath translates
 * the path of a marker file, the shell writes its exit status there, and gPumpMessages keeps
 * windows answering between polls of it.
 */
#include "engine_support.h"

#include "child_process.h"
#include "qel_log.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

bool cBytesStream::Seek(int position)
{
    // The end itself is a valid position, and a refused seek leaves the position as it was.
    if (position < 0 || position > int(m_Bytes.size()))
        return false;
    m_Position = position;
    return true;
}

int cBytesStream::Read(void* buffer, int count)
{
    // Clamped to what is left: with 10 bytes, position 8 and count 5, n is 2; at the end it is 0.
    int n = std::max(0, std::min(count, int(m_Bytes.size()) - m_Position));
    memcpy(buffer, m_Bytes.data() + m_Position, size_t(n));
    m_Position += n;
    return n;
}

int cBytesStream::Write(const void* data, int count)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Appends whatever m_Position is and leaves it alone, so a reader can go on to the new bytes.
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + count);
    return count;
}

cLogCapture::cLogCapture(const std::string& name) : m_Name(name)
{
    // Deleted before the log opens, so that Text and Count see nothing of an earlier run.
    DeleteFileA(m_Name.c_str());
    cLog::New(m_Name.c_str());
}

cLogCapture::~cLogCapture()
{
    cLog::Delete();
}

std::string cLogCapture::Text() const
{
    return gReadFile(m_Name);
}

int cLogCapture::Count(const std::string& text) const
{
    std::string log = Text();
    int n = 0;
    // Resumes after the whole match, so overlapping ones count once: "aa" in "aaaa" gives 2.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        n++;
    return n;
}

std::vector<unsigned char> gReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void gPumpMessages(int ms)
{
    DWORD start = GetTickCount();
    // The queue is drained at least once, even for 0 ms.
    do
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < DWORD(ms));
}

std::string gUnixPath(const std::string& windowsPath)
{
    typedef char*(CDECL * tUnixName)(LPCWSTR);
    tUnixName unixName = reinterpret_cast<tUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return std::string();
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* name = unixName(wide.c_str());
    if (!name)
        return std::string();
    std::string result(name);
    // Wine allocates the name on the process heap and leaves freeing it to the caller, hence the
    // copy first.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Wine starts Unix programs without a process handle to wait on, so the
// shell leaves the exit status in a file that is polled. The process
// information it returns then holds no handles but whatever was on its
// stack, which may name one of this process's own handles (such as the
// cached root key of the registry): none of it is closed.
int gRunUnix(const std::string& command, int timeoutMs)
{
    std::string marker = gBesideTests("unix_status.txt");
    // A status left by an earlier run would otherwise be taken for this command's.
    DeleteFileA(marker.c_str());
    std::string unixMarker = gUnixPath(marker);
    if (unixMarker.empty())
        return -1;
    std::string line = "/bin/sh -c \"" + command + "; echo $? > '" + unixMarker + "'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    for (DWORD start = GetTickCount(); GetTickCount() - start < DWORD(timeoutMs);)
    {
        gPumpMessages(10);
        std::string status = gReadFile(marker);
        // echo ends the status with a newline, so an empty or half-written file is polled again.
        if (!status.empty() && status.back() == '\n')
        {
            DeleteFileA(marker.c_str());
            return atoi(status.c_str());
        }
    }
    return -1;
}
