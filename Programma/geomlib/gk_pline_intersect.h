#pragma once
// Polyline intersections, span by span: one chunk against another chunk,
// against itself, against a line and against an arc, and the drivers that
// run them over every chunk of a polyline. Hits are GK_INTERSECTION records
// (gk_intersection.h, error 0, near flag 0) appended to the caller's list.
//
// A polyline parameter is base + i + t: base counts the spans of the chunks
// before this one (the chunk routines advance it by count - 1), i is the span
// within the chunk (the span field recorded) and t the span parameter. Each
// routine returns the number of records it added.

#include "geomlib/gk_types.h"

#include <cstdint>

int gk_pline_chunk_intersect_chunk(const GK_PLINE* a, int32_t* base_a, const GK_PLINE* b,
                                   int32_t* base_b, GK_LIST* list);
// The vertex shared by neighbouring spans (the closing vertex of a closed
// chunk included) is no self-intersection.
int gk_pline_chunk_self_intersect(const GK_PLINE* chunk, int32_t* base, GK_LIST* list);
// The line counts as unbounded; its parameter is recorded with span 1.
int gk_pline_chunk_intersect_line(const GK_PLINE* chunk, int32_t* base, const GK_LINE* line,
                                  GK_LIST* list);
// Parameters on the arc with span 0; with whole_circle, hits on the
// complementary arc get parameters in (1, 2] and span 1.
int gk_pline_chunk_intersect_arc(const GK_PLINE* chunk, int32_t* base, const GK_ARC* arc,
                                 bool whole_circle, GK_LIST* list);

// Adds a hit unless one of the last n records is the same: one parameter
// within the tolerance and the other within the square root of the unit
// scale. A negative multiplicity is then written into that record. False
// when nothing was added.
bool gk_isect_add_unique(double ta, int32_t span_a, double tb, int32_t span_b,
                         const GK_POINT* point, int32_t mult, int n, GK_LIST* list);

// Whole polylines (head and continuation chunks, running offsets from 0).
int gk_pline_pline_intersect(const GK_PLINE* a, const GK_PLINE* b, GK_LIST* list);
int gk_pline_chunk_intersect_all(const GK_PLINE* a, const GK_PLINE* chunk_b, int32_t* base_b,
                                 GK_LIST* list);
// Every pair of spans once; shared vertices (chunk joints and the closing
// vertex included) do not count.
int gk_pline_self_intersect(const GK_PLINE* pline, GK_LIST* list);
int gk_pline_line_intersect(const GK_PLINE* pline, const GK_LINE* line, GK_LIST* list);
int gk_pline_arc_intersect(const GK_PLINE* pline, const GK_ARC* arc, bool whole_circle,
                           GK_LIST* list);
