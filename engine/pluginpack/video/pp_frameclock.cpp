/*
 * Spaces frames and counts them on tick values the caller passes in; no clock is read here. Until
 * Start sets a positive frequency, Wait gives 0 and Count gives no line. Zero in m_LastPresent or
 * m_RateStart means that nothing has begun yet.
 */
#include "pp_frameclock.h"

#include <cstdio>

cFrameClock::cFrameClock()
    : m_Frequency(0), m_FrameTicks(0), m_LastPresent(0), m_RateStart(0), m_FramesFlipped(0), m_FramesShown(0)
{
}

void cFrameClock::Start(long long frequency, unsigned long hertz)
{
    if (hertz < 24 || hertz > 240)
        hertz = 60;
    m_Frequency = frequency;
    m_FrameTicks = frequency / static_cast<long long>(hertz);
    m_LastPresent = 0;
    m_RateStart = 0;
    m_FramesFlipped = m_FramesShown = 0;
}

long long cFrameClock::Wait(long long now) const
{
    long long due = m_LastPresent + m_FrameTicks;
    if (!m_LastPresent || now >= due || m_Frequency <= 0)
        return 0;
    // Rounds down: at 10,000,000 ticks a second, 66,666 ticks left give 6 milliseconds.
    return (due - now) * 1000 / m_Frequency;
}

void cFrameClock::Presented(long long now)
{
    m_LastPresent = now;
}

bool cFrameClock::Count(long long now, bool shown, std::string& line)
{
    m_FramesFlipped++;
    m_FramesShown += shown ? 1 : 0;
    if (!m_RateStart)
        m_RateStart = now;
    if (m_Frequency <= 0 || now - m_RateStart < m_Frequency)
        return false;
    double seconds = double(now - m_RateStart) / m_Frequency;
    char text[96];
    snprintf(text, sizeof text, "cDirectDraw: %.1f frames per second, %.1f changed the screen\n",
             m_FramesFlipped / seconds, m_FramesShown / seconds);
    line = text;
    m_RateStart = now;
    m_FramesFlipped = m_FramesShown = 0;
    return true;
}
