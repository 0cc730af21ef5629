#pragma once
// Making, copying and releasing the data records of the line, arc, corner
// and spline tags (from the cell caches of gk_memory.h), one-line field
// accessors and the small array routines of the spline code. Polyline
// storage is made and released in gk_pline.h, whole records in gk_record.h.

#include "geomlib/gk_types.h"

// Line data (line cache).
GK_LINE* gk_line_data_alloc();
GK_LINE* gk_line_data_new(const GK_POINT* start, const GK_POINT* end);
GK_LINE* gk_line_data_set(const GK_POINT* start, const GK_POINT* end, GK_LINE* line);
GK_LINE* gk_line_data_assign(const GK_LINE* from, GK_LINE* to);
GK_LINE* gk_line_data_copy(const GK_LINE* line);
void gk_line_data_free(GK_LINE* line);

// Arc data (arc cache). A new cell is zero-filled (flag clear).
GK_ARC* gk_arc_data_alloc();
void gk_arc_data_free(GK_ARC* arc);
GK_ARC* gk_arc_data_assign(const GK_ARC* from, GK_ARC* to);  // values and flag
GK_ARC* gk_arc_data_copy(const GK_ARC* arc);
// Start point, bulge and end point only; null when either is null.
GK_ARC* gk_arc_values_copy(const GK_ARC* from, GK_ARC* to);

// Corner data, freed with gk_mem_free.
GK_CORNER* gk_corner_data_new(const GK_POINT* point, const GK_POINT* incoming,
                              const GK_POINT* outgoing);
GK_CORNER* gk_corner_data_copy(const GK_CORNER* corner);

// NURBS data: n control points, n + order knots, no side table, offset 0.
// Null when n or order is below 1 or memory cannot be had.
GK_NURBS* gk_nurbs_data_new(int32_t n, int32_t order);
GK_NURBS* gk_nurbs_data_copy(const GK_NURBS* nurbs);
// to gets from's side table (count -1: none); returns the count, -1 also
// when the copy's memory cannot be had.
int32_t gk_nurbs_side_table_copy(const GK_NURBS* from, GK_NURBS* to);
void gk_nurbs_data_free(GK_NURBS* nurbs);
GK_NURBS* gk_nurbs_set_offset(GK_NURBS* nurbs, double d);
GK_SIDE_ENTRY* gk_side_entry_new(double value, double t, int32_t span);

// Field accessors: no checks, the caller passes the right record.
int32_t gk_curve_tag(const GK_CURVE* record);
int32_t gk_pline_chunk_count(const GK_PLINE* chunk);
int32_t gk_pline_chunk_capacity(const GK_PLINE* chunk);
int32_t gk_nurbs_count(const GK_NURBS* nurbs);
int32_t gk_nurbs_order(const GK_NURBS* nurbs);
double gk_arc_bulge(const GK_ARC* arc);

// Arrays of doubles (counts are numbers of doubles).
double* gk_doubles_copy(const double* from, int32_t count, double* to);
void gk_doubles_zero(double* a, int32_t count);
double* gk_doubles_add(const double* a, const double* b, int32_t count, double* out);
double* gk_doubles_scale(const double* a, double s, int32_t count, double* out);
double* gk_doubles_axpy(const double* a, const double* b, double s, int32_t count, double* out);
double* gk_doubles_diff(const double* a, int32_t count, double* out);  // count - 1 values
bool gk_doubles_equal(const double* a, const double* b, int32_t count, double tol);
// min = the smaller, max = the larger (min = b and max = a when a >= b).
void gk_minmax(double a, double b, double* min, double* max);
