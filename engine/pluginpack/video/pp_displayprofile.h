// iDisplayProfile: where the display choice is kept from one start to the
// next, as named values: numbers, and flags, which a profile may keep in a
// form of their own. The video device keeps it in the program's profile
// (cApplicationProfile); tests keep it in memory.
#pragma once

class iDisplayProfile
{
public:
    enum EValue
    {
        vaNumber,
        vaFlag
    };

    virtual ~iDisplayProfile() = default;

    // The value kept under name into value, which stays as it is where
    // none is kept; false when the profile cannot be read.
    virtual bool Read(const char* name, EValue kind, int& value) = 0;
    // Keeps value under name; false when it cannot be kept.
    virtual bool Write(const char* name, EValue kind, int value) = 0;
};
