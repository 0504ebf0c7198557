/*
 * Builds exceptions that own their texts, and reports errors to the log and the screen. The
 * constructors that take an error or a text end in init, which copies both strings and then logs;
 * those without a text first fetch one through initSystemText. Copying an exception bypasses init,
 * so one failure is logged once however often its object is copied. gFailAssert throws such an
 * exception, while gShowError reports without throwing.
 */
#include "qel_exception.h"

#include "qel_log.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The assertion, log and message box texts are formatted into buffers of
// this size; longer texts are cut to fit.
const int kTextBuffer = 2048;

// Null becomes an empty text, so both string members can be printed without a null check. The copy
// comes from malloc and must be released with free.
char* copyText(const char* text)
{
    text = gTextOrEmpty(text);
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(n));
    memcpy(copy, text, n);
    return copy;
}
} // namespace

cException::cException(const char* file, int line)
{
    // The error code is read before any other system call here can overwrite it.
    initSystemText(file, line, GetLastError());
}

cException::cException(const char* file, int line, int code)
{
    // The code turns unsigned on the way: -1 is looked up as 4294967295.
    initSystemText(file, line, code);
}

cException::cException(const char* file, int line, const cString& text)
{
    init(file, line, text.GetReadPtr());
}

cException::cException(const char* file, int line, const char* text)
{
    init(file, line, text);
}

cException::cException(char* file, int line) : cException(static_cast<const char*>(file), line) {}

cException::cException(char* file, int line, int code) : cException(static_cast<const char*>(file), line, code) {}

cException::cException(char* file, int line, const cString& text)
    : cException(static_cast<const char*>(file), line, text)
{
}

cException::cException(char* file, int line, char* text)
    : cException(static_cast<const char*>(file), line, static_cast<const char*>(text))
{
}

cException::cException(const cException& other)
    : m_Message(copyText(other.m_Message)), m_Line(other.m_Line), m_SourceFile(copyText(other.m_SourceFile))
{
}

cException& cException::operator=(const cException& other)
{
    // Without this test, self-assignment would free the texts before copying them.
    if (this != &other)
    {
        free(m_Message);
        free(m_SourceFile);
        m_Message = copyText(other.m_Message);
        m_Line = other.m_Line;
        m_SourceFile = copyText(other.m_SourceFile);
    }
    return *this;
}

cException::~cException()
{
    free(m_Message);
    free(m_SourceFile);
}

void cException::init(const char* file, int line, const char* text)
{
    m_Message = copyText(text);
    m_Line = line;
    m_SourceFile = copyText(file);
    // Log reads all three members, so it must come last.
    Log();
}

// The system's text for a Windows error code, without the line break
// Windows appends.
void cException::initSystemText(const char* file, int line, unsigned long code)
{
    char* text = nullptr;
    // Windows allocates the buffer and stores its address in text. No insert arguments are passed,
    // so placeholders such as %1 must stay unexpanded.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 1024, reinterpret_cast<char*>(&text), 0, nullptr);
    if (n == 0 || !text)
    {
        char unknown[64];
        snprintf(unknown, sizeof unknown, "Unknown system error %lu", code);
        init(file, line, unknown);
        return;
    }
    // "Access is denied.\r\n" shrinks from 19 to 17 characters.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n'))
        text[--n] = 0;
    init(file, line, text);
    // init has made its own copy, so the system buffer can go.
    LocalFree(text);
}

void cException::Log()
{
    cLog* log = cLog::GetInstance();
    if (!log)
        return;
    char text[kTextBuffer];
    snprintf(text, sizeof text, "File:[%s] Line:[%d] Message: [%s]", m_SourceFile, m_Line, m_Message);
    // The cString form writes verbatim; as a format, a percent sign in the message would be
    // interpreted.
    log->Trace(cLog::ltException, cString(text));
}

void cException::ReportError()
{
    char text[kTextBuffer];
    snprintf(text, sizeof text, "File: [%s]\nLine: [%d]\nMessage: [%s]", m_SourceFile, m_Line, m_Message);
    MessageBoxA(nullptr, text, "Exception", MB_OK | MB_ICONERROR);
}

void gFailAssert(int line, const char* file, const char* a, const char* b)
{
    char text[kTextBuffer];
    snprintf(text, sizeof text, "Assertion failure: %s\n%s", gTextOrEmpty(a), gTextOrEmpty(b));
    throw cException(file, line, text);
}

void gFailAssert(int line, char* file, char* a, char* b)
{
    // The cast selects the const overload; without it this function would call itself endlessly.
    gFailAssert(line, static_cast<const char*>(file), a, b);
}

void gShowError(char* text)
{
    gShowError(static_cast<const char*>(text));
}

void gShowError(const char* text)
{
    text = gTextOrEmpty(text);
    // Logged first, because the message box blocks until the user closes it.
    if (cLog* log = cLog::GetInstance())
        log->Trace(cLog::ltError, cString(text));
    MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR);
}
