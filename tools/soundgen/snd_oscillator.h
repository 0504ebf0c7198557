#pragma once
// Phase-accumulating oscillator. Saw and pulse are band-limited with
// polynomial steps (polyBLEP) so high notes do not alias into harsh tones.

class cOscillator
{
public:
    enum EWave
    {
        wSine,
        wTriangle,
        wSaw,
        wPulse
    };

    explicit cOscillator(EWave wave, double duty = 0.5, double phase = 0.0) : m_Wave(wave), m_Duty(duty), m_Phase(phase)
    {
    }

    // One sample at the given frequency, then the phase advances by one sample.
    double Next(double hz);
    double Phase() const { return m_Phase; }

private:
    EWave m_Wave;
    double m_Duty;  // high part of a pulse period, 0..1
    double m_Phase; // 0..1
};
