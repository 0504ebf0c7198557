/*
 * Computes time as a start time plus the scaled counts since a start reading. Changing the rate or
 * resuming moves that pair, so time already shown is not rescaled.
 */
#include "qel_clock.h"

cClock::cClock() : m_StartCounter(0), m_StartTime(0), m_SecondsPerCount(0), m_Time(0), m_Paused(false) {}

void cClock::restartAt(int64_t counter)
{
    m_StartCounter = counter;
    m_StartTime = m_Time;
}

void cClock::Reset(int64_t counter, int64_t frequency)
{
    m_SecondsPerCount = frequency > 0 ? 1.0 / double(frequency) : 0;
    m_Time = 0;
    m_Paused = false;
    restartAt(counter);
}

double cClock::Read(int64_t counter)
{
    if (!m_Paused)
        m_Time = m_StartTime + double(counter - m_StartCounter) * m_SecondsPerCount;
    return m_Time;
}

void cClock::Set(int64_t counter, double t)
{
    m_Time = t;
    restartAt(counter);
}

void cClock::Scale(int64_t counter, int64_t frequency, double scale)
{
    // Settles the time at the old rate first: 10 s at scale 1, then 5 s at scale 2, read 20.
    Read(counter);
    m_Paused = false;
    m_SecondsPerCount = frequency > 0 ? scale / double(frequency) : 0;
    restartAt(counter);
}

void cClock::Pause(int64_t counter)
{
    Read(counter);
    m_Paused = true;
}

void cClock::Continue(int64_t counter)
{
    m_Paused = false;
    restartAt(counter);
}

double cClock::GetTimeBase() const
{
    // While the clock runs, counter * m_SecondsPerCount minus this value is its time.
    return double(m_StartCounter) * m_SecondsPerCount - m_StartTime;
}
