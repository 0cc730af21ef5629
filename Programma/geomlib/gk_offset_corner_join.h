#pragma once
// Joining consecutive offset pieces at the concave corner they were split
// at. Where the last offset edge of one piece crosses the first offset edge
// of the next close to their ends, the stretches beyond the crossing lie
// nearer than the distance to the other edge and would be trimmed away:
// both edges are cut there and the pieces become one. The trim then no
// longer records, classifies and tests a crossing and two piece ends per
// corner, which on a finely divided outline is most of its work. Corners
// whose edges do not cross so (short edges, sharp turns, splines) are left
// to the trim, and so is the closing corner of a closed contour: the trim
// tests a piece at its ends, and there they lie at the distance, where a
// crossing carries the rounding of both edges.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_types.h"

// Cuts a's end and b's start at their crossing when their corner allows;
// false, leaving both as they were, when it does not. hits is scratch.
bool gk_offset_cut_concave_corner(GK_EDGE* a, GK_EDGE* b, double d, GK_LIST* hits);
// Joins what it can among the consecutive pieces of the list, offset by d (> 0).
void gk_offset_join_concave_corners(GK_LIST* pieces, double d);
