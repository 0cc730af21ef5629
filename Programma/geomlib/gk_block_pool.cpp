#include "geomlib/gk_block_pool.h"

#include <malloc.h>

#include <array>
#include <cstdlib>

namespace {

// Address sanitizer builds keep nothing, so that a use after free shows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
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
// Up to half a megabyte kept of each size: a large offset or Boolean drops
// tens of thousands of records at once.
constexpr std::size_t kKeptBytesPerSize = 512 * 1024;

constexpr std::array<int, kSizes> kCapacity = [] {
    std::array<int, kSizes> capacity{};
    for (std::size_t s = 2; s < kSizes; ++s)
        capacity[s] = static_cast<int>(kKeptBytesPerSize / (s * kAlign));
    return capacity;
}();

std::size_t chunk_for_request(std::size_t size)
{
    const std::size_t chunk = (size + kHeader + kAlign - 1) & ~(kAlign - 1);
    return chunk < 2 * kAlign ? 2 * kAlign : chunk;
}

// Plain data, so that it outlives the releaser below: a block freed by a
// static object's destructor after the thread's pool was released is
// simply freed.
struct Pool {
    std::array<void**, kSizes> blocks;
    std::array<int, kSizes> counts;
    bool released;
};

thread_local Pool t_pool{};

struct Releaser {
    ~Releaser()
    {
        for (std::size_t s = 0; s < kSizes; ++s) {
            for (int i = 0; i < t_pool.counts[s]; ++i)
                std::free(t_pool.blocks[s][i]);
            std::free(t_pool.blocks[s]);
            t_pool.blocks[s] = nullptr;
            t_pool.counts[s] = 0;
        }
        t_pool.released = true;
    }
    // A thread-local object is made, and its destructor run at the
    // thread's end, only once the thread uses it: this is that use.
    void arm() {}
};

thread_local Releaser t_releaser;

}  // namespace

void* gk_block_pool_take(std::size_t size)
{
    const std::size_t s = chunk_for_request(size) / kAlign;
    if (!kKeepBlocks || s >= kSizes || t_pool.counts[s] == 0)
        return nullptr;
    return t_pool.blocks[s][--t_pool.counts[s]];
}

bool gk_block_pool_keep(void* block)
{
    if (!kKeepBlocks || !block || t_pool.released)
        return false;
    const std::size_t chunk = malloc_usable_size(block) + kHeader;
    const std::size_t s = chunk / kAlign;
    if (chunk % kAlign != 0 || s >= kSizes || t_pool.counts[s] == kCapacity[s])
        return false;
    if (!t_pool.blocks[s]) {
        t_releaser.arm();
        t_pool.blocks[s] =
            static_cast<void**>(std::malloc(static_cast<std::size_t>(kCapacity[s]) * sizeof(void*)));
        if (!t_pool.blocks[s])
            return false;
    }
    t_pool.blocks[s][t_pool.counts[s]++] = block;
    return true;
}
