#pragma once
// The offset of a closed contour that comes out as one piece (of the
// one-pass offset, or of the front half), already joined at every corner
// but perhaps the closing one, and
// that crosses and touches itself nowhere but where consecutive edges meet.
// Every point of the offset's boundary lies on that piece, and a loop that
// crosses nothing holds no stretch the trim could cut off, so once closed
// it is the whole offset or none of it: the trim has nothing to decide, and
// the check of the result, at one point, tells which.
//
// Whether the piece crosses itself is found on runs of consecutive edges
// that go one way in x and in y: such a run cannot cross itself, and the
// box of any stretch of it is the box of the stretch's two ends. A rib
// outline falls into a handful of runs, so the search is near linear.

#include "geomlib/gk_contour.h"

// Closes the piece, the offset of the closed contour C by d (> 0), into a
// loop when it holds an offset of every edge of C and crosses itself
// nowhere, cutting the closing corner when that is concave. False when the
// piece is not such a loop: it is then left as it was.
bool gk_offset_close_simple_loop(const GK_CONTOUR* C, GK_CONTOUR* piece, double d);
