/*
 * Moves, scales, turns and mirrors splines in place, builds them from lines, arcs, polylines and
 * ellipses, fills knot vectors and cuts a spline down to a parameter range. Control points are
 * triples of weighted x, weighted y and weight, so a shift has to be multiplied by the weight. A
 * spline of n points and a given order carries n + order knots. The conversions allocate a record,
 * fill it and hand it to the caller, returning null on failure. Trimming runs from gk_nurbs_sub or
 * gk_nurbs_close_periodic through gk_nurbs_extract to the two clamp routines, which rewrite their
 * buffers in place.
 */
#include "geomlib/gk_nurbs_transform.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

namespace {

// Angles closer than this are one (the rounding of the vertex direction).
constexpr double kAngleEps = 1e-9;

// A half circle or more is drawn as two Bézier pieces.
bool span_in_two_pieces(const GK_ARC* span)
{
    // The bulge is the tangent of a quarter of the swept angle, so a half circle has bulge 1. The
    // margin puts a bulge rounded to just below 1 on the two-piece side; one piece would need a
    // middle weight near zero there.
    return std::fabs(span->bulge) > 1.0 - gk_get_unit_scale();
}

void map_points(GK_NURBS* nurbs, const GK_MATRIX* m)
{
    double* p = nurbs->points;
    for (int i = 0; i < nurbs->n; ++i, p += 3)
        gk_matrix_apply_weighted(p, m, p);
}

}  // namespace

// --- Transforms ------------------------------------------------------------------

void gk_nurbs_move(GK_NURBS* nurbs, const GK_POINT* v)
{
    double* p = nurbs->points;
    for (int i = 0; i < nurbs->n; ++i, p += 3) {
        // Adding v times the weight moves the actual point by v: x = 3 with weight 2 is stored as
        // 6, and a shift of 1 gives 8, which is 4 after division.
        p[0] += v->x * p[2];
        p[1] += v->y * p[2];
    }
}

void gk_nurbs_scale(GK_NURBS* nurbs, const GK_POINT* v, double s)
{
    double* p = nurbs->points;
    for (int i = 0; i < nurbs->n; ++i, p += 3) {
        // Scales about the origin first, then shifts by v. With s = 2, v.x = 1 and x = 3 at weight
        // 2, the stored 6 becomes 2 + 12 = 14, which is 7 = 1 + 2 * 3.
        p[0] = v->x * p[2] + s * p[0];
        p[1] = v->y * p[2] + s * p[1];
    }
}

void gk_nurbs_rotate(GK_NURBS* nurbs, const GK_POINT* centre, double c, double s)
{
    gk_homogeneous_rotate(nurbs->points, nurbs->n, centre, c, s, nurbs->points);
}

void gk_nurbs_mirror(GK_NURBS* nurbs, const GK_POINT* p, const GK_POINT* nrm)
{
    double* q = nurbs->points;
    for (int i = 0; i < nurbs->n; ++i, q += 3)
        gk_hpoint_mirror(q, p, nrm, q);
    // A reflection swaps the two sides of the curve, so the signed offset has to change sign to
    // stay on the mirrored side.
    nurbs->offset = -nurbs->offset;
}

bool gk_nurbs_transform(GK_CURVE* record, const GK_MATRIX* m)
{
    if (!record || !record->data || !m)
        return false;
    auto* nurbs = static_cast<GK_NURBS*>(record->data);
    // This test comes before any change, so a refused matrix leaves both the points and the offset
    // as they were.
    if (std::fabs(nurbs->offset) > gk_get_tolerance()) {
        // An offset curve stays an offset curve only under a similarity.
        if (!gk_matrix_is_similarity(m))
            return false;
        // The determinant of a similarity is its scale squared, negative when it reflects. Scale 3
        // gives 9 and turns an offset of 2 into 6; with a reflection it becomes -6.
        const double det = gk_matrix_det(m);
        const double factor = std::sqrt(std::fabs(det));
        nurbs->offset *= det > 0.0 ? factor : -factor;
    }
    map_points(nurbs, m);
    return true;
}

void gk_homogeneous_shift(const double* points, int n, const GK_POINT* P, double* out)
{
    for (int i = 0; i < n; ++i) {
        const double w = points[3 * i + 2];
        out[3 * i] = points[3 * i] - w * P->x;
        out[3 * i + 1] = points[3 * i + 1] - w * P->y;
        out[3 * i + 2] = w;
    }
}

void gk_homogeneous_from_points(const GK_POINT* points, int n, double* out)
{
    for (int i = 0; i < n; ++i) {
        out[3 * i] = points[i].x;
        out[3 * i + 1] = points[i].y;
        out[3 * i + 2] = 1.0;
    }
}

void gk_homogeneous_rotate(const double* points, int n, const GK_POINT* c, double cs, double sn,
                           double* out)
{
    for (int i = 0; i < n; ++i) {
        // Weight and both differences are read before the triple is written, so out may be the
        // same array as points; gk_nurbs_rotate relies on this.
        const double w = points[3 * i + 2];
        const double a = points[3 * i] - w * c->x;
        const double b = points[3 * i + 1] - w * c->y;
        out[3 * i] = cs * a - sn * b + w * c->x;
        out[3 * i + 1] = sn * a + cs * b + w * c->y;
        out[3 * i + 2] = w;
    }
}

bool gk_nurbs_box(const GK_NURBS* nurbs, GK_BOX* box)
{
    GK_BOX b;
    if (!gk_box_of_homogeneous(nurbs->points, nurbs->n, &b))
        return false;
    // Points of the offset curve lie at most |offset| from the base curve, so growing by that
    // amount covers either side. The caller's box is written only on success.
    gk_box_grow(&b, std::fabs(nurbs->offset));
    *box = b;
    return true;
}

// --- Conversions --------------------------------------------------------------------

GK_NURBS* gk_line_to_nurbs(const GK_LINE* line)
{
    GK_NURBS* nurbs = gk_nurbs_data_new(2, 2);
    if (!nurbs)
        return nullptr;
    const GK_POINT pts[2] = {line->start, line->end};
    gk_homogeneous_from_points(pts, 2, nurbs->points);
    // Order 2 with doubled end knots makes the parameter run from 0 at the line's start to 1 at
    // its end.
    const double knots[4] = {0.0, 0.0, 1.0, 1.0};
    std::memcpy(nurbs->knots, knots, sizeof(knots));
    return nurbs;
}

GK_NURBS* gk_arc_to_nurbs(const GK_ARC* arc, bool whole_circle)
{
    if (!arc || arc->degenerate)
        return nullptr;
    // Room for nine weighted points, the largest count gk_arc_knots has a table for.
    double pts[27];
    const int count = gk_arc_to_bezier(arc, whole_circle, pts);
    if (count < 3)
        return nullptr;
    GK_NURBS* nurbs = gk_nurbs_data_new(count, 3);
    if (!nurbs)
        return nullptr;
    std::memcpy(nurbs->points, pts, sizeof(double) * 3 * count);
    gk_arc_knots(count, nurbs->knots);
    return nurbs;
}

// Writes quadratic pieces end to end, span i covering the parameters i to i + 1. Returns the
// number of points written, or -1 when a span is missing or yields neither three nor five points;
// the arrays may then be partly filled.
int gk_pline_nurbs_fill(const GK_PLINE* pline, double* points, double* knots)
{
    const int spans = gk_pline_vertex_total(pline) - 1;
    int written = 0;
    int k = 0;
    knots[k++] = 0.0;
    knots[k++] = 0.0;
    knots[k++] = 0.0;
    for (int i = 0; i < spans; ++i) {
        const GK_ARC* span = gk_pline_span(pline, i);
        double bez[15];
        const int count = span ? gk_span_to_bezier(span, bez) : 0;
        if (count != 3 && count != 5)
            return -1;
        // Neighbouring spans share a vertex, so from the second span on the first control point is
        // dropped. A three-point span followed by a five-point one gives 3 + 4 = 7 points.
        const int skip = written == 0 ? 0 : 1;
        std::memcpy(points + 3 * written, bez + 3 * skip, sizeof(double) * 3 * (count - skip));
        written += count - skip;
        if (count == 5) {
            knots[k++] = i + 0.5;
            knots[k++] = i + 0.5;
        }
        // Double knots at each joint let the direction break there. Together with the single knot
        // after the loop, the last one becomes triple: for spans of three and five points the
        // knots are 0, 0, 0, 1, 1, 1.5, 1.5, 2, 2, 2, ten for seven points of order 3.
        knots[k++] = i + 1.0;
        knots[k++] = i + 1.0;
    }
    knots[k] = spans;
    return written;
}

GK_NURBS* gk_pline_to_nurbs(const GK_PLINE* pline)
{
    if (!pline)
        return nullptr;
    const int vertices = gk_pline_vertex_total(pline);
    if (vertices < 2)
        return nullptr;
    int pieces = 0;
    for (int i = 0; i + 1 < vertices; ++i) {
        const GK_ARC* span = gk_pline_span(pline, i);
        if (!span)
            return nullptr;
        pieces += span_in_two_pieces(span) ? 1 : 0;
    }
    // One point to start with, two more per span and another two per span drawn in two pieces.
    // Three vertices with one such span give 2 * (3 + 1) - 1 = 7.
    const int count = 2 * (vertices + pieces) - 1;
    GK_NURBS* nurbs = gk_nurbs_data_new(count, 3);
    if (!nurbs)
        return nullptr;
    // The count is at least 3 here, so the -1 of a failed fill can't match it and the record is
    // freed.
    if (gk_pline_nurbs_fill(pline, nurbs->points, nurbs->knots) != count) {
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    return nurbs;
}

void gk_ellipse_nurbs_fill(const GK_POINT* c, double a, double b, double angle, double* points,
                           double* knots)
{
    // The upper half ellipse as one quadratic whose middle point has weight 0, a pure direction.
    // Splitting it in the middle gives five points with usable weights: the second is (a/2, b/2,
    // 1/2), the corner (a, b), and the third (0, b/2, 1/2), the vertex (0, b).
    const double half[9] = {a, 0.0, 1.0, 0.0, b, 0.0, -a, 0.0, 1.0};
    gk_bezier_split_half(half, 3, 3, points);
    for (int i = 5; i < 9; ++i) {
        // The lower half is the upper one turned by 180 degrees: x and y change sign, the weight
        // stays. Point 8 is thus the negated point 4, (a, 0, 1), which closes the curve on point
        // 0.
        points[3 * i] = -points[3 * (i - 4)];
        points[3 * i + 1] = -points[3 * (i - 4) + 1];
        points[3 * i + 2] = points[3 * (i - 4) + 2];
    }
    // Turned by the angle about the origin, then moved to c.
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    for (int i = 0; i < 9; ++i) {
        double* p = points + 3 * i;
        const double x = p[0];
        const double y = p[1];
        p[0] = cs * x - sn * y + p[2] * c->x;
        p[1] = sn * x + cs * y + p[2] * c->y;
    }
    gk_arc_knots(9, knots);
}

GK_NURBS* gk_ellipse_nurbs_new(const GK_POINT* c, double a, double b, double angle)
{
    GK_NURBS* nurbs = gk_nurbs_data_new(9, 3);
    if (nurbs)
        gk_ellipse_nurbs_fill(c, a, b, angle, nurbs->points, nurbs->knots);
    return nurbs;
}

// --- Knots ----------------------------------------------------------------------------

void gk_arc_knots(int count, double* knots)
{
    static const double k3[] = {0, 0, 0, 1, 1, 1};
    static const double k5[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
    // Nine points are four quadratic pieces, each half a unit long, so a full turn runs from 0 to
    // 2. Any count other than 3 or 5 gets this table.
    static const double k9[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2};
    if (count == 3)
        std::memcpy(knots, k3, sizeof(k3));
    else if (count == 5)
        std::memcpy(knots, k5, sizeof(k5));
    else
        std::memcpy(knots, k9, sizeof(k9));
}

void gk_knots_uniform(int n, int order, double* out)
{
    // Places knot order - 1, where the curve begins, at 0. Five points of order 3 get -2 to 5 and
    // a usable range of 0 to 3.
    for (int i = 0; i < n + order; ++i)
        out[i] = i + 1 - order;
}

void gk_knots_clamped_uniform(int n, int order, double* out)
{
    int k = 0;
    for (int i = 0; i < order; ++i)
        out[k++] = 0.0;
    // Inner knots are 1 to n - order, so five points of order 3 get 0, 0, 0, 1, 2, 3, 3, 3: the
    // same range as the uniform knots, but with the curve touching its end points.
    for (int v = 1; v <= n - order; ++v)
        out[k++] = v;
    for (int i = 0; i < order; ++i)
        out[k++] = n - order + 1;
}

void gk_nurbs_knots_uniform(GK_NURBS* nurbs)
{
    gk_knots_uniform(nurbs->n, nurbs->order, nurbs->knots);
}

void gk_nurbs_knots_clamped(GK_NURBS* nurbs)
{
    gk_knots_clamped_uniform(nurbs->n, nurbs->order, nurbs->knots);
}

void gk_nurbs_set_points(const GK_POINT* points, GK_NURBS* nurbs)
{
    gk_homogeneous_from_points(points, nurbs->n, nurbs->points);
}

void gk_nurbs_set_knots(const double* knots, GK_NURBS* nurbs)
{
    // A given array must hold n + order values; null selects the uniform knots.
    if (knots)
        std::memcpy(nurbs->knots, knots, sizeof(double) * (nurbs->n + nurbs->order));
    else
        gk_nurbs_knots_uniform(nurbs);
}

GK_CURVE* gk_spline_new_linear(const GK_POINT* points, int n, const double* knots)
{
    if (!points || n < 2)
        return nullptr;
    GK_CURVE* record = gk_curve_new();
    if (!record)
        return nullptr;
    GK_NURBS* nurbs = gk_nurbs_data_new(n, 2);
    if (!nurbs) {
        gk_curve_free(record);
        return nullptr;
    }
    gk_nurbs_set_points(points, nurbs);
    // With order 2 and uniform knots, point i lies at parameter i, so the range is 0 to n - 1.
    gk_nurbs_set_knots(knots, nurbs);
    record->tag = GK_TAG_SPLINE;
    record->data = nurbs;
    gk_nurbs_param_range(nurbs, &record->start, &record->end);
    gk_nurbs_box(nurbs, &record->box);
    return record;
}

// --- Ellipse parameters ------------------------------------------------------------------

// The arc is C + A cos(theta) + B sin(theta) for theta from 0 (its start):
// A = P0 - C and B the tangent at the start scaled so that the tangent line
// meets P1 at theta with tan(theta / 2) = o. The vertices are the stationary
// points of |A cos + B sin|, closed form in 2 theta.
bool gk_ellipse_params(const double* cp, GK_POINT* centre, double* first_axis,
                       double* second_axis, double* angle)
{
    const double eps = gk_get_unit_scale();
    const double w0 = cp[2], w1 = cp[5], w2 = cp[8];
    // Written as negated comparisons so that a NaN weight is refused as well.
    if (!(std::fabs(w1) > eps) || !(w0 > eps) || !(w2 > eps))
        return false;
    const double b = std::sqrt(w0 * w2) / w1;
    // For an elliptic arc b is 1 / cos of half its sweep, hence above 1. A parabola gives 1, a
    // hyperbola less, and a negative middle weight a negative b; all are refused. A quarter circle
    // has w1 = 0.7071, so b = 1.4142 and o = 1.
    if (!(b > 1.0 + eps))
        return false;
    const double o = std::sqrt(b * b - 1.0);
    const GK_POINT P0{cp[0] / w0, cp[1] / w0};
    const GK_POINT P1{cp[3] / w1, cp[4] / w1};
    const GK_POINT P2{cp[6] / w2, cp[7] / w2};
    const GK_POINT U{P0.x - P1.x, P0.y - P1.y};
    const GK_POINT V{P2.x - P1.x, P2.y - P1.y};
    // The centre lies on the line from P1 through the middle of the chord. For the quarter circle
    // (1, 0), (1, 1), (0, 1), f is 1 and C = (1, 1) + (-1, -1) = (0, 0).
    const double f = (1.0 / (o * o) + 1.0) / 2.0;
    const GK_POINT C{P1.x + f * (U.x + V.x), P1.y + f * (U.y + V.y)};
    *centre = C;
    const GK_POINT A{P0.x - C.x, P0.y - C.y};
    const GK_POINT B{-U.x / o, -U.y / o};
    const double two_theta =
        std::atan2(-2.0 * gk_vector_dot(&A, &B), gk_vector_dot(&B, &B) - gk_vector_dot(&A, &A));
    // The stationary points repeat every quarter turn; a vertex at the start
    // itself must not be lost to rounding and taken a quarter turn on.
    double phase = two_theta < 0.0 ? two_theta + std::numbers::pi : two_theta;
    // A = (2, 0) with B = (0, 1) should give phase 0, but rounding can leave it just under pi,
    // which would pick B as the vertex. The first axis is thus the one met first from the start,
    // not necessarily the longer.
    if (phase > std::numbers::pi - kAngleEps)
        phase -= std::numbers::pi;
    const double theta = phase / 2.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const GK_POINT vertex{A.x * c + B.x * s, A.y * c + B.y * s};
    const GK_POINT co_vertex{B.x * c - A.x * s, B.y * c - A.y * s};
    if (first_axis)
        *first_axis = gk_vector_length(&vertex);
    if (second_axis)
        *second_axis = gk_vector_length(&co_vertex);
    if (angle)
        *angle = gk_vector_angle(vertex.y, vertex.x);
    return true;
}

bool gk_nurbs_ellipse_params(const GK_NURBS* nurbs, GK_POINT* centre, double* first_axis,
                             double* second_axis, double* angle)
{
    // Reads just the first three control points; later pieces are not compared with the ellipse
    // they give.
    return nurbs && nurbs->n >= 3 &&
           gk_ellipse_params(nurbs->points, centre, first_axis, second_axis, angle);
}

// --- Trimming and closing ---------------------------------------------------------------------

bool gk_nurbs_clamp_start_at(double* points, int count, int order, double* knots, int dim,
                             double t)
{
    // t must lie in the first span, from knots[order - 1] to knots[order]. The point count stays
    // the same, as the inserted point replaces the dropped one.
    if (count < order || order < 1)
        return false;
    GkScratch tmp((size_t(order) + 1) * dim);
    if (!tmp.ok())
        return false;
    // One insertion of t, first point dropped: the polygon now starts on the
    // span [t, knots[order]].
    gk_knot_insert_once(points, order, knots, dim, t, tmp.get());
    std::memcpy(points, tmp.get() + dim, sizeof(double) * order * dim);
    // Dropping the first knot matches dropping the first point. For order 3, knots 0, 1, 2, 3, 4,
    // 5 and t = 2.5 this gives 1, 2, 2.5, 3, 4, 5, and after the clamp 2.5, 2.5, 2.5, 3, 4, 5.
    std::memmove(knots, knots + 1, sizeof(double) * (order - 1));
    knots[order - 1] = t;
    if (!gk_span_clamp_start(points, order, knots, dim, points))
        return false;
    for (int i = 0; i < order; ++i)
        knots[i] = t;
    return true;
}

bool gk_nurbs_clamp_end_at(double* points, int count, int order, double* knots, int dim,
                           double t)
{
    if (count < order || order < 1)
        return false;
    GkScratch tmp((size_t(order) + 1) * dim);
    if (!tmp.ok())
        return false;
    // Mirror case of the start: the last order points and their knots form the window, and t must
    // lie between knots[count - 1] and knots[count].
    double* last = points + (count - order) * dim;
    double* window = knots + (count - order);
    gk_knot_insert_once(last, order, window, dim, t, tmp.get());
    std::memcpy(last, tmp.get(), sizeof(double) * order * dim);
    // Shifts the tail up by one, losing the last knot, before t takes its place. Order 3 and count
    // 3 with knots 0, 0, 0, 1, 2, 3 and t = 0.5 end as 0, 0, 0, 0.5, 0.5, 0.5.
    std::memmove(knots + count + 1, knots + count, sizeof(double) * (order - 1));
    knots[count] = t;
    if (!gk_span_clamp_end(last, order, window, dim, last))
        return false;
    for (int i = 0; i < order; ++i)
        knots[count + i] = t;
    return true;
}

bool gk_nurbs_extract(const double* points, int order, const double* knots, int dim,
                      const GK_PARAM* start, const GK_PARAM* end, double* out_points, int count,
                      double* out_knots)
{
    // A span is shaped by the order points ending at its own index: order 3 and span 4 start at
    // point 2. The caller chooses count so that end->t falls in the last span copied.
    const int first = start ? start->span - order + 1 : 0;
    if (first < 0 || count < order)
        return false;
    // memmove, because gk_nurbs_close_periodic passes the same arrays as source and target.
    std::memmove(out_points, points + first * dim, sizeof(double) * count * dim);
    std::memmove(out_knots, knots + first, sizeof(double) * (count + order));
    if (start && !gk_nurbs_clamp_start_at(out_points, count, order, out_knots, dim, start->t))
        return false;
    return !end || gk_nurbs_clamp_end_at(out_points, count, order, out_knots, dim, end->t);
}

GK_NURBS* gk_nurbs_sub(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end)
{
    if (!nurbs || !start || !end)
        return nullptr;
    const double eps = gk_get_unit_scale();
    if (!(start->t + eps < end->t))
        return nullptr;
    // The spans travel with the parameters; they are checked, not trusted.
    GK_PARAM s = *start;
    GK_PARAM e = *end;
    if (!gk_nurbs_param_span(nurbs, &s) || !gk_nurbs_param_span(nurbs, &e))
        return nullptr;
    const int order = nurbs->order;
    // Points s.span - order + 1 to e.span are needed: for order 3 and spans 2 and 4 that is five.
    // When the end sits on the knot that opens its span, nothing of that span is used and the last
    // point is dropped, leaving four.
    int count = e.span + order - s.span;
    if (std::fabs(e.t - nurbs->knots[e.span]) <= eps)
        --count;
    if (count < order)
        return nullptr;
    GK_NURBS* out = gk_nurbs_data_new(count, order);
    if (!out)
        return nullptr;
    if (!gk_nurbs_extract(nurbs->points, order, nurbs->knots, 3, &s, &e, out->points, count,
                          out->knots)) {
        gk_nurbs_data_free(out);
        return nullptr;
    }
    out->offset = nurbs->offset;
    return out;
}

bool gk_nurbs_close_periodic(GK_NURBS* nurbs)
{
    if (!nurbs || nurbs->order < 2 || nurbs->n < 2 * (nurbs->order - 1) || nurbs->n < nurbs->order)
        return false;
    const int n = nurbs->n;
    const int order = nurbs->order;
    double* pts = nurbs->points;
    double* knots = nurbs->knots;
    // Wraps the curve by repeating the first order - 1 points at the end. The check n >= 2 *
    // (order - 1) keeps source and target apart, as memcpy requires.
    std::memcpy(pts + 3 * (n - order + 1), pts, sizeof(double) * 3 * (order - 1));
    // The knots outside the range get unit steps. Five points of order 3 with inner knots also one
    // apart start at the mean of points 0 and 1 and end at the mean of points 3 and 4, their
    // copies, so the ends meet.
    for (int i = order - 2; i >= 0; --i)
        knots[i] = knots[i + 1] - 1.0;
    for (int i = n + 1; i < n + order; ++i)
        knots[i] = knots[i - 1] + 1.0;
    GK_PARAM start;
    GK_PARAM end;
    gk_nurbs_param_range(nurbs, &start, &end);
    // Clamps both ends in place over the unchanged range, so the closed curve begins and ends on
    // its first and last control points.
    return gk_nurbs_extract(pts, order, knots, 3, &start, &end, pts, n, knots);
}
