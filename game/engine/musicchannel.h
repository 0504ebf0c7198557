// cMusicChannel: the volume control of a playing cMusic.
#pragma once

#include "qel_object.h"

class cMusicChannel : public cObject
{
public:
    // 0 (silent) to 1 (full); values outside are taken as the nearer end.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
};
