// Starts a thread object whose class does not override Run. The base's Run
// throws its text in the new thread, where nothing catches it, so the
// process ends through the terminate handler. Exit codes: 42 the handler saw
// the base's text thrown as char*, 43 another text, 44 another exception,
// 1 the thread came back.
#include "qel_thread.h"

#include <windows.h>

#include <cstring>
#include <exception>

namespace
{
class cNoRun : public iThread
{
};

void onTerminate()
{
    UINT code = 44;
    try
    {
        if (std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    }
    catch (char* text)
    {
        code = strcmp(text, "Illegal run() on base iThread") == 0 ? 42 : 43;
    }
    catch (...)
    {
    }
    ExitProcess(code);
}
} // namespace

int main()
{
    std::set_terminate(onTerminate);
    // Never destroyed: if the thread came back, a destructor must not reach
    // the terminate handler and fake the expected exit.
    cNoRun* thread = new cNoRun;
    thread->Start();
    thread->WaitForExit(20000);
    return 1;
}
