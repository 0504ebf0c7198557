// cSample: a sound effect loaded by cFModSystem::LoadSample. It belongs to
// the sound system and lives as long as it.
#pragma once

#include "qel_object.h"

class cChannel;

class cSample : public cObject
{
public:
    // 2: every later Play repeats the sound until its channel is stopped.
    virtual void SetLoopMode(int mode) = 0;
    // Starts the sound at once and returns the channel playing it; may be
    // called from any thread (README, "Threads").
    virtual cChannel* Play() = 0;
};
