// cRandom: a small fixed-seed generator, so every build draws the same art.
// The standard library's distributions differ between implementations;
// this one is fully defined here.
#pragma once

#include <cstdint>

class cRandom
{
public:
    explicit cRandom(uint32_t seed) : m_State(seed * 2654435761u + 0x9e3779b9u)
    {
        if (m_State == 0)
            m_State = 1; // xorshift would stay at 0 for ever
    }

    uint32_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }
    int Below(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t m_State;
};
