// Slots of one size from blocks of many: distinct, aligned, reused, and a
// block given back once its last slot is freed.

#include "core/SlotPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kSlotSize = 392;
constexpr std::size_t kPerBlock = 8;

// Twenty rounds of taking 500 slots, writing each, and giving them back.
void TakeAndGiveInRounds(CSlotPool& pool)
{
    std::vector<void*> mine;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 500; ++i) {
            mine.push_back(pool.Take());
            *static_cast<int*>(mine.back()) = i;
        }
        for (void* slot : mine)
            pool.Give(slot);
        mine.clear();
    }
}

TEST(SlotPool, SlotsAreDistinctAlignedAndHoldTheirBytes)
{
    CSlotPool pool(kSlotSize, kPerBlock);
    std::vector<void*> slots;
    for (int i = 0; i < 50; ++i) {
        void* slot = pool.Take();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t), 0u);
        std::memset(slot, i, kSlotSize);
        slots.push_back(slot);
    }
    for (int i = 0; i < 50; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(slots[i]);
        EXPECT_TRUE(std::all_of(bytes, bytes + kSlotSize, [i](unsigned char b) { return b == i; })) << i;
    }
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
    for (void* slot : slots)
        pool.Give(slot);
    pool.Give(nullptr);
}

TEST(SlotPool, BlocksGoBackWhenTheirSlotsAreFreedAndOneEmptyIsKept)
{
    if (!CSlotPool::UsesBlocks())
        GTEST_SKIP() << "every slot is its own allocation under the address sanitizer";
    CSlotPool pool(kSlotSize, kPerBlock);
    std::vector<void*> slots;
    for (std::size_t i = 0; i < 5 * kPerBlock; ++i)
        slots.push_back(pool.Take());
    EXPECT_EQ(pool.GetBlockCount(), 5u);
    // Every other slot freed: no block empties, and the freed slots serve
    // the next takes before any new block.
    for (std::size_t i = 0; i < slots.size(); i += 2)
        pool.Give(slots[i]);
    EXPECT_EQ(pool.GetBlockCount(), 5u);
    std::set<void*> freed;
    for (std::size_t i = 0; i < slots.size(); i += 2)
        freed.insert(slots[i]);
    for (std::size_t i = 0; i < slots.size(); i += 2) {
        slots[i] = pool.Take();
        EXPECT_TRUE(freed.count(slots[i])) << i;
    }
    EXPECT_EQ(pool.GetBlockCount(), 5u);
    for (void* slot : slots)
        pool.Give(slot);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    // The kept block serves again without a new one.
    void* again = pool.Take();
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    pool.Give(again);
}

TEST(SlotPool, ThreadsTakeAndGiveSideBySide)
{
    CSlotPool pool(kSlotSize, kPerBlock);
    std::vector<void*> fromMain;
    for (int i = 0; i < 1000; ++i)
        fromMain.push_back(pool.Take());
    auto work = [&pool] { TakeAndGiveInRounds(pool); };
    std::thread a(work), b(work);
    // Slots taken here are given back on another thread.
    std::thread c([&] {
        for (void* slot : fromMain)
            pool.Give(slot);
    });
    a.join();
    b.join();
    c.join();
    if (CSlotPool::UsesBlocks()) {
        EXPECT_EQ(pool.GetBlockCount(), 1u);
    }
}

// A batch serves its thread from runs it holds: every slot distinct and its
// own, the unbatched pool beside it untouched, a nested batch honoured, and
// at the batch's end what it held goes back so that the blocks empty.
TEST(SlotPool, ABatchServesItsThreadAndGivesBackWhatItHeldAtItsEnd)
{
    CSlotPool pool(kSlotSize, kPerBlock);
    CSlotPool other(kSlotSize, kPerBlock);
    std::vector<void*> slots;
    std::vector<void*> others;
    {
        const CSlotPool::CBatch batch(pool);
        for (int i = 0; i < 300; ++i) {
            slots.push_back(pool.Take());
            std::memset(slots.back(), i, kSlotSize);
            if (i % 3 == 0)
                others.push_back(other.Take());
        }
        {
            const CSlotPool::CBatch inner(pool);
            for (int i = 0; i < 100; ++i)
                slots.push_back(pool.Take());
        }
        // Freed inside the batch, then served again.
        for (std::size_t i = 0; i < 100; ++i)
            pool.Give(slots[i]);
        for (std::size_t i = 0; i < 100; ++i) {
            slots[i] = pool.Take();
            std::memset(slots[i], static_cast<int>(i), kSlotSize);
        }
    }
    std::vector<void*> all(slots);
    all.insert(all.end(), others.begin(), others.end());
    EXPECT_EQ(std::set<void*>(all.begin(), all.end()).size(), all.size());
    for (int i = 0; i < 300; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(slots[i]);
        const auto value = static_cast<unsigned char>(i);
        EXPECT_TRUE(std::all_of(bytes, bytes + kSlotSize, [value](unsigned char b) { return b == value; })) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slots[i]) % alignof(std::max_align_t), 0u);
    }
    for (void* slot : slots)
        pool.Give(slot);
    for (void* slot : others)
        other.Give(slot);
    if (CSlotPool::UsesBlocks()) {
        EXPECT_EQ(pool.GetBlockCount(), 1u);
        EXPECT_EQ(other.GetBlockCount(), 1u);
    }
}

// While one thread takes and frees through a batch, others take and free
// the same pool and free the batch's slots; at the end every block but one
// is given back.
TEST(SlotPool, ThreadsUseThePoolWhileABatchLivesOnAnother)
{
    CSlotPool pool(kSlotSize, kPerBlock);
    auto work = [&pool] { TakeAndGiveInRounds(pool); };
    std::thread a(work);
    std::thread freeing;
    {
        const CSlotPool::CBatch batch(pool);
        std::vector<void*> batched;
        for (int i = 0; i < 5000; ++i) {
            batched.push_back(pool.Take());
            *static_cast<int*>(batched.back()) = -i;
            if (i % 7 == 0) {
                pool.Give(batched.back());
                batched.pop_back();
            }
        }
        freeing = std::thread([&pool, handed = std::move(batched)] {
            for (void* slot : handed)
                pool.Give(slot);
        });
        work();
    }
    a.join();
    freeing.join();
    if (CSlotPool::UsesBlocks()) {
        EXPECT_EQ(pool.GetBlockCount(), 1u);
    }
}

} // namespace
