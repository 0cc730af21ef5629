#include "geomlib/gk_block_pool.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace gk_block_pool_detail {

constinit thread_local Pool t_pool{};

namespace {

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

bool keep_growing(void* block, std::size_t s)
{
    if (!make_room(s))
        return false;
    t_pool.blocks[s][t_pool.counts[s]++] = block;
    return true;
}

}  // namespace gk_block_pool_detail

bool gk_block_pool_keep(void* block)
{
    using namespace gk_block_pool_detail;
    if (!kKeepBlocks || !block || t_pool.released)
        return false;
    const std::size_t chunk = malloc_usable_size(block) + kHeader;
    const std::size_t s = chunk / kAlign;
    if (chunk % kAlign != 0 || s >= kSizes)
        return false;
    return gk_block_pool_keep_sized(block, chunk - kHeader);
}
