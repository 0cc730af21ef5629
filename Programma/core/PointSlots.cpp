/*
 * Hands out point slots from large blocks and takes them back for reuse. Take prefers a given-back
 * slot, then the unused part of the newest block, and only then allocates. m_next and m_end bound
 * that unused part, and m_capacity counts the slots of all blocks.
 */
#include "core/PointSlots.h"

#include <algorithm>
#include <utility>

CPointSlots::CPointSlots(CPointSlots&& other) noexcept
    : m_blocks(std::move(other.m_blocks)),
      m_given(std::move(other.m_given)),
      m_next(std::exchange(other.m_next, nullptr)),
      m_end(std::exchange(other.m_end, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
    // The emptied source owns nothing and can be used again from the start.
    other.m_blocks.clear();
    other.m_given.clear();
}

CPointSlots& CPointSlots::operator=(CPointSlots&& other) noexcept
{
    if (this != &other) {
        m_blocks = std::move(other.m_blocks);
        m_given = std::move(other.m_given);
        m_next = std::exchange(other.m_next, nullptr);
        m_end = std::exchange(other.m_end, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        other.m_blocks.clear();
        other.m_given.clear();
    }
    return *this;
}

CPoint2D* CPointSlots::Take(const CPoint2D& point)
{
    CPoint2D* slot = nullptr;
    if (!m_given.empty()) {
        slot = m_given.back();
        m_given.pop_back();
    } else {
        // Blocks grow with the total: 16, 16, 32, 64 slots.
        if (m_next == m_end)
            NewBlock(std::max(kMinBlock, m_capacity));
        slot = m_next++;
    }
    *slot = point;
    return slot;
}

void CPointSlots::Give(CPoint2D* slot)
{
    // Give a slot back once only; a second entry would let two points share it.
    m_given.push_back(slot);
}

void CPointSlots::Reserve(std::size_t count)
{
    if (count > m_given.size() + static_cast<std::size_t>(m_end - m_next))
        NewBlock(count - m_given.size());
}

void CPointSlots::Clear()
{
    m_blocks.clear();
    m_given.clear();
    // Equal pointers make the next Take allocate a block.
    m_next = nullptr;
    m_end = nullptr;
    m_capacity = 0;
}

// The unused tail of the block before is lost until Clear.
void CPointSlots::NewBlock(std::size_t size)
{
    m_blocks.push_back(std::make_unique_for_overwrite<CPoint2D[]>(size));
    m_next = m_blocks.back().get();
    m_end = m_next + size;
    m_capacity += size;
}
