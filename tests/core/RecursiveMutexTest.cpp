// A mutex its owner locks again without a lock operation: other threads
// still wait until the owner's last unlock, and it excludes them while held.

#include "core/RecursiveMutex.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

bool OtherThreadGetsIt(CRecursiveMutex& mutex)
{
    return std::async(std::launch::async, [&mutex] {
        if (!mutex.try_lock())
            return false;
        mutex.unlock();
        return true;
    }).get();
}

TEST(RecursiveMutex, OwnerLocksAgainAndOthersWaitUntilItsLastUnlock)
{
    CRecursiveMutex mutex;
    mutex.lock();
    EXPECT_TRUE(mutex.try_lock());
    {
        const std::unique_lock<CRecursiveMutex> third(mutex);
        EXPECT_TRUE(third.owns_lock());
        EXPECT_FALSE(OtherThreadGetsIt(mutex));
    }
    mutex.unlock();
    EXPECT_FALSE(OtherThreadGetsIt(mutex));
    mutex.unlock();
    EXPECT_TRUE(OtherThreadGetsIt(mutex));
    // Free again for this thread too, after another has held it.
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(RecursiveMutex, ThreadsLockingItNestedNeverOverlap)
{
    CRecursiveMutex mutex;
    long counter = 0;
    int inside = 0;
    bool overlapped = false;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            const std::lock_guard<CRecursiveMutex> outer(mutex);
            overlapped = overlapped || inside != 0;
            ++inside;
            {
                const std::lock_guard<CRecursiveMutex> inner(mutex);
                ++counter;
            }
            --inside;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 4 * 20000);
    EXPECT_FALSE(overlapped);
}

} // namespace
