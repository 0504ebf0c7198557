#pragma once
// Amplitude envelopes: attack, decay, sustain, release (cEnvelope) and
// breakpoint curves for pitches, cut-offs and levels (cContour).
#include <utility>
#include <vector>

class cEnvelope
{
public:
    // Linear attack to 1, exponential decay toward sustain (decay is the time
    // constant), then after the gate a smooth release to exactly 0.
    cEnvelope(double attack, double decay, double sustain, double release)
        : m_Attack(attack), m_Decay(decay), m_Sustain(sustain), m_Release(release)
    {
    }

    // Level at time t of a note held for gate seconds.
    double At(double t, double gate) const;
    // Time after which the note of that gate is silent.
    double End(double gate) const { return gate + m_Release; }

private:
    double Held(double t) const;

    double m_Attack, m_Decay, m_Sustain, m_Release;
};

class cContour
{
public:
    // Points of (time, value), times ascending; linear between them, held
    // flat before the first and after the last.
    cContour(std::initializer_list<std::pair<double, double>> points) : m_Points(points) {}
    explicit cContour(std::vector<std::pair<double, double>> points) : m_Points(std::move(points)) {}

    double At(double t) const;
    double End() const { return m_Points.empty() ? 0 : m_Points.back().first; }

private:
    std::vector<std::pair<double, double>> m_Points;
};
