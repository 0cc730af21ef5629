#pragma once
// Small blocks the curve library frees, kept per thread for its next
// allocations of their size. Its work makes and drops small records (list
// nodes, curves, edges, hits) by the thousand in bursts, far more than the
// C library keeps at hand per thread, and its slow path then dominates.
// A thread keeps as many blocks of a size as it had in use at once (at
// least half a megabyte's worth), so the records of one large operation
// serve the next and no more is held than the work needed. Every block is
// an ordinary malloc block: one given back on another thread is kept there,
// and what a thread keeps is freed when it ends.
// Taking and keeping are inline: a record's size is known where it is made
// and freed, so the size class is worked out at compile time.

#include <array>
#include <cstddef>
#include <cstdint>

namespace gk_block_pool_detail {

// Address sanitizer builds keep nothing, so that a use after free shows;
// thread sanitizer builds neither: their allocator gives blocks of the size
// asked, not the C library's chunks the sizes kept here are reckoned in.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

// The C library rounds a request up to a chunk of a multiple of 16 bytes
// (at least 32) with an 8-byte header; blocks are kept by chunk size.
constexpr std::size_t kAlign = 16;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kLargestChunk = 272;
constexpr std::size_t kSizes = kLargestChunk / kAlign + 1;
// Up to half a megabyte kept of each size whatever the thread's use: blocks
// given back that another thread took are kept up to this.
constexpr std::size_t kKeptBytesPerSize = 512 * 1024;

constexpr std::array<int64_t, kSizes> kBaseCapacity = [] {
    std::array<int64_t, kSizes> capacity{};
    for (std::size_t s = 2; s < kSizes; ++s)
        capacity[s] = static_cast<int64_t>(kKeptBytesPerSize / (s * kAlign));
    return capacity;
}();

constexpr std::size_t chunk_for_request(std::size_t size)
{
    const std::size_t chunk = (size + kHeader + kAlign - 1) & ~(kAlign - 1);
    return chunk < 2 * kAlign ? 2 * kAlign : chunk;
}

// Plain data, so that it outlives the thread's releaser: a block freed by
// a static object's destructor after the thread's pool was released is
// simply freed. Per size: the blocks kept and the room for them, and the
// blocks the thread took and has not given back, now and at most; a thread
// keeps as many blocks as it had in use at once, so a large Boolean's
// records serve the next.
struct Pool {
    std::array<void**, kSizes> blocks;
    std::array<int64_t, kSizes> counts;
    std::array<int64_t, kSizes> room;
    std::array<int64_t, kSizes> in_use;
    std::array<int64_t, kSizes> most_in_use;
    bool released;
};

extern constinit thread_local Pool t_pool;

// Keeps the block of chunk size s when the list of kept blocks has or can
// make room for it.
bool keep_growing(void* block, std::size_t s);

}  // namespace gk_block_pool_detail

// A kept block large enough for `size` bytes, or null: the caller then
// allocates one of that size, and either way the block counts as in use.
inline void* gk_block_pool_take(std::size_t size)
{
    using namespace gk_block_pool_detail;
    const std::size_t s = chunk_for_request(size) / kAlign;
    if (!kKeepBlocks || s >= kSizes)
        return nullptr;
    ++t_pool.in_use[s];
    if (t_pool.counts[s] > 0)
        return t_pool.blocks[s][--t_pool.counts[s]];
    // Only a new block adds to what the thread holds.
    if (t_pool.most_in_use[s] < t_pool.in_use[s])
        t_pool.most_in_use[s] = t_pool.in_use[s];
    return nullptr;
}

// Keeps the block when its size is kept and there is room; false otherwise
// (the caller frees it).
bool gk_block_pool_keep(void* block);

// The same for a block taken or allocated for `size` bytes, without asking
// the C library for its size.
inline bool gk_block_pool_keep_sized(void* block, std::size_t size)
{
    using namespace gk_block_pool_detail;
    // The chunk the block was taken for, which is no larger than its own.
    const std::size_t s = chunk_for_request(size) / kAlign;
    if (!kKeepBlocks || !block || t_pool.released || s >= kSizes)
        return false;
    --t_pool.in_use[s];
    const int64_t count = t_pool.counts[s];
    if (count >= kBaseCapacity[s] && count >= t_pool.most_in_use[s])
        return false;
    if (count >= t_pool.room[s])
        return keep_growing(block, s);
    t_pool.blocks[s][count] = block;
    t_pool.counts[s] = count + 1;
    return true;
}
