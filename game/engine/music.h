// cMusic: a piece of music loaded by cFModSystem::LoadStream, decoded while
// it plays and repeated at its end. It belongs to the sound system.
#pragma once

#include "qel_object.h"

class cMusicChannel;

class cMusic : public cObject
{
public:
    // True holds the piece where it is, false lets it go on.
    virtual void SetPaused(bool paused) = 0;
    virtual void Stop() = 0;
    // Starts the piece from its beginning; the channel carries its volume.
    virtual cMusicChannel* Play() = 0;
};
