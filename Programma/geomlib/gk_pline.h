#pragma once
// Polyline chunk storage and the polyline workers of the curve entry points.
//
// A polyline is a head chunk plus an optional list of continuation chunks,
// each starting at the last vertex of the chunk before it. Chunk k's first
// vertex has the global index o_k (o_0 = 0, o_{k+1} = o_k + n_k - 1); the
// total vertex count is N = n_0 + sum (n_k - 1) and the polyline parameter
// runs over [0, N - 1]. A parameter on a shared vertex belongs to the earlier
// chunk.

#include "geomlib/gk_types.h"

#include <cstdint>

// --- Storage ------------------------------------------------------------------------

// Head chunk with room for `capacity` vertices and `count` of them in use
// (values to be filled by the caller); null on failure or count > capacity.
GK_PLINE* gk_pline_chunk_new(int32_t capacity, int32_t count);
// Releases a chunk and its storage, wherever the storage lies; the
// continuation list is left to the caller.
void gk_pline_chunk_free(GK_PLINE* chunk);
// Deep copy of the head, its vertices and its continuation chunks; release of
// all of them (null ignored).
GK_PLINE* gk_pline_copy(const GK_PLINE* pline);
void gk_pline_free(GK_PLINE* pline);
// (Re)initialises a chunk header with fresh storage; null on failure.
GK_PLINE* gk_pline_chunk_init(GK_PLINE* chunk, int32_t capacity, int32_t count);
// Continuation chunk (allocated when chunk is null), count 0; null on failure.
GK_PLINE* gk_pline_cont_new(GK_PLINE* chunk, int32_t capacity);
// to's count := from's count; copies the vertices. to needs the capacity.
GK_PLINE* gk_pline_chunk_copy_vertices(const GK_PLINE* from, GK_PLINE* to);
// Head of capacity and count n with straight spans through the points.
GK_PLINE* gk_pline_from_points(const GK_POINT* points, int32_t n);
// Room for k more vertices (when needed, capacity := the larger of
// count + k + 10 and 1.5 capacity, within the limit); false (chunk
// unchanged) when memory cannot be had.
bool gk_pline_chunk_grow(GK_PLINE* chunk, int32_t k);
int32_t gk_pline_vertex_total(const GK_PLINE* pline);
// True when some span's |4 bulge| is above the unit scale.
bool gk_pline_has_arcs(const GK_PLINE* pline);

// --- Appending (each returns the chunk, null when nothing could be added) -------------

// New last vertex; bulge goes to the span that now ends at it. An empty chunk
// just gets the point.
GK_PLINE* gk_pline_chunk_append(GK_PLINE* chunk, const GK_POINT* p, double bulge);
// The arc's end point and bulge (the arc starts at the last vertex); a null
// arc changes nothing and gives the chunk.
GK_PLINE* gk_pline_chunk_append_arc(GK_PLINE* chunk, const GK_ARC* arc);
GK_PLINE* gk_pline_chunk_append_3points(GK_PLINE* chunk, const GK_POINT* m, const GK_POINT* e);
// Arc to e continuing the last span tangentially; null (nothing added) when
// the chunk has no span or no such arc exists.
GK_PLINE* gk_pline_chunk_append_tangent(GK_PLINE* chunk, const GK_POINT* e);
// Arc to e about c in the direction that best continues the last span (the
// clockwise one on a tie); null (nothing added) when the chunk has no span or
// no such arc exists.
GK_PLINE* gk_pline_chunk_append_centre(GK_PLINE* chunk, const GK_POINT* c, const GK_POINT* e);
GK_PLINE* gk_pline_chunk_append_point(GK_PLINE* chunk, const GK_POINT* p);
// Null (chunk unchanged) when it has fewer than 2 vertices.
GK_PLINE* gk_pline_chunk_remove_last(GK_PLINE* chunk);
GK_PLINE* gk_pline_chunk_set_first(GK_PLINE* chunk, const GK_POINT* p);

// The same on a whole polyline: the last chunk with vertices (the first for
// set_first). Null when there is none or the chunk operation fails.
GK_PLINE* gk_pline_data_append_3points(GK_PLINE* pline, const GK_POINT* m, const GK_POINT* e);
GK_PLINE* gk_pline_data_append_tangent(GK_PLINE* pline, const GK_POINT* e);
GK_PLINE* gk_pline_data_append_point(GK_PLINE* pline, const GK_POINT* p);
GK_PLINE* gk_pline_data_remove_last(GK_PLINE* pline);
GK_PLINE* gk_pline_data_set_first(GK_PLINE* pline, const GK_POINT* p);
// The last chunk with vertices, null when none has any.
GK_PLINE* gk_pline_data_last_chunk(GK_PLINE* pline);

// --- Lookup -----------------------------------------------------------------------------
// Span records are read in place from the vertex storage: five values only,
// never the degenerate flag.

// Global span j; null when j < 0 or j >= N - 1.
const GK_ARC* gk_pline_span(const GK_PLINE* pline, int32_t j);
const GK_ARC* gk_pline_chunk_last_span(const GK_PLINE* chunk);  // null below 2 vertices
// Span j of this chunk alone; null when j < 0 or j >= its count - 1.
const GK_ARC* gk_pline_chunk_span(const GK_PLINE* chunk, int32_t j);
const GK_ARC* gk_pline_last_span(const GK_PLINE* pline);
// The bulge of global span j changed in place; false when j is out of range.
bool gk_pline_set_span_bulge(GK_PLINE* pline, int32_t j, double bulge);
// Copy of global span j into a full arc record (flag clear); false when j is out of range.
bool gk_pline_span_copy(const GK_PLINE* pline, int32_t j, GK_ARC* out);
bool gk_pline_span_points(const GK_PLINE* pline, int32_t j, GK_POINT* start, GK_POINT* end,
                          double* bulge);
// Arc description of span j (false also for a straight span; end still given).
bool gk_pline_span_query(const GK_PLINE* pline, int32_t j, GK_POINT* centre, GK_POINT* end,
                         double* radius, double* start_angle, double* sweep, int* direction);
// Span index and span parameter of local parameter u in a chunk of n >= 2
// vertices; false beyond the last span by more than the unit scale.
bool gk_pline_chunk_locate(const GK_PLINE* chunk, double u, int32_t* span, double* s);

// --- Workers of the entry points (t, t0, t1 are polyline parameters) ----------------------

// Point and derivatives 1..k; a negative t is evaluated at 0 and gives false.
bool gk_pline_sample(const GK_PLINE* pline, double t, int k, GK_POINT* out);
bool gk_pline_eval(const GK_PLINE* pline, double t, GK_POINT* point, GK_POINT* derivative);
// Signed curvature of the span at t (t below 0 counts as 0); 0 when no span.
double gk_pline_curvature(const GK_PLINE* pline, double t);
double gk_pline_length(const GK_PLINE* pline, double t0, double t1);
bool gk_pline_point_within(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                           double max, double* param, double* distance);
// Whether the nearest point of the part t0..t1 (its ends and joints
// included) lies within max of q, measured as the true distance; param and
// distance optional, the earlier point on ties.
bool gk_pline_nearest_within(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                             double max, double* param, double* distance);
// Nearest foot of q on the part t0..t1 (earlier span on ties); foot optional.
bool gk_pline_project(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                      double* param, GK_POINT* foot);
// Box of the part t0..t1; null when no chunk takes part.
GK_BOX* gk_pline_box(const GK_PLINE* pline, double t0, double t1, GK_BOX* box);
// Grows the box by the whole last span.
GK_BOX* gk_pline_box_last_span(const GK_PLINE* pline, GK_BOX* box);

// Transforms of every chunk in place (the caller recomputes the box).
void gk_pline_move(GK_PLINE* pline, const GK_POINT* v);
void gk_pline_scale(GK_PLINE* pline, const GK_POINT* base, double s);
void gk_pline_rotate(GK_PLINE* pline, const GK_POINT* centre, double c, double s);
// Reflects every vertex across the line through q with unit normal n; bulges negated.
void gk_pline_mirror(GK_PLINE* pline, const GK_POINT* q, const GK_POINT* n);
// Maps every vertex (bulges negated under a mirroring matrix). A matrix that
// is not a similarity would leave arc spans circular where they must become
// elliptic: then false and the polyline unchanged (the entry point turns it
// into a spline first). Straight polylines map under any matrix.
bool gk_pline_transform(GK_PLINE* pline, const GK_MATRIX* m);

// --- Miter offsets of straight vertex runs -------------------------------------------------

// Offset of one vertex by d (positive to the right) from its incoming u and
// outgoing w directions (either optional); false on a reversal.
bool gk_vertex_offset(const GK_POINT* p, const GK_POINT* u, const GK_POINT* w, double d,
                      GK_POINT* out);
// Offsets n vertices (x, y and a third value each) into out (n points);
// returns how many leading points form a valid run.
int32_t gk_vertex_run_offset(const double* points, int32_t n, double d, GK_POINT* out);
