/*
 * Tests BesideThread. Its work runs on a thread other than the caller's, and join waits for that
 * work and may be called again. Move-assigning over a running BesideThread, or dropping one, waits
 * for its work. On Linux, the worker's processor affinity must end up equal to its creator's.
 */
#include "export/BesideThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace zelvano {
namespace {

using namespace std::chrono_literals;

TEST(BesideThreadTest, RunsTheWorkOnAThreadOfItsOwnAndJoinWaitsForIt)
{
    std::atomic<bool> done = false;
    std::thread::id worker;
    BesideThread thread([&] {
        // The delay makes join really wait. Without it, the work could finish before join was
        // called.
        std::this_thread::sleep_for(20ms);
        worker = std::this_thread::get_id();
        done = true;
    });
    thread.join();
    EXPECT_TRUE(done);
    EXPECT_NE(worker, std::this_thread::get_id());
    thread.join(); // nothing left to wait for
}

TEST(BesideThreadTest, ReplacingOrDroppingAThreadWaitsForItsWork)
{
    std::atomic<bool> firstEnded = false;
    std::atomic<bool> secondMayEnd = false;
    std::atomic<bool> secondEnded = false;
    {
        BesideThread thread([&] {
            std::this_thread::sleep_for(20ms);
            firstEnded = true;
        });
        // The assignment must wait for the first work, so firstEnded is already true on the next
        // line.
        thread = BesideThread([&] {
            while (!secondMayEnd)
                std::this_thread::sleep_for(1ms);
            secondEnded = true;
        });
        EXPECT_TRUE(firstEnded);
        EXPECT_FALSE(secondEnded);
        // Released before the scope ends. Otherwise the destructor would wait forever on the
        // spinning work.
        secondMayEnd = true;
    }
    EXPECT_TRUE(secondEnded);
}

#ifdef __linux__
// Started away from its creator's processor, the thread may then run wherever its creator may.
TEST(BesideThreadTest, TheThreadMayUseEveryProcessorItsCreatorMay)
{
    cpu_set_t creator;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof creator, &creator), 0);
    cpu_set_t worker;
    CPU_ZERO(&worker);
    // join runs before the comparison, so the worker has written its set by the time it is read.
    BesideThread([&] { pthread_getaffinity_np(pthread_self(), sizeof worker, &worker); }).join();
    EXPECT_TRUE(CPU_EQUAL(&creator, &worker));
}
#endif

} // namespace
} // namespace zelvano
