// cChannel: one Play of a cSample. It stays valid as long as the sound
// system, also after the sound has ended.
#pragma once

#include "qel_object.h"

class cChannel : public cObject
{
public:
    // Stops the sound; nothing happens when it has already ended.
    virtual void Stop() = 0;
};
