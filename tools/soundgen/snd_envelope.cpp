/*
 * Evaluates level curves at a given time without stored state, so times may be asked in arbitrary
 * order.
 */
#include "snd_envelope.h"

#include <cmath>

double cEnvelope::Held(double t) const
{
    if (t < m_Attack)
        return t / m_Attack;
    if (m_Decay <= 0)
        return m_Sustain;
    return m_Sustain + (1 - m_Sustain) * std::exp(-(t - m_Attack) / m_Decay);
}

double cEnvelope::At(double t, double gate) const
{
    if (t < 0)
        return 0;
    if (t < gate)
        return Held(t);
    if (m_Release <= 0 || t >= gate + m_Release)
        return 0;
    const double left = 1 - (t - gate) / m_Release;
    // Release starts from the level reached at the gate, so a note cut during its attack fades
    // without a jump.
    return Held(gate) * left * left;
}

double cContour::At(double t) const
{
    if (m_Points.empty())
        return 0;
    if (t <= m_Points.front().first)
        return m_Points.front().second;
    for (size_t i = 1; i < m_Points.size(); ++i)
    {
        const auto& [t1, v1] = m_Points[i];
        // Two points at the same time make a step; that empty segment is skipped, which avoids
        // dividing by zero.
        if (t < t1)
        {
            const auto& [t0, v0] = m_Points[i - 1];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return m_Points.back().second;
}
