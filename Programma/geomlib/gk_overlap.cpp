#include "geomlib/gk_overlap.h"

#include <algorithm>
#include <cmath>

#include "geomlib/gk_intersection.h"
#include "geomlib/gk_tolerance.h"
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
bool repeats_earlier(const GkHitArrays& hits, double a, double b)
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
                  bool any_full, GkHitArrays* hits)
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

    GkHitArrays hits{ta, tb, points, kinds};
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
    GkHitArrays hits{ta, tb, points, kinds};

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
