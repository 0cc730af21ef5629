#pragma once
// Making consecutive edges of contours meet again after offsetting and
// splitting: closing small gaps, joining two curves exactly at one point,
// cleaning a contour of tiny pieces, regrouping loose edges into chains,
// closing a nearly closed chain by trimming and dropping short edges of a
// set. Everything works in place and reports nothing; a replaced curve keeps
// the user word of the curve it replaces, and an edge whose curve is rebuilt
// from points in edge order gets direction +1.

#include "geomlib/gk_types.h"

struct GK_CONTOUR_SET;
struct GK_CONTOUR;
struct GK_EDGE;

// Flag of a contour that has been cleaned already.
constexpr uint32_t GK_CONTOUR_CLEANED = 0x2000;

// Closes the gap between a's end and b's start when it lies above 1e-6 and
// below 1.1 g, by reshaping the much longer edge or both.
void gk_edge_pair_close_gap(GK_EDGE* a, GK_EDGE* b, double g);
// Rebuilds a to end and b to start at the point (in edge order; a line in
// place, an arc through its middle): their gap closed there.
void gk_edge_pair_meet_at(GK_EDGE* a, GK_EDGE* b, const GK_POINT* meet);
// Every consecutive pair of the contour (not the last with the first).
void gk_contour_close_gaps(GK_CONTOUR* contour, double g);
// p's last edge with q's first edge.
void gk_contour_pair_close_gap(GK_CONTOUR* p, GK_CONTOUR* q, double g);
// Each contour's own gaps, then the gap to the next contour, and at last the
// gap from the last contour to the first (a single contour is its own successor).
void gk_contour_list_close_gaps(GK_LIST* contours, double g);

// Makes A's end (in direction a) and B's start (in direction b) coincide by
// re-cutting both; the far ends stay. False for tag pairs other than lines
// and arcs, or when a curve cannot be rebuilt.
bool gk_curve_pair_join(GK_CURVE* A, int a, GK_CURVE* B, int b);
// Joins a's end to b's start; gives the distance between them before the
// join (0 when either edge has no curve).
double gk_edge_pair_join(GK_EDGE* a, GK_EDGE* b);
// Moves b's edges to the end of a, joining a's last edge to b's first edge
// (gk_edge_pair_join); owner, box and closed flag updated. b keeps an empty
// edge list. Returns a (null when a is null).
GK_CONTOUR* gk_contour_append_contour(GK_CONTOUR* a, GK_CONTOUR* b);

// Merges collinear or co-circular neighbours, drops short edges, joins
// every consecutive pair and marks the contour cleaned. Returns the largest
// gap joined; 0 for a contour cleaned already.
double gk_contour_clean(GK_CONTOUR* contour, double t);
// The same for a contour each of whose edges ends exactly where the next
// starts (the closing joint aside): quicker when nothing is merged or dropped.
double gk_contour_clean_joined(GK_CONTOUR* contour, double t);
// The same on a list of edges (no contour, nothing marked); returns the
// largest gap joined.
double gk_edge_list_clean(GK_LIST* edges, double t);

// Moves one connected chain of edges from L into the empty list C, in
// chain order, reversing edges as needed. True when L became empty.
bool gk_edge_list_chain(GK_LIST* L, double t, GK_LIST* C);

// True when the contour is, or was made, closed by cutting its last and
// first edges at their intersection.
bool gk_contour_close_by_trim(GK_CONTOUR* contour, double t);

// Regroups the edges of an offset piece that failed into connected chains
// (ends within `gap` of each other): every chain but the last becomes a new
// contour appended to results (origin = the piece); the last becomes the
// piece's edge list. Contours are closed by trim with 10 x tolerance. False
// when the piece was left without edges (the caller frees it) or a contour
// could not be made.
bool gk_contour_regroup(GK_CONTOUR* piece, double gap, GK_LIST* results);

// Removes edges shorter than 100 x the unit scale from every contour and
// joins the neighbours round each removed edge.
void gk_contour_set_drop_short_edges(GK_CONTOUR_SET* set);
// Whether gk_contour_set_drop_short_edges would remove an edge of the set.
bool gk_contour_set_has_short_edges(const GK_CONTOUR_SET* set);

// Whether a line or an arc is at most t long. An arc short enough to be
// almost straight has its bulge set to 0. Other tags are never short.
bool gk_curve_is_short(GK_CURVE* curve, double t);
