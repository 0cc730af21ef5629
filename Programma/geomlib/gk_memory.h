#pragma once
// Raw memory of the curve library: the standard allocator, with small blocks
// kept per thread for reuse (gk_block_pool.h), and the cell caches that the
// data records come from. Every record and work list of the library is made
// from here.

#include <cstddef>
#include <cstdint>

// A size of 0 gives a 32-byte block.
void* gk_mem_alloc(size_t size);
void gk_mem_free(void* p);  // null is ignored
// The same for a block from gk_mem_alloc(size), whose size need not be looked up.
void gk_mem_free_sized(void* p, size_t size);

// Cell cache: a slot array of parked cells, a slot count and a live count,
// all owned by the caller. With a slot count of 0 (as every cache of the
// library has) cells are simply allocated and freed while the live count
// goes up and down.
using GK_CLEANUP_FN = void (*)(void*);
void** gk_cache_slots_new(int32_t n);  // zero-filled; null when n <= 0
void* gk_cache_take(void*** cache, int32_t slot_count, int32_t* live_count, size_t cell_size);
// Runs cleanup on the cell, then parks it (result: the slot index) or frees
// it (result: -1); the last live cell tears the cache down. Null cell: 0.
// cell_size: the size the cell was taken for, 0 when unknown.
int32_t gk_cache_give(void* cell, void*** cache, int32_t slot_count, int32_t* live_count,
                      GK_CLEANUP_FN cleanup, size_t cell_size = 0);
// Frees every parked cell (already cleaned when parked) and the slot array.
void gk_cache_destroy(void*** cache, int32_t slot_count, GK_CLEANUP_FN cleanup);
