// One PNG for reviewing the art against the game's boxes: the room with each
// tool lying on every place, the dog, and a pour, with every box the game
// tests drawn over them.
#pragma once

#include "picture_render.h"

#include <string>
#include <vector>

// strips[i] belongs to gPictures[i].
bool gWriteBoxSheet(const std::string& path, const std::vector<cStrip>& strips);
