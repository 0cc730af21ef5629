#pragma once
// Turning loose curves into contours and contour sets, and measuring them:
// lengths, signed areas, orientation, the rightmost point, the nearest point
// and the side of a contour a point lies on. Contours hold lines, arcs,
// ellipses and splines only (polylines and full circles are split first).
// Everything returned belongs to the caller.

#include "geomlib/gk_contour.h"

#include <vector>

// Orientation codes.
constexpr int32_t GK_ORIENT_CCW = 0;
constexpr int32_t GK_ORIENT_CW = 1;
constexpr int32_t GK_ORIENT_NONE = 2;  // open, or area within the tolerance

// Point classification codes. The material of a counter-clockwise contour
// is its inside, that of a clockwise one (a hole) its outside.
constexpr int32_t GK_POINT_INSIDE = 0;
constexpr int32_t GK_POINT_OUTSIDE = 1;
constexpr int32_t GK_POINT_ON = 2;
constexpr int32_t GK_POINT_UNDECIDED = 3;

// Ray crossing counts: a count, or one of these.
constexpr int32_t GK_RAY_ON_CURVE = -1;
constexpr int32_t GK_RAY_AMBIGUOUS = -2;

struct GK_NEST_ENTRY {
    double rightmost_x;
    GK_LOCATION rightmost;
    unsigned char outer;  // 1 when the contour is counter-clockwise
    unsigned char top;
    GK_CONTOUR* contour;
};

// --- Measures --------------------------------------------------------------------------

// Length of the edge's curve between positions in edge direction (null: the
// edge's own end); the curve's limits are left as they were. Negative when
// it cannot be measured.
double gk_edge_length_between(GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end);
// Sum of edge lengths from one location to the other along the contour
// (null from: its start; null to: its end). Negative on failure.
double gk_contour_length_between(const GK_CONTOUR* contour, const GK_LOCATION* from,
                                 const GK_LOCATION* to);
// Signed area; counter-clockwise contours are positive. Open contours are
// measured as if closed by their chord.
double gk_contour_area(const GK_CONTOUR* contour);
double gk_contour_list_area(const GK_LIST* contours);
int32_t gk_contour_orientation(const GK_CONTOUR* contour);
// Reverses a closed contour whose orientation (2 counting as clockwise) is
// not the wanted one; open contours are never reversed. True when reversed.
bool gk_contour_set_orientation(GK_CONTOUR* contour, bool counter_clockwise);
// The largest x on the contour and where it is reached (location optional).
// Fails (returns -HUGE_VAL) for a contour without edges.
double gk_contour_rightmost(const GK_CONTOUR* contour, GK_LOCATION* location);
// Nearest point of the contour to the point (edge ends tried too with
// with_ends); outputs optional. False when no edge gave a foot.
bool gk_contour_nearest_point(const GK_CONTOUR* contour, const GK_POINT* point, bool with_ends,
                              GK_LOCATION* location, GK_POINT* foot);
// GK_POINT_INSIDE / OUTSIDE / ON / UNDECIDED by casting rays. Loose curves
// without a contour: gk_curves_classify_point (gk_boolean.h).
int32_t gk_contour_classify_point(const GK_CONTOUR* contour, const GK_POINT* point);
// The same, given the contour's gk_contour_orientation: many points asked
// of one contour do not each cost its area.
int32_t gk_contour_classify_point_oriented(const GK_CONTOUR* contour, const GK_POINT* point,
                                          int32_t orientation);

// --- Builders --------------------------------------------------------------------------

// Splits full circles into two halves and polylines into their spans, in
// place; true when anything changed.
bool gk_curve_list_normalize(GK_LIST* curves);
// Chains the curves of L end to end within t (at least the tolerance):
// closed chains first, then open ones. Curves used leave L and belong to the
// contours; curves that could not be chained stay in L. First: the curve to
// start the first chain with (must be in L), or null.
GK_LIST* gk_contour_chain_list(GK_LIST* curves, GK_CURVE* first, double t);
// The same for curves in an array, in its order: a curve used leaves its
// place (null); the curves left are the ones that could not be chained.
// Full circles and polylines are split first, which renews the array.
GK_LIST* gk_contour_chain_curves(std::vector<GK_CURVE*>& curves, double t);
// One contour of the spans of a polyline, chained with 10 x the tolerance;
// the caller keeps the polyline. Null for other tags. Owner may be null.
GK_CONTOUR* gk_contour_from_curve(GK_CONTOUR_SET* owner, const GK_CURVE* pline);
// Chains, makes closed chains counter-clockwise, nests them into sets
// appended to result (made when null) and returns it; open chains are freed
// (and counted in open_chains when given), and so are closed chains whose
// area lies within the tolerance. Null when memory ran out.
GK_LIST* gk_contours_from_curve_list(GK_LIST* curves, GK_CURVE* first, double t,
                                     GK_LIST* result, int32_t* open_chains = nullptr);
// gk_contours_from_curve_list (first null) of a list of the records'
// pieces: a polyline's spans, a copy of any other record. The caller keeps
// the records. Null when memory ran out or a record is null.
GK_LIST* gk_contours_from_records(const std::vector<const GK_CURVE*>& records, double t,
                                  GK_LIST* result);
// Nests closed contours as gk_contours_from_curve_list nests its chains:
// each is made counter-clockwise, the one reaching farthest right of those
// left becomes an outer contour and the contours in its loop that no other
// left holds become its clockwise holes. The contours leave the list for
// the sets appended to result (made when null); open contours (counted in
// `open` when given) and closed ones whose area lies within the tolerance
// are freed.
GK_LIST* gk_contour_list_nest(GK_LIST* contours, GK_LIST* result, int32_t* open = nullptr);
// One set: the chain reaching farthest right as the counter-clockwise outer
// contour, the chains inside it as clockwise holes; the curves of the other
// chains go back into the list. Null when nothing could be chained.
GK_CONTOUR_SET* gk_contour_set_from_curves(GK_LIST* curves, GK_CURVE* first, double t);
// Nests closed contours (after an offset) into sets appended to result
// (made when null). Orphan holes and what lies inside them are freed, sets
// of no positive area are freed; open or unnested contours stay in the list.
GK_LIST* gk_contour_list_to_sets(GK_LIST* contours, GK_LIST* result);
