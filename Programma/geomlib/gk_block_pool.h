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

#include <cstddef>

// A kept block large enough for `size` bytes, or null: the caller then
// allocates one of that size, and either way the block counts as in use.
void* gk_block_pool_take(std::size_t size);
// Keeps the block when its size is kept and there is room; false otherwise
// (the caller frees it).
bool gk_block_pool_keep(void* block);
// The same for a block taken or allocated for `size` bytes, without asking
// the C library for its size.
bool gk_block_pool_keep_sized(void* block, std::size_t size);
