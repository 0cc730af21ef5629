#pragma once
// Raw memory of the curve library: the standard allocator, with small blocks
// kept per thread for reuse (gk_block_pool.h), and the cell caches that the
// data records come from. Every record and work list of the library is made
// from here.

#include "geomlib/gk_block_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The routines are inline: every record of the library is made and freed
// through them, and a record's free would otherwise be a chain of calls
// (cell cache, raw memory, pool) around a few instructions of work.

// A size of 0 gives a 32-byte block.
inline void* gk_mem_alloc(size_t size)
{
    const size_t n = size == 0 ? 32 : size;
    if (void* kept = gk_block_pool_take(n))
        return kept;
    return std::malloc(n);
}

// Null is ignored.
inline void gk_mem_free(void* p)
{
    if (p && !gk_block_pool_keep(p))
        std::free(p);
}

// The same for a block from gk_mem_alloc(size), whose size need not be looked up.
inline void gk_mem_free_sized(void* p, size_t size)
{
    if (size == 0) {
        gk_mem_free(p);
        return;
    }
    if (p && !gk_block_pool_keep_sized(p, size))
        std::free(p);
}

// Cell cache: a slot array of parked cells, a slot count and a live count,
// all owned by the caller. With a slot count of 0 (as every cache of the
// library has) cells are simply allocated and freed while the live count
// goes up and down.
using GK_CLEANUP_FN = void (*)(void*);

// Zero-filled; null when n <= 0.
inline void** gk_cache_slots_new(int32_t n)
{
    if (n <= 0)
        return nullptr;
    return static_cast<void**>(std::calloc(static_cast<size_t>(n), sizeof(void*)));
}

// Frees every parked cell (already cleaned when parked) and the slot array.
inline void gk_cache_destroy(void*** cache, int32_t slot_count, GK_CLEANUP_FN)
{
    if (!*cache)
        return;
    for (int32_t i = 0; i < slot_count; ++i)
        gk_mem_free((*cache)[i]);
    std::free(*cache);
    *cache = nullptr;
}

inline void* gk_cache_take(void*** cache, int32_t slot_count, int32_t* live_count,
                           size_t cell_size)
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

// Runs cleanup on the cell, then parks it (result: the slot index) or frees
// it (result: -1); the last live cell tears the cache down. Null cell: 0.
// cell_size: the size the cell was taken for, 0 when unknown.
inline int32_t gk_cache_give(void* cell, void*** cache, int32_t slot_count,
                             int32_t* live_count, GK_CLEANUP_FN cleanup, size_t cell_size = 0)
{
    if (!cell)
        return 0;
    if (cleanup)
        cleanup(cell);
    --*live_count;
    if (*live_count == 0) {
        gk_cache_destroy(cache, slot_count, cleanup);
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
