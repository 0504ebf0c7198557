// The engine classes the game uses: Dravon's value classes and the
// interfaces of the plug-in classes it creates by name.
#pragma once

#include "color.h"
#include "fastfloat.h"
#include "initinfo.h"
#include "keyboard.h"
#include "mouse.h"
#include "pixelformat.h"
#include "sprite.h"
#include "surface.h"
#include "videodevice.h"

#include "channel.h"
#include "fmodsystem.h"
#include "music.h"
#include "musicchannel.h"
#include "sample.h"
