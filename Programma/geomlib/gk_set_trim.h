#pragma once
// The set trim: the contours of a list are trimmed against each other as
// one body. Their crossings are recorded as in the offset trim, each record
// decides by inside and outside of the other contour instead of by the
// offset distance, and what lies inside the other contours' material on
// both ends is reassembled.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_types.h"

#include <cstdint>

// 0 inside the contour's material, 1 outside, 2 on it, 3 undecided; an open
// contour answers by the side of its nearest point (right is outside).
int32_t gk_contour_side_of_point(GK_CONTOUR* contour, const GK_POINT* point);
// Keeping rule for consecutive records s then r of one list.
bool gk_span_rule_set(const GK_CROSSING* s, const GK_CROSSING* r);
// Trims the contours of the list against each other as one body and
// appends the reassembled contours to result (made when null); returns it,
// null when it cannot be made. The input list is left as it is.
GK_LIST* gk_offset_trim_contours(GK_LIST* contours, GK_LIST* result);
