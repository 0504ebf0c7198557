// One PNG with every picture, its frames cut apart and numbered, for people
// to review the art at a glance.
#pragma once

#include "picture_render.h"

#include <string>
#include <vector>

// strips[i] belongs to gPictures[i].
bool gWriteContactSheet(const std::string& path, const std::vector<cStrip>& strips);
