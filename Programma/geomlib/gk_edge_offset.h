#pragma once
// Front half of the contour offset: corner classification between
// consecutive edges, copies of a contour's edges with end caps for an open
// contour, the split of the copies into pieces at concave corners and where
// the distance changes (a corner record at every convex corner becomes the
// rounding arc), the offset of every edge of a piece, corner polygons in
// place of rounding arcs, and tangent transitions between pieces of
// different distances. Markers give single edges or contours their own
// distance. Pieces and their edges belong to the caller (gk_contour_free).

#include "geomlib/gk_contour.h"
#include "geomlib/gk_types.h"

#include <cmath>
#include <cstdint>

// Smallest turn (0.01 degree in radians) that counts as a corner.
constexpr double GK_CORNER_ANGLE_EPS = 0.000174532925199433;

// Largest gap the offset by d leaves between consecutive offset edges that
// meet at a corner counted as tangent (a turn below GK_CORNER_ANGLE_EPS),
// and at least 100 x the tolerance: gaps up to it are closed.
double gk_offset_gap(double d);
// First marker of the list whose element is the given one, or null. out
// (optional) gets the marker's distance with the sign of x (its own value
// when |x| is within the tolerance), or x when there is no marker.
GK_OFFSET_MARKER* gk_offset_marker_find(const GK_LIST* markers, const void* element, double x,
                                        double* out);
// The same on the options' markers; no options give x.
GK_OFFSET_MARKER* gk_offset_distance_for(const GK_OFFSET_OPTIONS* options, const void* element,
                                         double x, double* out);
// The largest magnitude among x and the marker distances, with the sign of
// x when |x| is above the tolerance; x without options.
double gk_offset_effective_distance(double x, const GK_OFFSET_OPTIONS* options);

// Stores and returns the corner code between e1's end and e2's start; the
// unit tangents there are optional outputs.
int32_t gk_edge_convexity(GK_EDGE* e1, GK_EDGE* e2, GK_POINT* t1, GK_POINT* t2);
// The corner code between the unit tangents of an end and the next start,
// from their cross (s) and dot (c) products; GK_CORNER_UNKNOWN at a cusp,
// where the curvatures decide.
inline int32_t gk_corner_code(double s, double c)
{
    if (s > GK_CORNER_ANGLE_EPS)
        return GK_CORNER_CONVEX;
    if (std::fabs(s) >= GK_CORNER_ANGLE_EPS || c >= 0.0)
        return s >= -GK_CORNER_ANGLE_EPS ? GK_CORNER_TANGENT : GK_CORNER_CONCAVE;
    return GK_CORNER_UNKNOWN;
}
// The caller bits of the rounding arc between edges of these bits.
uint32_t gk_corner_edge_flags(uint32_t before, uint32_t after);
// Whether the edge is an arc that turns right, towards an offset by d > 0,
// round a radius not above d: it has no offset of its own, only the arc
// beyond its centre that keeps a piece connected, which always crosses the
// offsets of the edges beside it.
bool gk_offset_arc_collapses(const GK_EDGE* e, double d);
// The ends of an arc's offset by d to the right of its direction when its
// radius is below d on that side (in curve order): beyond its centre. False
// when the arc does not collapse so.
bool gk_collapsed_arc_ends(const GK_CURVE* arc, double d, GK_POINT* q0, GK_POINT* q1);
// Signed curvature of the edge's curve at a position and its sign against
// the tolerance (+1, 0, -1), both negated for direction -1. False when the
// curvature cannot be evaluated.
bool gk_edge_curvature_sign(const GK_EDGE* edge, const GK_PARAM* position, double* curvature,
                            int32_t* sign);
// Polygon of a rounding arc: 3 points (two lines through the crossing of
// the end tangents; 4 instead for arcs of 180 degrees or more) or 4 points
// (three lines tangent at the ends and the middle). Returns the count
// used, 0 for a curve that is not an arc.
int32_t gk_curve_corner_polygon(const GK_CURVE* arc, int32_t count, GK_POINT* out);

// Copies of C's edges (owner cleared) with end caps when C is open; an edge
// with a marker in M gets a marker for its copy in W (when given). Null
// when anything cannot be made.
GK_LIST* gk_offset_copy_edges(GK_CONTOUR* C, double x, const GK_LIST* M, GK_LIST* W);
// Moves the copies into pieces, split at concave corners and where the
// distance changes, with a corner edge at every convex corner of one
// distance. Pieces with their own distance get a marker in R (when given).
// The copies' list is freed (its edges moved). Null when anything cannot be made (the
// copies and the pieces made so far are freed).
GK_LIST* gk_offset_split_at_corners(GK_CONTOUR* C, GK_LIST* copies, double x, const GK_LIST* W,
                                    GK_LIST* R);
// Replaces the edges of every piece by their offsets (distance d >= 0, or
// the piece's marker distance), regroups pieces whose edges did not offset
// to one curve each into chains and closes small gaps between consecutive
// pieces. Consumes the pieces' list; gives the list of offset pieces, or
// null when an allocation failed (everything is freed then).
GK_LIST* gk_offset_edges(GK_LIST* pieces, double d, const GK_OFFSET_OPTIONS* options,
                         GK_LIST* R);
// Joins consecutive pieces of different distances by tangent transitions
// and merges pieces that meet (a merged piece's marker leaves R). Only with
// markers and a positive effective distance. False when an allocation failed.
bool gk_offset_join_variable(GK_LIST* pieces, bool closed, double x,
                             const GK_OFFSET_OPTIONS* options, GK_LIST* R);

// Frees a list of working markers with its markers.
void gk_offset_marker_list_free(GK_LIST* markers);
