// Measures of contours: lengths, signed areas and orientation, the
// rightmost point and point classification by rays (the nearest point is
// gk_edge_index.cpp's).

#include "geomlib/gk_contour_build.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs_line_intersect.h"
#include "geomlib/gk_nurbs_measure.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Rays cast for one classification before it gives up as undecided.
constexpr int kMaxRays = 64;
// Samples per knot span when searching a spline's rightmost point, and the
// golden-section steps refining each candidate.
constexpr int kRightmostSamples = 16;
constexpr int kRefineSteps = 80;

GK_EDGE* edge_at(const GK_NODE* node)
{
    return node ? static_cast<GK_EDGE*>(node->data) : nullptr;
}

const GK_ARC* arc_of(const GK_CURVE* c)
{
    return static_cast<const GK_ARC*>(c->data);
}

const GK_NURBS* nurbs_of(const GK_CURVE* c)
{
    return static_cast<const GK_NURBS*>(c->data);
}


bool is_straight_arc(const GK_ARC* arc)
{
    return std::fabs(4.0 * arc->bulge) <= gk_get_unit_scale();
}

double cross(const GK_POINT& a, const GK_POINT& b)
{
    return a.x * b.y - a.y * b.x;
}

GK_POINT minus(const GK_POINT& a, const GK_POINT& b)
{
    return GK_POINT{a.x - b.x, a.y - b.y};
}

// Signed sweep of the arc curve between its limits.
double arc_signed_sweep(const GK_CURVE* c)
{
    const GK_ARC* arc = arc_of(c);
    return gk_arc_data_direction(arc) * gk_arc_data_sweep(arc, c->start.t, c->end.t);
}

// --- Lengths ---------------------------------------------------------------------------

// The curve parameters of an edge range given in edge direction.
void edge_range(const GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end, GK_PARAM* a,
                GK_PARAM* b)
{
    const bool forward = edge->direction >= 0;
    *a = start ? *start : (forward ? edge->curve->start : edge->curve->end);
    *b = end ? *end : (forward ? edge->curve->end : edge->curve->start);
}

// --- Areas -----------------------------------------------------------------------------

void area_integrand(const GK_POINT* d, double* out)
{
    out[0] = 0.5 * (d[0].x * d[1].y - d[0].y * d[1].x);
}

// The points at an arc curve's limits. Evaluation gives a whole arc's own
// end points there: they are read without it, as areas ask for them often.
bool arc_limit_points(const GK_CURVE* c, GK_POINT* s, GK_POINT* e)
{
    const GK_ARC* arc = arc_of(c);
    if (arc && !arc->degenerate && gk_exactly_equal(c->start.t, 0.0) &&
        gk_exactly_equal(c->end.t, 1.0)) {
        *s = GK_POINT{arc->x0, arc->y0};
        *e = GK_POINT{arc->x1, arc->y1};
        return true;
    }
    return gk_curve_start_point(c, s) && gk_curve_end_point(c, e);
}

// Area term of the curve between its limits, swept from R.
bool curve_area_term(const GK_CURVE* c, const GK_POINT& R, double* out)
{
    switch (c->tag) {
    case GK_TAG_LINE: {
        const GK_LINE* line = static_cast<const GK_LINE*>(c->data);
        *out = cross(minus(line->start, R), minus(line->end, R)) * (c->end.t - c->start.t) / 2.0;
        return true;
    }
    case GK_TAG_ARC: {
        GK_POINT s{};
        GK_POINT e{};
        if (!arc_limit_points(c, &s, &e))
            return false;
        *out = cross(minus(s, R), minus(e, R)) / 2.0;
        const GK_ARC* arc = arc_of(c);
        if (!is_straight_arc(arc) && !arc->degenerate) {
            const double r = gk_arc_data_radius(arc);
            const double phi = arc_signed_sweep(c);
            *out += r * r * (phi - std::sin(phi)) / 2.0;
        }
        return true;
    }
    case GK_TAG_CORNER:
        *out = 0.0;
        return true;
    case GK_TAG_PLINE:
        return false;
    default: {
        const GK_POINT back{-R.x, -R.y};
        GK_CURVE* moved = gk_curve_moved_copy(c, &back);
        if (!moved)
            return false;
        // The integrand grows with the square of the distance from R: a bound
        // far below double precision relative to it could never be met.
        const GK_BOX& b = moved->box;
        const double reach = std::max({std::fabs(b.xmin), std::fabs(b.xmax), std::fabs(b.ymin),
                                       std::fabs(b.ymax)});
        const double accuracy =
            std::max(10.0 * gk_get_tolerance(), GK_AREA_RELATIVE_ACCURACY * reach * reach);
        double result = 0.0;
        gk_nurbs_integrate_range(nurbs_of(moved), &moved->start, &moved->end, 1, 1, accuracy,
                                 area_integrand, &result);
        gk_curve_free(moved);
        // Where the halving limits were reached the best estimate stands.
        *out = result;
        return std::isfinite(result);
    }
    }
}

// --- Rightmost point -------------------------------------------------------------------

struct Extreme {
    double x;
    GK_PARAM param;
};

bool x_at(const GK_CURVE* c, GK_PARAM p, double* x)
{
    gk_curve_param_span(c, &p);
    GK_POINT pt{};
    if (!gk_curve_point_at(c, &p, &pt))
        return false;
    *x = pt.x;
    return true;
}

// Golden-section search for the largest x of the curve on [a, b].
Extreme refine_max(const GK_CURVE* c, double a, double b, int32_t span)
{
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = 0.0;
    double x2 = 0.0;
    double t1 = b - g * (b - a);
    double t2 = a + g * (b - a);
    x_at(c, GK_PARAM{t1, span}, &x1);
    x_at(c, GK_PARAM{t2, span}, &x2);
    for (int i = 0; i < kRefineSteps && b - a > gk_get_fine_tolerance(); ++i) {
        if (x1 < x2) {
            a = t1;
            t1 = t2;
            x1 = x2;
            t2 = a + g * (b - a);
            x_at(c, GK_PARAM{t2, span}, &x2);
        } else {
            b = t2;
            t2 = t1;
            x2 = x1;
            t1 = b - g * (b - a);
            x_at(c, GK_PARAM{t1, span}, &x1);
        }
    }
    return x1 >= x2 ? Extreme{x1, GK_PARAM{t1, span}} : Extreme{x2, GK_PARAM{t2, span}};
}

// Largest x of a spline or ellipse between its limits, span by span.
bool nurbs_rightmost(const GK_CURVE* c, Extreme* best)
{
    const GK_NURBS* nurbs = nurbs_of(c);
    if (!nurbs || !nurbs->knots)
        return false;
    bool found = false;
    const int32_t first = std::max(c->start.span, nurbs->order - 1);
    const int32_t last = std::min(c->end.span, nurbs->n - 1);
    for (int32_t k = first; k <= last; ++k) {
        const double a = std::max(c->start.t, nurbs->knots[k]);
        const double b = std::min(c->end.t, nurbs->knots[k + 1]);
        if (b <= a)
            continue;
        const double step = (b - a) / kRightmostSamples;
        double xs[kRightmostSamples + 1];
        for (int i = 0; i <= kRightmostSamples; ++i)
            if (!x_at(c, GK_PARAM{a + i * step, k}, &xs[i]))
                return false;
        for (int i = 0; i <= kRightmostSamples; ++i) {
            const bool peak = (i == 0 || xs[i] >= xs[i - 1]) &&
                              (i == kRightmostSamples || xs[i] >= xs[i + 1]);
            if (!peak)
                continue;
            const double lo = std::max(a, a + (i - 1) * step);
            const double hi = std::min(b, a + (i + 1) * step);
            Extreme e = refine_max(c, lo, hi, k);
            if (xs[i] > e.x)
                e = Extreme{xs[i], GK_PARAM{a + i * step, k}};
            if (!found || e.x > best->x) {
                *best = e;
                found = true;
            }
        }
    }
    return found;
}

// Largest x of an arc between its limits: its ends or the circle's
// rightmost point when that lies on the arc.
bool arc_rightmost(const GK_CURVE* c, Extreme* best)
{
    const GK_ARC* arc = arc_of(c);
    const double scale = gk_get_unit_scale();
    // Both ends and at most two extremes on each of the arc and its complement.
    double candidates[6] = {c->start.t, c->end.t};
    size_t count = 2;
    double ts[2];
    const int n = gk_arc_axis_extremes(arc, 0, ts);
    for (int i = 0; i < n; ++i)
        candidates[count++] = ts[i];
    GK_ARC complement{};
    if (!is_straight_arc(arc) && gk_arc_complement(arc, &complement)) {
        const int m = gk_arc_axis_extremes(&complement, 0, ts);
        for (int i = 0; i < m; ++i)
            candidates[count++] = 1.0 + ts[i];
    }
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        double t = candidates[i];
        if (t < c->start.t - scale || t > c->end.t + scale)
            continue;
        t = std::clamp(t, c->start.t, c->end.t);
        double x = 0.0;
        if (x_at(c, GK_PARAM{t, 0}, &x) && (!found || x > best->x)) {
            GK_PARAM p{t, 0};
            gk_curve_param_span(c, &p);
            *best = Extreme{x, p};
            found = true;
        }
    }
    return found;
}

bool curve_rightmost(const GK_CURVE* c, Extreme* best)
{
    switch (c->tag) {
    case GK_TAG_LINE: {
        GK_POINT s{};
        GK_POINT e{};
        if (!gk_curve_start_point(c, &s) || !gk_curve_end_point(c, &e))
            return false;
        *best = e.x > s.x ? Extreme{e.x, c->end} : Extreme{s.x, c->start};
        return true;
    }
    case GK_TAG_ARC:
        return arc_rightmost(c, best);
    case GK_TAG_CORNER:
    case GK_TAG_PLINE:
        return false;
    default:
        return nurbs_rightmost(c, best);
    }
}

// --- Ray counts ------------------------------------------------------------------------

// A frame centred on the query point and turned so that the ray runs along +x.
struct RayFrame {
    GK_POINT origin;
    double c;  // cos and sin of the ray's angle
    double s;

    GK_POINT local(const GK_POINT& p) const
    {
        const double dx = p.x - origin.x;
        const double dy = p.y - origin.y;
        return GK_POINT{c * dx + s * dy, -s * dx + c * dy};
    }
};

// An end lying on the ray ahead of the origin makes the count ambiguous:
// the neighbouring edge's end there may differ from it by up to the tolerance.
bool end_on_ray(const GK_POINT& p)
{
    const double tol = gk_get_tolerance();
    return std::fabs(p.y) <= tol && p.x > -tol;
}

// Crossing of a y-monotone piece from a to b with the ray (half-open in y).
int32_t piece_count(const GK_POINT& a, const GK_POINT& b, double x_at_zero)
{
    if ((a.y > 0.0) == (b.y > 0.0))
        return 0;
    return x_at_zero > 0.0 ? 1 : 0;
}

int32_t line_count(const GK_POINT& a, const GK_POINT& b)
{
    if (end_on_ray(a) || end_on_ray(b))
        return GK_RAY_AMBIGUOUS;
    if ((a.y > 0.0) == (b.y > 0.0))
        return 0;
    return piece_count(a, b, a.x + (0.0 - a.y) * (b.x - a.x) / (b.y - a.y));
}

// Splits the arc at its highest and lowest points into y-monotone pieces;
// the outer ends are the curve's own end points so that they agree exactly
// with what the neighbouring edges see.
int32_t arc_count(const GK_CURVE* curve, const RayFrame& f)
{
    const GK_ARC* arc = arc_of(curve);
    if (arc->degenerate)
        return 0;
    GK_POINT s{};
    GK_POINT e{};
    if (!gk_curve_start_point(curve, &s) || !gk_curve_end_point(curve, &e))
        return 0;
    const GK_POINT ls = f.local(s);
    const GK_POINT le = f.local(e);
    if (is_straight_arc(arc))
        return line_count(ls, le);
    if (end_on_ray(ls) || end_on_ray(le))
        return GK_RAY_AMBIGUOUS;
    GK_POINT centre{};
    gk_arc_data_centre(arc, &centre);
    const GK_POINT lc = f.local(centre);
    const double r = gk_arc_data_radius(arc);
    const double phi = arc_signed_sweep(curve);
    const double a0 = std::atan2(ls.y - lc.y, ls.x - lc.x);
    const double dir = phi >= 0.0 ? 1.0 : -1.0;
    // Angles (relative to a0, along the sweep) of the turning points in y,
    // then the sweep's end: at most one per k below and the end. Taking k
    // in the sweep's direction gives them in order.
    double cuts[14];
    size_t cut_count = 0;
    for (int i = 0; i <= 12; ++i) {
        const int k = dir > 0.0 ? i - 4 : 8 - i;
        const double turn = kPi / 2.0 + k * kPi;
        const double d = dir * (turn - a0);
        if (d > 0.0 && d < std::fabs(phi))
            cuts[cut_count++] = d;
    }
    const double h = r * r - lc.y * lc.y;
    const double reach = h > 0.0 ? std::sqrt(h) : 0.0;
    int32_t count = 0;
    GK_POINT from = ls;
    double from_angle = 0.0;
    cuts[cut_count++] = std::fabs(phi);
    for (size_t i = 0; i < cut_count; ++i) {
        const bool last = i + 1 == cut_count;
        const double angle = a0 + dir * cuts[i];
        const GK_POINT to =
            last ? le : GK_POINT{lc.x + r * std::cos(angle), lc.y + r * std::sin(angle)};
        const double mid = a0 + dir * 0.5 * (from_angle + cuts[i]);
        const double x = lc.x + (std::cos(mid) >= 0.0 ? reach : -reach);
        count += piece_count(from, to, x);
        from = to;
        from_angle = cuts[i];
    }
    return count;
}

int32_t nurbs_count(const GK_CURVE* curve, const RayFrame& f)
{
    GK_POINT s{};
    GK_POINT e{};
    if (!gk_curve_start_point(curve, &s) || !gk_curve_end_point(curve, &e))
        return 0;
    if (end_on_ray(f.local(s)) || end_on_ray(f.local(e)))
        return GK_RAY_AMBIGUOUS;
    GK_CURVE* turned = gk_curve_rotated_copy(curve, &f.origin, f.c, -f.s);
    GK_LIST* hits = gk_list_new();
    if (!turned || !hits) {
        gk_curve_free(turned);
        gk_list_delete(hits);
        return GK_RAY_AMBIGUOUS;
    }
    const GK_NURBS* nurbs = nurbs_of(turned);
    const int32_t found = gk_nurbs_points_intersect_axis_translated(
        nurbs->points, nurbs->n, nurbs->order, nurbs->knots, nurbs->offset, &turned->start,
        &turned->end, f.origin.x, f.origin.y, GK_SIDE_AHEAD, hits);
    const double tol = gk_get_tolerance();
    int32_t count = found < 0 ? GK_RAY_AMBIGUOUS : 0;
    for (GK_NODE* n = hits->first; n && count >= 0; n = n->next) {
        const GK_INTERSECTION* hit = static_cast<const GK_INTERSECTION*>(n->data);
        if (hit->second.t < -tol)
            continue;
        if (hit->second.t <= tol)
            count = GK_RAY_ON_CURVE;
        else if (hit->kind < 0)
            count = GK_RAY_AMBIGUOUS;
        else
            count += hit->kind % 2 == 1 ? 1 : 2;
    }
    gk_list_free(hits, gk_intersection_free);
    gk_curve_free(turned);
    return count;
}

int32_t ray_count(const GK_CURVE* curve, const RayFrame& f)
{
    if (!curve || !curve->data)
        return 0;
    switch (curve->tag) {
    case GK_TAG_LINE: {
        GK_POINT s{};
        GK_POINT e{};
        if (!gk_curve_start_point(curve, &s) || !gk_curve_end_point(curve, &e))
            return 0;
        return line_count(f.local(s), f.local(e));
    }
    case GK_TAG_ARC:
        return arc_count(curve, f);
    case GK_TAG_CORNER:
    case GK_TAG_PLINE:
        return 0;
    default:
        return nurbs_count(curve, f);
    }
}

bool on_curve(const GK_CURVE* curve, const GK_POINT& p)
{
    if (!curve || !curve->data || curve->tag == GK_TAG_CORNER)
        return false;
    const double tol = gk_get_tolerance();
    GK_BOX box = curve->box;
    gk_box_grow(&box, tol);
    if (p.x < box.xmin || p.x > box.xmax || p.y < box.ymin || p.y > box.ymax)
        return false;
    return gk_curve_distance_to_point(curve, &p, tol, nullptr, nullptr);
}

// The box test of the first ray: edges wholly left, above or below are skipped.
bool box_misses_ray(const GK_CURVE* curve, const GK_POINT& p)
{
    const double tol = gk_get_tolerance();
    return curve->box.xmax < p.x - tol || curve->box.ymin > p.y + tol ||
           curve->box.ymax < p.y - tol;
}

int32_t contour_ray_count(const GK_CONTOUR* contour, const RayFrame& f, bool first_ray)
{
    int32_t sum = 0;
    for (GK_NODE* n = contour->edges->first; n; n = n->next) {
        const GK_EDGE* e = edge_at(n);
        if (!e || !e->curve || (first_ray && box_misses_ray(e->curve, f.origin)))
            continue;
        const int32_t count = ray_count(e->curve, f);
        if (count < 0)
            return count;
        sum += count;
    }
    return sum;
}

int32_t class_of_count(int32_t count, bool counter_clockwise)
{
    if (count == GK_RAY_ON_CURVE)
        return GK_POINT_ON;
    const bool odd = count % 2 == 1;
    if (counter_clockwise)
        return odd ? GK_POINT_INSIDE : GK_POINT_OUTSIDE;
    return odd ? GK_POINT_OUTSIDE : GK_POINT_INSIDE;
}

// The closed test of gk_contour_update_closed, without storing it, on the
// contour's start s and end e.
bool ends_meet(const GK_POINT& s, const GK_POINT& e)
{
    const double tol = gk_get_tolerance();
    return std::fabs(s.x - e.x) <= tol && std::fabs(s.y - e.y) <= tol;
}

// The sum of the area terms of a contour's edges, swept from R.
double edges_area(const GK_CONTOUR* contour, const GK_POINT& R)
{
    double area = 0.0;
    for (GK_NODE* n = contour->edges->first; n; n = n->next) {
        const GK_EDGE* e = edge_at(n);
        double term = 0.0;
        if (!e || !e->curve || !curve_area_term(e->curve, R, &term))
            continue;
        area += e->direction < 0 ? -term : term;
    }
    return area;
}

// The contour's area swept from its box centre, closed by the chord from
// its end t back to its start s when they are given.
double swept_area(const GK_CONTOUR* contour, const GK_POINT* s, const GK_POINT* t)
{
    GK_POINT R{};
    gk_box_centre(&contour->box, &R);
    double area = edges_area(contour, R);
    if (s && t)
        area += cross(minus(*t, R), minus(*s, R)) / 2.0;
    return area;
}

}  // namespace

// --- Lengths ---------------------------------------------------------------------------

double gk_edge_length_between(GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end)
{
    if (!edge || !edge->curve)
        return -1.0;
    GK_PARAM a{};
    GK_PARAM b{};
    edge_range(edge, start, end, &a, &b);
    return gk_curve_length_between(edge->curve, &a, &b);
}

double gk_contour_length_between(const GK_CONTOUR* contour, const GK_LOCATION* from,
                                 const GK_LOCATION* to)
{
    if (!contour || !contour->edges || !contour->edges->first)
        return -1.0;
    GK_NODE* first = from ? gk_list_find(contour->edges, from->edge) : contour->edges->first;
    GK_NODE* last = to ? gk_list_find(contour->edges, to->edge) : contour->edges->last;
    if (!first || !last)
        return -1.0;
    double sum = 0.0;
    GK_NODE* n = first;
    // Once round the contour at most: a closed one wraps to reach `to`.
    for (int32_t i = 0; i <= contour->edges->count; ++i) {
        const GK_PARAM* a = n == first && from ? &from->position : nullptr;
        const GK_PARAM* b = n == last && to ? &to->position : nullptr;
        if (n == first && n == last && a && b) {
            const double inside = gk_edge_length_between(edge_at(n), a, b);
            GK_PARAM ca{};
            GK_PARAM cb{};
            edge_range(edge_at(n), a, b, &ca, &cb);
            const bool ahead = edge_at(n)->direction >= 0 ? ca.t <= cb.t : ca.t >= cb.t;
            if (ahead || !contour->closed)
                return ahead ? inside : -1.0;
            // `to` lies behind `from` on the same edge: the way round.
            const double whole = gk_contour_length_between(contour, nullptr, nullptr);
            return whole - inside;
        }
        const double len = gk_edge_length_between(edge_at(n), a, n == last ? b : nullptr);
        if (len < 0.0)
            return -1.0;
        sum += len;
        if (n == last)
            return sum;
        n = n->next;
        if (!n) {
            if (!contour->closed)
                return -1.0;
            n = contour->edges->first;
        }
    }
    return -1.0;
}

// --- Areas and orientation -------------------------------------------------------------

double gk_contour_area(const GK_CONTOUR* contour)
{
    if (!contour || !contour->edges || !contour->edges->first)
        return 0.0;
    // An open contour is measured as closed by its chord.
    GK_POINT s{};
    GK_POINT t{};
    const bool ends = gk_contour_start_point(contour, &s) && gk_contour_end_point(contour, &t);
    return swept_area(contour, ends ? &s : nullptr, ends ? &t : nullptr);
}

double gk_contour_list_area(const GK_LIST* contours)
{
    double sum = 0.0;
    for (GK_NODE* n = contours ? contours->first : nullptr; n; n = n->next)
        sum += gk_contour_area(static_cast<const GK_CONTOUR*>(n->data));
    return sum;
}

int32_t gk_contour_orientation(const GK_CONTOUR* contour)
{
    GK_POINT s{};
    GK_POINT t{};
    if (!gk_contour_start_point(contour, &s) || !gk_contour_end_point(contour, &t) ||
        !ends_meet(s, t))
        return GK_ORIENT_NONE;
    // gk_contour_area, with the end points just found.
    const double area = swept_area(contour, &s, &t);
    if (std::fabs(area) <= gk_get_tolerance())
        return GK_ORIENT_NONE;
    return area > 0.0 ? GK_ORIENT_CCW : GK_ORIENT_CW;
}

bool gk_contour_set_orientation(GK_CONTOUR* contour, bool counter_clockwise)
{
    if (!contour || !gk_contour_update_closed(contour))
        return false;
    const bool is_ccw = gk_contour_orientation(contour) == GK_ORIENT_CCW;
    if (is_ccw == counter_clockwise)
        return false;
    gk_contour_reverse(contour);
    return true;
}

// --- Rightmost point -------------------------------------------------------------------

double gk_contour_rightmost(const GK_CONTOUR* contour, GK_LOCATION* location)
{
    GK_EDGE* first = gk_contour_first_edge(contour);
    GK_POINT s{};
    if (!gk_edge_start_point(first, &s))
        return -HUGE_VAL;
    double best = s.x;
    GK_LOCATION where{first, first->direction < 0 ? first->curve->end : first->curve->start};
    const double tol = gk_get_tolerance();
    for (GK_NODE* n = contour->edges->first; n; n = n->next) {
        GK_EDGE* e = edge_at(n);
        if (!e || !e->curve || e->curve->box.xmax < best)
            continue;
        Extreme x{};
        if (!curve_rightmost(e->curve, &x))
            continue;
        const double margin = e->curve->tag == GK_TAG_ARC ? tol : 0.0;
        if (x.x > best + margin) {
            best = x.x;
            where = GK_LOCATION{e, x.param};
        }
    }
    if (location)
        *location = where;
    return best;
}

// --- Point classification --------------------------------------------------------------

namespace {

bool on_contour(const GK_CONTOUR* contour, const GK_POINT& point)
{
    for (GK_NODE* n = contour->edges->first; n; n = n->next)
        if (edge_at(n) && on_curve(edge_at(n)->curve, point))
            return true;
    return false;
}

// The rays of a point that lies on no edge.
int32_t classify_off_contour(const GK_CONTOUR* contour, const GK_POINT& point, int32_t orientation)
{
    const bool ccw = orientation == GK_ORIENT_CCW;
    int32_t count = contour_ray_count(contour, RayFrame{point, 1.0, 0.0}, true);
    if (count != GK_RAY_AMBIGUOUS)
        return class_of_count(count, ccw);
    // Other directions until one ray misses every end point; bounded.
    const double scale = gk_get_unit_scale();
    int rays = 1;
    for (double step = kPi / 2.0; step > scale && rays < kMaxRays; step *= 0.51) {
        for (double angle = step; angle < 2.0 * kPi - scale && rays < kMaxRays; angle += step) {
            ++rays;
            count = contour_ray_count(
                contour, RayFrame{point, std::cos(angle), std::sin(angle)}, false);
            if (count != GK_RAY_AMBIGUOUS)
                return class_of_count(count, ccw);
        }
    }
    return GK_POINT_UNDECIDED;
}

bool classifiable(const GK_CONTOUR* contour, const GK_POINT* point)
{
    return contour && contour->edges && contour->edges->first && point;
}

}  // namespace

int32_t gk_contour_classify_point(const GK_CONTOUR* contour, const GK_POINT* point)
{
    if (!classifiable(contour, point))
        return GK_POINT_UNDECIDED;
    if (on_contour(contour, *point))
        return GK_POINT_ON;
    return classify_off_contour(contour, *point, gk_contour_orientation(contour));
}

int32_t gk_contour_classify_point_oriented(const GK_CONTOUR* contour, const GK_POINT* point,
                                          int32_t orientation)
{
    if (!classifiable(contour, point))
        return GK_POINT_UNDECIDED;
    if (on_contour(contour, *point))
        return GK_POINT_ON;
    return classify_off_contour(contour, *point, orientation);
}
