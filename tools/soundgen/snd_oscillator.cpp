#include "snd_oscillator.h"

#include <cmath>

#include "snd_signal.h"

namespace
{

// Correction around a unit step at phase 0 for a step width of dt.
double gBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double cOscillator::Next(double hz)
{
    const double dt = std::fabs(hz) / gSampleRate;
    const double t = m_Phase;
    double v = 0;
    switch (m_Wave)
    {
    case wSine:
        v = std::sin(2 * M_PI * t);
        break;
    case wTriangle:
        v = t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
        break;
    case wSaw:
        v = 2 * t - 1 - gBlep(t, dt);
        break;
    case wPulse:
    {
        v = t < m_Duty ? 1.0 : -1.0;
        v += gBlep(t, dt) - gBlep(std::fmod(t + 1.0 - m_Duty, 1.0), dt);
        v -= 2 * m_Duty - 1; // remove the DC offset of an uneven pulse
        break;
    }
    }
    m_Phase += dt;
    m_Phase -= std::floor(m_Phase);
    return v;
}
