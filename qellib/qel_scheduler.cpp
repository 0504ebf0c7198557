#include "qel_scheduler.h"

tArray<cScheduler::cUpdateControl> cScheduler::m_Controls;

cScheduler::~cScheduler() {}

void cScheduler::AddControl(iUpdate* target, EType type, float interval)
{
    m_Controls.Add(cUpdateControl{target, interval, 0.0f, type, 0.0f, 0.0f, 0, 0});
}

// The record is settled before its target runs: a target that registers
// more records may move the array, and the record with it.
void cScheduler::Update(float elapsed)
{
    int count = m_Controls.GetLength();
    for (int i = 0; i < count; i++)
    {
        cUpdateControl& control = m_Controls[i];
        control.m_Elapsed += elapsed;
        control.m_Frames++;
        control.m_TotalTime += elapsed;
        if (!isDue(control))
            continue;
        iUpdate* target = control.m_Target;
        float since = control.m_Elapsed;
        control.m_Elapsed = 0.0f;
        target->Update(since);
    }
}

// Tells whether the interval is due and, if so, advances the record's
// scheduled call by one interval.
bool cScheduler::isDue(cUpdateControl& control)
{
    if (control.m_Type != utFrames)
    {
        if (control.m_TotalTime - control.m_CallTime < control.m_Interval)
            return false;
        control.m_CallTime += control.m_Interval;
        return true;
    }
    if (static_cast<float>(control.m_Frames - control.m_CallFrame) < control.m_Interval)
        return false;
    control.m_CallFrame = static_cast<int>(control.m_CallFrame + control.m_Interval);
    return true;
}
