#pragma once
// The game's three pieces, one band and one style: a swinging title tune
// (60 s, loops), a bouncier in-game tune (90 s, loops) and a short jingle
// for a game given up.
#include "snd_sequencer.h"

cSongPlan gTitlePlan();
cSongPlan gIngamePlan();
cSongPlan gGameOverPlan();
