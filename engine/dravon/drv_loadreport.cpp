/*
 * Formats messages and traces them at once or, after Hold, collects them until Release hands them
 * to the caller, who can pass them to Log. The state is thread_local, so Hold affects only the
 * calling thread.
 */
#include "loadreport.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct sHeld
{
    bool m_Holding = false;
    std::vector<cLoadReport::sReport> m_Reports;
};

thread_local sHeld tHeld;

}

void cLoadReport::Report(cLog::ELogType type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    va_end(args);
    if (tHeld.m_Holding)
        tHeld.m_Reports.push_back({type, std::move(text)});
    else
        trace(type, "%s", text.c_str());
}

void cLoadReport::Hold()
{
    tHeld.m_Holding = true;
}

std::vector<cLoadReport::sReport> cLoadReport::Release()
{
    tHeld.m_Holding = false;
    std::vector<sReport> reports;
    reports.swap(tHeld.m_Reports);
    return reports;
}

void cLoadReport::Log(const std::vector<sReport>& reports)
{
    for (const sReport& report : reports)
        trace(report.m_Type, "%s", report.m_Text.c_str());
}
