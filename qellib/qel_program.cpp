#include "qel_program.h"

#include "qel_exception.h"

#include <exception>

int gRunApplication(cApplication::EAppType type)
{
    cApplication* application = cApplication::GetInstance();
    if (!application)
    {
        gShowError("No application object exists.");
        return 1;
    }
    application->SetApplicationType(type);
    try
    {
        if (application->Init())
        {
            application->Run();
            application->Finish();
        }
        application->Shutdown();
    }
    catch (cException& e)
    {
        application->ShutdownCritical();
        e.ReportError();
    }
    // Any other exception (out of memory, a library's own) is reported the
    // same way instead of ending the program in std::terminate.
    catch (const std::exception& e)
    {
        // Made first, so that it is logged where a thrown one would be.
        cException report("qel_program", __LINE__, cString("Unexpected exception: ") + e.what());
        application->ShutdownCritical();
        report.ReportError();
    }
    return 0;
}
