// The plug-in library's exports: the sound system and the classes behind
// the samples, channels and music it hands out.
#include "fmod_channel.h"
#include "fmod_music.h"
#include "fmod_musicchannel.h"
#include "fmod_sample.h"
#include "fmod_system.h"

#include "qel_plugin.h"

QEL_PLUGIN_BEGIN
    QEL_PLUGIN_CLASS(sound::cFModSystem)
    QEL_PLUGIN_CLASS(sound::cSample)
    QEL_PLUGIN_CLASS(sound::cChannel)
    QEL_PLUGIN_CLASS(sound::cMusic)
    QEL_PLUGIN_CLASS(sound::cMusicChannel)
QEL_PLUGIN_END
