#pragma once
// Discretisation of spline spans, NURBS ranges, polyline chunks and arc spans
// into runs of points whose chords stay within a tolerance of the curve.
//
// Output: the caller's point array of capacity `max`, an optional parallel
// array of parameters, and *count (in/out). Points are produced in walk
// order (forward: lower to higher parameter) until the range is done or the
// array is full; *out then holds where the next call must start.
//
// Result of every routine: 1 range done with room left, 0 stopped (array
// full, or the curve left the view box), GK_SAMPLE_FAILED when a piece could
// not be evaluated or a subdivision passed its bound. Parameter pairs are in
// walk order (first the one where the walk enters).

#include <cstdint>

#include "geomlib/gk_types.h"

constexpr int GK_SAMPLE_FAILED = -1;
// Halvings of one span never go deeper than this.
constexpr int GK_SAMPLE_MAX_DEPTH = 52;
// An arc span is never cut into more steps than this.
constexpr int32_t GK_SPAN_MAX_STEPS = 1 << 20;

// Where the points go; params may be null.
struct GK_SAMPLE_OUT {
    GK_POINT* points;
    GK_PARAM* params;
    int32_t max;
    int32_t* count;
};

// --- NURBS ranges -----------------------------------------------------------------

int gk_nurbs_sample_range(const double* ctrl, int n, int order, const double* knots,
                          double offset, const GK_PARAM* from, const GK_PARAM* to,
                          double tolerance, const GK_BOX* view, bool forward, GK_POINT* points,
                          GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* out);
int gk_nurbs_sample_spans(const double* ctrl, int n, int order, const double* knots,
                          double offset, const GK_PARAM* from, const GK_PARAM* to,
                          double tolerance, const GK_BOX* view, bool forward, bool non_rational,
                          GK_POINT* points, GK_PARAM* params, int32_t max, int32_t* count,
                          GK_PARAM* out);

// --- One Bézier span over the curve parameters t0 .. t1 (walk order) -----------------------

int gk_bezier_sample(const double* ctrl, int order, double offset, double t0, double t1,
                     int32_t span, double tolerance, const GK_BOX* view, bool forward,
                     bool non_rational, bool first_point, const GK_SAMPLE_OUT* out,
                     GK_PARAM* reached);
int gk_bezier_sample_rational(const double* ctrl, int order, double offset, double t0,
                              double t1, int32_t span, double tolerance, const GK_BOX* view,
                              double size_limit, bool forward, const GK_POINT* start,
                              const GK_SAMPLE_OUT* out, GK_PARAM* reached);
// Piece of the span from S (where the walk enters) to the far point E.
int gk_bezier_sample_recursive(const double* ctrl, int order, double offset, double t0,
                               double t1, int32_t span, double tolerance, const GK_BOX* view,
                               double size_limit, bool forward, const GK_POINT* s,
                               const GK_POINT* e, int32_t cls, double size, int depth,
                               const GK_SAMPLE_OUT* out, GK_PARAM* reached);
int gk_bezier_sample_polynomial(const double* ctrl, int order, double t0, double t1,
                                int32_t span, double tolerance, bool forward, bool first_point,
                                const GK_SAMPLE_OUT* out, GK_PARAM* reached);
// Plain 2D control points from here on.
int gk_bezier_sample_poly_dispatch(const GK_POINT* pts, int order, double t0, double t1,
                                   int32_t span, double tolerance, bool forward,
                                   const GK_SAMPLE_OUT* out, GK_PARAM* reached);
int gk_bezier_sample_poly_recursive(const GK_POINT* pts, int order, double t0, double t1,
                                    int32_t span, double tolerance, bool forward, double height,
                                    int depth, const GK_SAMPLE_OUT* out, GK_PARAM* reached);
int gk_bezier_sample_cubic(const GK_POINT* pts, double t0, double t1, int32_t span,
                           double tolerance, bool forward, const GK_SAMPLE_OUT* out,
                           GK_PARAM* reached);
// p0, p3: the cubic's ends in parameter order; d0, d1 its second differences.
int gk_bezier_sample_cubic_recursive(const GK_POINT* p0, const GK_POINT* p3, const GK_POINT* d0,
                                     const GK_POINT* d1, double t0, double t1, int32_t span,
                                     double tolerance, bool forward, int depth,
                                     const GK_SAMPLE_OUT* out, GK_PARAM* reached);

// --- Polyline chunks and arc spans ----------------------------------------------------------

// Polyline parameters from .. to of a chunk whose first vertex has the global
// index base; forward when from < to.
int gk_pline_chunk_sample_points(const GK_PLINE* chunk, double from, double to, int32_t base,
                                 double tolerance, bool forward, GK_POINT* points,
                                 GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* out);
// Span parameters t0 .. t1 (walk order) of an arc span; stored parameters
// are c + t with span c.
int gk_span_sample_points(const GK_ARC* arc, double t0, double t1, int32_t c, double tolerance,
                          bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                          int32_t* count, GK_PARAM* out);
