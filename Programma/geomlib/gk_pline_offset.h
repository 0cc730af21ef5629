#pragma once
// Offsetting a polyline by a signed distance (positive to the right of the
// direction of travel), span by span: every span is offset on its own and
// the offset spans are joined at the vertices, with an arc join across the
// gap outside a corner and a cut back to the crossing inside it. Where a cut
// is impossible the run stops and the caller starts a new piece, so the
// offset of one polyline is a list of pieces.

#include "geomlib/gk_types.h"

#include <cstdint>

// Offsets the vertices of a chunk from `start` into `out` (a chunk made by
// the caller with count 1, whose first vertex the run writes). Returns the
// number of input vertices consumed; the next run starts there.
int32_t gk_pline_offset_run(const GK_PLINE* chunk, int32_t start, double d, GK_PLINE* out);
int32_t gk_pline_offset_spans(const GK_VERTEX* vertices, int32_t n, double d, GK_PLINE* out);
// Cuts two offset spans back to their crossing (changed in place): 1 cut,
// 0 ambiguous, -1 the last output span would vanish, -2 the new span would
// vanish, -3 they do not meet.
int gk_offset_span_trim(GK_ARC* last, GK_ARC* next);
// The span's start moved by d along its right-hand normal.
bool gk_offset_first_point(const GK_ARC* span, double d, GK_POINT* out);

// New list of new head chunks (gk_pline_free each, then gk_list_delete):
// the offset of every chunk of the polyline, split into pieces. Null when
// the list cannot be had. Pieces of fewer than two vertices are dropped.
GK_LIST* gk_pline_offset_pieces(const GK_PLINE* pline, double d);
