#pragma once
// Box arithmetic, the start and end limits of a curve record with the span
// of a parameter, mid parameters and points, curvature by tag, trimmed
// copies, and the per-tag front ends of point sampling.

#include "geomlib/gk_types.h"

#include <cstdint>

// --- Boxes ----------------------------------------------------------------------

GK_BOX* gk_box_set_point(GK_BOX* box, const GK_POINT* p);  // min = max = p
// A point below xmin lowers xmin, otherwise one above xmax raises xmax (same in y).
GK_BOX* gk_box_add_point(GK_BOX* box, const GK_POINT* p);
// Inline: contours merge the boxes of all their edges again and again.
inline GK_BOX* gk_box_merge(GK_BOX* box, const GK_BOX* other)
{
    if (other->xmin < box->xmin)
        box->xmin = other->xmin;
    if (other->ymin < box->ymin)
        box->ymin = other->ymin;
    if (other->xmax > box->xmax)
        box->xmax = other->xmax;
    if (other->ymax > box->ymax)
        box->ymax = other->ymax;
    return box;
}
GK_BOX* gk_box_union(const GK_BOX* a, const GK_BOX* b, GK_BOX* out);
GK_BOX* gk_box_copy(const GK_BOX* from, GK_BOX* to);
GK_BOX* gk_box_grow(GK_BOX* box, double d);
GK_POINT* gk_box_centre(const GK_BOX* box, GK_POINT* out);
// Half sizes |w| / 2 and |h| / 2 about the centre (the origin when null).
GK_BOX* gk_box_around(GK_BOX* box, const GK_POINT* centre, double w, double h);
// Box of n >= 1 points; null for n < 1.
GK_BOX* gk_box_of_points(const GK_POINT* points, int32_t n, GK_BOX* box);
// Box of the Cartesian points of n homogeneous triples (x w, y w, w); null
// (box unusable) when any weight is not above the unit scale or n < 1.
GK_BOX* gk_box_of_homogeneous(const double* triples, int32_t n, GK_BOX* box);
// False when the boxes are apart by more than e in x or in y. Inline: box
// trees ask it of every node they pass.
inline bool gk_box_overlap_within(const GK_BOX* a, const GK_BOX* b, double e)
{
    return !(b->xmin - e > a->xmax || a->xmin - e > b->xmax || b->ymin - e > a->ymax ||
             a->ymin - e > b->ymax);
}
bool gk_box_overlap(const GK_BOX* a, const GK_BOX* b);                    // e = tolerance
bool gk_box_overlap_margin(const GK_BOX* a, const GK_BOX* b, double m);  // tolerance + m

// --- Limits of a curve record ---------------------------------------------------------

// span := whole part of t (towards zero). Returns param.
GK_PARAM* gk_param_truncate_span(GK_PARAM* param);
// Span of a parameter by tag: line 1; arc and polyline the whole part of t;
// NURBS the knot span of t (left as it was when t lies outside the knots).
GK_PARAM* gk_curve_param_span(const GK_CURVE* record, GK_PARAM* param);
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

// --- Point sampling front ends -----------------------------------------------------------
// Append points (and their parameters when `params` is given) from `from`
// towards `to` into the caller's arrays of capacity `max`, advancing *count.
// True when `to` was reached; false when the arrays filled first. *resume is
// where the next call must start.

bool gk_line_sample_points(const GK_LINE* line, double from, double to, GK_POINT* points,
                           GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* resume);
