// cDecodeBudget: the bytes that pictures and sounds decoded from files may
// hold at once in the whole process, pictures and frames of sprites and
// sound effects alike. A file of a few kilobytes can claim hundreds of
// megabytes once decoded; a reader reserves what it is about to keep and
// gives it back when it lets go, and what would pass the limit is refused
// like a damaged file, so that no set of files can exhaust the address
// space. The limit lies well above what the game's own files take.
// Every call is safe from any thread.
#pragma once

#include "qel_api.h"

#include <cstdint>

class QELAPI cDecodeBudget
{
public:
    static constexpr uint64_t DefaultLimit = uint64_t(512) << 20;

    // True, and the bytes counted as held, when they fit under the limit.
    static bool Reserve(uint64_t bytes);
    // Gives back bytes an earlier Reserve took.
    static void Release(uint64_t bytes);
    static uint64_t GetHeld();
    static uint64_t GetLimit();
    // A program (or a test) that needs another limit; what is held stays.
    static void SetLimit(uint64_t bytes);
};
