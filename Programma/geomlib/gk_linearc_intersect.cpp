#include "geomlib/gk_linearc_intersect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geomlib/gk_bulge.h"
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

bool near_param(double a, double b)
{
    return std::fabs(a - b) <= gk_get_unit_scale();
}

GK_POINT midpoint(const GK_POINT& a, const GK_POINT& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

double l1(const GK_POINT& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

// Output arrays of one routine, filled from index 0.
struct Hits {
    double* ta;
    double* tb;
    GK_POINT* points;
    int32_t* kinds;
    int n = 0;

    void add(double a, double b, const GK_POINT& p, int32_t kind)
    {
        ta[n] = a;
        tb[n] = b;
        points[n] = p;
        kinds[n] = kind;
        ++n;
    }
};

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
void add_circle_hits(const GK_ARC* a, const GK_ARC* b, const GK_POINT candidates[2], Hits& hits)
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
    Hits hits{ta, tb, points, kinds};
    add_circle_hits(a, b, candidates, hits);
    // Worked out from the larger circle, a point can miss both circles by
    // more than the tolerance; from the smaller one it is far more exact.
    if (two && hits.n < 2 && r1 > r2) {
        double ta2[2];
        double tb2[2];
        GK_POINT points2[2];
        int32_t kinds2[2];
        Hits again{ta2, tb2, points2, kinds2};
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

// Whether p's unclamped parameter on `line` lies in the part t0..t1.
bool inside_part(const GK_LINE* line, double t0, double t1, const GK_POINT& p, double* t)
{
    *t = gk_line_project(line, &p, nullptr);
    const double scale = gk_get_unit_scale();
    return *t >= std::min(t0, t1) - scale && *t <= std::max(t0, t1) + scale;
}

// The duplicate filter of overlap ends: an end at both ends of the parts
// (kind -1) repeats an earlier entry when both parameters agree, also across
// the seam of a circle's 0..2 range.
bool repeats_earlier(const Hits& hits, double a, double b)
{
    auto same = [](double x, double y) {
        const double d = std::fabs(x - y);
        return d <= gk_get_unit_scale() || std::fabs(d - 2.0) <= gk_get_unit_scale();
    };
    for (int i = 0; i < hits.n; ++i) {
        if (same(hits.ta[i], a) && same(hits.tb[i], b))
            return true;
    }
    return false;
}

struct ArcPart {
    const GK_ARC* arc;
    double t0;
    double t1;
};

bool is_full(const ArcPart& part)
{
    return near_param(part.t0, 0.0) && near_param(part.t1, 2.0);
}

// Projects the end of `from` at parameter `at` onto the part `onto`; records
// the entry (in A, B order) when it lies there.
void take_arc_end(const ArcPart& from, double at, const ArcPart& onto, bool from_is_a,
                  bool any_full, Hits* hits)
{
    GK_POINT p;
    gk_arc_data_eval(from.arc, at, &p, nullptr);
    double t = 0.0;
    if (!gk_arc_data_project(onto.arc, onto.t0, onto.t1, &p, &t, nullptr))
        return;
    const bool at_end = near_param(t, onto.t0) || near_param(t, onto.t1);
    const int32_t kind = any_full || !at_end ? GK_HIT_OVERLAP_INSIDE : GK_HIT_OVERLAP_END;
    const double a = from_is_a ? at : t;
    const double b = from_is_a ? t : at;
    if (kind == GK_HIT_OVERLAP_END && repeats_earlier(*hits, a, b))
        return;
    hits->add(a, b, p, kind);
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

    Hits hits{tl, ta, points, kinds};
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

    Hits hits{ta, tb, points, kinds};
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

int gk_line_overlap(const GK_LINE* a, double a0, double a1, const GK_LINE* b, double b0,
                    double b1, double* ta, double* tb, GK_POINT* points, int32_t* kinds)
{
    GK_POINT pa0;
    GK_POINT pa1;
    GK_POINT pb0;
    GK_POINT pb1;
    gk_line_eval(a, a0, &pa0, nullptr);
    gk_line_eval(a, a1, &pa1, nullptr);
    gk_line_eval(b, b0, &pb0, nullptr);
    gk_line_eval(b, b1, &pb1, nullptr);

    Hits hits{ta, tb, points, kinds};
    double t = 0.0;
    const bool a_point = near_point(pa0, pa1);
    const bool b_point = near_point(pb0, pb1);
    if (a_point && b_point) {
        if (near_point(pa0, pb0))
            hits.add(a0, b0, pa0, GK_HIT_OVERLAP_INSIDE);
        return hits.n;
    }
    if (a_point) {
        if (inside_part(b, b0, b1, pa0, &t))
            hits.add(a0, t, pa0, GK_HIT_OVERLAP_INSIDE);
        return hits.n;
    }
    if (b_point) {
        if (inside_part(a, a0, a1, pb0, &t))
            hits.add(t, b0, pb0, GK_HIT_OVERLAP_INSIDE);
        return hits.n;
    }

    const bool along_x = std::fabs(pa1.y - pa0.y) < std::fabs(pa1.x - pa0.x);
    const double run_a = along_x ? pa1.x - pa0.x : pa1.y - pa0.y;
    const double run_b = along_x ? pb1.x - pb0.x : pb1.y - pb0.y;
    const bool same_way = run_a * run_b > 0.0;

    if (inside_part(b, b0, b1, pa0, &t))
        hits.add(a0, t, pa0, GK_HIT_OVERLAP_INSIDE);
    if (inside_part(b, b0, b1, pa1, &t))
        hits.add(a1, t, pa1, GK_HIT_OVERLAP_INSIDE);
    // A second entry at the first one's place is the single point where the
    // parts meet end to end; it ends both when it lies at the right end of A.
    auto meets_end_to_end = [&](double end_same, double end_opposite) {
        if (hits.n != 2 || !near_param(ta[1], ta[0]))
            return false;
        hits.n = 1;
        return near_param(ta[1], same_way ? end_same : end_opposite);
    };
    if (hits.n < 2 && inside_part(a, a0, a1, pb0, &t)) {
        hits.add(t, b0, pb0, GK_HIT_OVERLAP_INSIDE);
        if (meets_end_to_end(a1, a0)) {
            kinds[0] = GK_HIT_OVERLAP_END;
            return hits.n;
        }
    }
    if (hits.n < 2 && inside_part(a, a0, a1, pb1, &t)) {
        hits.add(t, b1, pb1, GK_HIT_OVERLAP_INSIDE);
        if (meets_end_to_end(a0, a1)) {
            kinds[0] = GK_HIT_OVERLAP_END;
            return hits.n;
        }
    }
    if (hits.n == 1 && same_way)
        kinds[0] = GK_HIT_OVERLAP_END;
    return gk_intersections_sort(ta, tb, points, kinds, hits.n);
}

int gk_arc_overlap(const GK_ARC* a, double a0, double a1, const GK_ARC* b, double b0, double b1,
                   double* ta, double* tb, GK_POINT* points, int32_t* kinds)
{
    const ArcPart pa{a, a0, a1};
    const ArcPart pb{b, b0, b1};
    const bool a_full = is_full(pa);
    const bool b_full = is_full(pb);
    const bool any_full = a_full || b_full;
    Hits hits{ta, tb, points, kinds};

    take_arc_end(pa, a0, pb, true, any_full, &hits);
    take_arc_end(pa, a1, pb, true, any_full, &hits);
    if (a_full && b_full && hits.n == 2)
        return gk_intersections_sort(ta, tb, points, kinds, hits.n);

    take_arc_end(pb, b0, pa, false, any_full, &hits);
    take_arc_end(pb, b1, pa, false, any_full, &hits);
    // Start on start and end on end: the parts coincide. (Start on end and
    // end on start is two parts meeting end to end, like two half circles.)
    auto is_pair = [&](int i, double a, double b) {
        return near_param(ta[i], a) && near_param(tb[i], b);
    };
    if (hits.n == 2 && kinds[0] == GK_HIT_OVERLAP_END && kinds[1] == GK_HIT_OVERLAP_END &&
        ((is_pair(0, a0, b0) && is_pair(1, a1, b1)) || (is_pair(0, a1, b1) && is_pair(1, a0, b0))))
        kinds[0] = kinds[1] = GK_HIT_OVERLAP_INSIDE;
    return gk_intersections_sort(ta, tb, points, kinds, hits.n);
}

int gk_intersections_sort(double* ta, double* tb, GK_POINT* points, int32_t* kinds, int n)
{
    // Bubble passes; n passes always suffice.
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            if (ta[i] > ta[i + 1]) {
                std::swap(ta[i], ta[i + 1]);
                std::swap(tb[i], tb[i + 1]);
                std::swap(points[i], points[i + 1]);
                std::swap(kinds[i], kinds[i + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    return n;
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
