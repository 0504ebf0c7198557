#pragma once
// Second-order filter (the usual audio cookbook forms). The cut-off may be
// moved while it runs; coefficients are recomputed only when it changes.

class cBiquad
{
public:
    enum EType
    {
        ftLowPass,
        ftHighPass,
        ftBandPass
    };

    cBiquad(EType type, double hz, double q = 0.7071) : m_Type(type) { Tune(hz, q); }

    void Tune(double hz, double q);
    double Process(double x);

private:
    EType m_Type;
    double m_Hz = -1, m_Q = -1;
    double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    double m_X1 = 0, m_X2 = 0, m_Y1 = 0, m_Y2 = 0;
};
