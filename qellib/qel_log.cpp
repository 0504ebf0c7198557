#include "qel_log.h"

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <mutex>

cLog* cLog::theLog[cLog::kMaxLogs];
int cLog::theLogCount = 0;

namespace
{
struct sDefaultLayout
{
    const char* m_Label;
    const char* m_PrefixStart;
    const char* m_PrefixEnd;
    const char* m_TextStart;
    const char* m_TextEnd;
    bool m_Shown;
};

// Indexed by cLog::ELogType.
const sDefaultLayout gDefaultLayouts[] = {
    {"", "", "", "", "", true},
    {"%sDebug     : %s", "<Font Color=\"#326496\">", "</Font>", "", "", false},
    {"%sError     : %s", "<Font Color=\"#FF0000\"><B>", "</B></Font>", "<Font Color=\"#FF0000\" Size=\"+2\"><B>",
     "</B></Font>", true},
    {"%sWarning   : %s", "<Font Color=\"#FF7F00\"><B>", "</B></Font>", "<B>", "</B>", true},
    {"%sInfo      : %s", "<Font Color=\"#0000FF\">", "</Font>", "", "", true},
    {"%sAssert    : %s", "<Font Color=\"#7F007F\"><B>", "</B></Font>", "<Font Color=\"#7F007F\"><B>", "</B></Font>",
     true},
    {"%sException : %s", "<Font Color=\"#7F007F\"><B>", "</B></Font>", "<Font Color=\"#7F007F\"><B>", "</B></Font>",
     true},
};

bool isValid(cLog::ELogType type)
{
    return type >= cLog::ltPlain && type <= cLog::ltException;
}

void copyField(char* field, const char* text, int size)
{
    strncpy(field, gTextOrEmpty(text), size - 1);
    field[size - 1] = 0;
}

const int kTraceBuffer = 1024;

// One lock for every log and the stack: a line is written whole under it,
// and New, Delete and the global trace functions hold it while they find
// and use the current log. Recursive, since a log's own lines (banners,
// a trace from a destructor) are written while it is held. Built on first
// use and never destroyed, so that static constructors and destructors of
// any module may trace.
std::recursive_mutex& logLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

typedef std::lock_guard<std::recursive_mutex> tLogHold;
} // namespace

cLog::cLog(const cString& fileName)
{
    tLogHold hold(logLock());
    for (int t = 0; t < kTypes; t++)
    {
        const sDefaultLayout& d = gDefaultLayouts[t];
        SetTypeLayout(ELogType(t), d.m_PrefixStart, d.m_PrefixEnd, d.m_TextStart, d.m_TextEnd);
        m_Layout[t].m_Shown = d.m_Shown;
    }
    m_File = fopen(fileName.GetReadPtr(), "w+");
    LogHeader();
    if (theLogCount < kMaxLogs)
        theLog[theLogCount++] = this;
}

cLog::~cLog()
{
    tLogHold hold(logLock());
    if (m_File)
    {
        WriteBanner("---------- Log killed  (%s, %s) ----------</Font></B>");
        fputs("</BODY>\n</HTML>", m_File);
        fclose(m_File);
    }
    unregister();
}

// Takes this log's own entry out of the stack; the logs above it move down.
// A log that was never registered (the sixth) leaves the stack alone, and a
// log destroyed out of order leaves no dangling entry behind.
void cLog::unregister()
{
    for (int i = theLogCount - 1; i >= 0; i--)
    {
        if (theLog[i] != this)
            continue;
        for (int j = i; j < theLogCount - 1; j++)
            theLog[j] = theLog[j + 1];
        theLog[--theLogCount] = nullptr;
        return;
    }
}

void cLog::WriteBanner(const char* what)
{
    char date[16], time[16];
    _strdate(date);
    _strtime(time);
    fputs("<Font Size=\"+2\" Color=\"#000000\"><B>", m_File);
    fprintf(m_File, what, date, time);
}

void cLog::LogHeader()
{
    if (!m_File)
        return;
    fputs("<HTML>\n<HEAD>\n", m_File);
    fputs("    <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n", m_File);
    fputs("    <META NAME=\"Author\" CONTENT=\"Quellan Entertainment B.V.\">\n", m_File);
    fputs("<TITLE>Automatically generated logfile</TITLE>\n</HEAD>\n\n", m_File);
    fputs("<BODY>\n<PRE><FONT COLOR=\"#000000\">\n", m_File);
    WriteBanner("---------- Log created (%s, %s) ----------</Font></B>\n");
    fputs("<Font Size=\"+1\" Color=\"#000000\"><B>qelLib version 1.0 build #15</Font></B>\n", m_File);
    fflush(m_File);
}

void cLog::New(const cString& fileName)
{
    new cLog(fileName);
}

void cLog::Delete()
{
    tLogHold hold(logLock());
    delete GetInstance();
}

cLog* cLog::GetInstance()
{
    tLogHold hold(logLock());
    return theLogCount > 0 ? theLog[theLogCount - 1] : nullptr;
}

void cLog::HideType(ELogType type)
{
    tLogHold hold(logLock());
    if (isValid(type))
        m_Layout[type].m_Shown = false;
}

void cLog::ShowType(ELogType type)
{
    tLogHold hold(logLock());
    if (isValid(type))
        m_Layout[type].m_Shown = true;
}

void cLog::SetTypeLayout(ELogType type, const char* prefixStart, const char* prefixEnd, const char* textStart,
                         const char* textEnd)
{
    if (!isValid(type))
        return;
    tLogHold hold(logLock());
    sLayout& l = m_Layout[type];
    copyField(l.m_PrefixStart, prefixStart, kLayoutText);
    copyField(l.m_PrefixEnd, prefixEnd, kLayoutText);
    copyField(l.m_TextStart, textStart, kLayoutText);
    copyField(l.m_TextEnd, textEnd, kLayoutText);
}

void cLog::SetTypeLayout(ELogType type, char* prefixStart, char* prefixEnd, char* textStart, char* textEnd)
{
    SetTypeLayout(type, static_cast<const char*>(prefixStart), prefixEnd, textStart, textEnd);
}

// Writes the label and the text start; false when the line is dropped
// (no file, a hidden type, or a value that is no line type).
bool cLog::BeginLine(ELogType type)
{
    if (!m_File || !isValid(type) || !m_Layout[type].m_Shown)
        return false;
    const sLayout& l = m_Layout[type];
    if (type != ltPlain)
        fprintf(m_File, gDefaultLayouts[type].m_Label, l.m_PrefixStart, l.m_PrefixEnd);
    fputs(l.m_TextStart, m_File);
    return true;
}

void cLog::EndLine(ELogType type)
{
    fputs(m_Layout[type].m_TextEnd, m_File);
    fputs("\n", m_File);
    fflush(m_File);
}

void cLog::Trace(ELogType type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceArgs(type, format, args);
    va_end(args);
}

void cLog::Trace(ELogType type, char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceArgs(type, format, args);
    va_end(args);
}

void cLog::traceArgs(ELogType type, const char* format, va_list args)
{
    tLogHold hold(logLock());
    if (!BeginLine(type))
        return;
    vfprintf(m_File, gTextOrEmpty(format), args);
    EndLine(type);
}

void cLog::Trace(ELogType type, const cString& text)
{
    tLogHold hold(logLock());
    if (!BeginLine(type))
        return;
    fwrite(text.GetReadPtr(), 1, text.GetLength(), m_File);
    EndLine(type);
}

// The global trace functions: silent, without formatting, while no log
// exists. Formatted messages go through a 1024-byte buffer; longer ones are
// cut to fit. Each holds the lock from finding the current log to its
// line, so a log deleted on another thread meanwhile is never used.
namespace
{
void traceText(cLog::ELogType type, const cString& text)
{
    tLogHold hold(logLock());
    if (cLog* log = cLog::GetInstance())
        log->Trace(type, text);
}

void traceFormatted(cLog::ELogType type, const char* format, va_list args)
{
    tLogHold hold(logLock());
    if (!cLog::GetInstance())
        return;
    char buffer[kTraceBuffer];
    vsnprintf(buffer, sizeof buffer, gTextOrEmpty(format), args);
    traceText(type, cString(buffer));
}

void traceLineFormatted(const char* file, int line, const char* format, va_list args)
{
    tLogHold hold(logLock());
    if (!cLog::GetInstance())
        return;
    char buffer[kTraceBuffer];
    vsnprintf(buffer, sizeof buffer, gTextOrEmpty(format), args);
    tracel(file, line, cString(buffer));
}
} // namespace

void trace(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceFormatted(cLog::ltInfo, format, args);
    va_end(args);
}

void trace(cLog::ELogType type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceFormatted(type, format, args);
    va_end(args);
}

void trace(char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceFormatted(cLog::ltInfo, format, args);
    va_end(args);
}

void trace(cLog::ELogType type, char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceFormatted(type, format, args);
    va_end(args);
}

void trace(const cString& text)
{
    traceText(cLog::ltInfo, text);
}

void tracel(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceLineFormatted(file, line, format, args);
    va_end(args);
}

void tracel(char* file, int line, char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceLineFormatted(file, line, format, args);
    va_end(args);
}

void tracel(const char* file, int line, const cString& text)
{
    tracel(cLog::ltInfo, file, line, text);
}

void tracel(cLog::ELogType type, const char* file, int line, const cString& text)
{
    tLogHold hold(logLock());
    if (cLog::GetInstance())
        traceText(type, cString::StringF("%s(%d): %s", gTextOrEmpty(file), line, text.GetReadPtr()));
}

void tracel(char* file, int line, const cString& text)
{
    tracel(static_cast<const char*>(file), line, text);
}

void tracel(cLog::ELogType type, char* file, int line, const cString& text)
{
    tracel(type, static_cast<const char*>(file), line, text);
}
