#pragma once
// Every sound file of the game's gamesounds.h, in its order: its exact
// name, how it is made and its bit rate.
#include <string>
#include <vector>

#include "snd_signal.h"

struct cAsset
{
    const char* m_File;
    cSound (*m_Build)();
    int m_Kbps;
};

const std::vector<cAsset>& gAssets();

// Synthesises and encodes every asset into folder (created when missing).
// Each file is written under a temporary name and renamed once complete, so
// a failed run never leaves a truncated file under a real name. Throws
// std::runtime_error (or std::invalid_argument for a bad note table).
void gWriteAssets(const std::string& folder);
