#pragma once
// Pruning a contour's crossing records of those that duplicate each other:
// records at one place, and pairs at a vertex of two consecutive edges.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"

// Whether the records lie at one point on one edge or on consecutive ones.
bool gk_crossings_coincide(const GK_CROSSING* a, const GK_CROSSING* b);
// Discards the loser of each pair of consecutive coinciding records; true
// when one was discarded.
bool gk_contour_crossings_discard_coinciding(GK_CONTOUR* contour);
// Discards records that duplicate each other; repeated until stable.
void gk_contour_crossings_prune(GK_CONTOUR* contour);
