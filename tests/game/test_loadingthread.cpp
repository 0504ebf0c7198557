// The loading thread: its work runs apart from the caller, Wait joins it and
// passes on what it threw, once, and a second Start or the destructor waits
// for work still running.
#include "loadingthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

TEST(LoadingThread, WaitJoinsTheWorkAndPassesOnWhatItThrew)
{
    struct sCase
    {
        const char* m_Throws; // null: the work ends normally
    };
    for (sCase c : {sCase{nullptr}, sCase{"the archive went away"}})
    {
        cLoadingThread loading;
        EXPECT_FALSE(loading.Wait()) << "nothing started";
        std::thread::id worker;
        loading.Start([&worker, c] {
            worker = std::this_thread::get_id();
            if (c.m_Throws)
                throw std::runtime_error(c.m_Throws);
        });
        if (c.m_Throws)
        {
            try
            {
                loading.Wait();
                ADD_FAILURE() << "the work's exception is lost";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(c.m_Throws, e.what());
            }
        }
        else
            EXPECT_TRUE(loading.Wait());
        EXPECT_NE(std::this_thread::get_id(), worker) << "the work ran on a thread of its own";
        EXPECT_FALSE(loading.Wait()) << "a second wait finds nothing, and throws nothing";
    }
}

TEST(LoadingThread, StartAndTheDestructorWaitForWorkStillRunning)
{
    std::atomic<int> done{0};
    auto slowWork = [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done++;
    };
    {
        cLoadingThread loading;
        loading.Start(slowWork);
        loading.Start([&done] { EXPECT_EQ(1, done.load()) << "the first work ended before the second began"; });
        EXPECT_TRUE(loading.Wait());
        loading.Start(slowWork);
    }
    EXPECT_EQ(2, done.load()) << "the destructor waited for the work";
}
