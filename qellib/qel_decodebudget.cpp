/*
 * Keeps one process-wide byte count with compare-and-swap loops, so checking and adding act as one
 * step without a lock.
 */
#include "qel_decodebudget.h"

#include <atomic>

namespace
{
std::atomic<uint64_t> gHeld(0);
std::atomic<uint64_t> gLimit(cDecodeBudget::DefaultLimit);
} // namespace

bool cDecodeBudget::Reserve(uint64_t bytes)
{
    uint64_t held = gHeld.load();
    do
    {
        // Compared by subtraction because held + bytes could wrap. A failed exchange reloads held
        // and tests again.
        if (bytes > gLimit.load() || held > gLimit.load() - bytes)
            return false;
    } while (!gHeld.compare_exchange_weak(held, held + bytes));
    return true;
}

// Never below zero, whatever a caller gives back.
void cDecodeBudget::Release(uint64_t bytes)
{
    uint64_t held = gHeld.load();
    while (!gHeld.compare_exchange_weak(held, held > bytes ? held - bytes : 0))
    {
    }
}

uint64_t cDecodeBudget::GetHeld()
{
    return gHeld.load();
}

uint64_t cDecodeBudget::GetLimit()
{
    return gLimit.load();
}

void cDecodeBudget::SetLimit(uint64_t bytes)
{
    // A limit below the held count refuses reservations until enough is released.
    gLimit.store(bytes);
}
