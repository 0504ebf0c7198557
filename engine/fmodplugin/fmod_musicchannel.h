// sound::cMusicChannel: the volume control of a cMusic.
#pragma once

#include "musicchannel.h"

namespace sound
{
class cMusic;

class cMusicChannel : public ::cMusicChannel
{
    QEL_DECLARE_CLASS(cMusicChannel)

public:
    explicit cMusicChannel(cMusic& music);

    void SetVolume(float volume) override;
    float GetVolume() override;

private:
    cMusic& m_Music;
};
} // namespace sound
