/*
 * Formats printf-style error messages and logs them at once or, between Hold and Release, keeps
 * them in a per-thread list that Release hands over and Log can write out later.
 */
#include "spritereport.h"

#include "qel_log.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct sHeld
{
    bool m_Holding = false;
    std::vector<std::string> m_Reports;
};

// One per thread, so Release returns only what was reported on the thread that calls it.
thread_local sHeld tHeld;

}

void cSpriteReport::Error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    va_end(args);
    if (tHeld.m_Holding)
        tHeld.m_Reports.push_back(std::move(text));
    else
        trace(cLog::ltError, "%s", text.c_str());
}

void cSpriteReport::Hold()
{
    tHeld.m_Holding = true;
}

std::vector<std::string> cSpriteReport::Release()
{
    tHeld.m_Holding = false;
    std::vector<std::string> reports;
    reports.swap(tHeld.m_Reports);
    return reports;
}

void cSpriteReport::Log(const std::vector<std::string>& reports)
{
    for (const std::string& report : reports)
        trace(cLog::ltError, "%s", report.c_str());
}
