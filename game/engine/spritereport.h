// cSpriteReport: how sprites and picture readers say why a picture or its
// frames failed: as an error line in the log, or, while the calling thread
// holds its reports, kept for the thread that asked for the work. A worker
// that reads pictures for another thread holds them, and that thread logs
// them when it takes the result, so that the log shows them in the order
// of loading rather than in the order the workers finished.
//
// Every call is safe from any thread; each thread holds its own reports.
#pragma once

#include "dravonapi.h"
#include "qel_string.h"

#include <string>
#include <vector>

class DRAVONAPI cSpriteReport
{
public:
    // Logs the text as an error line, or keeps it while this thread holds.
    static void Error(const char* format, ...) QEL_PRINTF(1, 2);
    // From now on this thread keeps its reports.
    static void Hold();
    // Ends this thread's holding; the reports it kept, in order.
    static std::vector<std::string> Release();
    // Logs reports that another thread kept, in order, as error lines.
    static void Log(const std::vector<std::string>& reports);
};
