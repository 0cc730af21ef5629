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
