#pragma once

#include "core/Point2D.h"

class CFile;

// The world-space box of the program, y up: top >= bottom in a normal box.
// An all-zero box stands for "no box" in many callers.
struct CBoundingBox
{
    double left = 0.0;     // smallest x
    double top = 0.0;      // largest y
    double right = 0.0;    // largest x
    double bottom = 0.0;   // smallest y

    void SetFromCorners(double x1, double y1, double x2, double y2);
    void Set(double x1, double y1, double x2, double y2) { SetFromCorners(x1, y1, x2, y2); }

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    // The middle point, kind 1.
    CPoint2D& GetCenter(CPoint2D& out) const;

    // This becomes the smallest box holding both (no special case for empty boxes).
    void Union(const CBoundingBox& a, const CBoundingBox& b);
    // This becomes the overlap of a and b; 1 when it exists (a size down to
    // -kBoxOverlapSlackMm counts), else 0 and an all-zero box.
    int Intersect(const CBoundingBox& a, const CBoundingBox& b);
    int Intersects(const CBoundingBox& box) const;
    // Strictly inside the box grown by 0.001 on every side.
    int ContainsPoint(double x, double y) const;
    int ContainsBox(const CBoundingBox& box) const;

    // All four values below 0.00001 in magnitude.
    int IsNull() const;
    // Width and height both below 0.00001 in magnitude.
    int IsEmpty() const;
    void SetEmpty() { left = top = right = bottom = 0.0; }

    void Inflate(double dx, double dy);
    // Grows every side by p percent of the width (sides) or height (top, bottom).
    void InflatePercent(double percent);
    void Offset(double dx, double dy);

    // left, right, bottom, top as doubles (not the field order).
    int Write(CFile& file) const;
    // 1 on success; too few bytes are reported as a damaged file, answer 0
    // and leave the box as it was.
    int Read(CFile& file);
};
