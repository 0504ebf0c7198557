// cFastFloat: a program keeps one static instance for as long as it uses
// the engine. While it lives the floating-point unit rounds to nearest, the
// mode the engine's float-to-integer conversions (lrintf) are written for;
// its destruction puts back the mode that was set before.
#pragma once

#include "dravonapi.h"

class DRAVONAPI cFastFloat
{
public:
    cFastFloat();
    ~cFastFloat();

    cFastFloat(const cFastFloat&) = delete;
    cFastFloat& operator=(const cFastFloat&) = delete;

private:
    int m_SavedRounding;
};
