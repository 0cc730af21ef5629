/*
 * Takes blocks from the pool when it has one to spare and from malloc otherwise, and on freeing
 * offers them to the pool first. A cell cache on top parks returned cells in slots. Its slot array
 * is made when the live count leaves zero and destroyed when it returns there, so takes and gives
 * must balance.
 */
#include "geomlib/gk_memory.h"

#include "geomlib/gk_block_pool.h"

#include <cstdlib>

void* gk_mem_alloc(size_t size)
{
    const size_t n = size == 0 ? 32 : size;
    if (void* kept = gk_block_pool_take(n))
        return kept;
    return std::malloc(n);
}

void gk_mem_free(void* p)
{
    if (p && !gk_block_pool_keep(p))
        std::free(p);
}

void gk_mem_free_sized(void* p, size_t size)
{
    // Here 0 means the size is unknown, so the pool has to look it up.
    if (size == 0) {
        gk_mem_free(p);
        return;
    }
    if (p && !gk_block_pool_keep_sized(p, size))
        std::free(p);
}

void** gk_cache_slots_new(int32_t n)
{
    if (n <= 0)
        return nullptr;
    return static_cast<void**>(std::calloc(static_cast<size_t>(n), sizeof(void*)));
}

void* gk_cache_take(void*** cache, int32_t slot_count, int32_t* live_count, size_t cell_size)
{
    if (*live_count == 0)
        *cache = gk_cache_slots_new(slot_count);
    ++*live_count;
    if (*cache) {
        for (int32_t i = 0; i < slot_count; ++i) {
            if (void* cell = (*cache)[i]) {
                (*cache)[i] = nullptr;
                return cell;
            }
        }
    }
    return gk_mem_alloc(cell_size);
}

int32_t gk_cache_give(void* cell, void*** cache, int32_t slot_count, int32_t* live_count,
                      GK_CLEANUP_FN cleanup, size_t cell_size)
{
    if (!cell)
        return 0;
    if (cleanup)
        cleanup(cell);
    --*live_count;
    if (*live_count == 0) {
        gk_cache_destroy(cache, slot_count, cleanup);
        // This cell was never parked, so destroying the cache did not free it.
        gk_mem_free_sized(cell, cell_size);
        return -1;
    }
    if (*cache) {
        for (int32_t i = 0; i < slot_count; ++i) {
            if (!(*cache)[i]) {
                (*cache)[i] = cell;
                return i;
            }
        }
    }
    gk_mem_free_sized(cell, cell_size);
    return -1;
}

void gk_cache_destroy(void*** cache, int32_t slot_count, GK_CLEANUP_FN)
{
    if (!*cache)
        return;
    for (int32_t i = 0; i < slot_count; ++i)
        gk_mem_free((*cache)[i]);
    // The slot array came from calloc and goes straight back, past the pool.
    std::free(*cache);
    *cache = nullptr;
}
