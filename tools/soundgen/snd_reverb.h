#pragma once
// A small room: parallel damped comb filters into series all-pass filters.
// Each channel gets slightly different delays so the room sounds wide.
#include <cstddef>
#include <vector>

class cSignal;
class cSound;

class cReverb
{
public:
    // spread lengthens every delay by that many samples (0 for the left channel).
    cReverb(double feedback, double damping, int spread);

    double Process(double x);
    // Runs a whole signal through the room and returns the wet part. A looped
    // signal goes round twice and the second pass is kept, so the tail of its
    // end rings on at its start and the loop point carries no step.
    cSignal Run(const cSignal& dry, bool looped);

private:
    struct cLine
    {
        std::vector<double> m_Buffer;
        size_t m_Pos = 0;
        double m_Store = 0; // damping state of a comb
    };
    double Comb(cLine& line, double x);
    static double AllPass(cLine& line, double x);

    double m_Feedback, m_Damping;
    std::vector<cLine> m_Combs;
    std::vector<cLine> m_AllPasses;
};

// Sends a mono bus through a room per channel of sound and adds the result.
void gAddReverb(cSound& sound, const cSignal& send, double wet, bool looped);
