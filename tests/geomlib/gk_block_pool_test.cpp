#include "geomlib/gk_block_pool.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

// Runs the check on a thread of its own, whose pool starts empty.
template <typename Check>
void on_fresh_thread(Check check)
{
    std::thread(check).join();
}

bool pool_keeps_blocks()
{
    bool keeps = false;
    on_fresh_thread([&] {
        void* p = std::malloc(24);
        keeps = gk_block_pool_keep(p);
        std::free(gk_block_pool_take(24));
        if (!keeps)
            std::free(p);
    });
    return keeps;
}

TEST(GkBlockPool, KeptBlockServesRequestsOfItsSizeOnly)
{
    if (!pool_keeps_blocks())
        GTEST_SKIP() << "blocks are not kept in this build";
    on_fresh_thread([] {
        void* small = std::malloc(40);
        ASSERT_TRUE(gk_block_pool_keep(small));
        EXPECT_EQ(gk_block_pool_take(100), nullptr);  // a larger size has none
        EXPECT_EQ(gk_block_pool_take(33), small);     // same chunk size
        EXPECT_EQ(gk_block_pool_take(33), nullptr);   // given out once
        std::free(small);
    });
}

// A block kept by the size it was asked for goes to the requests of that
// chunk size, as one kept by the size the C library gives it; sizes past
// the largest kept and null are refused as there.
TEST(GkBlockPool, BlockKeptByItsRequestedSizeServesThatSize)
{
    if (!pool_keeps_blocks())
        GTEST_SKIP() << "blocks are not kept in this build";
    on_fresh_thread([] {
        struct Case {
            size_t asked;
            size_t same_chunk;
            size_t larger_chunk;
        };
        for (const Case& c : {Case{24, 20, 40}, Case{40, 33, 56}, Case{264, 250, 280}}) {
            SCOPED_TRACE(c.asked);
            void* block = std::malloc(c.asked);
            ASSERT_TRUE(gk_block_pool_keep_sized(block, c.asked));
            EXPECT_EQ(gk_block_pool_take(c.larger_chunk), nullptr);
            EXPECT_EQ(gk_block_pool_take(c.same_chunk), block);
            EXPECT_EQ(gk_block_pool_take(c.same_chunk), nullptr);
            std::free(block);
        }
        void* large = std::malloc(4096);
        EXPECT_FALSE(gk_block_pool_keep_sized(large, 4096));
        std::free(large);
        EXPECT_FALSE(gk_block_pool_keep_sized(nullptr, 24));
    });
}

// Whatever the allocator, a block kept by the size it was asked for holds
// the largest request of its chunk size, to which it is given out.
TEST(GkBlockPool, ABlockGivenOutHoldsTheSizeAsked)
{
    on_fresh_thread([] {
        struct Case {
            size_t asked;
            size_t largest_of_chunk;
        };
        for (const Case& c : {Case{17, 24}, Case{20, 24}, Case{33, 40}, Case{250, 264}}) {
            SCOPED_TRACE(c.asked);
            void* block = std::malloc(c.asked);
            if (!gk_block_pool_keep_sized(block, c.asked)) {
                std::free(block);
                continue;
            }
            void* taken = gk_block_pool_take(c.largest_of_chunk);
            ASSERT_EQ(taken, block);
            EXPECT_GE(malloc_usable_size(taken), c.largest_of_chunk);
            std::free(taken);
        }
    });
}

TEST(GkBlockPool, LargeBlocksAndNullAreNotKept)
{
    on_fresh_thread([] {
        void* large = std::malloc(4096);
        EXPECT_FALSE(gk_block_pool_keep(large));
        std::free(large);
        EXPECT_FALSE(gk_block_pool_keep(nullptr));
        EXPECT_EQ(gk_block_pool_take(4096), nullptr);
    });
}

TEST(GkBlockPool, BlocksStayWithTheThreadThatGaveThemBack)
{
    if (!pool_keeps_blocks())
        GTEST_SKIP() << "blocks are not kept in this build";
    void* block = std::malloc(24);
    on_fresh_thread([&] { ASSERT_TRUE(gk_block_pool_keep(block)); });
    // That thread has ended and freed what it kept; this one has nothing of it.
    on_fresh_thread([] { EXPECT_EQ(gk_block_pool_take(24), nullptr); });
}

TEST(GkBlockPool, KeepsABoundedNumberAndGivesThemAllBack)
{
    if (!pool_keeps_blocks())
        GTEST_SKIP() << "blocks are not kept in this build";
    on_fresh_thread([] {
        std::vector<void*> kept;
        for (;;) {
            void* p = std::malloc(24);
            if (!gk_block_pool_keep(p)) {
                std::free(p);
                break;
            }
            kept.push_back(p);
            ASSERT_LT(kept.size(), 1u << 20);
        }
        EXPECT_GT(kept.size(), 1000u);
        // The C library may hand out a request in a chunk a size larger, and
        // the block is kept by the size it has.
        std::set<size_t> sizes;
        for (void* p : kept)
            sizes.insert(malloc_usable_size(p));
        size_t back = 0;
        for (size_t size : sizes) {
            while (void* p = gk_block_pool_take(size)) {
                ++back;
                std::free(p);
            }
        }
        EXPECT_EQ(back, kept.size());
    });
}

// A burst of more blocks than half a megabyte's worth, taken and given
// back: all of them are kept for the next burst.
TEST(GkBlockPool, KeepsAsManyAsTheThreadHadInUseAtOnce)
{
    if (!pool_keeps_blocks())
        GTEST_SKIP() << "blocks are not kept in this build";
    on_fresh_thread([] {
        constexpr size_t kBurst = 100000;  // 4.8 MB of 48-byte chunks
        std::vector<void*> taken;
        for (size_t i = 0; i < kBurst; ++i) {
            void* p = gk_block_pool_take(40);
            taken.push_back(p ? p : std::malloc(40));
        }
        std::set<size_t> sizes;
        for (void* p : taken) {
            sizes.insert(malloc_usable_size(p));
            ASSERT_TRUE(gk_block_pool_keep(p));
        }
        const std::set<void*> first(taken.begin(), taken.end());
        size_t back = 0;
        for (size_t size : sizes) {
            while (void* p = gk_block_pool_take(size)) {
                EXPECT_TRUE(first.count(p));
                ++back;
                std::free(p);
            }
        }
        EXPECT_EQ(back, kBurst);
    });
}

}  // namespace
