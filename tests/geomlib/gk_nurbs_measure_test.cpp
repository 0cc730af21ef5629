/*
 * Checks arc length, point projection, offset intervals, curvature tables and intersections of
 * NURBS curves against closed formulas or brute-force sampling. Curves are either heap records
 * held by a scoped owner or splines built by hand and seen through a view. A parameter pairs a
 * value t with the knot span containing it, and the eval helper resolves the span before it
 * evaluates. Results returned in lists belong to the test, which frees them with the function that
 * suits their element type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_measure.h"
#include "geomlib/gk_record.h"
#include "gk_nurbs_test_util.h"

namespace {

const double kPi = std::numbers::pi;

// Owns a curve record for the length of a test.
struct Curve {
    // Takes ownership of the record, null included: the tests assert on record after construction,
    // so the destructor may run with a null pointer. Copying is disabled because two owners would
    // free the same record.
    explicit Curve(GK_CURVE* r) : record(r) {}
    ~Curve() { gk_curve_free(record); }
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;
    GK_NURBS* nurbs() const { return static_cast<GK_NURBS*>(record->data); }
    GK_CURVE* record;
};

// The intermediate arc is freed once converted, and the caller owns the result. The centre is
// fixed at (2, -1), which the intersection test relies on for its expected points.
GK_CURVE* nurbs_of_arc(double r, double sweep, int dir = 1)
{
    const GK_POINT c{2, -1};
    GK_CURVE* arc = gk_arc_new(&c, r, 0.3, sweep, dir);
    GK_CURVE* n = gk_curve_to_nurbs(arc);
    gk_curve_free(arc);
    return n;
}

// The span of 0 is a placeholder that gk_nurbs_param_span replaces with the one containing t.
GK_POINT eval(const GK_CURVE* record, double t)
{
    GK_PARAM p{t, 0};
    gk_nurbs_param_span(static_cast<const GK_NURBS*>(record->data), &p);
    GK_POINT out{};
    gk_curve_point_at(record, &p, &out);
    return out;
}

// Brute force: dense sampling and Newton on the squared distance.
double brute_distance(const GK_CURVE* record, const GK_POINT& x, double* at)
{
    const double t0 = record->start.t, t1 = record->end.t;
    double best = HUGE_VAL, bt = t0;
    // The 8001 samples pick the right valley. Newton alone could settle on a local minimum that is
    // not the nearest point.
    for (int i = 0; i <= 8000; ++i) {
        const double t = t0 + (t1 - t0) * i / 8000.0;
        const double d = gk_test::dist(eval(record, t), x);
        if (d < best) {
            best = d;
            bt = t;
        }
    }
    for (int step = 0; step < 30; ++step) {
        GK_PARAM p{bt, 0};
        gk_nurbs_param_span(static_cast<const GK_NURBS*>(record->data), &p);
        GK_POINT D[3];
        gk_curve_derivs(record, &p, 2, D);
        const GK_POINT r{D[0].x - x.x, D[0].y - x.y};
        // With r = C(t) - x, g is half the first derivative of |r|^2 and h below is half the
        // second, so g / h is the Newton step towards a foot where r is perpendicular to the
        // tangent.
        const double g = r.x * D[1].x + r.y * D[1].y;
        const double h = D[1].x * D[1].x + D[1].y * D[1].y + r.x * D[2].x + r.y * D[2].y;
        // Without positive curvature of the squared distance a Newton step would head for a
        // maximum, so the refinement stops.
        if (h <= 0.0)
            break;
        // Clamping keeps the parameter on the curve when the nearest point is an end.
        bt = std::fmin(t1, std::fmax(t0, bt - g / h));
    }
    *at = bt;
    // Taking the smaller value means the refinement can't return a distance worse than the best
    // sample.
    return std::fmin(best, gk_test::dist(eval(record, bt), x));
}

}  // namespace

TEST(GkNurbsMeasure, LengthsOfCircularArcs)
{
    struct Case {
        double r;
        double sweep;
    };
    const Case cases[] = {{1.0, kPi / 2}, {7.5, kPi / 2}, {3.0, 1.2 * kPi}, {2.0, 2 * kPi}};
    for (const Case& c : cases) {
        Curve n(nurbs_of_arc(c.r, c.sweep));
        ASSERT_NE(n.record, nullptr);
        // Arc length is radius times sweep, for example 7.5 * pi / 2 = 11.781.
        EXPECT_NEAR(gk_curve_length(n.record), c.r * c.sweep, 0.001)
            << "r " << c.r << " sweep " << c.sweep;
    }
}

TEST(GkNurbsMeasure, LengthBetweenParametersOfASpline)
{
    std::mt19937 rng(12);
    for (int order : {2, 3, 4, 5}) {
        gk_test::Spline s = gk_test::random_spline(rng, order, order == 3);
        GK_NURBS view = s.view();
        // This record and its data live on the stack, so it is not wrapped in Curve, whose
        // destructor would try to free them.
        GK_CURVE record{};
        record.tag = GK_TAG_SPLINE;
        record.data = &view;
        gk_nurbs_param_range(&view, &record.start, &record.end);
        const GK_PARAM a{0.7, 0}, b{3.1, 0};
        double brute = 0.0;
        GK_POINT prev = eval(&record, 0.7);
        // Sums 40000 chords over t from 0.7 to 3.1, a width of 2.4. Chords run slightly short of
        // the true length, by far less than the tolerances used here.
        for (int i = 1; i <= 40000; ++i) {
            const GK_POINT p = eval(&record, 0.7 + 2.4 * i / 40000.0);
            brute += gk_test::dist(prev, p);
            prev = p;
        }
        // The ends are passed in reverse, and the length must still come out positive.
        EXPECT_NEAR(gk_curve_length_between(&record, &b, &a), brute, 0.003) << "order " << order;
        GK_PARAM knot_a = a, knot_b = b;
        gk_nurbs_param_span(&view, &knot_a);
        gk_nurbs_param_span(&view, &knot_b);
        double by_pieces = 0.0;
        // Integrating |C'(t)| over t gives the arc length, so this integral must agree with the
        // chord sum. d[1] is the first derivative.
        auto speed = [](const GK_POINT* d, double* out) { out[0] = std::hypot(d[1].x, d[1].y); };
        ASSERT_TRUE(gk_nurbs_integrate_range(&view, &knot_a, &knot_b, 1, 1, 1e-6, speed, &by_pieces));
        EXPECT_NEAR(by_pieces, brute, 1e-4);
    }
}

TEST(GkNurbsMeasure, ProjectionOntoAnEllipseMatchesBruteForce)
{
    const GK_POINT centre{1, 2};
    Curve e(gk_ellipse_new(&centre, 8.0, 3.0, 0.4));
    ASSERT_NE(e.record, nullptr);
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> coord(-12.0, 14.0);
    for (int q = 0; q < 40; ++q) {
        const GK_POINT x{coord(rng), coord(rng)};
        double bt = 0.0;
        const double brute = brute_distance(e.record, x, &bt);
        GK_PARAM param{};
        GK_POINT foot{};
        ASSERT_TRUE(gk_curve_project_point(e.record, &x, &param, &foot)) << "query " << q;
        // Distances are compared instead of parameters, since a point on an axis of the ellipse
        // can have two feet equally near.
        EXPECT_NEAR(gk_test::dist(foot, x), brute, 1e-7) << "query " << q;
        EXPECT_LT(gk_test::dist(eval(e.record, param.t), foot), 1e-9);
        double dist = -1.0;
        GK_PARAM near{};
        // The foot lies on the curve, so a limit of 1e-6 must accept it. The query below with half
        // the true distance as its limit must be refused, and also shows that both outputs may be
        // null.
        EXPECT_TRUE(gk_curve_distance_to_point(e.record, &foot, 1e-6, &near, &dist));
        EXPECT_LT(dist, 1e-6);
        EXPECT_FALSE(gk_curve_distance_to_point(e.record, &x, 0.5 * brute, nullptr, nullptr));
    }
}

TEST(GkNurbsMeasure, EqualFeetOnTwoSpansGiveTheFirst)
{
    // Control points are (0, 1), (1, -1), (3, -1), (4, 1) with weight 1, symmetric about x = 2. At
    // the inner knot t = 1 the curve passes through the midpoint (2, -1), which is the nearest
    // point to (2, -3).
    gk_test::Spline s;
    s.n = 4;
    s.order = 3;
    s.points = {0, 1, 1, 1, -1, 1, 3, -1, 1, 4, 1, 1};
    s.knots = {0, 0, 0, 1, 2, 2, 2};
    GK_NURBS view = s.view();
    GK_PARAM start{0, 2}, end{2, 3};
    const GK_POINT below{2, -3};
    GK_PARAM param{};
    GK_POINT foot{};
    ASSERT_TRUE(gk_nurbs_project_range(&view, &start, &end, &below, &param, &foot));
    // The foot at t = 1 ends span 2 and starts span 3. The tie goes to the earlier span.
    EXPECT_EQ(param.span, 2);
    EXPECT_NEAR(param.t, 1.0, 1e-9);
    EXPECT_NEAR(foot.x, 2.0, 1e-9);
}

TEST(GkNurbsMeasure, PointWithinStopsAtTheFirstAcceptingPiece)
{
    gk_test::Spline s;
    s.n = 4;
    s.order = 3;
    s.points = {0, 1, 1, 1, -1, 1, 3, -1, 1, 4, 1, 1};
    s.knots = {0, 0, 0, 1, 2, 2, 2};
    GK_NURBS view = s.view();
    GK_PARAM start{0, 2}, end{2, 3};
    // The bottom point lies on both spans (their shared end).
    const GK_POINT bottom = [&] {
        GK_PARAM p{1.0, 2};
        GK_POINT b{};
        gk_nurbs_eval(&view, &p, &b, nullptr);
        return b;
    }();
    GK_PARAM param{};
    // Passing null for the distance asks just whether some point is near enough, and the reported
    // span shows that the first of the two touching pieces answered.
    ASSERT_TRUE(gk_nurbs_point_within(view.points, 3, view.knots, 0.0, &start, &end, &bottom,
                                      1e-6, &param, nullptr));
    EXPECT_EQ(param.span, 2);
    // Starts well above the bound below, so a distance that was left unwritten would fail.
    double dist = 1.0;
    ASSERT_TRUE(gk_nurbs_point_within(view.points, 3, view.knots, 0.0, &start, &end, &bottom,
                                      1e-6, &param, &dist));
    EXPECT_LT(dist, 1e-9);
}

TEST(GkNurbsMeasure, OffsetIntervalsOfACircle)
{
    Curve c(nurbs_of_arc(10.0, 2 * kPi));
    ASSERT_NE(c.record, nullptr);
    GK_LIST* inward = gk_list_new();
    // The radius 10 circle has curvature k = 0.1, so for D = -5 the factor 1 + D k is 0.5
    // everywhere and the whole range is one interval.
    EXPECT_EQ(gk_nurbs_offset_intervals_for(c.nurbs(), &c.record->start, &c.record->end, -5.0,
                                            inward),
              1);
    ASSERT_EQ(inward->count, 1);
    const auto* iv = static_cast<const GK_INTERVAL*>(inward->first->data);
    EXPECT_DOUBLE_EQ(iv->start.t, c.record->start.t);
    EXPECT_DOUBLE_EQ(iv->end.t, c.record->end.t);
    gk_list_free(inward, gk_mem_free);
    GK_LIST* collapsed = gk_list_new();
    // Here 1 + D k = 1 - 1.5 = -0.5 along the whole circle, so no part of the offset keeps its
    // direction and no interval is reported.
    EXPECT_EQ(gk_nurbs_offset_intervals_for(c.nurbs(), &c.record->start, &c.record->end, -15.0,
                                            collapsed),
              0);
    gk_list_free(collapsed, gk_mem_free);
}

TEST(GkNurbsMeasure, OffsetIntervalsOfAnEllipseEndWhereTheOffsetFolds)
{
    const GK_POINT centre{0, 0};
    Curve e(gk_ellipse_new(&centre, 10.0, 2.0, 0.0));
    ASSERT_NE(e.record, nullptr);
    // Curvature runs from 0.02 at the minor vertices to 2.5 at the major ones:
    // moved inwards by 1 the curve is regular only where it is below 1.
    GK_LIST* list = gk_list_new();
    const int32_t count =
        gk_nurbs_offset_intervals_for(e.nurbs(), &e.record->start, &e.record->end, -1.0, list);
    ASSERT_EQ(count, 2);
    for (GK_NODE* node = list->first; node; node = node->next) {
        const auto* iv = static_cast<const GK_INTERVAL*>(node->data);
        ASSERT_LT(iv->start.t, iv->end.t);
        // With D = -1 an interval ends where 1 - k = 0, so the curvature must be 1 at both ends.
        for (const GK_PARAM& p : {iv->start, iv->end}) {
            GK_PARAM q = p;
            double k = 0.0;
            ASSERT_TRUE(gk_nurbs_curvature_at(e.nurbs(), &q, &k));
            EXPECT_NEAR(1.0 - k, 0.0, 1e-6);
        }
        // Both ends are roots, so the sign inside tells a kept interval from the folded stretch
        // between two of them.
        GK_PARAM mid{(iv->start.t + iv->end.t) / 2.0, 0};
        double k = 0.0;
        ASSERT_TRUE(gk_nurbs_curvature_at(e.nurbs(), &mid, &k));
        EXPECT_GT(1.0 - k, 0.0);
    }
    gk_list_free(list, gk_mem_free);
}

// Where 1 + D k keeps its sign there is no root: the bracketing halves down
// to the unit scale and reports none instead of recursing without end.
TEST(GkNurbsMeasure, RootBracketWithoutRootEnds)
{
    Curve c(nurbs_of_arc(10.0, 2 * kPi));
    ASSERT_NE(c.record, nullptr);
    const GK_NURBS* n = c.nurbs();
    GK_PARAM lo{0.1, 0}, hi{0.9, 0};
    gk_nurbs_param_span(n, &lo);
    gk_nurbs_param_span(n, &hi);
    GK_PARAM root{};
    EXPECT_FALSE(gk_offset_root_bracket(n->points, n->n, n->order, n->knots, 0.0, -5.0, &lo, &hi,
                                        &root));
    // An interval of zero width must also end without a root.
    EXPECT_FALSE(gk_offset_root_bracket(n->points, n->n, n->order, n->knots, 0.0, -5.0, &lo, &lo,
                                        &root));
}

TEST(GkNurbsMeasure, SideTableOfAnEllipseHoldsItsVertexCurvatures)
{
    const GK_POINT centre{0, 0};
    Curve e(gk_ellipse_new(&centre, 10.0, 2.0, 0.0));
    ASSERT_NE(e.record, nullptr);
    // The call fills the side array of the curve and returns its length, so it has to come before
    // the entries are read. An ellipse has four vertices, where curvature is extreme.
    const int32_t count = gk_nurbs_side_table(e.nurbs());
    ASSERT_GE(count, 4);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int32_t i = 0; i < count; ++i) {
        const GK_SIDE_ENTRY& s = e.nurbs()->side[i];
        lo = std::fmin(lo, s.value);
        hi = std::fmax(hi, s.value);
        // Entries must be strictly increasing in t, which also rules out duplicates.
        if (i > 0) {
            EXPECT_GT(s.t, e.nurbs()->side[i - 1].t);
        }
    }
    // For half axes a = 10 and b = 2 the curvature is a / b^2 = 2.5 at the major vertices and b /
    // a^2 = 0.02 at the minor ones.
    EXPECT_NEAR(hi, 10.0 / 4.0, 1e-9);
    EXPECT_NEAR(lo, 2.0 / 100.0, 1e-9);
}

TEST(GkNurbsMeasure, IntersectionDriversPassTheRecord)
{
    Curve c(nurbs_of_arc(10.0, 2 * kPi));
    ASSERT_NE(c.record, nullptr);
    // Centre (2, -1): a horizontal line through it meets the circle twice.
    const double line[] = {-20, -1, 20, -1};
    GK_LIST* hits = gk_list_new();
    EXPECT_EQ(gk_nurbs_line_intersect(c.nurbs(), &c.record->start, &c.record->end, line, hits), 2);
    for (GK_NODE* node = hits->first; node; node = node->next) {
        const auto* h = static_cast<const GK_INTERSECTION*>(node->data);
        // The hits are (-8, -1) and (12, -1). The absolute value lets them arrive in either order.
        EXPECT_NEAR(std::fabs(h->point.x - 2.0), 10.0, 1e-6);
        EXPECT_NEAR(h->point.y, -1.0, 1e-6);
    }
    gk_list_free(hits, gk_intersection_free);
    // Radius 10 about (12, -1): two crossings.
    const GK_ARC shifted{22, -1, 1.0, 2, -1, 0};
    GK_LIST* crossings = gk_list_new();
    // Two circles of radius 10 with centres 10 apart cross at x = 7, about 8.66 above and below
    // the line through the centres.
    EXPECT_EQ(gk_nurbs_arc_intersect(c.nurbs(), &c.record->start, &c.record->end, &shifted,
                                     crossings),
              2);
    gk_list_free(crossings, gk_intersection_free);
}
