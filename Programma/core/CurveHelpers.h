#pragma once

#include "core/Point2D.h"

class CPointArray;

// Appends the midpoints of n equal pieces of the segment start-end (kind 1),
// n being an even count of about length / spacing, at least 2 x
// minHalfCount. Points already in the array stay. Refused (false, nothing
// appended) for a spacing that is not a positive number, a segment with a
// non-finite end, or more than kMaxSegmentPoints points.
bool SplitSegmentIntoPoints(const CPoint2D& start, const CPoint2D& end, CPointArray& points, double spacing,
                            int minHalfCount);

constexpr int kMaxSegmentPoints = 1000000;
