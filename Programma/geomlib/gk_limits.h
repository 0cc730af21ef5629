#pragma once
// The start and end limits of a curve record, mid parameters and points,
// curvature by tag, trimmed copies, and the per-tag front ends of point
// sampling.

#include "geomlib/gk_types.h"

#include <cstdint>

// --- Limits of a curve record ---------------------------------------------------------

// Copy the parameter in (value and span) and recompute the box.
GK_CURVE* gk_curve_set_start(GK_CURVE* record, const GK_PARAM* param);
GK_CURVE* gk_curve_set_end(GK_CURVE* record, const GK_PARAM* param);
// Either may be null; null (record unchanged) when start.t > end.t.
GK_CURVE* gk_curve_set_limits(GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end);
// end.t = t with its span; box recomputed.
GK_CURVE* gk_curve_set_end_value(GK_CURVE* record, double t);

// --- Midpoints and curvature --------------------------------------------------------------

GK_PARAM* gk_curve_mid_param(const GK_CURVE* record, GK_PARAM* out);
bool gk_curve_mid_point(const GK_CURVE* record, GK_POINT* point);
// Point and tangent at the mid parameter; the tangent is negated for
// direction -1. Either output may be null.
bool gk_curve_mid_tangent(const GK_CURVE* record, int direction, GK_POINT* point,
                          GK_POINT* tangent);
// Signed curvature at the parameter (0 for lines).
bool gk_curve_curvature_at(const GK_CURVE* record, const GK_PARAM* param, double* out);
// Copy limited to start..end (null: the record's own limit); null when that
// part has no length above the tolerance or the copy fails.
GK_CURVE* gk_curve_sub_copy(const GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end);
// The same, given that part's length as gk_curve_length_between measures it.
GK_CURVE* gk_curve_sub_copy_measured(const GK_CURVE* record, const GK_PARAM* start,
                                     const GK_PARAM* end, double length);
// Whether that part, of that length (negative: it cannot be measured yet),
// is too short for gk_curve_sub_copy_measured to copy.
bool gk_curve_part_too_short(const GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end,
                             double length);

// --- Point sampling front ends -----------------------------------------------------------
// Append points (and their parameters when `params` is given) from `from`
// towards `to` into the caller's arrays of capacity `max`, advancing *count.
// True when `to` was reached; false when the arrays filled first. *resume is
// where the next call must start.

bool gk_line_sample_points(const GK_LINE* line, double from, double to, GK_POINT* points,
                           GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* resume);
