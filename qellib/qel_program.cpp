#include "qel_program.h"

#include "qel_exception.h"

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
    return 0;
}
