/*
 * Turns centres, angles, tangents and through-points into arc records: two end points plus a
 * bulge, the tangent of a quarter of the signed sweep, positive counter-clockwise. The value
 * fillers work out ends and bulge and store them through gk_arc_values_set; the centre form first
 * reduces its input to the three-point or the tangent form. The data routines work on whole cells,
 * settle the degenerate flag and run a filler. The offsets move the ends of such records, and the
 * limits are read from the tolerance settings at each call.
 */
#include "geomlib/gk_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

namespace {

bool coincide(const GK_POINT* a, const GK_POINT* b)
{
    const double tol = gk_get_tolerance();
    return std::fabs(a->x - b->x) <= tol && std::fabs(a->y - b->y) <= tol;
}

bool vanishes(const GK_POINT& v)
{
    const double tol = gk_get_tolerance();
    return std::fabs(v.x) <= tol && std::fabs(v.y) <= tol;
}

GK_POINT turned_left(const GK_POINT& v)
{
    return {-v.y, v.x};
}

GK_POINT turned_right(const GK_POINT& v)
{
    return {v.y, -v.x};
}

// Takes a zero-filled cell (flag clear), fills it, and gives it back when
// the filler finds no arc.
template <typename Fill>
GK_ARC* new_filled(Fill fill)
{
    GK_ARC* arc = gk_arc_data_alloc();
    if (!arc)
        return nullptr;
    arc->degenerate = 0;
    if (!fill(arc)) {
        gk_arc_data_free(arc);
        return nullptr;
    }
    return arc;
}

// tan(phi / 4) of the signed turn phi from unit u to unit w.
double turn_bulge(const GK_POINT& u, const GK_POINT& w)
{
    const double n = gk_vector_cross(&u, &w);
    const double c = gk_vector_dot(&u, &w);
    // With c the cosine and n the sine of phi, the divisor here is at least 1 + sqrt(2). A left
    // turn of 90 degrees gives 1 / 2.4142 = 0.4142. Near a reversal this form would run towards 0
    // / 0, so the other one takes over.
    if (c >= 0.0)
        return n / (c + 1.0 + std::sqrt(2.0 * (c + 1.0)));
    // An exact reversal has n = 0 and counts as a left turn: c = -1 gives (2 - 0) / 2 = 1, a half
    // circle.
    const double sigma = n >= 0.0 ? 1.0 : -1.0;
    return (sigma * std::sqrt(2.0 * (1.0 - c)) - n) / (1.0 - c);
}

// A start angle past a whole turn is brought within one: far out, a0 and
// a0 +- sweep round to the same value, and the arc would lose its end (a
// degenerate one its centre).
double within_one_turn(double a)
{
    constexpr double turn = 2.0 * std::numbers::pi;
    // std::remainder lands between -pi and pi, so 7.0 becomes about 0.717; angles already within a
    // turn pass unchanged.
    return std::fabs(a) > turn ? std::remainder(a, turn) : a;
}

}  // namespace

int gk_arc_values_from_angles(const GK_POINT* c, double r, double a0, double sweep, int direction,
                              GK_ARC* arc)
{
    if (std::fabs(r) > gk_get_tolerance()) {
        arc->degenerate = 0;
    } else {
        arc->degenerate = 1;
        // The record stands for its centre only while it bends: a point
        // given without a sweep (a stored zero-radius circle) is kept as a
        // half turn about it. Below this sweep the stand-in's ends hardly
        // part, and its centre is lost; fixed, so that the same record reads
        // alike into drawings of any size.
        constexpr double kLeastSweep = 1e-7;
        if (std::fabs(sweep) <= kLeastSweep)
            sweep = std::numbers::pi;
        // The chord 2 r |sin(sweep / 2)| comes out at 0.1 x the factor for any sweep, until the
        // floor of 0.01 under the sine caps r at 5 x the factor.
        r = gk_get_tolerance_factor() * 0.05 / std::max(std::fabs(std::sin(sweep / 2.0)), 0.01);
    }
    a0 = within_one_turn(a0);
    int end_param = 1;
    // The ends of a full turn would coincide and fix no circle, so half of it is stored and the
    // end parameter 2 tells that the curve runs on round.
    if (sweep >= 2.0 * std::numbers::pi - gk_get_unit_scale()) {
        sweep = std::numbers::pi;
        end_param = 2;
    }
    const double a1 = direction == 1 ? a0 + sweep : a0 - sweep;
    const double bulge = direction == 1 ? std::tan(sweep / 4.0) : -std::tan(sweep / 4.0);
    const GK_POINT start{c->x + r * std::cos(a0), c->y + r * std::sin(a0)};
    const GK_POINT end{c->x + r * std::cos(a1), c->y + r * std::sin(a1)};
    gk_arc_values_set(&start, &end, bulge, arc);
    return end_param;
}

// The points are read while arc is being written, so a start or end that overlays the record could
// change before it is read. The three-point and tangent fillers pass local copies, which cannot.
GK_ARC* gk_arc_values_set(const GK_POINT* start, const GK_POINT* end, double bulge, GK_ARC* arc)
{
    arc->x0 = start->x;
    arc->y0 = start->y;
    arc->bulge = bulge;
    arc->x1 = end->x;
    arc->y1 = end->y;
    return arc;
}

GK_ARC* gk_circle_values(const GK_POINT* c, double r, GK_ARC* arc)
{
    const GK_POINT start{c->x + r, c->y};
    const GK_POINT end{c->x - r, c->y};
    return gk_arc_values_set(&start, &end, 1.0, arc);
}

GK_ARC* gk_circle_values_centre_point(const GK_POINT* c, const GK_POINT* q, GK_ARC* arc)
{
    const GK_POINT start = *q;
    const GK_POINT end{2.0 * c->x - q->x, 2.0 * c->y - q->y};
    return gk_arc_values_set(&start, &end, 1.0, arc);
}

GK_ARC* gk_arc_values_3points(const GK_POINT* s, const GK_POINT* m, const GK_POINT* e,
                              GK_ARC* arc)
{
    const GK_POINT start = *s;
    const GK_POINT end = *e;
    double u = 0.0;
    double v = 0.0;
    // The formula below takes u as the place of m along the chord, 0 at s and 1 at e, and v as its
    // distance off the chord in chord lengths, positive to the left.
    gk_point_chord_coords(s, e, m, &u, &v);
    double bulge = 0.0;
    if (std::fabs(v) > gk_get_unit_scale()) {
        // u = 0.5, v = -0.5 gives B = 0, root = 0.5 and bulge 1, a half circle. u = 0.5, v = -1
        // gives B = -0.75, root = 1.25 and, by the second form, bulge 2.
        const double B = u * (1.0 - u) - v * v;
        const double root = std::sqrt(v * v + B * B);
        // -v / (B + root) loses every digit when B < 0 and |v| << |B| (a
        // middle point far beyond the chord's ends); the same value as
        // -(root - B) / v keeps them.
        bulge = B >= 0.0 ? -v / (B + root) : -(root - B) / v;
    }
    return gk_arc_values_set(&start, &end, bulge, arc);
}

GK_ARC* gk_arc_values_tangent(const GK_POINT* s, const GK_POINT* t, const GK_POINT* e,
                              GK_ARC* arc)
{
    const GK_POINT k{e->x - s->x, e->y - s->y};
    const double kt = std::hypot(k.x, k.y) * std::hypot(t->x, t->y);
    // The angle from chord to tangent is half the sweep, so the bulge is minus the tangent of half
    // that angle, -cross / (kt + dot). Chord (2, 0) with tangent (0, -1) gives 2 / (2 + 0) = 1,
    // the half circle below the chord.
    const double den = kt + gk_vector_dot(&k, t);
    // A tangent straight back along the chord has no circle through e
    // (the bulge would be 0 / 0).
    if (vanishes(k) || vanishes(*t) || !(den > gk_get_unit_scale() * kt)) {
        arc->bulge = 0.0;
        return nullptr;
    }
    const GK_POINT start = *s;
    const GK_POINT end = *e;
    return gk_arc_values_set(&start, &end, -gk_vector_cross(&k, t) / den, arc);
}

GK_ARC* gk_arc_values_centre(const GK_POINT* s, const GK_POINT* e, const GK_POINT* c,
                             int direction, GK_ARC* arc)
{
    const GK_POINT a{s->x - c->x, s->y - c->y};
    const GK_POINT b{e->x - c->x, e->y - c->y};
    const double aa = gk_vector_dot(&a, &a);
    const double bb = gk_vector_dot(&b, &b);
    const bool ccw = direction == 1;
    if (std::fabs(aa - bb) > gk_get_tolerance()) {
        GK_POINT tangent = ccw ? turned_left(a) : turned_right(a);
        gk_vector_normalize_l1(&tangent, &tangent);
        return gk_arc_values_tangent(s, &tangent, e, arc);
    }
    // For equal radii q is half the square of |a + b|, so f is the radius over |a + b| and m falls
    // on the circle along the bisector: a = (1, 0), b = (0, 1) give q = 1, f = 0.7071.
    const double q = aa + gk_vector_dot(&a, &b);
    GK_POINT m;
    if (aa * gk_get_unit_scale() < std::fabs(q)) {
        double f = std::sqrt(aa * 0.5 / q);
        // The bisector points into the shorter arc. When the direction asks for the longer one, m
        // goes to the opposite side: clockwise, the same a and b run 270 degrees through (-0.7071,
        // -0.7071).
        if (ccw != (gk_vector_cross(&a, &b) > 0.0))
            f = -f;
        m = {c->x + f * (a.x + b.x), c->y + f * (a.y + b.y)};
    } else {
        // Opposite ends leave a + b without a direction; the start radius turned by 90 degrees
        // then marks the middle of the half circle.
        const GK_POINT side = ccw ? turned_left(a) : turned_right(a);
        m = {c->x + side.x, c->y + side.y};
    }
    return gk_arc_values_3points(s, &m, e, arc);
}

GK_ARC* gk_arc_data_new_angles(const GK_POINT* c, double r, double a0, double sweep,
                               int direction, double* end_param)
{
    GK_ARC* arc = gk_arc_data_alloc();
    if (!arc)
        return nullptr;
    const int end = gk_arc_values_from_angles(c, r, a0, sweep, direction, arc);
    if (end_param)
        *end_param = end;
    return arc;
}

GK_ARC* gk_arc_data_from_points(const GK_POINT* start, const GK_POINT* end, double bulge,
                                GK_ARC* arc)
{
    arc->degenerate = 0;
    return gk_arc_values_set(start, end, bulge, arc);
}

GK_ARC* gk_circle_data_set(const GK_POINT* c, double r, GK_ARC* arc)
{
    arc->degenerate = std::fabs(r) <= gk_get_tolerance() ? 1 : 0;
    if (arc->degenerate)
        r = gk_get_tolerance_factor() * 0.1;
    return gk_circle_values(c, r, arc);
}

GK_ARC* gk_circle_data_new(const GK_POINT* c, double r)
{
    GK_ARC* arc = gk_arc_data_alloc();
    return arc ? gk_circle_data_set(c, r, arc) : nullptr;
}

GK_ARC* gk_circle_data_centre_point_set(const GK_POINT* c, const GK_POINT* q, GK_ARC* arc)
{
    if (coincide(c, q))
        return gk_circle_data_set(c, 0.0, arc);
    arc->degenerate = 0;
    return gk_circle_values_centre_point(c, q, arc);
}

GK_ARC* gk_circle_data_centre_point(const GK_POINT* c, const GK_POINT* q)
{
    GK_ARC* arc = gk_arc_data_alloc();
    return arc ? gk_circle_data_centre_point_set(c, q, arc) : nullptr;
}

GK_ARC* gk_arc_data_new_3points(const GK_POINT* s, const GK_POINT* m, const GK_POINT* e)
{
    return new_filled([&](GK_ARC* arc) { return gk_arc_values_3points(s, m, e, arc) != nullptr; });
}

GK_ARC* gk_arc_data_new_centre(const GK_POINT* c, const GK_POINT* s, const GK_POINT* e,
                               int direction)
{
    return new_filled(
        [&](GK_ARC* arc) { return gk_arc_values_centre(s, e, c, direction, arc) != nullptr; });
}

GK_ARC* gk_arc_data_new_tangent(const GK_POINT* s, const GK_POINT* t, const GK_POINT* e)
{
    return new_filled([&](GK_ARC* arc) { return gk_arc_values_tangent(s, t, e, arc) != nullptr; });
}

GK_ARC* gk_arc_data_new_tangent_end(const GK_POINT* p, const GK_POINT* q, const GK_POINT* t)
{
    // Solved backwards: the arc that leaves q against t and reaches p, once reversed in place,
    // arrives at q along t.
    const GK_POINT back{-t->x, -t->y};
    GK_ARC* arc = gk_arc_data_new_tangent(q, &back, p);
    return arc ? gk_arc_reverse(arc, arc) : nullptr;
}

GK_LINE* gk_line_data_offset(const GK_LINE* line, double d, GK_LINE* out)
{
    const GK_POINT dir{line->end.x - line->start.x, line->end.y - line->start.y};
    GK_POINT u;
    if (!gk_vector_normalize(&dir, &u))
        return nullptr;
    const GK_POINT move{d * u.y, -d * u.x};
    out->start = {line->start.x + move.x, line->start.y + move.y};
    out->end = {line->end.x + move.x, line->end.y + move.y};
    return out;
}

bool gk_arc_data_offset(const GK_ARC* arc, double d, GK_ARC* out)
{
    // Copied first because out may be arc, and the collapse branch needs the input again after out
    // has been overwritten.
    const GK_ARC in = *arc;
    if (in.degenerate) {
        out->degenerate = 0;
        // The offset of a point is a circle about it. Right is outwards only on a
        // counter-clockwise arc, so the sign turns for a clockwise one.
        const double dd = in.bulge > 0.0 ? d : -d;
        return gk_arc_values_rescale(&in, dd, out) && dd > 0.0;
    }
    const bool valid = gk_arc_values_offset(&in, d, out);
    // A straight record has no radius to lose: its offset is always sound.
    const double r = gk_arc_radius(out);
    if (valid && (r > gk_get_tolerance() || r < 0.0)) {
        out->degenerate = 0;
        return true;
    }
    // An offset that reaches or passes the centre goes back to the input's ends, which still
    // define that centre.
    gk_arc_data_assign(&in, out);
    out->degenerate = 1;
    return true;
}

bool gk_arc_values_offset(const GK_ARC* arc, double d, GK_ARC* out)
{
    const double b = arc->bulge;
    const double dx = arc->x1 - arc->x0;
    const double dy = arc->y1 - arc->y0;
    const double tol = gk_get_tolerance();
    if (std::fabs(dx) <= tol && std::fabs(dy) <= tol)
        return false;
    const double chord = std::hypot(dx, dy);
    // s and c are the sine and cosine of half the sweep. As the chord is 2 r |s|, g is d / (2 r),
    // positive when the arc grows, and the new radius r (1 + 2 g) stays positive only while g is
    // above -0.5. The half circle from (1, 0) to (-1, 0) with d = 1 has g = 0.5, h = 0 and moves
    // to (2, 0) and (-2, 0).
    const double s = 2.0 * b / (1.0 + b * b);
    const double c = 1.0 - s * b;
    const double g = s * d / chord;
    const double h = c * d / chord;
    const GK_POINT start{arc->x0 - g * dx + h * dy, arc->y0 - g * dy - h * dx};
    const GK_POINT end{arc->x1 + g * dx + h * dy, arc->y1 + g * dy - h * dx};
    gk_arc_values_set(&start, &end, b, out);
    return g > gk_get_unit_scale() - 0.5;
}

GK_ARC* gk_arc_values_rescale(const GK_ARC* arc, double r, GK_ARC* out)
{
    const double radius = gk_arc_radius(arc);
    if (radius <= 0.0)
        return nullptr;
    GK_POINT c;
    gk_arc_centre(arc, &c);
    // A negative a amounts to a half turn about the centre, which keeps the sense of rotation, so
    // the bulge can stay as it is.
    const double a = r / radius;
    const GK_POINT start{(1.0 - a) * c.x + a * arc->x0, (1.0 - a) * c.y + a * arc->y0};
    const GK_POINT end{(1.0 - a) * c.x + a * arc->x1, (1.0 - a) * c.y + a * arc->y1};
    return gk_arc_values_set(&start, &end, arc->bulge, out);
}

bool gk_corner_data_offset(const GK_CORNER* corner, double d, GK_ARC* arc)
{
    if (std::fabs(d) <= gk_get_tolerance())
        return false;
    if (!gk_corner_values_offset(&corner->point, d, &corner->incoming, &corner->outgoing, arc))
        return false;
    arc->degenerate = 0;
    return true;
}

GK_ARC* gk_corner_values_offset(const GK_POINT* p, double d, const GK_POINT* u,
                                const GK_POINT* w, GK_ARC* arc)
{
    GK_POINT uu;
    GK_POINT ww;
    if (!gk_vector_normalize(u, &uu) || !gk_vector_normalize(w, &ww))
        return nullptr;
    const GK_POINT ru = turned_right(uu);
    const GK_POINT rw = turned_right(ww);
    const GK_POINT start{p->x + d * ru.x, p->y + d * ru.y};
    const GK_POINT end{p->x + d * rw.x, p->y + d * rw.y};
    // The arc sweeps through the corner's own turn whatever the sign of d. Directions (1, 0) then
    // (0, 1) about the origin with d = 1 give (0, -1) to (1, 0), bulge 0.4142.
    return gk_arc_values_set(&start, &end, turn_bulge(uu, ww), arc);
}
