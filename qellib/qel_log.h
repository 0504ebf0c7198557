// cLog: the HTML log of the program, and the global trace functions that
// write to the current log. Logs form a stack of at most five; the top one
// is current. While no log exists every trace call does nothing at all.
//
// Threads (README, "Threads"): every call here is safe from any thread. A
// line is written whole under one lock, which New, Delete and the global
// trace functions hold while they find and use the current log; a pointer
// from GetInstance is valid only until that log is deleted.
#pragma once

#include "qel_api.h"
#include "qel_string.h"
#include "qel_unknown.h"

#include <cstdarg>
#include <cstdio>

class QELAPI cLog : public cUnknown
{
public:
    enum ELogType
    {
        ltPlain = 0,
        ltDebug = 1,
        ltError = 2,
        ltWarning = 3,
        ltInfo = 4,
        ltAssert = 5,
        ltException = 6
    };

    explicit cLog(const cString& fileName);
    virtual ~cLog();

    static void New(const cString& fileName);
    static void Delete();
    static cLog* GetInstance();

    void HideType(ELogType type);
    void ShowType(ELogType type);
    void SetTypeLayout(ELogType type, const char* prefixStart, const char* prefixEnd, const char* textStart,
                       const char* textEnd);
    // The form that modules built against the first interface call.
    void SetTypeLayout(ELogType type, char* prefixStart, char* prefixEnd, char* textStart, char* textEnd);

    // Formats straight into the file, without a length limit.
    void Trace(ELogType type, const char* format, ...) QEL_PRINTF(3, 4);
    void Trace(ELogType type, char* format, ...) QEL_PRINTF(3, 4);
    // Writes the text verbatim.
    void Trace(ELogType type, const cString& text);

private:
    enum
    {
        kLayoutText = 36,
        kTypes = 7,
        kMaxLogs = 5
    };

    struct sLayout
    {
        char m_PrefixStart[kLayoutText];
        char m_PrefixEnd[kLayoutText];
        char m_TextStart[kLayoutText];
        char m_TextEnd[kLayoutText];
        bool m_Shown;
    };

    void LogHeader();
    void WriteBanner(const char* what);
    bool BeginLine(ELogType type);
    void EndLine(ELogType type);
    void unregister();
    void traceArgs(ELogType type, const char* format, va_list args);

    sLayout m_Layout[kTypes];
    FILE* m_File;

    static cLog* theLog[kMaxLogs];
    static int theLogCount;
};

// The text, or an empty text for null: reporting an error never fails on a
// missing text.
inline const char* gTextOrEmpty(const char* text)
{
    return text ? text : "";
}

QELAPI void trace(const char* format, ...) QEL_PRINTF(1, 2);
QELAPI void trace(cLog::ELogType type, const char* format, ...) QEL_PRINTF(2, 3);
QELAPI void trace(const cString& text);
QELAPI void tracel(const char* file, int line, const char* format, ...) QEL_PRINTF(3, 4);
QELAPI void tracel(const char* file, int line, const cString& text);
QELAPI void tracel(cLog::ELogType type, const char* file, int line, const cString& text);

// The same functions with the parameter types of the first interface, which
// modules built against it call by these names.
QELAPI void trace(char* format, ...) QEL_PRINTF(1, 2);
QELAPI void trace(cLog::ELogType type, char* format, ...) QEL_PRINTF(2, 3);
QELAPI void tracel(char* file, int line, char* format, ...) QEL_PRINTF(3, 4);
QELAPI void tracel(char* file, int line, const cString& text);
QELAPI void tracel(cLog::ELogType type, char* file, int line, const cString& text);
