// Helpers of the engine tests: a stream over memory, the log of one test,
// files beside the test executable, messages, and commands run on the Unix
// side of Wine (xdotool, ImageMagick's import) against the X display.
#pragma once

#include "child_process.h"
#include "qel_stream.h"

#include <string>
#include <vector>

// An iIOStream over bytes in memory: reads from the start, writes append.
class cBytesStream : public iIOStream
{
public:
    explicit cBytesStream(std::vector<unsigned char> bytes = {}) : m_Bytes(std::move(bytes)), m_Position(0) {}

    bool Open(const cUrl&, int) override { return true; }
    void Close() override {}
    int GetSize() override { return int(m_Bytes.size()); }
    int GetPosition() override { return m_Position; }
    bool Seek(int position) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;

    const std::vector<unsigned char>& Bytes() const { return m_Bytes; }

private:
    std::vector<unsigned char> m_Bytes;
    int m_Position;
};

// Opens a log of its own for as long as it lives; Text gives what was written.
class cLogCapture
{
public:
    explicit cLogCapture(const std::string& name);
    ~cLogCapture();

    std::string Text() const;
    // How many times the text appears in the log.
    int Count(const std::string& text) const;

private:
    std::string m_Name;
};

// The bytes of a file, empty when it cannot be read.
std::vector<unsigned char> gReadBytes(const std::string& path);

// Dispatches this thread's messages for about that many milliseconds.
void gPumpMessages(int ms);
// The Unix path of a Windows path; empty when not running under Wine.
std::string gUnixPath(const std::string& windowsPath);
// Runs a shell command on the Unix side while pumping this thread's
// messages, so that windows go on answering; its exit status, or -1 when it
// cannot be started or does not end within the timeout.
int gRunUnix(const std::string& command, int timeoutMs = 30000);
