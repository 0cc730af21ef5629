#include "geomlib/gk_bulge.h"

#include <cmath>
#include <numbers>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_derivs.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_roots.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

namespace {

// Chord and the sine and cosine of a quarter of the sweep.
struct Terms {
    double dx;
    double dy;
    double s;
    double c;
};

Terms terms_of(const GK_ARC* arc)
{
    const double b = arc->bulge;
    const double s = 2.0 * b / (1.0 + b * b);
    return {arc->x1 - arc->x0, arc->y1 - arc->y0, s, 1.0 - s * b};
}

bool is_straight(double bulge)
{
    return std::fabs(4.0 * bulge) <= gk_get_unit_scale();
}

double abs_angle(double bulge)
{
    return std::fabs(4.0 * std::atan(bulge));
}

// Writes only the five values: a polyline span has no flag behind them.
GK_ARC* store(double x0, double y0, double bulge, double x1, double y1, GK_ARC* out)
{
    out->x0 = x0;
    out->y0 = y0;
    out->bulge = bulge;
    out->x1 = x1;
    out->y1 = y1;
    return out;
}

int bezier_points(const GK_ARC* arc, double* out)
{
    double ctrl[9];
    gk_arc_bezier(arc, ctrl);
    if (std::fabs(arc->bulge) <= 1.0 - gk_get_unit_scale()) {
        gk_doubles_copy(ctrl, 9, out);
        return 3;
    }
    gk_bezier_split_half(ctrl, 3, 3, out);
    return 5;
}

}  // namespace

bool gk_arc_eval(const GK_ARC* arc, double t, GK_POINT* point, GK_POINT* derivative)
{
    const Terms k = terms_of(arc);
    const double g = (1.0 - t) * (1.0 - t);
    const double f = t * t;
    const double e = 2.0 * t * (1.0 - t);
    const double w = g + e * k.c + f;
    if (point) {
        const double mx = k.c * (arc->x0 + arc->x1) / 2.0 + k.s / 2.0 * k.dy;
        const double my = k.c * (arc->y0 + arc->y1) / 2.0 - k.s / 2.0 * k.dx;
        point->x = (g * arc->x0 + e * mx + f * arc->x1) / w;
        point->y = (g * arc->y0 + e * my + f * arc->y1) / w;
    }
    if (derivative) {
        const double m = k.s * (f - g);
        const double n = e + k.c * (g + f);
        derivative->x = (-m * k.dy + n * k.dx) / (w * w);
        derivative->y = (m * k.dx + n * k.dy) / (w * w);
    }
    return true;
}

bool gk_arc_sample(const GK_ARC* arc, double t, int k, GK_POINT* out)
{
    if (k < 0)
        return false;
    if (k <= 1)
        return gk_arc_eval(arc, t, &out[0], k == 1 ? &out[1] : nullptr);

    double ctrl[9];
    gk_arc_bezier(arc, ctrl);
    auto* work = static_cast<double*>(gk_mem_alloc(sizeof(double) * 3 * (k + 1)));
    if (!work)
        return false;
    gk_doubles_zero(work, 3 * (k + 1));
    for (int i = 0; i < 3; ++i) {
        const double a0 = ctrl[i];
        const double a1 = 2.0 * (ctrl[3 + i] - ctrl[i]);
        const double a2 = ctrl[i] + ctrl[6 + i] - 2.0 * ctrl[3 + i];
        work[i] = a0 + (a1 + a2 * t) * t;
        work[3 + i] = a1 + 2.0 * a2 * t;
        work[6 + i] = 2.0 * a2;
    }
    const bool ok = gk_rational_derivs(work, k, out);
    gk_mem_free(work);
    return ok;
}

GK_POINT* gk_arc_centre(const GK_ARC* arc, GK_POINT* out)
{
    const double b = arc->bulge;
    if (is_straight(b))
        return gk_point_make(arc->x1, arc->y1, out);
    const double f = (1.0 - b * b) / (4.0 * b);
    const double dx = arc->x1 - arc->x0;
    const double dy = arc->y1 - arc->y0;
    return gk_point_make((arc->x0 + arc->x1) / 2.0 - dy * f, (arc->y0 + arc->y1) / 2.0 + dx * f,
                         out);
}

double gk_arc_radius(const GK_ARC* arc)
{
    const double b = arc->bulge;
    if (is_straight(b))
        return -1.0;
    return gk_hypot(arc->x1 - arc->x0, arc->y1 - arc->y0) * (b * b + 1.0) / (4.0 * std::fabs(b));
}

double gk_arc_length(const GK_ARC* arc)
{
    const double b = arc->bulge;
    const double chord = gk_hypot(arc->x1 - arc->x0, arc->y1 - arc->y0);
    if (is_straight(b))
        return chord;
    return chord * std::atan(b) * (b * b + 1.0) / b;
}

double gk_arc_curvature(const GK_ARC* arc)
{
    const double b = arc->bulge;
    const double chord = gk_hypot(arc->x1 - arc->x0, arc->y1 - arc->y0);
    if (chord <= gk_get_tolerance())
        return 0.0;
    return 4.0 * b / (chord * (b * b + 1.0));
}

double gk_bulge_to_angle(double bulge)
{
    return 4.0 * std::atan(bulge);
}

double gk_arc_sweep_between(const GK_ARC* arc, double t0, double t1)
{
    const double scale = gk_get_unit_scale();
    const double b = arc->bulge;
    if (std::fabs(t0) <= scale && std::fabs(t1 - 1.0) <= scale)
        return abs_angle(b);
    if (std::fabs(t0) <= scale && std::fabs(t1 - 2.0) <= scale)
        return 2.0 * std::numbers::pi;
    if (t1 <= 1.0)
        return abs_angle(gk_arc_sub_bulge(b, t0, t1));
    // A straight record has no complement: nothing is swept beyond 1.
    const bool straight = is_straight(b);
    if (t0 >= 1.0)
        return straight ? 0.0 : abs_angle(gk_arc_sub_bulge(1.0 / b, t0 - 1.0, t1 - 1.0));
    const double on_record = abs_angle(gk_arc_sub_bulge(b, t0, 1.0));
    const double on_complement = straight ? 0.0 : abs_angle(gk_arc_sub_bulge(1.0 / b, 0.0, t1 - 1.0));
    return std::fabs(on_record + on_complement);
}

double gk_arc_sub_bulge(double bulge, double t0, double t1)
{
    const double u = 2.0 * t1 - 1.0;
    const double v = 2.0 * t0 - 1.0;
    const double b2 = bulge * bulge;
    // The denominator is at least 2 (Cauchy-Schwarz), so no zero test is needed.
    return bulge * (u - v) / (std::sqrt((b2 * u * u + 1.0) * (b2 * v * v + 1.0)) + b2 * u * v + 1.0);
}

double gk_arc_param_at_angle(double alpha, double bulge)
{
    const double sh = std::sin(alpha / 2.0);
    const double den = bulge * (std::cos(alpha / 2.0) + sh * bulge);
    // A straight record sweeps no angle: only alpha = 0 has a parameter.
    if (gk_exactly_equal(den, 0.0))
        return 0.0;
    return sh * (bulge * bulge + 1.0) / 2.0 / den;
}

double gk_arc_param_blend(double bulge, double f, double t0, double t1)
{
    const double b2 = bulge * bulge;
    const double u0 = 2.0 * t0 - 1.0;
    const double u1 = 2.0 * t1 - 1.0;
    const double g = (1.0 - f) / std::sqrt(b2 * u0 * u0 + 1.0);
    const double h = f / std::sqrt(b2 * u1 * u1 + 1.0);
    return (t0 * g + t1 * h) / (g + h);
}

GK_ARC* gk_arc_complement(const GK_ARC* arc, GK_ARC* out)
{
    if (is_straight(arc->bulge))
        return nullptr;
    return store(arc->x1, arc->y1, 1.0 / arc->bulge, arc->x0, arc->y0, out);
}

GK_ARC* gk_arc_reverse(const GK_ARC* arc, GK_ARC* out)
{
    return store(arc->x1, arc->y1, -arc->bulge, arc->x0, arc->y0, out);
}

GK_ARC* gk_arc_sub(const GK_ARC* arc, double t0, double t1, GK_ARC* out)
{
    GK_POINT p0;
    GK_POINT p1;
    gk_arc_eval(arc, t0, &p0, nullptr);
    gk_arc_eval(arc, t1, &p1, nullptr);
    return store(p0.x, p0.y, gk_arc_sub_bulge(arc->bulge, t0, t1), p1.x, p1.y, out);
}

GK_POINT* gk_arc_start_tangent(const GK_ARC* arc, GK_POINT* out)
{
    const Terms k = terms_of(arc);
    return gk_point_make(k.c * k.dx + k.s * k.dy, k.c * k.dy - k.s * k.dx, out);
}

GK_POINT* gk_arc_end_tangent(const GK_ARC* arc, GK_POINT* out)
{
    const Terms k = terms_of(arc);
    return gk_point_make(k.c * k.dx - k.s * k.dy, k.c * k.dy + k.s * k.dx, out);
}

double* gk_arc_bezier(const GK_ARC* arc, double* out)
{
    out[0] = arc->x0;
    out[1] = arc->y0;
    out[2] = 1.0;
    gk_arc_bezier_middle(arc, out + 3);
    out[6] = arc->x1;
    out[7] = arc->y1;
    out[8] = 1.0;
    return out;
}

double* gk_arc_bezier_middle(const GK_ARC* arc, double* out)
{
    const Terms k = terms_of(arc);
    out[0] = k.c * (arc->x0 + arc->x1) / 2.0 + k.s / 2.0 * k.dy;
    out[1] = k.c * (arc->y0 + arc->y1) / 2.0 - k.s / 2.0 * k.dx;
    out[2] = k.c;
    return out;
}

int gk_arc_to_bezier(const GK_ARC* arc, bool whole_circle, double* out)
{
    if (!whole_circle)
        return bezier_points(arc, out);
    GK_ARC other;
    if (!gk_arc_complement(arc, &other))
        return 0;
    double ctrl[9];
    gk_bezier_split_half(gk_arc_bezier(arc, ctrl), 3, 3, out);
    // The complement's halves follow from the fifth point on, which both share.
    gk_bezier_split_half(gk_arc_bezier(&other, ctrl), 3, 3, out + 12);
    return 9;
}

int gk_span_to_bezier(const GK_ARC* arc, double* out)
{
    return bezier_points(arc, out);
}

bool gk_arc_project(const GK_ARC* arc, const GK_POINT* q, double* t, GK_POINT* foot)
{
    const double scale = gk_get_unit_scale();
    const Terms k = terms_of(arc);
    const double len2 = k.dx * k.dx + k.dy * k.dy;
    if (gk_exactly_equal(len2, 0.0))
        return false;  // no chord: no local frame to project in
    const double qx = q->x - arc->x0;
    const double qy = q->y - arc->y0;
    const double u = (qx * k.dx + qy * k.dy) / len2;
    const double v = (k.dx * qy - k.dy * qx) / len2;

    const double B = k.c * u - k.s * v;
    const double d = u - 0.5;
    const double A = B * B - 2.0 * B * d * k.c + d * d;
    if (A < -scale)
        return false;
    const double dp = B - d + (A > scale ? std::sqrt(A) : 0.0);
    double param;
    if (std::fabs(dp) > scale) {
        param = B / dp;
    } else {
        GK_POINT centre;
        gk_arc_centre(arc, &centre);
        const double tol = gk_get_tolerance();
        const bool at_centre =
            std::fabs(centre.x - q->x) <= tol && std::fabs(centre.y - q->y) <= tol;
        if (std::fabs(B) > scale || at_centre) {
            *t = 0.5;
            return false;
        }
        param = 1.0 / (1.0 - k.c);
    }
    *t = param;
    if (!(param >= -scale && param <= 1.0 + scale))
        return false;
    if (foot)
        gk_arc_eval(arc, param, foot, nullptr);
    return true;
}

bool gk_arc_point_within(const GK_ARC* arc, const GK_POINT* q, double max, double* t,
                         double* distance)
{
    double param = 0.0;
    GK_POINT foot;
    const bool found = gk_arc_project(arc, q, &param, &foot);
    if (t)
        *t = param;
    if (!found)
        return false;
    if (std::fabs(foot.x - q->x) + std::fabs(foot.y - q->y) > max)
        return false;
    if (distance)
        *distance = gk_point_distance(&foot, q);
    return true;
}

namespace {

int axis_extremes(const Terms& k, int axis, double scale, double* out)
{
    const double da = axis == 0 ? k.dx : k.dy;
    const double na = axis == 0 ? -k.dy : k.dx;
    const double b0 = k.c * da - k.s * na, b2 = k.c * da + k.s * na;
    // Bernstein coefficients of one sign, the end ones clear of zero: no
    // root on the arc or within the unit scale of its ends.
    const double clear = 4.0 * scale * (std::fabs(b0) + std::fabs(da) + std::fabs(b2));
    if ((b0 > clear && da > 0.0 && b2 > clear) || (b0 < -clear && da < 0.0 && b2 < -clear))
        return 0;
    double roots[2];
    int32_t mults[2];
    const int n = gk_bernstein_quadratic_roots(b0, da, b2, roots, mults);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (roots[i] >= -scale && roots[i] <= 1.0 + scale)
            out[count++] = roots[i];
    }
    return count;
}

}  // namespace

int gk_arc_axis_extremes(const GK_ARC* arc, int axis, double* out)
{
    return axis_extremes(terms_of(arc), axis, gk_get_unit_scale(), out);
}

namespace {

// The point at t: at 0 and 1 the evaluation gives the end points exactly,
// so they are read off; only a zero is evaluated, for the sign the
// evaluation gives it.
GK_POINT point_at(const GK_ARC* arc, double t)
{
    if (gk_exactly_equal(t, 0.0) && !gk_exactly_equal(arc->x0, 0.0) &&
        !gk_exactly_equal(arc->y0, 0.0))
        return GK_POINT{arc->x0, arc->y0};
    if (gk_exactly_equal(t, 1.0) && !gk_exactly_equal(arc->x1, 0.0) &&
        !gk_exactly_equal(arc->y1, 0.0))
        return GK_POINT{arc->x1, arc->y1};
    GK_POINT p;
    gk_arc_eval(arc, t, &p, nullptr);
    return p;
}

// The angle x less a whole turn when it reaches one, for |x| below two
// turns: there the difference is exact, so this is what fmod gives, but for
// the sign of a zero, which no comparison sees.
double less_a_turn(double x)
{
    constexpr double kTurn = 2.0 * std::numbers::pi;
    if (x >= kTurn)
        return x - kTurn;
    if (x <= -kTurn)
        return x + kTurn;
    return x;
}

// Grows the box by the circle's points at the quarter turns the record
// sweeps through. Beyond a half circle the middle weight is negative and the
// two extremes of an axis crowd about t = 0.5, where the rational form loses
// its digits and the roots merge at a threshold set by the unit scale: the
// box would then change with the tolerance in force.
void add_swept_quarter_points(const GK_ARC* arc, GK_BOX* box)
{
    const double r = gk_arc_radius(arc);
    if (r < 0.0)
        return;
    GK_POINT c;
    gk_arc_centre(arc, &c);
    // Not the library's angle, which snaps to the axes within the tolerance.
    const double start = std::atan2(arc->y0 - c.y, arc->x0 - c.x);
    const double sweep = gk_bulge_to_angle(arc->bulge);
    constexpr double kTurn = 2.0 * std::numbers::pi;
    const GK_POINT quarters[4] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
    for (int k = 0; k < 4; ++k) {
        const double to = k * std::numbers::pi / 2.0 - start;
        // The start is atan2's, within a half turn: |to| stays below two turns.
        double along = less_a_turn(sweep > 0.0 ? to : -to);
        if (along < 0.0)
            along += kTurn;
        if (along < std::fabs(sweep))
            gk_box_add_point(box, &quarters[k]);
    }
}

}  // namespace

GK_BOX* gk_arc_box_start(const GK_ARC* arc, double t0, double t1, GK_BOX* box)
{
    const GK_POINT p = point_at(arc, t0);
    gk_box_set_point(box, &p);
    return gk_arc_box_extend(arc, t0, t1, box);
}

GK_BOX* gk_arc_box_extend(const GK_ARC* arc, double t0, double t1, GK_BOX* box)
{
    const double scale = gk_get_unit_scale();
    GK_POINT p = point_at(arc, t1);
    gk_box_add_point(box, &p);
    // A straight span has no extremes between its ends.
    if (gk_exactly_equal(arc->bulge, 0.0))
        return box;
    if (std::fabs(arc->bulge) > 1.0) {
        GK_ARC part = *arc;
        if (!gk_exactly_equal(t0, 0.0) || !gk_exactly_equal(t1, 1.0))
            gk_arc_sub(arc, t0, t1, &part);
        add_swept_quarter_points(&part, box);
        return box;
    }
    // Both axes share the span's terms.
    const Terms k = terms_of(arc);
    for (int axis = 0; axis < 2; ++axis) {
        double tau[2];
        const int n = axis_extremes(k, axis, scale, tau);
        for (int i = 0; i < n; ++i) {
            if (tau[i] >= t0 - scale && tau[i] <= t1 + scale) {
                gk_arc_eval(arc, tau[i], &p, nullptr);
                gk_box_add_point(box, &p);
            }
        }
    }
    return box;
}

bool gk_arc_query(const GK_ARC* arc, GK_POINT* centre, GK_POINT* end, double* radius,
                  double* start_angle, double* sweep, int* direction)
{
    if (end)
        gk_point_make(arc->x1, arc->y1, end);
    const double r = gk_arc_radius(arc);
    if (r < 0.0)
        return false;
    GK_POINT c;
    gk_arc_centre(arc, &c);
    if (centre)
        *centre = c;
    if (radius)
        *radius = r;
    if (start_angle)
        *start_angle = gk_vector_angle(arc->y0 - c.y, arc->x0 - c.x);
    if (sweep)
        *sweep = gk_bulge_to_angle(arc->bulge);
    if (direction)
        *direction = gk_arc_direction(arc);
    return true;
}

const GK_ARC* gk_arc_points(const GK_ARC* arc, GK_POINT* start, GK_POINT* end, double* bulge)
{
    if (start)
        gk_point_make(arc->x0, arc->y0, start);
    if (end)
        gk_point_make(arc->x1, arc->y1, end);
    if (bulge)
        *bulge = arc->bulge;
    return arc;
}
