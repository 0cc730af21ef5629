#pragma once

#include <mutex>

// The lock of kind data that its drawing remakes in place while it reads the
// entity const (a dimension's generated parts, a rich text's rendering, a
// decoded picture): several threads drawing the same entity take turns.
// Copies get a lock of their own.
class CDrawingLock
{
public:
    CDrawingLock() = default;
    CDrawingLock(const CDrawingLock&) {}
    CDrawingLock& operator=(const CDrawingLock&) { return *this; }

    std::unique_lock<std::mutex> Take() const { return std::unique_lock<std::mutex>(m_mutex); }

private:
    mutable std::mutex m_mutex;
};
