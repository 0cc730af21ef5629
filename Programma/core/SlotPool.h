#pragma once

#include <cstddef>
#include <mutex>

// Slots of one size carved from blocks of many, for objects made and freed
// by the hundred thousand (a drawing's entities): the C library's slow path,
// sorting and splitting the chunks a freed drawing left behind, then costs
// more than building the objects. A block goes back to the C library when
// its last slot is freed (one empty block is kept), so a closed drawing
// holds nothing. Slots may be taken and given on any thread. Under the
// address sanitizer every slot is an allocation of its own, so that use
// after free is still caught.
class CSlotPool
{
public:
    class CBatch;

    CSlotPool(std::size_t slotSize, std::size_t slotsPerBlock);
    ~CSlotPool();
    CSlotPool(const CSlotPool&) = delete;
    CSlotPool& operator=(const CSlotPool&) = delete;

    // Room for one object of the slot size, aligned as operator new aligns;
    // throws std::bad_alloc when no block can be had.
    void* Take();
    // A slot Take gave; null does nothing.
    void Give(void* slot);

    // Blocks held now (for tests); none when every slot is its own
    // allocation.
    std::size_t GetBlockCount() const;
    // False under the address sanitizer.
    static bool UsesBlocks();

private:
    struct Block;
    struct FreeSlot;

    CBatch* BatchOnThisThread();
    void* TakeLocked();
    void GiveLocked(void* object);
    Block* NewBlock();
    void Link(Block* block);
    void Unlink(Block* block);

    std::size_t m_stride;
    std::size_t m_slotsPerBlock;
    mutable std::mutex m_lock;
    Block* m_open = nullptr;  // blocks with a free slot, most recent first
    std::size_t m_blocks = 0;
    std::size_t m_emptyBlocks = 0;
};

// While one lives, Take and Give of its pool on its thread use slots it
// holds, taken from the pool and given back a run at a time under one lock:
// for a thread that makes objects by the hundred thousand. Other threads use
// the pool as before; the slots a batch holds count as in use until it ends.
// Batches on one thread end in the reverse order of their start (scopes).
class CSlotPool::CBatch
{
public:
    explicit CBatch(CSlotPool& pool);
    ~CBatch();
    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;

private:
    friend class CSlotPool;
    static constexpr std::size_t kRun = 64;

    void* Take();
    void Give(void* object);

    CSlotPool& m_pool;
    CBatch* m_outer;
    std::size_t m_held = 0;
    void* m_slots[kRun];  // the last is handed out next
};
