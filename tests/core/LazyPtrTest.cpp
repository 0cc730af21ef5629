// Caches made on first need by several threads at once: one block wins and
// every thread reads it, the losers' blocks are freed, a fill runs once.

#include "core/LazyPtr.h"
#include "core/OnceFlag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

// A block that counts the live blocks and remembers which thread made it.
struct Counted
{
    // Shared by all tests in this program, which compare it with exact numbers. A block leaked by
    // one test would therefore upset the counts in the next.
    static inline std::atomic<int> live{0};
    explicit Counted(int madeBy) : by(madeBy) { ++live; }
    ~Counted() { --live; }
    int by;
};

// Runs work(thread) on kThreads threads released together.
template <typename Work>
void RunTogether(Work work)
{
    // Holds every thread until all have arrived. Without it the first thread could finish before
    // the last one starts, and nothing would race.
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    // The lambda takes t by copy because the loop changes it while threads start. The references
    // it holds stay valid since all threads are joined before this function returns.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            work(t);
        });
    for (std::thread& thread : threads)
        thread.join();
}

TEST(LazyPtr, ThreadsMakingAtOnceAllReadTheOneBlockPublishedAndTheRestAreFreed)
{
    // A race need not happen on one try, so the scenario is repeated.
    for (int round = 0; round < 20; ++round) {
        {
            // The inner scope destroys the cache before the live count is compared with zero.
            CLazyPtr<Counted> cache;
            std::vector<const Counted*> seen(kThreads);
            std::atomic<int> made{0};
            RunTogether([&](int t) {
                // Each thread writes only its own element, so the vector needs no lock.
                seen[t] = cache.GetOrMake([&] {
                    ++made;
                    return std::make_unique<Counted>(t);
                });
            });
            for (const Counted* block : seen)
                EXPECT_EQ(block, cache.Get());
            // Anywhere from one to eight threads may have built a block, but just one block may
            // survive.
            EXPECT_GE(made.load(), 1);
            EXPECT_EQ(Counted::live.load(), 1);
        }
        EXPECT_EQ(Counted::live.load(), 0);
    }
}

TEST(LazyPtr, NothingMadeIsNotPublishedAndTheNextCallMakesIt)
{
    CLazyPtr<Counted> cache;
    // An empty result is not remembered, so the next call runs its maker.
    EXPECT_EQ(cache.GetOrMake([] { return std::unique_ptr<Counted>(); }), nullptr);
    EXPECT_FALSE(cache);
    const Counted* made = cache.GetOrMake([] { return std::make_unique<Counted>(7); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->by, 7);
    // The cache is filled, so block 8 is never used and the old one comes back.
    EXPECT_EQ(cache.GetOrMake([] { return std::make_unique<Counted>(8); })->by, 7);
    cache.Reset();
    EXPECT_FALSE(cache);
    EXPECT_EQ(Counted::live.load(), 0);
    cache.Reset(std::make_unique<Counted>(9));
    // Ownership passes to the caller and the cache is empty again.
    std::unique_ptr<Counted> taken = cache.Release();
    EXPECT_EQ(taken->by, 9);
    EXPECT_FALSE(cache);
}

TEST(LazyRemadePtr, OneThreadRemakesAStaleBlockAndTheOldOneLivesUntilTheNextRemake)
{
    CLazyRemadePtr<Counted> cache;
    const Counted* first = cache.Replace(nullptr, std::make_unique<Counted>(-1));
    std::vector<const Counted*> seen(kThreads);
    // All threads name the same stale block. One swap succeeds; the others find the current block
    // changed, drop their own and get the winner's.
    RunTogether([&](int t) { seen[t] = cache.Replace(first, std::make_unique<Counted>(t)); });
    const Counted* second = cache.Get();
    ASSERT_NE(second, first);
    for (const Counted* block : seen)
        EXPECT_EQ(block, second);
    // The replaced block is still there for a thread that read it before.
    EXPECT_EQ(Counted::live.load(), 2);
    EXPECT_EQ(first->by, -1);
    // This frees the block first points to, so first must not be read from here on. The live two
    // are now second and block 100.
    cache.Replace(second, std::make_unique<Counted>(100));
    EXPECT_EQ(Counted::live.load(), 2);
    cache.Reset();
    EXPECT_EQ(Counted::live.load(), 0);
}

TEST(OnceFlag, AFillAskedForByManyThreadsRunsOnceAndEveryoneSeesItsResult)
{
    for (int round = 0; round < 20; ++round) {
        COnceFlag once;
        std::vector<int> filled;
        std::atomic<int> runs{0};
        std::vector<size_t> sizes(kThreads);
        RunTogether([&](int t) {
            once.Run([&] {
                ++runs;
                // Written without a lock: Run may return in a thread only once the fill is
                // complete, which makes reading the size below legal.
                filled.assign(1000, 1);
            });
            sizes[t] = filled.size();
        });
        EXPECT_EQ(runs.load(), 1);
        for (size_t size : sizes)
            EXPECT_EQ(size, 1000U);
        EXPECT_TRUE(once.IsDone());
    }
}

TEST(OnceFlag, AFillThatThrowsIsTriedAgainAndResetRunsItAgain)
{
    COnceFlag once;
    int runs = 0;
    // The throwing fill counts as run 1 but leaves the flag open. The next call makes it 2, and
    // the one after is skipped.
    EXPECT_THROW(once.Run([&] {
        ++runs;
        throw std::runtime_error("no memory");
    }),
                 std::runtime_error);
    EXPECT_FALSE(once.IsDone());
    once.Run([&] { ++runs; });
    once.Run([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    once.Reset();
    EXPECT_FALSE(once.IsDone());
    once.Run([&] { ++runs; });
    EXPECT_EQ(runs, 3);
}

}  // namespace
