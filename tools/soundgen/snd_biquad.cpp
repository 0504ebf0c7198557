/*
 * Turns a cut-off and Q into filter coefficients divided through by a0, then filters one sample
 * per call, carrying two past inputs and outputs between calls.
 */
#include "snd_biquad.h"

#include <algorithm>
#include <cmath>

#include "snd_signal.h"

void cBiquad::Tune(double hz, double q)
{
    // Staying below half the sample rate keeps sin(w) positive, so a positive q gives a positive
    // alpha.
    hz = std::clamp(hz, 10.0, gSampleRate * 0.45);
    // Compared after clamping, so repeated out-of-range requests also return early.
    if (hz == m_Hz && q == m_Q)
        return;
    m_Hz = hz;
    m_Q = q;
    const double w = 2 * M_PI * hz / gSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (m_Type)
    {
    case ftLowPass:
        b0 = b2 = (1 - c) / 2;
        b1 = 1 - c;
        break;
    case ftHighPass:
        b0 = b2 = (1 + c) / 2;
        b1 = -(1 + c);
        break;
    case ftBandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break; // 0 dB peak
    }
    const double a0 = 1 + alpha;
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = -2 * c / a0;
    m_A2 = (1 - alpha) / a0;
}

double cBiquad::Process(double x)
{
    const double y = m_B0 * x + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
    m_X2 = m_X1;
    m_X1 = x;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
}
