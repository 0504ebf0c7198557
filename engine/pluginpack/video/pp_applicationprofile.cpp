/*
 * Passes display values to and from the application's profile, choosing the flag or the integer
 * call by kind and turning a cException into false.
 */
#include "pp_applicationprofile.h"

#include "qel_application.h"
#include "qel_exception.h"

namespace
{

const char* const kSection = "Display";

}

cApplicationProfile::cApplicationProfile(cApplication& application) : m_Application(application) {}

bool cApplicationProfile::Read(const char* name, EValue kind, int& value)
{
    try
    {
        // The assignment happens only after the call returns, so an exception leaves the caller's
        // value as it was.
        value = kind == vaFlag ? m_Application.GetProfileBool(kSection, name, value != 0)
                               : m_Application.GetProfileIntA(kSection, name, value);
        return true;
    }
    catch (cException&)
    {
        return false;
    }
}

bool cApplicationProfile::Write(const char* name, EValue kind, int value)
{
    try
    {
        if (kind == vaFlag)
            m_Application.SetProfileBool(kSection, name, value != 0);
        else
            m_Application.SetProfileInt(kSection, name, value);
        return true;
    }
    catch (cException&)
    {
        return false;
    }
}
