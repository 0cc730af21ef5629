#pragma once
// The offset of one curve record by a signed distance (positive to the
// right of the direction of travel) into a list: a line, an arc or a corner
// gives one record, a polyline or a spline one record per piece along which
// its offset holds together. Every record appended belongs to the caller
// (gk_curve_free); the list keeps what was appended before.

#include "geomlib/gk_types.h"

#include <cstdint>

// Number of records appended (0 when nothing could be made). A spline or an
// ellipse may get its side table built.
int32_t gk_curve_offset(GK_CURVE* record, double d, GK_LIST* list);
// One new record (the source's user word), null when the offset is not a
// single record or cannot be made.
GK_CURVE* gk_curve_offset_copy(GK_CURVE* record, double d);
// Fills a blank target (gk_curve_new) with the offset of a line, arc, corner,
// spline or ellipse. False when it cannot be made; the target then still
// owns whatever it was given and goes to gk_curve_free. A collapsing arc
// leaves the source arc with its degenerate flag set.
bool gk_curve_offset_into(const GK_CURVE* source, double d, GK_CURVE* target);
// Turns a line, an arc or a corner record into its offset where that is one
// record of the same values gk_curve_offset_copy would give: true when done,
// false (the record unchanged) when it cannot be made so.
bool gk_curve_offset_in_place(GK_CURVE* record, double d);
int32_t gk_pline_offset(const GK_CURVE* record, double d, GK_LIST* list);
int32_t gk_nurbs_offset_pieces(GK_CURVE* record, double d, GK_LIST* list);
// Order-2 splines: the control polygon offset run by run.
int32_t gk_polygon_spline_offset(const GK_CURVE* record, double d, GK_LIST* list);
// The record of one regular piece: an offset copy of the source when
// `previous` is null, else a copy of the previous piece; the interval's
// parameters. Null when it cannot be made.
GK_CURVE* gk_nurbs_offset_piece(GK_CURVE* source, double d, const GK_CURVE* previous,
                                const GK_PARAM* start, const GK_PARAM* end);
