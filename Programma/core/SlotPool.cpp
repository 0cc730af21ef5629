/*
 * Hands out fixed-size slots from malloc'ed blocks and takes them back. Take and Give go to the
 * thread's batch for this pool if there is one, else to TakeLocked and GiveLocked under m_lock.
 * The block address stored in front of each object leads Give to its block without a search. The
 * open list holds just the blocks with a free slot; a full block leaves it and returns when one of
 * its slots is freed.
 */
#include "core/SlotPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

// With an alignment of 16, 20 becomes 32 and 32 stays 32.
constexpr std::size_t RoundUp(std::size_t n)
{
    return (n + kAlign - 1) / kAlign * kAlign;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocations = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocations = true;
#else
constexpr bool kOwnAllocations = false;
#endif
#else
constexpr bool kOwnAllocations = false;
#endif

} // namespace

// Each slot starts with its block's address, padded to the alignment; the
// object follows.
struct CSlotPool::Block
{
    Block* previous = nullptr;
    Block* next = nullptr;
    FreeSlot* freeSlots = nullptr;
    std::size_t used = 0;     // slots in use
    std::size_t carved = 0;   // slots handed out at least once
    bool open = false;        // in the list of blocks with a free slot
};

// Lies in the object's own room while the slot is free, so giving a slot overwrites the first
// bytes of the object; the block address before it stays.
struct CSlotPool::FreeSlot
{
    FreeSlot* next;
};

namespace {

constexpr std::size_t kHeader = RoundUp(sizeof(void*));

// The batches living on this thread, innermost first.
thread_local CSlotPool::CBatch* t_batches = nullptr;

} // namespace

// A slot must hold at least a FreeSlot. With 8-byte pointers and an alignment of 16, a slot size
// of 40 gives a stride of 16 + 48 = 64.
CSlotPool::CSlotPool(std::size_t slotSize, std::size_t slotsPerBlock)
    : m_stride(kHeader + RoundUp(slotSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotSize)),
      m_slotsPerBlock(slotsPerBlock > 0 ? slotsPerBlock : 1)
{
}

CSlotPool::~CSlotPool()
{
    // Blocks with slots still in use stay: their objects may outlive the pool.
    for (Block* block = m_open; block;) {
        Block* next = block->next;
        if (block->used == 0)
            std::free(block);
        block = next;
    }
}

void* CSlotPool::Take()
{
    if (kOwnAllocations)
        return ::operator new(m_stride);
    if (CBatch* batch = BatchOnThisThread())
        return batch->Take();
    const std::lock_guard<std::mutex> guard(m_lock);
    return TakeLocked();
}

// The caller holds m_lock. Freed slots are used again before new ones are carved, so the untouched
// end of a block stays untouched as long as possible.
void* CSlotPool::TakeLocked()
{
    Block* block = m_open ? m_open : NewBlock();
    char* slot = nullptr;
    if (block->freeSlots) {
        slot = reinterpret_cast<char*>(block->freeSlots) - kHeader;
        block->freeSlots = block->freeSlots->next;
    } else {
        slot = reinterpret_cast<char*>(block) + RoundUp(sizeof(Block)) + block->carved * m_stride;
        ++block->carved;
    }
    // A block without used slots is counted in m_emptyBlocks, a new one included, so its first
    // slot takes it out of the count.
    if (block->used++ == 0)
        --m_emptyBlocks;
    if (!block->freeSlots && block->carved == m_slotsPerBlock)
        Unlink(block);
    *reinterpret_cast<Block**>(slot) = block;
    return slot + kHeader;
}

void CSlotPool::Give(void* object)
{
    if (!object)
        return;
    if (kOwnAllocations) {
        ::operator delete(object);
        return;
    }
    if (CBatch* batch = BatchOnThisThread()) {
        batch->Give(object);
        return;
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    GiveLocked(object);
}

void CSlotPool::GiveLocked(void* object)
{
    char* slot = static_cast<char*>(object) - kHeader;
    Block* block = *reinterpret_cast<Block**>(slot);
    auto* freed = static_cast<FreeSlot*>(object);
    freed->next = block->freeSlots;
    block->freeSlots = freed;
    // A block that was full is not in the list; it must be linked before the Unlink below may run
    // on it.
    if (!block->open)
        Link(block);
    if (--block->used > 0)
        return;
    // The first empty block is kept, so taking and giving one slot in turn does not call malloc
    // and free each time. A second one is freed.
    if (m_emptyBlocks == 0) {
        ++m_emptyBlocks;
        return;
    }
    Unlink(block);
    --m_blocks;
    std::free(block);
}

std::size_t CSlotPool::GetBlockCount() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_blocks;
}

bool CSlotPool::UsesBlocks()
{
    return !kOwnAllocations;
}

CSlotPool::CBatch* CSlotPool::BatchOnThisThread()
{
    // Passes over batches of other pools; with two batches for this pool, the inner one is found
    // first.
    for (CBatch* batch = t_batches; batch; batch = batch->m_outer)
        if (&batch->m_pool == this)
            return batch;
    return nullptr;
}

CSlotPool::Block* CSlotPool::NewBlock()
{
    // Called only when the open list is empty, so no empty block exists then and m_emptyBlocks
    // never exceeds 1. A failed malloc throws before any count changes.
    void* memory = std::malloc(RoundUp(sizeof(Block)) + m_slotsPerBlock * m_stride);
    if (!memory)
        throw std::bad_alloc();
    auto* block = new (memory) Block;
    ++m_blocks;
    ++m_emptyBlocks;
    Link(block);
    return block;
}

void CSlotPool::Link(Block* block)
{
    block->previous = nullptr;
    block->next = m_open;
    if (m_open)
        m_open->previous = block;
    m_open = block;
    block->open = true;
}

void CSlotPool::Unlink(Block* block)
{
    if (block->previous)
        block->previous->next = block->next;
    else
        m_open = block->next;
    if (block->next)
        block->next->previous = block->previous;
    block->previous = block->next = nullptr;
    block->open = false;
}

CSlotPool::CBatch::CBatch(CSlotPool& pool) : m_pool(pool), m_outer(t_batches)
{
    t_batches = this;
}

CSlotPool::CBatch::~CBatch()
{
    // Correct only if this batch is the innermost one on the thread, and the pool must still be
    // alive. The slots go back through GiveLocked, as m_lock is already held and cannot be locked
    // twice.
    t_batches = m_outer;
    if (m_held == 0)
        return;
    const std::lock_guard<std::mutex> guard(m_pool.m_lock);
    while (m_held > 0)
        m_pool.GiveLocked(m_slots[--m_held]);
}

void* CSlotPool::CBatch::Take()
{
    if (m_held == 0) {
        const std::lock_guard<std::mutex> guard(m_pool.m_lock);
        try {
            while (m_held < kRun)
                m_slots[m_held++] = m_pool.TakeLocked();
        } catch (const std::bad_alloc&) {
            // A partly filled run is good enough; the exception goes on only when not even one
            // slot was had.
            if (m_held == 0)
                throw;
        }
        // Handed out in the order they were carved.
        std::reverse(m_slots, m_slots + m_held);
    }
    // Slots leave from the end: taken as A, B, C and reversed to C, B, A, they go out as A, B, C.
    return m_slots[--m_held];
}

void CSlotPool::CBatch::Give(void* object)
{
    // The slot may come from another thread or from before the batch, as its block address travels
    // with it. With 64 held, further ones go straight to the pool.
    if (m_held < kRun) {
        m_slots[m_held++] = object;
        return;
    }
    const std::lock_guard<std::mutex> guard(m_pool.m_lock);
    m_pool.GiveLocked(object);
}
