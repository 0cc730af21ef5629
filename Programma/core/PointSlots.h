#pragma once

#include "core/Point2D.h"

#include <cstddef>
#include <memory>
#include <vector>

// The storage behind one CPointArray: points carved from blocks that never
// move, so a point keeps its address until it is given back, and a list of
// hundreds costs a few allocations instead of one each. Given-back slots are
// reused; the blocks go back only on Clear or destruction.
class CPointSlots
{
public:
    CPointSlots() = default;
    CPointSlots(const CPointSlots&) = delete;
    CPointSlots& operator=(const CPointSlots&) = delete;
    CPointSlots(CPointSlots&& other) noexcept;
    CPointSlots& operator=(CPointSlots&& other) noexcept;
    ~CPointSlots() = default;

    // A slot holding a copy of point.
    CPoint2D* Take(const CPoint2D& point);
    // A slot Take gave, free for the next Take.
    void Give(CPoint2D* slot);
    // Room for count more points without another allocation.
    void Reserve(std::size_t count);
    // Gives back every block; all slots become invalid.
    void Clear();

private:
    static constexpr std::size_t kMinBlock = 16;

    void NewBlock(std::size_t size);

    std::vector<std::unique_ptr<CPoint2D[]>> m_blocks;
    std::vector<CPoint2D*> m_given;
    CPoint2D* m_next = nullptr;  // the newest block's first unused slot
    CPoint2D* m_end = nullptr;
    std::size_t m_capacity = 0;
};
