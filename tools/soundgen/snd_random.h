#pragma once
// Deterministic noise source. The standard distributions differ between
// library versions, so the generator and its mapping to [-1, 1) are our own:
// the same seed gives the same sounds on every build.
#include <cstdint>

class cRandom
{
public:
    explicit cRandom(uint32_t seed) : m_State(seed ? seed : 0x9e3779b9u) {}

    // xorshift32: period 2^32 - 1, never reaches 0 from a non-zero state.
    uint32_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    // Uniform in [0, 1).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double Bipolar() { return Unit() * 2.0 - 1.0; }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t m_State;
};
