#pragma once

#include <cstdint>

// One 2D point: the element of CPointArray and the point argument of the
// drawing engine. Copied as a whole record.
struct CPoint2D
{
    double x = 0.0;
    double y = 0.0;
    uint8_t kind = 1;
    int32_t tag = 0;
    int32_t id = 0;   // compared by nobody here; kept with the point

    CPoint2D() = default;
    CPoint2D(double px, double py, uint8_t pointKind = 1) : x(px), y(py), kind(pointKind) {}

    // Fills the point in place (tag and id kept) and returns it.
    CPoint2D& SetPointWithFlag(double px, double py, uint8_t pointKind);
};

// Intersection of the segments a0-a1 and b0-b1 (tolerance kSegmentTolMm). Unbounded:
// the two infinite lines. Bounded: the point must lie on both segments
// (kSegmentRangeSlackMm slack), and without allowOverlap segments that only touch at an end
// point do not intersect. Collinear segments meet only with allowOverlap and
// only when not vertical. 1 with the point in out (kind 1), else 0 and out
// untouched.
int IntersectSegmentRecords(const CPoint2D& a0, const CPoint2D& a1, const CPoint2D& b0, const CPoint2D& b1,
                            CPoint2D& out, bool allowOverlap, bool bounded);
int IntersectSegments(double ax0, double ay0, double ax1, double ay1,
                      double bx0, double by0, double bx1, double by1,
                      CPoint2D& out, bool allowOverlap, bool bounded);
