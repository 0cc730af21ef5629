#include "geomlib/gk_linearc_intersect.h"

#include <algorithm>
#include <cmath>

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_span_intersect.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

namespace {

bool near_point(const GK_POINT& a, const GK_POINT& b)
{
    const double tol = gk_get_tolerance();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

GK_POINT midpoint(const GK_POINT& a, const GK_POINT& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

double l1(const GK_POINT& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

// Two parameters of one record that meet at a touching point. A pair that
// straddles the seam at 0 = 2 is not averaged across it.
double merge_params(double p0, double p1)
{
    if (p1 < 0.5 && p0 > 1.5)
        return p1;
    if (p0 >= 0.5 || p1 <= 1.5)
        return (p0 + p1) / 2.0;
    return p0;
}

// The two points where circles (c1, r1) and (c2, r2) meet, worked out from
// c1; both the same point when they only touch, and false then. Their
// rounding grows with the square of r1 over the distance between them.
bool meeting_points(const GK_POINT& c1, double r1, const GK_POINT& c2, double r2,
                    GK_POINT out[2])
{
    const GK_POINT delta{c2.x - c1.x, c2.y - c1.y};
    const double len2 = delta.x * delta.x + delta.y * delta.y;
    const double e = r1 * r1 / len2;
    const double f = (e + 1.0 - r2 * r2 / len2) / 2.0;
    const double k = e - f * f;
    const double h = k > 0.0 ? std::sqrt(k) : 0.0;
    const GK_POINT g{c1.x + f * delta.x, c1.y + f * delta.y};
    out[0] = {g.x - h * delta.y, g.y + h * delta.x};
    out[1] = {g.x + h * delta.y, g.y - h * delta.x};
    return k > 0.0;
}

// The candidates that lie on both arcs' circles, as hits.
void add_circle_hits(const GK_ARC* a, const GK_ARC* b, const GK_POINT candidates[2], GkHitArrays& hits)
{
    for (int i = 0; i < 2; ++i) {
        double pa = 0.0;
        double pb = 0.0;
        GK_POINT fa;
        GK_POINT fb;
        if (gk_arc_data_project(a, 0.0, 2.0, &candidates[i], &pa, &fa) &&
            gk_arc_data_project(b, 0.0, 2.0, &candidates[i], &pb, &fb) && near_point(fa, fb))
            hits.add(pa, pb, midpoint(fa, fb), GK_HIT_CROSSING);
    }
}

int circle_circle(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb, GK_POINT* points,
                  int32_t* kinds, uint8_t* flags)
{
    const double tol = gk_get_tolerance();
    GK_POINT c1;
    GK_POINT c2;
    gk_arc_centre(a, &c1);
    gk_arc_centre(b, &c2);
    const double r1 = gk_arc_radius(a);
    const double r2 = gk_arc_radius(b);
    const GK_POINT delta{c2.x - c1.x, c2.y - c1.y};
    if (std::fabs(delta.x) <= tol && std::fabs(delta.y) <= tol)
        return std::fabs(r1 - r2) <= tol ? -1 : 0;

    const double len2 = delta.x * delta.x + delta.y * delta.y;
    GK_POINT candidates[2];
    const bool two = meeting_points(c1, r1, c2, r2, candidates);
    GkHitArrays hits{ta, tb, points, kinds};
    add_circle_hits(a, b, candidates, hits);
    // Worked out from the larger circle, a point can miss both circles by
    // more than the tolerance; from the smaller one it is far more exact.
    if (two && hits.n < 2 && r1 > r2) {
        double ta2[2];
        double tb2[2];
        GK_POINT points2[2];
        int32_t kinds2[2];
        GkHitArrays again{ta2, tb2, points2, kinds2};
        meeting_points(c2, r2, c1, r1, candidates);
        add_circle_hits(a, b, candidates, again);
        if (again.n > hits.n) {
            hits.n = 0;
            for (int i = 0; i < again.n; ++i)
                hits.add(ta2[i], tb2[i], points2[i], kinds2[i]);
        }
    }
    if (hits.n == 2 && near_point(points[0], points[1])) {
        points[0] = midpoint(points[0], points[1]);
        ta[0] = merge_params(ta[0], ta[1]);
        tb[0] = merge_params(tb[0], tb[1]);
        kinds[0] = GK_HIT_TOUCHING;
        hits.n = 1;
    }
    if (hits.n == 2 && flags) {
        const double d = std::sqrt(len2);
        const bool near_tangent = std::fabs(d - r1 - r2) <= tol || std::fabs(d - r1 + r2) <= tol ||
                                  std::fabs(r1 + d - r2) <= tol;
        flags[0] = flags[1] = near_tangent ? 1 : 0;
    }
    return hits.n;
}

}  // namespace

int gk_line_line_intersect(const GK_LINE* a, const GK_LINE* b, double* ta, double* tb,
                           GK_POINT* point, int32_t* kind, uint8_t* flag)
{
    if (flag)
        *flag = 0;
    const double tol = gk_get_tolerance();
    const GK_POINT da{a->end.x - a->start.x, a->end.y - a->start.y};
    const GK_POINT db{b->end.x - b->start.x, b->end.y - b->start.y};
    const GK_POINT u{b->start.x - a->start.x, b->start.y - a->start.y};
    const double w = gk_vector_cross(&u, &da);
    const double r = l1(da);
    const double s = l1(db);
    const double m = gk_vector_cross(&da, &db);
    const double longest = std::max(r, s);
    // Two lines of no length count as parallel (and as one line when they meet).
    const double limit = longest > 0.0 ? tol / longest * r * s : 0.0;
    if (std::fabs(m) <= limit)
        return r * tol >= std::fabs(w) ? -1 : 0;
    *ta = gk_vector_cross(&u, &db) / m;
    *tb = gk_vector_cross(&u, &da) / m;
    if (point)
        *point = GK_POINT{a->start.x + *ta * da.x, a->start.y + *ta * da.y};
    *kind = GK_HIT_CROSSING;
    return 1;
}

int gk_line_arc_intersect(const GK_LINE* line, const GK_ARC* arc, double* tl, double* ta,
                          GK_POINT* points, int32_t* kinds, uint8_t* flags)
{
    const double tol = gk_get_tolerance();
    const GK_POINT d{line->end.x - line->start.x, line->end.y - line->start.y};
    // A line of no length has no direction to follow.
    if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol)
        return 0;
    GK_POINT c;
    gk_arc_centre(arc, &c);
    const double r = gk_arc_radius(arc);
    GK_POINT f;
    gk_line_project(line, &c, &f);
    const double dist = gk_point_distance(&f, &c);
    const double g = r - dist;
    if (g < -tol)
        return 0;
    const double e = g > 0.0 ? std::sqrt(r * r - dist * dist) / gk_vector_length(&d) : 0.0;
    const GK_POINT q1{f.x + e * d.x, f.y + e * d.y};
    const GK_POINT q2{f.x - e * d.x, f.y - e * d.y};

    GkHitArrays hits{tl, ta, points, kinds};
    if (gk_point_distance(&q1, &q2) > tol) {
        hits.add(0.0, 0.0, q1, GK_HIT_CROSSING);
        hits.add(0.0, 0.0, q2, GK_HIT_CROSSING);
        if (flags)
            flags[0] = flags[1] = g < tol ? 1 : 0;
    } else {
        hits.add(0.0, 0.0, midpoint(q1, q2), GK_HIT_TOUCHING);
        if (flags)
            flags[0] = 0;
    }
    for (int i = 0; i < hits.n; ++i) {
        tl[i] = gk_line_project(line, &points[i], nullptr);
        gk_arc_data_project(arc, 0.0, 2.0, &points[i], &ta[i], nullptr);
    }
    return hits.n;
}

namespace {

// A degenerate arc is intersected span by span (the stored five values and
// their complement), so that only hits on the tiny arc itself count; a hit
// on a complement counts strictly inside it and runs on from 1.
int degenerate_arc_arc(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb,
                       GK_POINT* points, int32_t* kinds)
{
    GK_ARC complement_a;
    GK_ARC complement_b;
    const GK_ARC* parts_a[2] = {a, gk_arc_complement(a, &complement_a)};
    const GK_ARC* parts_b[2] = {b, gk_arc_complement(b, &complement_b)};
    const double u = gk_get_unit_scale();
    const auto strictly_inside = [u](double t) { return t > u && t < 1.0 - u; };

    GkHitArrays hits{ta, tb, points, kinds};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!parts_a[i] || !parts_b[j])
                continue;
            double pa[2];
            double pb[2];
            GK_POINT found[2];
            int32_t mults[2];
            const int n = gk_span_intersect(parts_a[i], parts_b[j], pa, pb, found, mults);
            if (n < 0 && i == 0 && j == 0)
                return n;
            for (int k = 0; k < n && hits.n < 2; ++k) {
                if ((i && !strictly_inside(pa[k])) || (j && !strictly_inside(pb[k])))
                    continue;
                hits.add(pa[k] + i, pb[k] + j, found[k], mults[k]);
            }
        }
    }
    return hits.n;
}

} // namespace

int gk_arc_arc_intersect(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb,
                         GK_POINT* points, int32_t* kinds, uint8_t* flags)
{
    if (flags)
        flags[0] = flags[1] = 0;
    if (!a->degenerate && !b->degenerate)
        return circle_circle(a, b, ta, tb, points, kinds, flags);
    return degenerate_arc_arc(a, b, ta, tb, points, kinds);
}

bool gk_segments_cross(const GK_POINT* a0, const GK_POINT* a1, const GK_POINT* b0,
                       const GK_POINT* b1)
{
    const double tol = gk_get_tolerance();
    const GK_POINT da{a1->x - a0->x, a1->y - a0->y};
    const GK_POINT db{b1->x - b0->x, b1->y - b0->y};
    const GK_POINT o{b0->x - a0->x, b0->y - a0->y};

    // A segment of no length is a point: it meets the other segment when it
    // lies on it (the measures below would divide by its zero length).
    const bool a_point = l1(da) <= tol;
    const bool b_point = l1(db) <= tol;
    if (a_point || b_point) {
        if (a_point && b_point)
            return near_point(*a0, *b0);
        const GK_LINE seg = a_point ? GK_LINE{*b0, *b1} : GK_LINE{*a0, *a1};
        const GK_POINT& p = a_point ? *a0 : *b0;
        GK_POINT foot;
        const double t = gk_line_project(&seg, &p, &foot);
        const GK_POINT d = a_point ? db : da;
        const double e = tol / l1(d);
        return t >= -e && t <= 1.0 + e && gk_point_distance(&foot, &p) <= tol;
    }

    const double ea = tol / l1(da);
    const double eb = tol / l1(db);
    const double big_e = gk_vector_cross(&da, &db);
    if (std::fabs(big_e) > tol) {
        const double s = gk_vector_cross(&o, &db) / big_e;
        const double t = gk_vector_cross(&o, &da) / big_e;
        return s >= -ea && s <= 1.0 + ea && t >= -eb && t <= 1.0 + eb;
    }
    if (std::fabs(gk_vector_cross(&o, &da)) > tol)
        return false;
    const bool along_y = std::fabs(o.x) + std::fabs(db.x) + std::fabs(da.x) <=
                         std::fabs(o.y) + std::fabs(db.y) + std::fabs(da.y);
    const double x = along_y ? o.y / da.y : o.x / da.x;
    const double z = x + (along_y ? db.y / da.y : db.x / da.x);
    const double e = eb;
    auto within = [e](double v) { return v >= -e && v <= 1.0 + e; };
    return within(x) || within(z) || (x <= e && z >= 1.0 - e) || (z <= e && x >= 1.0 - e);
}
