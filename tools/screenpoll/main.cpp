// screenpoll: waits, grab after grab, until a program's picture on the X
// display shows the awaited screen, and prints the wall-clock time (seconds
// since the epoch, as date +%s.%N) at which the grab that showed it began.
//
//   screenpoll --window ID [--log FILE] --ref NAME RGB_FILE... --await NAME
//              --limit RMSE --timeout SECONDS [--verbose]
//
// The picture is where the scripts' tl_place finds it: the video device's
// last picture line in the log FILE, else the window's corner and 640 x 480;
// both are read again before every grab. Each grab is box-averaged to 80 x 60
// and shows the closest reference when below the limit. Exit code 0 when the
// screen showed, 1 when the time ran out or the window or display went, 2
// for wrong options or references. --verbose reports the rounds at the end.
#include "poll_display.h"
#include "poll_place.h"
#include "poll_thumb.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

struct cOptions
{
    unsigned long m_Window = 0;
    std::string m_Log;
    std::vector<cReference> m_References;
    int m_Awaited = -1;
    double m_Limit = -1;
    double m_Timeout = -1;
    bool m_Verbose = false;
};

const char kUsage[] = "usage: screenpoll --window ID [--log FILE] --ref NAME RGB_FILE... --await NAME "
                      "--limit RMSE --timeout SECONDS [--verbose]";

double number(const char* text)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end)
        throw std::invalid_argument(std::string("not a number: ") + text);
    return value;
}

cOptions parse(int argc, char** argv)
{
    cOptions options;
    std::string awaited;
    for (int i = 1; i < argc; ++i)
    {
        std::string option = argv[i];
        int needs = option == "--verbose" ? 0 : option == "--ref" ? 2 : 1;
        if (i + needs >= argc)
            throw std::invalid_argument(kUsage);
        if (option == "--window")
            options.m_Window = std::strtoul(argv[i + 1], nullptr, 0);
        else if (option == "--log")
            options.m_Log = argv[i + 1];
        else if (option == "--ref")
            options.m_References.push_back(gReadReference(argv[i + 1], argv[i + 2]));
        else if (option == "--await")
            awaited = argv[i + 1];
        else if (option == "--limit")
            options.m_Limit = number(argv[i + 1]);
        else if (option == "--timeout")
            options.m_Timeout = number(argv[i + 1]);
        else if (option == "--verbose")
            options.m_Verbose = true;
        else
            throw std::invalid_argument(kUsage);
        i += needs;
    }
    for (size_t i = 0; i < options.m_References.size(); ++i)
        if (options.m_References[i].m_Name == awaited)
            options.m_Awaited = static_cast<int>(i);
    if (!options.m_Window || options.m_Limit <= 0 || options.m_Timeout < 0)
        throw std::invalid_argument(kUsage);
    if (options.m_Awaited < 0)
        throw std::invalid_argument("the awaited screen '" + awaited + "' has no --ref");
    return options;
}

double seconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

int poll(const cOptions& options)
{
    cDisplay display;
    std::unique_ptr<cPlaceLog> log;
    if (!options.m_Log.empty())
        log = std::make_unique<cPlaceLog>(options.m_Log);
    const std::string& awaited = options.m_References[options.m_Awaited].m_Name;
    std::string seen = "nothing";
    double start = seconds(CLOCK_MONOTONIC), end = start + options.m_Timeout;
    for (long rounds = 1;; ++rounds)
    {
        int x, y;
        if (!display.Corner(options.m_Window, x, y))
        {
            std::fprintf(stderr, "screenpoll: the window went before %s showed (last seen: %s)\n", awaited.c_str(),
                         seen.c_str());
            return 1;
        }
        cPlace place = gPictureAt(log.get(), x, y);
        timespec began;
        clock_gettime(CLOCK_REALTIME, &began);
        cPixels pixels;
        int screen = display.Grab(place, pixels) ? gScreenOf(gShrink(pixels), options.m_References, options.m_Limit)
                                                 : -1;
        seen = screen < 0 ? "unknown" : options.m_References[screen].m_Name;
        double now = seconds(CLOCK_MONOTONIC);
        if (screen == options.m_Awaited)
        {
            if (options.m_Verbose)
                std::fprintf(stderr, "screenpoll: %s after %ld rounds, %.2f ms a round\n", awaited.c_str(), rounds,
                             (now - start) * 1000 / rounds);
            std::printf("%lld.%09ld\n", static_cast<long long>(began.tv_sec), began.tv_nsec);
            return 0;
        }
        if (now > end)
        {
            std::fprintf(stderr, "screenpoll: %s did not show within %g s (last seen: %s)\n", awaited.c_str(),
                         options.m_Timeout, seen.c_str());
            return 1;
        }
    }
}

}

int main(int argc, char** argv)
{
    try
    {
        return poll(parse(argc, argv));
    }
    catch (const std::exception& problem)
    {
        std::fprintf(stderr, "screenpoll: %s\n", problem.what());
        return 2;
    }
}
