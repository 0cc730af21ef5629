#pragma once
// Contours: ordered chains of edges, each edge one curve run forwards
// (direction +1, from the curve's start parameter to its end parameter) or
// backwards (-1). A closed contour bounds a region; a contour set is one
// region: the outer contour first, then its holes. Counter-clockwise
// contours have positive area; a positive offset moves an edge to its right.
//
// Ownership: a set owns its contours, a contour owns its edges and its
// crossing records, an edge owns its curve. Origins, owners and partners are
// plain references. Every free function accepts null. Edge queries work in
// the edge's direction (for -1 the curve's end is the edge's start and
// tangents are negated) and give false or null for a null edge, contour or
// curve. Measures, builders and point classification: gk_contour_build.h.

#include "geomlib/gk_types.h"

#include <cmath>
#include <cstdint>

struct GK_CONTOUR;
struct GK_EDGE;
// Crossing record of an offset or trim in progress; it owns nothing and is
// a gk_mem_alloc block, so a contour frees its crossings with gk_mem_free.
struct GK_CROSSING;

struct GK_CONTOUR_SET {
    GK_LIST* contours;       // GK_CONTOUR: the outer contour first, then its holes
    GK_CONTOUR_SET* origin;  // the set this one was copied from (first source); null when new
    uint32_t user;           // copied by gk_contour_set_copy, not interpreted
};

struct GK_CONTOUR {
    GK_CONTOUR_SET* owner;  // the set that holds it, or null
    GK_LIST* edges;         // GK_EDGE in contour order; never null once made, may be empty
    GK_LIST* crossings;     // GK_CROSSING during an offset or trim; null otherwise
    GK_CONTOUR* origin;     // the contour it was copied or offset from (first source)
    GK_BOX box;             // union of the edges' curve boxes
    int32_t closed;         // 1 when first start and last end agree within the tolerance
    uint32_t flags;         // caller bits; 0x2000 cleaned (GK_CONTOUR_CLEANED, gk_gap.h)
};

// Corner codes of GK_EDGE::corner, for the corner at the edge's end.
constexpr int32_t GK_CORNER_UNKNOWN = 0;
constexpr int32_t GK_CORNER_CONVEX = 1;
constexpr int32_t GK_CORNER_TANGENT = 2;
constexpr int32_t GK_CORNER_CONCAVE = 3;

// Edge flag of an end cap of an open offset.
constexpr uint32_t GK_EDGE_END_CAP = 0x400;

struct GK_EDGE {
    GK_CONTOUR* owner;  // the contour that holds it, or null
    GK_CURVE* curve;    // owned
    GK_EDGE* origin;    // the edge it was copied or offset from (first source); null when new
    GK_EDGE* partner;   // reserved, null
    int32_t direction;  // +1 or -1
    uint32_t flags;     // caller bits carried to copies, offsets and Boolean results
    int32_t corner;     // GK_CORNER_* of the corner between this edge and the next
    uint32_t reserved[4];  // zero; travel with the corner code on reversal
};

// A place on a contour: the edge and a position on the edge's curve.
struct GK_LOCATION {
    GK_EDGE* edge;
    GK_PARAM position;
};

// Corner modes of the offset: round arcs, or polygons (1: two lines through
// the tangents' intersection, 2 and others: three tangent lines).
constexpr int32_t GK_OFFSET_ROUND = 0;

struct GK_OFFSET_OPTIONS {
    GK_LIST* markers;  // GK_OFFSET_MARKER, or null
    int32_t corner_mode;
    int32_t word1;
    int32_t word2;
};

// Gives its element (a GK_EDGE or a GK_CONTOUR) its own offset distance.
struct GK_OFFSET_MARKER {
    void* element;   // or null
    GK_POINT point;  // copied only when element is null
    double distance;
};

// --- Sets ------------------------------------------------------------------------------

// New set holding the list (made when null); each contour's owner becomes the
// set. Null when out of memory (the list is then left to the caller).
GK_CONTOUR_SET* gk_contour_set_new(GK_LIST* contours);
GK_CONTOUR_SET* gk_contour_set_from_contour(GK_CONTOUR* contour);
// Deep copy; user word copied; origin = the set's origin, or the set itself.
// Null when any copy fails (nothing leaks).
GK_CONTOUR_SET* gk_contour_set_copy(const GK_CONTOUR_SET* set);
void gk_contour_set_free(GK_CONTOUR_SET* set);

// --- Contours --------------------------------------------------------------------------

// New contour owning the edge list (an empty one made when null); each
// edge's owner becomes the contour; box and closed flag computed; crossings,
// origin and flags zero. The owner field is set, but the contour is not
// added to the owner's list. Null when out of memory.
GK_CONTOUR* gk_contour_new(GK_CONTOUR_SET* owner, GK_LIST* edges);
// Copies of the edges from first to last inclusive (null first: from the
// first edge; null last: to the last edge); flags copied; origin = the
// contour's origin, or the contour. Null when a copy fails or a given edge
// is not on the contour.
GK_CONTOUR* gk_contour_copy_range(const GK_CONTOUR* contour, const GK_EDGE* first,
                                  const GK_EDGE* last);
void gk_contour_free(GK_CONTOUR* contour);

// --- Edges -----------------------------------------------------------------------------

// New edge owning the curve; all other fields zero. Null when out of memory.
GK_EDGE* gk_edge_new(GK_CONTOUR* owner, GK_CURVE* curve, int32_t direction);
// Copy of the curve (null stays null), direction, flags, corner code and
// reserved words; origin = the edge's origin, or the edge; owner copied;
// partner null.
GK_EDGE* gk_edge_copy(const GK_EDGE* edge);
// Copy whose curve is cut to the positions (in edge direction, either may be
// null); null when the cut leaves start and end within the unit scale.
GK_EDGE* gk_edge_copy_trimmed(const GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end);
// Frees the curve and gives the cell back.
void gk_edge_free(GK_EDGE* edge);
// Gives the cell back without the curve (the caller keeps it).
void gk_edge_free_keep_curve(GK_EDGE* edge);
// Edges still alive on this thread (for leak checks).
int32_t gk_edge_live_count();

// --- Offset options and markers --------------------------------------------------------

GK_OFFSET_OPTIONS* gk_offset_options_new();
// Makes the record when given null; returns it (null when out of memory).
GK_OFFSET_OPTIONS* gk_offset_options_set_corner_mode(GK_OFFSET_OPTIONS* options, int32_t mode);
// Frees every marker, the marker list and the record.
void gk_offset_options_free(GK_OFFSET_OPTIONS* options);
// The point is copied only when the element is null.
GK_OFFSET_MARKER* gk_offset_marker_new(void* element, const GK_POINT* point, double distance);
void gk_offset_marker_free(GK_OFFSET_MARKER* marker);

// --- Edge queries ----------------------------------------------------------------------

bool gk_edge_start_point(const GK_EDGE* edge, GK_POINT* point);
bool gk_edge_end_point(const GK_EDGE* edge, GK_POINT* point);
bool gk_edge_start_tangent(const GK_EDGE* edge, GK_POINT* tangent);
bool gk_edge_end_tangent(const GK_EDGE* edge, GK_POINT* tangent);
// Point and tangent (not normalised); either output may be null.
bool gk_edge_start_eval(const GK_EDGE* edge, GK_POINT* point, GK_POINT* tangent);
bool gk_edge_end_eval(const GK_EDGE* edge, GK_POINT* point, GK_POINT* tangent);
// At a position of the edge's curve; tangents negated for direction -1.
bool gk_edge_point_at(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* point);
bool gk_edge_tangent_at(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* tangent);
bool gk_edge_eval(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* point,
                  GK_POINT* tangent);
// The point at the mean of the curve's start and end parameters.
bool gk_edge_mid_point(const GK_EDGE* edge, GK_POINT* point);
bool gk_edge_mid_location(GK_EDGE* edge, GK_POINT* point, GK_LOCATION* location);
bool gk_edge_is_closed(const GK_EDGE* edge);
// Neighbours in the owner contour; wrap round only on a closed contour.
GK_EDGE* gk_edge_prev(const GK_EDGE* edge);
GK_EDGE* gk_edge_next(const GK_EDGE* edge);
// Curve parameters where the edge starts and ends in its own direction.
inline const GK_PARAM& gk_edge_start_param(const GK_EDGE* edge)
{
    return edge->direction == -1 ? edge->curve->end : edge->curve->start;
}
inline const GK_PARAM& gk_edge_end_param(const GK_EDGE* edge)
{
    return edge->direction == -1 ? edge->curve->start : edge->curve->end;
}
// Whether p lies within tol of the edge's start (end) parameter.
inline bool gk_edge_at_start(const GK_EDGE* e, const GK_PARAM& p, double tol)
{
    return std::fabs(p.t - gk_edge_start_param(e).t) <= tol;
}
inline bool gk_edge_at_end(const GK_EDGE* e, const GK_PARAM& p, double tol)
{
    return std::fabs(p.t - gk_edge_end_param(e).t) <= tol;
}
inline GK_LOCATION gk_edge_start_location(GK_EDGE* e)
{
    return GK_LOCATION{e, gk_edge_start_param(e)};
}
inline GK_LOCATION gk_edge_end_location(GK_EDGE* e)
{
    return GK_LOCATION{e, gk_edge_end_param(e)};
}
// The point at the mean of two positions on the edge's curve.
bool gk_edge_point_at_mean(const GK_EDGE* e, const GK_PARAM& a, const GK_PARAM& b, GK_POINT* out);
// Limits from positions in edge direction (null keeps that end); for
// direction -1 the start position becomes the curve's end. Box recomputed.
bool gk_edge_set_limits(GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end);
// Frees the old curve (after copying its user word to the new one) and
// installs the new one.
bool gk_edge_replace_curve(GK_EDGE* edge, GK_CURVE* curve);

// --- Contour queries -------------------------------------------------------------------

GK_EDGE* gk_contour_first_edge(const GK_CONTOUR* contour);
GK_EDGE* gk_contour_last_edge(const GK_CONTOUR* contour);
// First (last) edge whose flags share no bit with the mask.
GK_EDGE* gk_contour_first_edge_without(const GK_CONTOUR* contour, uint32_t mask);
GK_EDGE* gk_contour_last_edge_without(const GK_CONTOUR* contour, uint32_t mask);
bool gk_contour_start_point(const GK_CONTOUR* contour, GK_POINT* point);
bool gk_contour_end_point(const GK_CONTOUR* contour, GK_POINT* point);
bool gk_contour_start_eval(const GK_CONTOUR* contour, GK_POINT* point, GK_POINT* tangent);
bool gk_contour_end_eval(const GK_CONTOUR* contour, GK_POINT* point, GK_POINT* tangent);
// The middle point of the first edge whose middle can be evaluated, with its
// location; else the start point with the first edge's start location.
bool gk_contour_point_on(const GK_CONTOUR* contour, GK_POINT* point, GK_LOCATION* location);
// closed := start and end agree within the tolerance in x and in y; returns it.
bool gk_contour_update_closed(GK_CONTOUR* contour);
// box := union of the curve boxes (left alone for a contour without edges).
void gk_contour_update_box(GK_CONTOUR* contour);
// Whether the box and the closed flag are what the two updates above would
// make of them now.
bool gk_contour_is_current(const GK_CONTOUR* contour);
// Whether every edge's curve holds finite values only (true when empty).
bool gk_contour_is_finite(const GK_CONTOUR* contour);
bool gk_contour_set_is_finite(const GK_CONTOUR_SET* set);
// Reverses the edge list and every edge's direction. Each edge takes the
// corner code and reserved words of the edge that now follows it, the new
// last edge those of the old last edge (the closing corner), with codes 1
// and 3 swapped, so every corner keeps its place. The crossing list is
// reversed too.
void gk_contour_reverse(GK_CONTOUR* contour);
