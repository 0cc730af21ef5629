#pragma once
// The offset of a closed contour of lines and arcs built in one pass, with
// one distance all round: every edge offsets to its own curve, convex
// corners get their rounding arc, nearly tangent joints meet halfway across
// their gap, a rounding arc too short to keep is left out, and a concave
// corner is cut where the offsets of its edges cross close to their ends,
// as the corner join cuts it. Where that closes into one loop, the loop
// still has to be shown to cross nothing (gk_offset_close_simple_loop) and
// to lie at the distance before it stands for the offset. Otherwise the
// same edges go to the trim in pieces, as the front half of the offset and
// its corner join would have made them.

#include "geomlib/gk_contour.h"

// The loop of offset edges of the closed contour C by d (> 0, to the
// right of its edges), or null when it cannot be built so.
GK_CONTOUR* gk_offset_direct_loop(GK_CONTOUR* C, double d);
// The same offset edges in the pieces the trim takes: split where a concave
// corner cannot be cut and at the closing corner when it is concave, an arc
// that collapses replaced by the arc beyond its centre. Null when they
// cannot be built so (a cusp, a spline, an edge its cuts would eat).
GK_LIST* gk_offset_direct_pieces(GK_CONTOUR* C, double d);
