#include "core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every part of a job runs exactly once, whatever the threads and parts,
// and Run returns only when all have run.
TEST(WorkerPool, EveryPartRunsOnceBeforeRunReturns)
{
    for (const int threads : {0, 1, 3}) {
        CWorkerPool pool(threads);
        EXPECT_EQ(pool.Width(), threads + 1);
        for (const int parts : {0, 1, 2, 7, 100}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(parts) + " parts");
            std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
            pool.Run(parts, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
            for (int i = 0; i < parts; ++i)
                EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
        }
    }
}

// A part that throws does not stop the others; its fault reaches the
// caller once they are done, and the pool takes the next job.
TEST(WorkerPool, AFaultReachesTheCallerAfterTheOtherParts)
{
    CWorkerPool pool(2);
    std::atomic<int> done = 0;
    const auto job = [&](int i) {
        if (i == 3)
            throw std::runtime_error("part 3");
        done.fetch_add(1);
    };
    EXPECT_THROW(pool.Run(8, job), std::runtime_error);
    EXPECT_EQ(done.load(), 7);
    done = 0;
    pool.Run(4, [&](int) { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 4);
}

// Two callers at once: their jobs run one after the other, each whole.
TEST(WorkerPool, JobsOfTwoCallersEachRunWhole)
{
    CWorkerPool pool(3);
    std::atomic<int> first = 0, second = 0;
    std::jthread other([&] {
        for (int round = 0; round < 50; ++round)
            pool.Run(5, [&](int) { second.fetch_add(1); });
    });
    for (int round = 0; round < 50; ++round)
        pool.Run(5, [&](int) { first.fetch_add(1); });
    other.join();
    EXPECT_EQ(first.load(), 250);
    EXPECT_EQ(second.load(), 250);
}

}  // namespace
