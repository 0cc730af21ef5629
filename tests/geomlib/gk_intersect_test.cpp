/*
 * Intersects lines, circles, polylines and splines and checks the points, parameters and kinds
 * reported, mostly with the two curves given in both orders. Simple shapes are compared with
 * hand-computed values. Random splines are compared with a brute-force reference, which samples
 * both curves, takes chord crossings as starting guesses, sharpens them by Newton steps and drops
 * duplicates. The array form writes into caller buffers, while the list form appends records to a
 * HitList that owns them. The seeds are fixed and each random test also requires a minimum number
 * of crossings, so that it cannot pass on empty results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs_intersect.h"
#include "geomlib/gk_nurbs_line_intersect.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_record.h"

namespace {

struct CurveDeleter {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveDeleter>;

// Owns the list and the records in it, which the destructor frees through gk_intersection_free.
// Use it in place: a copied HitList would share the pointer and free it twice. hits() returns the
// records by value in list order.
struct HitList {
    GK_LIST* list = gk_list_new();
    ~HitList() { gk_list_free(list, gk_intersection_free); }
    std::vector<GK_INTERSECTION> hits() const
    {
        std::vector<GK_INTERSECTION> out;
        for (GK_NODE* n = list->first; n; n = n->next)
            out.push_back(*static_cast<GK_INTERSECTION*>(n->data));
        return out;
    }
};

// Parameter 0 is the first point and 1 the second; values outside 0..1 lie on the extension of the
// segment.
Curve line(double x0, double y0, double x1, double y1)
{
    const GK_POINT a{x0, y0}, b{x1, y1};
    return Curve(gk_line_new(&a, &b));
}

Curve circle(double cx, double cy, double r)
{
    const GK_POINT c{cx, cy};
    return Curve(gk_circle_new(&c, r));
}

// Clamped uniform spline of the given order through control points.
Curve spline(const std::vector<GK_POINT>& pts, int order)
{
    // There must be at least as many points as the order, which is why callers with random counts
    // take the larger of the two. The points are stored before gk_nurbs_record_finish receives the
    // record, and its result is what the Curve owns.
    GK_CURVE* c = gk_spline_new_knots(static_cast<int32_t>(pts.size()), order, 2);
    if (!c)
        return nullptr;
    gk_nurbs_set_points(pts.data(), static_cast<GK_NURBS*>(c->data));
    return Curve(gk_nurbs_record_finish(c));
}

// The parameter with its span (a NURBS span search starts at the first span).
GK_PARAM param_at(const GK_CURVE* c, double t)
{
    GK_PARAM p{t, 0};
    // Ellipse records carry a GK_NURBS in data just as splines do. The first span of a clamped
    // knot vector has index order - 1, for example 3 for a cubic; other curve types start the
    // search at 0.
    if (c->tag == GK_TAG_ELLIPSE || c->tag == GK_TAG_SPLINE)
        p.span = static_cast<GK_NURBS*>(c->data)->order - 1;
    gk_curve_param_span(c, &p);
    return p;
}

GK_POINT at(const GK_CURVE* c, double t)
{
    const GK_PARAM p = param_at(c, t);
    // EXPECT does not stop the test, so out is zeroed beforehand and a failed evaluation returns
    // (0, 0) instead of an indeterminate point.
    GK_POINT out{};
    EXPECT_TRUE(gk_curve_point_at(c, &p, &out));
    return out;
}

double dist(const GK_POINT& a, const GK_POINT& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// ---------------------------------------------------------------------------
// The array form

TEST(CurveIntersect, LinesMeetOnTheirExtensionsInTheArrayFormOnly)
{
    // The segment a ends at x = 1 and b stands at x = 2, so their lines meet at (2, 0), parameter
    // 2 on a and 0.5 on b. The array form reports that point, while the list form keeps to the
    // curves' ranges and finds nothing.
    const Curve a = line(0, 0, 1, 0);
    const Curve b = line(2, -1, 2, 1);
    for (bool swapped : {false, true}) {
        const GK_CURVE* first = swapped ? b.get() : a.get();
        const GK_CURVE* second = swapped ? a.get() : b.get();
        double ta[2], tb[2];
        GK_POINT pts[2];
        int32_t kinds[2];
        ASSERT_EQ(gk_curve_intersect(first, second, ta, tb, pts, kinds, nullptr), 1);
        EXPECT_NEAR(pts[0].x, 2.0, 1e-12);
        EXPECT_NEAR(pts[0].y, 0.0, 1e-12);
        EXPECT_NEAR(swapped ? tb[0] : ta[0], 2.0, 1e-12);
        EXPECT_NEAR(swapped ? ta[0] : tb[0], 0.5, 1e-12);
        EXPECT_EQ(kinds[0], 1);

        HitList list;
        EXPECT_EQ(gk_curve_intersect_list(first, second, list.list), 0);
        EXPECT_EQ(list.list->count, 0);
    }
}

TEST(CurveIntersect, TwoCirclesCrossTwiceInEitherOrder)
{
    // Unit circles one unit apart meet halfway between the centres at x = 0.5, with y = +-sqrt(1 -
    // 0.25), about 0.8660254.
    const Curve a = circle(0, 0, 1);
    const Curve b = circle(1, 0, 1);
    for (bool swapped : {false, true}) {
        const GK_CURVE* first = swapped ? b.get() : a.get();
        const GK_CURVE* second = swapped ? a.get() : b.get();
        double ta[2], tb[2];
        GK_POINT pts[2];
        int32_t kinds[2];
        // The flags start at 7 so that the later check for 0 proves they were written.
        uint8_t flags[2] = {7, 7};
        ASSERT_EQ(gk_curve_intersect(first, second, ta, tb, pts, kinds, flags), 2);
        std::vector<double> ys;
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(pts[i].x, 0.5, 1e-9);
            ys.push_back(pts[i].y);
            EXPECT_EQ(kinds[i], 1);
            EXPECT_EQ(flags[i], 0);
            EXPECT_LT(dist(at(first, ta[i]), pts[i]), 1e-9);
            EXPECT_LT(dist(at(second, tb[i]), pts[i]), 1e-9);
        }
        // The order of the two hits is not part of the contract tested here, so the heights are
        // sorted before comparing.
        std::sort(ys.begin(), ys.end());
        EXPECT_NEAR(ys[0], -0.8660254, 1e-7);
        EXPECT_NEAR(ys[1], 0.8660254, 1e-7);

        HitList list;
        EXPECT_EQ(gk_curve_intersect_list(first, second, list.list), 2);
        for (const GK_INTERSECTION& h : list.hits()) {
            EXPECT_LT(dist(at(first, h.first.t), h.point), 1e-9);
            EXPECT_LT(dist(at(second, h.second.t), h.point), 1e-9);
        }
    }
}

TEST(CurveIntersect, TangentLineTouchesTheCircleOnce)
{
    const Curve l = line(-2, 1, 2, 1);
    const Curve c = circle(0, 0, 1);
    for (bool swapped : {false, true}) {
        const GK_CURVE* first = swapped ? c.get() : l.get();
        const GK_CURVE* second = swapped ? l.get() : c.get();
        double ta[2], tb[2];
        GK_POINT pts[2];
        int32_t kinds[2];
        ASSERT_EQ(gk_curve_intersect(first, second, ta, tb, pts, kinds, nullptr), 1);
        EXPECT_NEAR(pts[0].x, 0.0, 1e-9);
        EXPECT_NEAR(pts[0].y, 1.0, 1e-9);
        // Kind 2 marks a touch, where the proper crossings above have kind 1.
        EXPECT_EQ(kinds[0], 2);
        const double t_line = swapped ? tb[0] : ta[0];
        const double t_circle = swapped ? ta[0] : tb[0];
        EXPECT_NEAR(t_line, 0.5, 1e-9);
        EXPECT_LT(dist(at(c.get(), t_circle), pts[0]), 1e-9);

        HitList list;
        ASSERT_EQ(gk_curve_intersect_list(first, second, list.list), 1);
        EXPECT_EQ(list.hits()[0].kind, 2);
    }
}

TEST(CurveIntersect, CodesForSameRecordOverlapAndUnsupportedPairs)
{
    const Curve a = line(0, 0, 2, 0);
    const Curve b = line(1, 0, 3, 0);
    double ta[2], tb[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    // The array form compares the records first: one curve passed twice gets its own code, while
    // two different collinear lines count as an overlap. The list form accepts the same curve
    // twice and polylines too, as the spline tests show.
    EXPECT_EQ(gk_curve_intersect(a.get(), a.get(), ta, tb, pts, kinds, nullptr),
              GK_ISECT_SAME_RECORD);
    EXPECT_EQ(gk_curve_intersect(a.get(), b.get(), ta, tb, pts, kinds, nullptr),
              GK_ISECT_OVERLAP);
    EXPECT_EQ(gk_curve_intersect(b.get(), a.get(), ta, tb, pts, kinds, nullptr),
              GK_ISECT_OVERLAP);
    const std::vector<GK_POINT> poly{{0, -1}, {1, 1}, {2, -1}};
    const Curve p(gk_pline_new_from(poly.data(), 3));
    EXPECT_EQ(gk_curve_intersect(a.get(), p.get(), ta, tb, pts, kinds, nullptr),
              GK_ISECT_UNSUPPORTED);
    EXPECT_EQ(gk_curve_intersect(p.get(), a.get(), ta, tb, pts, kinds, nullptr),
              GK_ISECT_UNSUPPORTED);
}

TEST(CurveIntersect, ListFormGivesTheBoundedOverlapOfCollinearLines)
{
    const Curve a = line(0, 0, 2, 0);
    const Curve b = line(1, 0, 3, 0);
    HitList list;
    // The segments cover x = 0..2 and x = 1..3 and share 1..2. The shared stretch comes back as
    // its two ends: x = 1 is parameter 0.5 on a and 0 on b, and x = 2 is 1 on a and 0.5 on b.
    ASSERT_EQ(gk_curve_intersect_list(a.get(), b.get(), list.list), 2);
    const auto hits = list.hits();
    EXPECT_NEAR(hits[0].point.x, 1.0, 1e-12);
    EXPECT_NEAR(hits[0].first.t, 0.5, 1e-12);
    EXPECT_NEAR(hits[0].second.t, 0.0, 1e-12);
    EXPECT_NEAR(hits[1].point.x, 2.0, 1e-12);
    EXPECT_NEAR(hits[1].first.t, 1.0, 1e-12);
    EXPECT_NEAR(hits[1].second.t, 0.5, 1e-12);
    // A negative kind marks the end of an overlap; only the sign is checked here.
    for (const auto& h : hits)
        EXPECT_LT(h.kind, 0);
}

TEST(CurveIntersect, ListFormAppendsWithoutMergingIntoRecordsAlreadyThere)
{
    // Crossing circles (two hits) and collinear lines (their overlap's ends).
    const Curve c1 = circle(0, 0, 1), c2 = circle(1, 0, 1);
    const Curve l1 = line(0, 0, 2, 0), l2 = line(1, 0, 3, 0);
    const std::pair<const GK_CURVE*, const GK_CURVE*> pairs[] = {{c1.get(), c2.get()},
                                                                 {l1.get(), l2.get()}};
    for (const auto& [first, second] : pairs) {
        HitList list;
        ASSERT_EQ(gk_curve_intersect_list(first, second, list.list), 2);
        const std::vector<GK_INTERSECTION> once = list.hits();
        // The same pair again: equal records, which the list keeps apart.
        ASSERT_EQ(gk_curve_intersect_list(first, second, list.list), 2);
        const std::vector<GK_INTERSECTION> twice = list.hits();
        ASSERT_EQ(twice.size(), 4u);
        // New records go to the tail, so those of the second call start at index 2. Exact equality
        // is fair because both calls do the same arithmetic on the same curves.
        for (size_t i = 0; i < once.size(); ++i) {
            EXPECT_EQ(twice[i + 2].first.t, once[i].first.t);
            EXPECT_EQ(twice[i + 2].second.t, once[i].second.t);
            EXPECT_EQ(twice[i + 2].point.x, once[i].point.x);
            EXPECT_EQ(twice[i + 2].point.y, once[i].point.y);
        }
    }
}

TEST(CurveIntersect, AddingTheSameHitTwiceKeepsOneRecord)
{
    HitList list;
    const GK_PARAM a{0.25, 1}, b{0.75, 1};
    const GK_POINT p{1, 2};
    // Unlike the list form above, gk_isect_add compares with what the list already holds. It
    // returns true only when a record was added, so replacing the kind of an existing record also
    // returns false.
    EXPECT_TRUE(gk_isect_add(list.list, &a, &b, &p, 0.0, 1, 0));
    EXPECT_FALSE(gk_isect_add(list.list, &a, &b, &p, 0.0, 1, 0));
    EXPECT_EQ(list.list->count, 1);
    // An overlap end replaces the crossing at the same place.
    EXPECT_FALSE(gk_isect_add(list.list, &a, &b, &p, 0.0, -2, 0));
    ASSERT_EQ(list.list->count, 1);
    EXPECT_EQ(list.hits()[0].kind, -2);
}

// ---------------------------------------------------------------------------
// Splines against a brute-force reference

struct RefHit {
    // One reference intersection. The point is evaluated on the first curve, and the parameters
    // have been clamped to the ranges of their curves.
    GK_POINT point;
    double ta;
    double tb;
};

void range_of(const GK_CURVE* c, double* t0, double* t1)
{
    *t0 = c->start.t;
    *t1 = c->end.t;
}

bool derivs(const GK_CURVE* c, double t, GK_POINT* out)
{
    // out needs room for two entries, the point and the first derivative.
    const GK_PARAM p = param_at(c, t);
    return gk_curve_derivs(c, &p, 1, out);
}

// Damped Newton on A(s) - B(u) = 0, staying in the ranges; true when the
// two points meet.
bool refine(const GK_CURVE* a, const GK_CURVE* b, double* s, double* u)
{
    double a0, a1, b0, b1;
    range_of(a, &a0, &a1);
    range_of(b, &b0, &b1);
    // The loop has no early exit: a touch converges much more slowly than a crossing, and 200
    // rounds cover both.
    for (int i = 0; i < 200; ++i) {
        GK_POINT pa[2], pb[2];
        if (!derivs(a, *s, pa) || !derivs(b, *u, pb))
            return false;
        const double fx = pa[0].x - pb[0].x, fy = pa[0].y - pb[0].y;
        // Least squares step with a little damping (copes with tangency).
        const double j11 = pa[1].x, j12 = -pb[1].x, j21 = pa[1].y, j22 = -pb[1].y;
        // At a tangency the two derivative columns are parallel and the undamped determinant is
        // zero. Scaling lambda by the squared derivatives keeps the damping in proportion to the
        // size of the curves.
        const double lambda = 1e-14 * (j11 * j11 + j12 * j12 + j21 * j21 + j22 * j22);
        // These are the normal equations of the 2x2 system whose columns are A'(s) and -B'(u).
        // They are solved below by Cramer's rule, and each new parameter is clamped so that the
        // next evaluation stays within its curve.
        const double m11 = j11 * j11 + j21 * j21 + lambda, m12 = j11 * j12 + j21 * j22;
        const double m22 = j12 * j12 + j22 * j22 + lambda;
        const double g1 = j11 * fx + j21 * fy, g2 = j12 * fx + j22 * fy;
        const double det = m11 * m22 - m12 * m12;
        // If both derivatives vanish, lambda is zero as well and there is no step to take.
        if (det == 0.0)
            return false;
        *s = std::clamp(*s - (m22 * g1 - m12 * g2) / det, a0, a1);
        *u = std::clamp(*u - (m11 * g2 - m12 * g1) / det, b0, b1);
    }
    GK_POINT pa[2], pb[2];
    // The iteration can also settle where the curves merely come close, so the remaining gap
    // decides whether this is a meeting point.
    return derivs(a, *s, pa) && derivs(b, *u, pb) && dist(pa[0], pb[0]) < 1e-8;
}

bool segments_meet(const GK_POINT& p0, const GK_POINT& p1, const GK_POINT& q0,
                   const GK_POINT& q1, double* s, double* u)
{
    // Solves p0 + s*d = q0 + u*e with cross products. For (0,0)-(2,0) against (1,-1)-(1,1), den =
    // 2*2 = 4, s = (1*2 - (-1)*0) / 4 = 0.5 and u = (1*0 - (-1)*2) / 4 = 0.5.
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, ex = q1.x - q0.x, ey = q1.y - q0.y;
    const double den = dx * ey - dy * ex;
    // Parallel segments give false even when they overlap, and s and u are then left unset, so
    // callers may read them only after a true result.
    if (den == 0.0)
        return false;
    const double ox = q0.x - p0.x, oy = q0.y - p0.y;
    *s = (ox * ey - oy * ex) / den;
    *u = (ox * dy - oy * dx) / den;
    // The slack of 1e-9 keeps a crossing at a shared vertex from slipping between two neighbouring
    // segments by rounding. It may then be found twice, which the callers filter out.
    return *s >= -1e-9 && *s <= 1 + 1e-9 && *u >= -1e-9 && *u <= 1 + 1e-9;
}

// Fine sampling: crossings of the sampled polygons plus close approaches
// (for touches), each refined by Newton and kept once.
std::vector<RefHit> reference(const GK_CURVE* a, const GK_CURVE* b, int samples,
                              double approach)
{
    double a0, a1, b0, b1;
    range_of(a, &a0, &a1);
    range_of(b, &b0, &b1);
    std::vector<GK_POINT> pa, pb;
    for (int i = 0; i <= samples; ++i) {
        pa.push_back(at(a, a0 + (a1 - a0) * i / samples));
        pb.push_back(at(b, b0 + (b1 - b0) * i / samples));
    }
    std::vector<RefHit> out;
    // s and u are taken by value because refine moves them. Hits are told apart by position alone,
    // so two intersections within 1e-5 of each other become one entry.
    auto add = [&](double s, double u) {
        if (!refine(a, b, &s, &u))
            return;
        const GK_POINT p = at(a, s);
        for (const RefHit& h : out)
            if (dist(h.point, p) < 1e-5)
                return;
        out.push_back({p, s, u});
    };
    for (int i = 0; i < samples; ++i) {
        // Every chord pair is tried, 160,000 of them for 400 samples. The chord fraction is
        // carried over to the parameter: over 0..1, chord 100 with s = 0.5 starts Newton at 100.5
        // / 400 = 0.25125. An approach of 0.0 switches the closeness test off, since no distance
        // is below zero.
        for (int j = 0; j < samples; ++j) {
            double s, u;
            if (segments_meet(pa[i], pa[i + 1], pb[j], pb[j + 1], &s, &u))
                add(a0 + (a1 - a0) * (i + s) / samples, b0 + (b1 - b0) * (j + u) / samples);
            else if (dist(pa[i], pb[j]) < approach)
                add(a0 + (a1 - a0) * i / samples, b0 + (b1 - b0) * j / samples);
        }
    }
    return out;
}

// Every reference point found exactly once, nothing else reported, and
// every hit's parameters give its point on both curves.
void expect_matches(const GK_CURVE* a, const GK_CURVE* b, const std::vector<RefHit>& ref,
                    const std::vector<GK_INTERSECTION>& hits, double tol)
{
    // Equal counts together with one match per reference point leave no room for extra hits.
    // Distinct reference points are at least 1e-5 apart, so with a tolerance of 1e-6 one hit
    // cannot serve two of them.
    ASSERT_EQ(hits.size(), ref.size());
    for (const RefHit& r : ref) {
        int found = 0;
        for (const GK_INTERSECTION& h : hits)
            found += dist(h.point, r.point) < tol;
        EXPECT_EQ(found, 1) << "reference point " << r.point.x << ", " << r.point.y;
    }
    for (const GK_INTERSECTION& h : hits) {
        EXPECT_LT(dist(at(a, h.first.t), h.point), tol);
        EXPECT_LT(dist(at(b, h.second.t), h.point), tol);
    }
}

std::vector<GK_POINT> random_points(std::mt19937& rng, int n, double cx, double cy)
{
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    std::vector<GK_POINT> pts;
    // Each coordinate lies within 3 of the centre. The braces fix the order of evaluation, so x is
    // drawn before y.
    for (int i = 0; i < n; ++i)
        pts.push_back({cx + d(rng), cy + d(rng)});
    return pts;
}

// Intersects a and b in both argument orders through the list form and checks
// the hits against the reference; check (when given) sees every hit with the
// order it came from.
void expect_both_orders_match(
    const GK_CURVE* a, const GK_CURVE* b, const std::vector<RefHit>& ref,
    const std::function<void(bool swapped, const GK_INTERSECTION&)>& check = nullptr)
{
    // One reference serves both orders because expect_matches reads only its points, not ta and
    // tb, which belong to the order in which it was built.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(testing::Message() << "swapped " << swapped);
        HitList list;
        const GK_CURVE* first = swapped ? b : a;
        const GK_CURVE* second = swapped ? a : b;
        const int32_t n = gk_curve_intersect_list(first, second, list.list);
        ASSERT_GE(n, 0);
        // The list starts empty, so the returned number of hits must equal its length.
        EXPECT_EQ(n, list.list->count);
        expect_matches(first, second, ref, list.hits(), 1e-6);
        if (check)
            for (const GK_INTERSECTION& h : list.hits())
                check(swapped, h);
    }
}

TEST(SplineIntersect, SplinePairsAgreeWithTheReference)
{
    // The seed fixes the generator, but the standard leaves the algorithms of the distributions
    // open, so the curves can differ between standard libraries. The comparison still holds, since
    // the reference is computed from the very curves under test.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> count(4, 7);
    std::uniform_int_distribution<int> order(2, 4);
    size_t total = 0;
    for (int trial = 0; trial < 25; ++trial) {
        const int oa = order(rng), ob = order(rng);
        const Curve a = spline(random_points(rng, std::max(count(rng), oa), 0, 0), oa);
        const Curve b = spline(random_points(rng, std::max(count(rng), ob), 0.5, 0), ob);
        ASSERT_TRUE(a && b);
        const auto ref = reference(a.get(), b.get(), 400, 0.0);
        total += ref.size();
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        expect_both_orders_match(a.get(), b.get(), ref);
    }
    EXPECT_GT(total, 10u);  // the random cases do cross
}

TEST(SplineIntersect, SplineAndLineAgreeWithTheReference)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> count(4, 8);
    std::uniform_int_distribution<int> order(2, 5);
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    size_t total = 0;
    for (int trial = 0; trial < 30; ++trial) {
        const int o = order(rng);
        // Orders go up to 5 while count can be 4; taking the larger of the two gives such a spline
        // the five points it needs.
        const Curve s = spline(random_points(rng, std::max(count(rng), o), 0, 0), o);
        const Curve l = line(d(rng), d(rng), d(rng), d(rng));
        const auto ref = reference(s.get(), l.get(), 2000, 0.0);
        total += ref.size();
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        expect_both_orders_match(s.get(), l.get(), ref);
    }
    EXPECT_GT(total, 10u);  // the random cases do cross
}

TEST(SplineIntersect, SplineAndCircleAgreeWithTheReference)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> count(4, 7);
    std::uniform_int_distribution<int> order(2, 4);
    std::uniform_real_distribution<double> d(-2.0, 2.0);
    std::uniform_real_distribution<double> r(0.5, 3.0);
    size_t total = 0;
    for (int trial = 0; trial < 25; ++trial) {
        const int o = order(rng);
        const Curve s = spline(random_points(rng, std::max(count(rng), o), 0, 0), o);
        const Curve c = circle(d(rng), d(rng), r(rng));
        const auto ref = reference(s.get(), c.get(), 1000, 0.0);
        total += ref.size();
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        // Circle parameters stay within the circle's 0..2.
        expect_both_orders_match(s.get(), c.get(), ref, [](bool swapped, const GK_INTERSECTION& h) {
            // The circle is the second curve in the normal order and the first in the swapped one,
            // so its parameter changes place in the record.
            const double tc = swapped ? h.first.t : h.second.t;
            EXPECT_GE(tc, 0.0);
            EXPECT_LE(tc, 2.0);
        });
    }
    EXPECT_GT(total, 10u);  // the random cases do cross
}

// The cubic (0, 1), (1, -1), (2, -1), (3, 1) has its lowest point (1.5, -0.5).
const std::vector<GK_POINT> kBowl{{0, 1}, {1, -1}, {2, -1}, {3, 1}};

// other is a plain function pointer, to which the captureless lambdas below convert. Each call
// builds a fresh curve that the caller owns.
struct TouchCase {
    const char* name;
    Curve (*other)();
};

TEST(SplineIntersect, TangentTouchesAreFoundOnceAsTouches)
{
    // Each curve has its extreme point at (1.5, -0.5) too: the circle's top is -1.5 + 1, and the
    // mirrored cubic peaks at (-2 + 0 + 0 - 2) / 8 = -0.5.
    const TouchCase cases[] = {
        {"line", [] { return line(-1, -0.5, 4, -0.5); }},
        {"circle below", [] { return circle(1.5, -1.5, 1.0); }},
        {"mirrored cubic", [] { return spline({{0, -2}, {1, 0}, {2, 0}, {3, -2}}, 4); }},
    };
    const Curve bowl = spline(kBowl, 4);
    for (const TouchCase& tc : cases) {
        const Curve other = tc.other();
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << tc.name << " swapped " << swapped);
            HitList list;
            const GK_CURVE* first = swapped ? other.get() : bowl.get();
            const GK_CURVE* second = swapped ? bowl.get() : other.get();
            ASSERT_EQ(gk_curve_intersect_list(first, second, list.list), 1);
            const GK_INTERSECTION h = list.hits()[0];
            // Position along a tangency is poorly determined, hence the looser bound on x. The
            // bowl is y = 2/3*x^2 - 2*x + 1, so an error of 1e-5 in x at the bottom changes y by
            // only about 7e-11.
            EXPECT_NEAR(h.point.x, 1.5, 1e-5);
            EXPECT_NEAR(h.point.y, -0.5, 1e-9);
            EXPECT_EQ(h.kind, 2);
            // Sampled chords of touching curves need not cross, so the reference here also starts
            // Newton from samples closer than 0.01.
            const auto ref = reference(first, second, 600, 1e-2);
            expect_matches(first, second, ref, list.hits(), 1e-5);
        }
    }
}

TEST(SplineIntersect, BowlCrossesTheAxisSymmetrically)
{
    const Curve bowl = spline(kBowl, 4);
    const auto* n = static_cast<const GK_NURBS*>(bowl->data);
    HitList list;
    // The line is given as x0, y0, x1, y1. Along this axis its parameter is x / 3, and the bowl
    // crosses it at about x = 0.634 and x = 2.366, which add up to 3.
    const double axis[4] = {0, 0, 3, 0};
    ASSERT_EQ(gk_nurbs_points_intersect_line(n->points, n->n, n->order, n->knots, 0.0,
                                             &bowl->start, &bowl->end, axis, list.list),
              2);
    const auto hits = list.hits();
    EXPECT_NEAR(hits[0].point.x + hits[1].point.x, 3.0, 1e-9);
    for (const GK_INTERSECTION& h : hits) {
        EXPECT_EQ(h.kind, 1);
        EXPECT_NEAR(h.point.y, 0.0, 1e-9);
        EXPECT_NEAR(h.second.t, h.point.x / 3.0, 1e-9);
    }
}

TEST(SplineIntersect, SplineLyingOnTheLineGivesItsTwoEnds)
{
    const Curve s = spline({{0, 0}, {1, 0}, {2, 0}, {4, 0}}, 3);
    const Curve l = line(-1, 0, 5, 0);
    const auto* n = static_cast<const GK_NURBS*>(s->data);
    HitList list;
    const double ln[4] = {-1, 0, 5, 0};
    // The whole spline lies on the line, so there are infinitely many common points and only the
    // ends of the shared stretch, x = 0 and x = 4, are listed.
    gk_nurbs_points_intersect_line(n->points, n->n, n->order, n->knots, 0.0, &s->start, &s->end,
                                   ln, list.list);
    const auto hits = list.hits();
    ASSERT_EQ(hits.size(), 2u);
    for (const GK_INTERSECTION& h : hits)
        EXPECT_EQ(h.kind, -1);
    EXPECT_NEAR(std::min(hits[0].point.x, hits[1].point.x), 0.0, 1e-12);
    EXPECT_NEAR(std::max(hits[0].point.x, hits[1].point.x), 4.0, 1e-12);
    // Both ends of this line are (1, 1). It has no direction, and the call must add nothing.
    const double zero[4] = {1, 1, 1, 1};
    EXPECT_EQ(gk_nurbs_points_intersect_line(n->points, n->n, n->order, n->knots, 0.0,
                                             &s->start, &s->end, zero, list.list),
              0);
}

TEST(SplineIntersect, ReversedCopyMeetsOnlyAtTheEnds)
{
    const std::vector<GK_POINT> pts{{0, 0}, {1, 2}, {3, -1}, {4, 1}};
    std::vector<GK_POINT> rev(pts.rbegin(), pts.rend());
    const Curve a = spline(pts, 4);
    const Curve b = spline(rev, 4);
    const auto* na = static_cast<const GK_NURBS*>(a->data);
    const auto* nb = static_cast<const GK_NURBS*>(b->data);
    HitList list;
    gk_nurbs_points_intersect(na->points, na->n, na->order, na->knots, 0.0, &a->start, &a->end,
                              nb->points, nb->n, nb->order, nb->knots, 0.0, &b->start, &b->end,
                              list.list);
    const auto hits = list.hits();
    ASSERT_EQ(hits.size(), 2u);
    for (const GK_INTERSECTION& h : hits) {
        EXPECT_EQ(h.kind, -2);
        // The reversed copy runs through the same points backwards, so parameter t on one curve is
        // 1 - t on the other and the two parameters at each end add up to 1.
        EXPECT_NEAR(h.first.t + h.second.t, 1.0, 1e-12);
    }
}

TEST(SplineIntersect, LoopReportsItsSelfCrossingOnce)
{
    // A cubic whose control polygon crosses itself makes one loop.
    const Curve loop = spline({{0, 0}, {3, 2}, {-1, 2}, {2, 0}}, 4);
    HitList list;
    // Passing one curve twice asks the list form for self-crossings. By symmetry this loop crosses
    // itself at x = 1, at parameters of about 0.173 and 0.827.
    ASSERT_EQ(gk_curve_intersect_list(loop.get(), loop.get(), list.list), 1);
    const GK_INTERSECTION h = list.hits()[0];
    // Each point of a curve trivially meets itself at equal parameters; the gap shows that the hit
    // is a real crossing.
    EXPECT_GT(std::fabs(h.first.t - h.second.t), 0.1);
    EXPECT_LT(dist(at(loop.get(), h.first.t), h.point), 1e-8);
    EXPECT_LT(dist(at(loop.get(), h.second.t), h.point), 1e-8);
    // A longer spline: the same loop in the middle, neighbouring spans
    // joined without any hit at their junctions.
    const Curve longer =
        spline({{-3, 0}, {-1, 0}, {0, 0}, {3, 2}, {-1, 2}, {2, 0}, {3, 0}, {5, 0}}, 4);
    HitList more;
    EXPECT_EQ(gk_curve_intersect_list(longer.get(), longer.get(), more.list), 1);
}

TEST(SplineIntersect, SplineAndItsOwnFirstHalfGiveTheEndsOfTheSharedStretch)
{
    const Curve a = spline({{0, 0}, {1, 2}, {3, -1}, {4, 1}}, 4);
    // Four control points of order 4 leave a single span, index 3. The null start takes the copy
    // from the curve's beginning, and the copy keeps the parameters of the original, so both
    // curves have the same t at each shared end.
    const GK_PARAM mid{0.5, 3};
    const Curve half(gk_curve_sub_copy(a.get(), nullptr, &mid));
    ASSERT_TRUE(half);
    HitList list;
    ASSERT_EQ(gk_curve_intersect_list(a.get(), half.get(), list.list), 2);
    const auto hits = list.hits();
    for (const GK_INTERSECTION& h : hits) {
        EXPECT_EQ(h.kind, -2);
        EXPECT_NEAR(h.first.t, h.second.t, 1e-9);
    }
    EXPECT_NEAR(std::min(hits[0].first.t, hits[1].first.t), 0.0, 1e-9);
    EXPECT_NEAR(std::max(hits[0].first.t, hits[1].first.t), 0.5, 1e-9);
}

// Self-crossings of a sampled spline: crossings of non-neighbouring chords.
std::vector<RefHit> self_reference(const GK_CURVE* c, int samples)
{
    const double t0 = c->start.t, t1 = c->end.t;
    std::vector<GK_POINT> p;
    for (int i = 0; i <= samples; ++i)
        p.push_back(at(c, t0 + (t1 - t0) * i / samples));
    std::vector<RefHit> out;
    for (int i = 0; i < samples; ++i) {
        // j starts at i + 2 because neighbouring chords share a vertex and would count as meeting
        // every time.
        for (int j = i + 2; j < samples; ++j) {
            double s, u;
            if (!segments_meet(p[i], p[i + 1], p[j], p[j + 1], &s, &u))
                continue;
            double a = t0 + (t1 - t0) * (i + s) / samples, b = t0 + (t1 - t0) * (j + u) / samples;
            // With the same curve on both sides, Newton may slide to equal parameters, where the
            // distance is trivially zero. Such pairs are dropped.
            if (!refine(c, c, &a, &b) || std::fabs(a - b) < 1e-6)
                continue;
            const GK_POINT q = at(c, a);
            if (std::none_of(out.begin(), out.end(),
                             [&](const RefHit& h) { return dist(h.point, q) < 1e-5; }))
                out.push_back({q, a, b});
        }
    }
    return out;
}

TEST(SplineIntersect, SelfCrossingsAgreeWithTheReference)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> count(5, 9);
    std::uniform_int_distribution<int> order(3, 4);
    size_t total = 0;
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const int o = order(rng);
        // At least five points are drawn for orders 3 and 4, so no minimum has to be enforced
        // here.
        const Curve c = spline(random_points(rng, count(rng), 0, 0), o);
        const auto ref = self_reference(c.get(), 1500);
        total += ref.size();
        HitList list;
        ASSERT_GE(gk_curve_intersect_list(c.get(), c.get(), list.list), 0);
        const auto hits = list.hits();
        ASSERT_EQ(hits.size(), ref.size());
        for (const RefHit& r : ref) {
            // Matching is by position only, so it does not matter which of the two parameters a
            // hit lists first.
            int found = 0;
            for (const GK_INTERSECTION& h : hits)
                found += dist(h.point, r.point) < 1e-6;
            EXPECT_EQ(found, 1);
        }
        for (const GK_INTERSECTION& h : hits) {
            EXPECT_GT(std::fabs(h.first.t - h.second.t), 1e-6);
            EXPECT_LT(dist(at(c.get(), h.first.t), h.point), 1e-6);
            EXPECT_LT(dist(at(c.get(), h.second.t), h.point), 1e-6);
        }
    }
    EXPECT_GT(total, 5u);  // the random cases do cross themselves
}

TEST(SplineIntersect, PolylineAgainstSplineGoesThroughTheSplineForm)
{
    // The level leg stops at x = 1.5 and so meets only the bowl's left crossing of the axis, near
    // x = 0.634. The vertical leg passes through the lowest point (1.5, -0.5), which makes the two
    // expected hits.
    const std::vector<GK_POINT> poly{{-1, 0}, {1.5, 0}, {1.5, -2}};
    const Curve p(gk_pline_new_from(poly.data(), 3));
    const Curve bowl = spline(kBowl, 4);
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        const GK_CURVE* first = swapped ? bowl.get() : p.get();
        const GK_CURVE* second = swapped ? p.get() : bowl.get();
        HitList list;
        ASSERT_GE(gk_curve_intersect_list(first, second, list.list), 0);
        const auto ref = reference(first, second, 1000, 0.0);
        expect_matches(first, second, ref, list.hits(), 1e-6);
        EXPECT_EQ(ref.size(), 2u);
    }
}

TEST(SplineIntersect, DegenerateInputStopsAtTheCapInsteadOfRecursingForever)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The arrays hold x, y, weight triples, and the NaN is the y of the second control point.
    // Comparisons with NaN are false, so tests on a piece's size or position may never settle and
    // only the depth limit is sure to end the subdivision.
    const double a[12] = {0, 0, 1, 1, nan, 1, 2, -1, 1, 3, 0, 1};
    const double b[12] = {0, -1, 1, 1, 2, 1, 2, 2, 1, 3, 1, 1};
    HitList list;
    const int32_t r = gk_bezier_intersect(a, 4, 0.0, 0.0, 1.0, 3, b, 4, 0.0, 0.0, 1.0, 3,
                                          list.list);
    // Both finding nothing and reporting the limit are acceptable; what matters is that the call
    // returns and leaves no hits behind.
    EXPECT_TRUE(r == 0 || r == GK_ISECT_DEPTH_LIMIT) << r;
    EXPECT_EQ(list.list->count, 0);
    const int32_t s = gk_bezier_intersect_level(a, 4, 0.0, 0.0, 1.0, 3, 0.5, 1, 0, list.list);
    EXPECT_TRUE(s == 0 || s == GK_ISECT_DEPTH_LIMIT) << s;
    EXPECT_EQ(list.list->count, 0);
}

}  // namespace
