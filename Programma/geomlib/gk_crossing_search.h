#pragma once
// Finding the crossings between the contours of a list and within each one,
// recorded on both contours (gk_crossing.h).

#include "geomlib/gk_contour.h"
#include "geomlib/gk_types.h"

// Finds the crossings between the contours of the list (and within each
// one when self pairs are included). False when a record cannot be made or
// more than 200000 records would be needed (degenerate input).
bool gk_contour_list_crossings(GK_LIST* contours, bool include_self, bool closed);
// Appends the intersections of two offset edges' curves, as the trim finds
// them (at a concave join nearly parallel lines still cross); false on
// allocation failure.
bool gk_offset_edge_hits(const GK_EDGE* p, const GK_EDGE* q, bool concave_join, GK_LIST* hits);
