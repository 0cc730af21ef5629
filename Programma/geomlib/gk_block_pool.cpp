#include "geomlib/gk_block_pool.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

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

std::size_t chunk_for_request(std::size_t size)
{
    const std::size_t chunk = (size + kHeader + kAlign - 1) & ~(kAlign - 1);
    return chunk < 2 * kAlign ? 2 * kAlign : chunk;
}

// Plain data, so that it outlives the releaser below: a block freed by a
// static object's destructor after the thread's pool was released is
// simply freed. Per size: the blocks kept, and the blocks the thread took
// and has not given back, now and at most; a thread keeps as many blocks
// as it had in use at once, so a large Boolean's records serve the next.
struct Pool {
    std::array<void**, kSizes> blocks;
    std::array<int64_t, kSizes> counts;
    std::array<int64_t, kSizes> room;
    std::array<int64_t, kSizes> in_use;
    std::array<int64_t, kSizes> most_in_use;
    bool released;
};

thread_local Pool t_pool{};

struct Releaser {
    ~Releaser()
    {
        for (std::size_t s = 0; s < kSizes; ++s) {
            for (int64_t i = 0; i < t_pool.counts[s]; ++i)
                std::free(t_pool.blocks[s][i]);
            std::free(t_pool.blocks[s]);
            t_pool.blocks[s] = nullptr;
            t_pool.counts[s] = 0;
            t_pool.room[s] = 0;
        }
        t_pool.released = true;
    }
    // A thread-local object is made, and its destructor run at the
    // thread's end, only once the thread uses it: this is that use.
    void arm() {}
};

thread_local Releaser t_releaser;

// Room for one more block of size s in the list of kept blocks; false when
// the list cannot grow.
bool make_room(std::size_t s)
{
    if (t_pool.counts[s] < t_pool.room[s])
        return true;
    t_releaser.arm();
    const int64_t room = std::max<int64_t>(2 * t_pool.room[s], 1024);
    void* grown = std::realloc(t_pool.blocks[s], static_cast<std::size_t>(room) * sizeof(void*));
    if (!grown)
        return false;
    t_pool.blocks[s] = static_cast<void**>(grown);
    t_pool.room[s] = room;
    return true;
}

}  // namespace

void* gk_block_pool_take(std::size_t size)
{
    const std::size_t s = chunk_for_request(size) / kAlign;
    if (!kKeepBlocks || s >= kSizes)
        return nullptr;
    ++t_pool.in_use[s];
    if (t_pool.counts[s] > 0)
        return t_pool.blocks[s][--t_pool.counts[s]];
    // Only a new block adds to what the thread holds.
    t_pool.most_in_use[s] = std::max(t_pool.most_in_use[s], t_pool.in_use[s]);
    return nullptr;
}

namespace {

// Keeps the block in the list of chunk size s.
bool keep_chunk(void* block, std::size_t s)
{
    --t_pool.in_use[s];
    if (t_pool.counts[s] >= std::max(kBaseCapacity[s], t_pool.most_in_use[s]) || !make_room(s))
        return false;
    t_pool.blocks[s][t_pool.counts[s]++] = block;
    return true;
}

}  // namespace

bool gk_block_pool_keep(void* block)
{
    if (!kKeepBlocks || !block || t_pool.released)
        return false;
    const std::size_t chunk = malloc_usable_size(block) + kHeader;
    const std::size_t s = chunk / kAlign;
    if (chunk % kAlign != 0 || s >= kSizes)
        return false;
    return keep_chunk(block, s);
}

bool gk_block_pool_keep_sized(void* block, std::size_t size)
{
    if (!kKeepBlocks || !block || t_pool.released)
        return false;
    // The chunk the block was taken for, which is no larger than its own.
    const std::size_t s = chunk_for_request(size) / kAlign;
    return s < kSizes && keep_chunk(block, s);
}
