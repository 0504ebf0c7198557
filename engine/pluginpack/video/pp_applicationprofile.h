// cApplicationProfile: the display values in section "Display" of the
// program's profile (cApplication's profile settings in the registry);
// flags are kept as the profile keeps flags. A profile that fails gives
// false; the application object has logged its exception.
#pragma once

#include "pp_displayprofile.h"

class cApplication;

class cApplicationProfile : public iDisplayProfile
{
public:
    explicit cApplicationProfile(cApplication& application);

    bool Read(const char* name, EValue kind, int& value) override;
    bool Write(const char* name, EValue kind, int value) override;

private:
    cApplication& m_Application;
};
