#pragma once
// The kept stretches of the trims: collected between consecutive crossing
// records by a keeping rule, copied out of their contours and assembled
// into result contours.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_types.h"

#include <cstdint>

// A kept stretch of a contour between two places.
struct GK_KEPT_SPAN {
    GK_LOCATION from;
    GK_LOCATION to;
    GK_POINT from_point;
    GK_POINT to_point;
};

using GK_SPAN_RULE = bool (*)(const GK_CROSSING* s, const GK_CROSSING* r);

// Appends the spans the rule keeps between consecutive records (no wrap).
bool gk_contour_collect_spans(GK_CONTOUR* contour, GK_SPAN_RULE rule, GK_LIST* spans);
// Copies of the edges from one place to another in contour order (wrapping
// round to the first edge when the to place comes first), cut to the
// places. Edges whose flags share a bit with mask are left out. A copy's
// origin is its source's origin (null when the source has none), never the
// source itself, which may be a working edge. Appends to result; false when
// a copy cannot be made.
bool gk_contour_collect_edges_between(const GK_LOCATION* from, const GK_LOCATION* to,
                                      uint32_t mask, GK_LIST* result);
// Assembles the spans (consumed) into contours appended to result.
bool gk_span_list_assemble(GK_LIST* spans, GK_LIST* result);
// The same, moving the edges wholly inside a span out of their contours
// instead of copying them: those contours are left only to be freed.
bool gk_span_list_assemble_taking(GK_LIST* spans, GK_LIST* result);
// Frees the spans and the list.
void gk_span_list_free(GK_LIST* spans);
