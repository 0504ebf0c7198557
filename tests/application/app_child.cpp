// A program built on the library like the game: one global application
// object and an entry point that runs gRunApplication. The environment
// variable QEL_CHILD_MODE chooses what it does; every step writes a line to
// its log, which is named after the executable token of its command line.
//   (unset)    the command line to the log, then Init, Run, Finish
//   init-false Init fails: Run and Finish are skipped, Shutdown still runs
//   throw      Run throws cException: ShutdownCritical and the report
//   bad-alloc  Run throws std::bad_alloc: reported as a cException is
//   hardexit   HardExit from Init
//   check      exit code 1 when another process holds the instance lock,
//              3 when a second CheckInstance answers otherwise than the first
//   hold       takes the lock, sets event QEL_CHILD_READY, waits for
//              QEL_CHILD_RELEASE; exit code as for check
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_program.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
class cNoteOnExit : public cExitCallBack
{
public:
    cNoteOnExit(const char* text, bool critical) : m_Text(text), m_Critical(critical) {}
    bool IsCritical() override { return m_Critical; }
    void OnExit() override { trace("exit: %s", m_Text); }

private:
    const char* m_Text;
    bool m_Critical;
};

cNoteOnExit gPlain("plain", false);
cNoteOnExit gCritical("critical", true);
int gExitCode = 0;

bool isMode(const char* mode)
{
    const char* current = getenv("QEL_CHILD_MODE");
    return strcmp(current ? current : "", mode) == 0;
}

void waitForEvent(const char* variable)
{
    HANDLE event = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, getenv(variable));
    if (strcmp(variable, "QEL_CHILD_READY") == 0)
        SetEvent(event);
    else
        WaitForSingleObject(event, 30000);
    CloseHandle(event);
}

class cChildApp : public cApplication
{
public:
    cChildApp() : cApplication("QelTests\\AppChild") {}
    ~cChildApp() override { trace("~cChildApp"); }

    bool Init() override
    {
        trace("Init, type %d", static_cast<int>(GetApplicationType()));
        RegisterExit(&gPlain);
        RegisterExit(&gCritical);
        if (isMode(""))
            logCommandLine();
        else if (isMode("hardexit"))
            HardExit("bye %s %d");
        else if (isMode("check") || isMode("hold"))
            checkInstance();
        return !isMode("init-false");
    }

    void Run() override
    {
        trace("Run");
        if (isMode("throw"))
            throw cException("app_child", 7, "run failed");
        if (isMode("bad-alloc"))
            throw std::bad_alloc();
    }

    void Finish() override { trace("Finish"); }

private:
    void logCommandLine()
    {
        trace("Executable: [%s]", GetExecutableName().GetReadPtr());
        trace("Params: %d", GetParamCount());
        for (int i = 0; i < GetParamCount(); i++)
            trace("Param %d: [%s]", i, GetParam(i).GetReadPtr());
    }

    void checkInstance()
    {
        bool other = CheckInstance();
        gExitCode = CheckInstance() != other ? 3 : other ? 1 : 0;
        trace("CheckInstance: %d", gExitCode);
        if (isMode("hold"))
        {
            waitForEvent("QEL_CHILD_READY");
            waitForEvent("QEL_CHILD_RELEASE");
        }
    }
};

cChildApp gChildApp;
} // namespace

int main()
{
    int result = gRunApplication(cApplication::atGame);
    return result != 0 ? result : gExitCode;
}
