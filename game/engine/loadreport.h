// cLoadReport: how the engine's loading code (sprites, picture readers,
// archive entries, sound files) says why a picture, its frames or a file
// failed: as a line in the log, or, while the calling thread holds its
// reports, kept for the thread that asked for the work. A worker that loads
// for another thread holds them, and that thread logs them when it takes
// the result, so that the log shows them in the order of loading rather
// than in the order the workers finished.
//
// Every call is safe from any thread; each thread holds its own reports.
#pragma once

#include "dravonapi.h"
#include "qel_log.h"

#include <string>
#include <vector>

class DRAVONAPI cLoadReport
{
public:
    struct sReport
    {
        cLog::ELogType m_Type;
        std::string m_Text;

        bool operator==(const sReport& other) const { return m_Type == other.m_Type && m_Text == other.m_Text; }
    };

    // Logs the text as a line of that type, or keeps it while this thread
    // holds.
    static void Report(cLog::ELogType type, const char* format, ...) QEL_PRINTF(2, 3);
    // From now on this thread keeps its reports.
    static void Hold();
    // Ends this thread's holding; the reports it kept, in order.
    static std::vector<sReport> Release();
    // Logs reports that another thread kept, in order.
    static void Log(const std::vector<sReport>& reports);
};
