// cScheduler: frame and time intervals, the fixed time grid, several
// records of one target and records added during a pass.
#include "qel_scheduler.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// The pass being driven, 1 for the first pass of a case.
int gPass = 0;

struct sCall
{
    int m_Pass;
    float m_Elapsed;
};

class cRecorder : public iUpdate
{
public:
    void Update(float elapsed) override { m_Calls.push_back({gPass, elapsed}); }

    std::vector<sCall> m_Calls;
};

// Registrations are never removed, so every target lives as long as the
// program; later cases keep calling the recorders of earlier ones.
template <class T = cRecorder>
T* newTarget()
{
    static std::deque<T> targets;
    targets.emplace_back();
    return &targets.back();
}

void drive(const std::vector<float>& passes)
{
    gPass = 0;
    for (float elapsed : passes)
    {
        gPass++;
        cScheduler::Update(elapsed);
    }
}

void expectCalls(const cRecorder& target, const std::vector<sCall>& expected)
{
    ASSERT_EQ(target.m_Calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(target.m_Calls[i].m_Pass, expected[i].m_Pass);
        EXPECT_NEAR(target.m_Calls[i].m_Elapsed, expected[i].m_Elapsed, 1e-5);
    }
}

std::vector<float> repeat(float elapsed, int count)
{
    return std::vector<float>(count, elapsed);
}

struct sScheduleCase
{
    const char* m_Name;
    cScheduler::EType m_Type;
    float m_Interval;
    std::vector<float> m_Passes;
    std::vector<sCall> m_Expected;
};

const sScheduleCase gCases[] = {
    {"every third pass with the sum of three",
     cScheduler::utFrames,
     3.0f,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {{3, 6}, {6, 15}, {9, 24}}},
    {"frame interval 0 calls every pass",
     cScheduler::utFrames,
     0.0f,
     {0.1f, 0.2f, 0.3f},
     {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}}},
    {"frame interval 0.5 calls every pass",
     cScheduler::utFrames,
     0.5f,
     {0.1f, 0.2f, 0.3f},
     {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}}},
    {"frame interval 2.5 advances by 2", cScheduler::utFrames, 2.5f, repeat(1, 8), {{3, 3}, {5, 2}, {7, 2}}},
    {"time 0.5 in passes of 0.2 alternates three and two",
     cScheduler::utTime,
     0.5f,
     repeat(0.2f, 15),
     {{3, 0.6f}, {5, 0.4f}, {8, 0.6f}, {10, 0.4f}, {13, 0.6f}, {15, 0.4f}}},
    {"time 0.5 catches up after a long pass",
     cScheduler::utTime,
     0.5f,
     {2.0f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f},
     {{1, 2.0f}, {2, 0.01f}, {3, 0.01f}, {4, 0.01f}}},
    {"time 1 in exact quarters", cScheduler::utTime, 1.0f, repeat(0.25f, 9), {{4, 1}, {8, 1}}},
    {"any type but 0 counts time", static_cast<cScheduler::EType>(7), 0.5f, repeat(0.2f, 5), {{3, 0.6f}, {5, 0.4f}}},
};
} // namespace

TEST(Scheduler, IntervalsCallOnTheirPassesWithTheTimeSinceTheLastCall)
{
    for (const sScheduleCase& c : gCases)
    {
        SCOPED_TRACE(c.m_Name);
        cRecorder* target = newTarget();
        cScheduler::AddControl(target, c.m_Type, c.m_Interval);
        drive(c.m_Passes);
        expectCalls(*target, c.m_Expected);
    }
}

TEST(Scheduler, TwoRecordsOfOneTargetAreIndependent)
{
    cRecorder* target = newTarget();
    cScheduler::AddControl(target, cScheduler::utFrames, 1);
    cScheduler::AddControl(target, cScheduler::utFrames, 2);
    drive({1, 2, 3, 4});
    expectCalls(*target, {{1, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 4}, {4, 7}});
}

namespace
{
// Registers a batch of recorders during its first call, enough to move the
// scheduler's records to a new block while the pass is under way.
class cAdder : public cRecorder
{
public:
    void Update(float elapsed) override
    {
        cRecorder::Update(elapsed);
        if (!m_Added.empty())
            return;
        for (int i = 0; i < 40; i++)
        {
            m_Added.push_back(newTarget());
            cScheduler::AddControl(m_Added.back(), cScheduler::utFrames, 1);
        }
    }

    std::vector<cRecorder*> m_Added;
};
} // namespace

TEST(Scheduler, RecordsAddedDuringAPassAreFirstVisitedInTheNext)
{
    cAdder& adder = *newTarget<cAdder>();
    cScheduler::AddControl(&adder, cScheduler::utFrames, 1);
    cRecorder* after = newTarget();
    cScheduler::AddControl(after, cScheduler::utFrames, 1);

    drive({0.5f});
    ASSERT_EQ(adder.m_Added.size(), 40u);
    for (cRecorder* added : adder.m_Added)
        EXPECT_TRUE(added->m_Calls.empty());
    expectCalls(*after, {{1, 0.5f}});

    drive({0.25f, 0.125f});
    for (cRecorder* added : adder.m_Added)
        expectCalls(*added, {{1, 0.25f}, {2, 0.125f}});
    // The adder's own record was settled although the records moved.
    expectCalls(adder, {{1, 0.5f}, {1, 0.25f}, {2, 0.125f}});
    expectCalls(*after, {{1, 0.5f}, {1, 0.25f}, {2, 0.125f}});
}
