#pragma once
// Per-tag front ends of point sampling for arcs, polylines and NURBS records
// (the line's is in gk_box.h). Each appends points (and their parameters
// when `params` is given) from `from` towards `to` into the caller's arrays
// of capacity `max`, advancing *count, with chords within `tolerance`.
// Result: 1 `to` reached, 0 the arrays filled first (*resume: where the next
// call must start), GK_SAMPLE_FAILED when the curve could not be sampled.

#include <cstdint>

#include "geomlib/gk_discretize.h"
#include "geomlib/gk_types.h"

// Arc parameters 0..2 (1..2 on the complementary arc); backward when from > to.
int gk_arc_data_sample_points(const GK_ARC* arc, double from, double to, double tolerance,
                              bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                              int32_t* count, GK_PARAM* resume);
// Polyline parameters over every chunk.
int gk_pline_sample_points(const GK_PLINE* pline, double from, double to, double tolerance,
                           bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                           int32_t* count, GK_PARAM* resume);
// Without `to`, the record's end (forward) or start (backward).
int gk_nurbs_sample_points(const GK_NURBS* nurbs, const GK_PARAM* from, const GK_PARAM* to,
                           double tolerance, bool forward, GK_POINT* points, GK_PARAM* params,
                           int32_t max, int32_t* count, GK_PARAM* resume);
