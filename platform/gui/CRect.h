#pragma once

#include <cstdint>

// Device and logical coordinates of the drawing surface: whole pixels, y down.
struct CPoint
{
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct CSize
{
    int32_t cx = 0;
    int32_t cy = 0;

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

// left and top inside, right and bottom one past the last pixel.
struct CRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(CPoint point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    // Left above right and top above bottom.
    void NormalizeRect();

    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

inline void CRect::NormalizeRect()
{
    if (left > right) {
        const int32_t swap = left;
        left = right;
        right = swap;
    }
    if (top > bottom) {
        const int32_t swap = top;
        top = bottom;
        bottom = swap;
    }
}
