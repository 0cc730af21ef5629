/*
 * Walks spline, polyline, circle and corner curves through the samplers and checks that the chords
 * returned follow the curve within the tolerance asked for. Most accuracy tests build a record,
 * let sample_all collect its points by calling gk_curve_sample until it reports the end, and pass
 * the run to worst_chord_error, which measures it against the curve's own evaluator. The remaining
 * tests call the samplers directly to pin down what a single call returns: its result code, its
 * point count and the parameter it stops at. The cursor links successive calls, so a walk depends
 * on it being handed back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geomlib/gk_curve.h"
#include "geomlib/gk_curve_sample.h"
#include "geomlib/gk_discretize.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_nurbs.h"
#include "gk_nurbs_test_util.h"

namespace {

using gk_test::Spline;

// One finished walk. The two vectors run in parallel, params[i] being the curve parameter of
// points[i], and done stays false when the walk ran into the call limit instead of the curve's
// end.
struct Sampled {
    std::vector<GK_POINT> points;
    std::vector<GK_PARAM> params;
    bool done = false;
    int calls = 0;
};

// Samples the whole record with a small buffer, as the drawing code does;
// each call's first point repeats the previous call's last one and is dropped.
Sampled sample_all(const GK_CURVE* record, double tol, bool forward, int32_t buffer = 10)
{
    Sampled run;
    // A backward walk starts at the record's end parameter and runs down to its start.
    GK_PARAM cursor = forward ? record->start : record->end;
    std::vector<GK_POINT> pts(buffer);
    std::vector<GK_PARAM> prm(buffer);
    // The cap on calls turns a sampler that makes no progress into a run with done false, which
    // the callers assert on, instead of an endless loop.
    while (!run.done && run.calls < 100000) {
        int32_t count = 0;
        run.done = gk_curve_sample(record, nullptr, &cursor, tol, forward, pts.data(), prm.data(),
                                   buffer, &count);
        // The first call has no predecessor, so its opening point is kept. A later call may also
        // return no points at all, and then there is nothing to drop.
        const int32_t skip = run.calls > 0 && count > 0 ? 1 : 0;
        for (int32_t i = skip; i < count; ++i) {
            run.points.push_back(pts[i]);
            run.params.push_back(prm[i]);
        }
        ++run.calls;
    }
    return run;
}

double segment_distance(const GK_POINT& p, const GK_POINT& a, const GK_POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The projection of p is clamped to the segment, so a point beyond an end is measured to that
    // end and not to the infinite line. A chord of zero length gives u = 0, the distance to a.
    double u = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    u = std::fmin(1.0, std::fmax(0.0, u));
    return std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy));
}

GK_PARAM param_of(const GK_CURVE* record, double t)
{
    // The span is entered as 0 and left for gk_curve_param_span to set from t, so callers need to
    // know only the parameter value.
    GK_PARAM p{t, 0};
    gk_curve_param_span(record, &p);
    return p;
}

// Largest distance of the curve between two consecutive points from their
// chord, over all chords; also checks the run goes from one end of the curve
// to the other, each point lies on the curve at its parameter and the
// parameters move in the walk's direction.
double worst_chord_error(const GK_CURVE* record, const Sampled& run, bool forward)
{
    EXPECT_GE(run.points.size(), 2u);
    if (!run.points.empty()) {
        // Going backward the curve's end comes first, so the two targets are swapped and the
        // comparisons below serve both directions.
        GK_POINT first, last;
        EXPECT_TRUE(gk_curve_start_point(record, forward ? &first : &last));
        EXPECT_TRUE(gk_curve_end_point(record, forward ? &last : &first));
        EXPECT_LT(gk_test::dist(run.points.front(), first), 1e-8) << "first point";
        EXPECT_LT(gk_test::dist(run.points.back(), last), 1e-8) << "last point";
    }
    double worst = 0.0;
    for (size_t i = 0; i < run.points.size(); ++i) {
        GK_POINT on;
        const GK_PARAM p = param_of(record, run.params[i].t);
        EXPECT_TRUE(gk_curve_point_at(record, &p, &on));
        EXPECT_LT(gk_test::dist(on, run.points[i]), 1e-8) << "point " << i;
        if (i == 0)
            continue;
        const double t0 = run.params[i - 1].t, t1 = run.params[i].t;
        // The comparison is strict: a repeated point with an equal parameter, such as one kept
        // twice where two calls meet, fails here.
        EXPECT_TRUE(forward ? t1 > t0 : t1 < t0) << "parameters of point " << i;
        // Checks 15 interior parameters per chord. Between t = 2 and t = 3 they are 2.0625, 2.125
        // and so on up to 2.9375; the ends are left out because they were compared with the curve
        // above.
        for (int k = 1; k < 16; ++k) {
            GK_POINT c;
            const GK_PARAM q = param_of(record, t0 + (t1 - t0) * k / 16.0);
            gk_curve_point_at(record, &q, &c);
            worst = std::fmax(worst, segment_distance(c, run.points[i - 1], run.points[i]));
        }
    }
    return worst;
}

GK_CURVE nurbs_record(GK_NURBS* nurbs, int32_t tag = GK_TAG_SPLINE)
{
    GK_CURVE r{};
    r.tag = tag;
    // The record borrows the spline, so the view must outlive it. Such records live on the stack
    // and are not passed to gk_curve_free.
    r.data = nurbs;
    gk_nurbs_param_range(nurbs, &r.start, &r.end);
    return r;
}

}  // namespace

// The chords of every discretisation stay within the tolerance of the curve.
TEST(GkDiscretize, SplineChordsStayWithinTheTolerance)
{
    struct Case {
        int order;
        bool rational;
    };
    const Case cases[] = {{2, false}, {3, false}, {4, false}, {5, false}, {6, false},
                          {3, true},  {4, true},  {5, true}};
    // A fixed seed gives the same generator sequence on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    for (const Case& c : cases) {
        for (int trial = 0; trial < 6; ++trial) {
            Spline s = gk_test::random_spline(rng, c.order, c.rational);
            GK_NURBS view = s.view();
            const GK_CURVE record = nurbs_record(&view);
            for (double tol : {0.05, 0.002}) {
                for (bool forward : {true, false}) {
                    const Sampled run = sample_all(&record, tol, forward);
                    ASSERT_TRUE(run.done);
                    ASSERT_GE(run.points.size(), 2u);
                    // Cubic spans are judged by their second differences per
                    // component, which bounds the error by 3/4 sqrt 2 tol.
                    const double allowed = (c.order == 4 && !c.rational ? 1.061 : 1.0) * tol;
                    // 1.061 is 0.75 times 1.41421 rounded up, so a non-rational cubic may stray by
                    // 0.05305 at a tolerance of 0.05. The extra 1e-9 absorbs rounding.
                    EXPECT_LE(worst_chord_error(&record, run, forward), allowed + 1e-9)
                        << "order " << c.order << (c.rational ? " rational" : "") << " tol "
                        << tol << (forward ? " forward" : " backward");
                    // Checks the ends again with 1e-9, tighter than the 1e-8 used in
                    // worst_chord_error.
                    GK_POINT first, last;
                    gk_curve_start_point(&record, forward ? &first : &last);
                    gk_curve_end_point(&record, forward ? &last : &first);
                    EXPECT_LT(gk_test::dist(run.points.front(), first), 1e-9);
                    EXPECT_LT(gk_test::dist(run.points.back(), last), 1e-9);
                }
            }
        }
    }
}

TEST(GkDiscretize, OffsetSplineChordsStayWithinTheTolerance)
{
    // Gentle smooth waves (simple knots), so that a small offset stays regular.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> weight(0.6, 1.6);
    for (int trial = 0; trial < 4; ++trial) {
        Spline s;
        s.order = 3 + trial % 2;
        s.n = 7;
        for (int i = 0; i < s.n; ++i) {
            const double w = trial < 2 ? 1.0 : weight(rng);
            // Points are stored as x times w, y times w, w. Whatever the weight, control point 1
            // therefore lies at (4, 1) and control point 2 at (8, -1); the weight changes only how
            // strongly the curve is pulled there.
            s.points.insert(s.points.end(), {4.0 * i * w, (i % 2 ? 1.0 : -1.0) * w, w});
        }
        for (int i = 0; i < s.order; ++i)
            s.knots.push_back(0.0);
        // Interior knots are single and the end knots repeat order times. Order 3 with 7 points
        // gives 0 0 0 1 2 3 4 5 5 5, which is n + order = 10 knots.
        for (int i = 1; i < s.n - s.order + 1; ++i)
            s.knots.push_back(i);
        for (int i = 0; i < s.order; ++i)
            s.knots.push_back(s.n - s.order + 1);
        GK_NURBS view = s.view();
        // Even trials use order 3 and offset -0.2, odd ones order 4 and offset 0.2. Trials 0 and 1
        // have unit weights, 2 and 3 random ones, so the four trials cover both orders with and
        // without weights.
        view.offset = trial % 2 ? 0.2 : -0.2;
        const GK_CURVE record = nurbs_record(&view);
        for (bool forward : {true, false}) {
            const Sampled run = sample_all(&record, 0.01, forward);
            ASSERT_TRUE(run.done);
            EXPECT_LE(worst_chord_error(&record, run, forward), 0.01 + 1e-9) << "trial " << trial;
        }
    }
}

// A rational span that turns by nearly a half turn has its tangent-triangle
// apex close to the chord's line but beyond the chord's end: it must still
// be cut until the chords follow it.
TEST(GkDiscretize, NearlyReversingRationalSpan)
{
    Spline s;
    s.n = 3;
    s.order = 3;
    s.points = {-2.50155 * 1.29788, -0.00562986 * 1.29788, 1.29788,
                -2.56488 * 1.31188, -1.28993 * 1.31188,   1.31188,
                -1.96189 * 0.418987, 8.93042 * 0.418987,  0.418987};
    s.knots = {0, 0, 0, 1, 1, 1};
    GK_NURBS view = s.view();
    const GK_CURVE record = nurbs_record(&view);
    const Sampled run = sample_all(&record, 0.05, true);
    ASSERT_TRUE(run.done);
    // Two points would mean the whole span was accepted as a single chord.
    EXPECT_GT(run.points.size(), 2u);
    EXPECT_LE(worst_chord_error(&record, run, true), 0.05 + 1e-9);
}

TEST(GkDiscretize, PolylineWithArcSpansBothWays)
{
    const GK_POINT pts[] = {{0, 0}, {10, 0}, {15, 5}, {15, 12}, {5, 14}, {0, 8}};
    GK_CURVE* record = gk_pline_new_from(pts, 6);
    ASSERT_NE(record, nullptr);
    auto* pl = static_cast<GK_PLINE*>(record->data);
    // Entry i shapes the span from vertex i to vertex i + 1, so six vertices need five. A bulge is
    // the tangent of a quarter of the sweep: 0 is straight, 1 is a half circle, and a negative
    // value turns the other way.
    const double bulges[] = {0.0, 0.4, -0.9, 1.0, 0.05};
    for (int i = 0; i < 5; ++i)
        pl->vertices[i].bulge = bulges[i];
    for (double tol : {0.1, 0.01}) {
        // The half circle alone needs more than 20 chords at tolerance 0.01, so a buffer of 7
        // makes the walk stop and resume inside a span.
        const Sampled fwd = sample_all(record, tol, true, 7);
        const Sampled back = sample_all(record, tol, false, 7);
        ASSERT_TRUE(fwd.done);
        ASSERT_TRUE(back.done);
        EXPECT_LE(worst_chord_error(record, fwd, true), tol + 1e-9);
        EXPECT_LE(worst_chord_error(record, back, false), tol + 1e-9);
        // Backward gives the forward points in reverse order.
        ASSERT_EQ(fwd.points.size(), back.points.size());
        for (size_t i = 0; i < fwd.points.size(); ++i)
            EXPECT_LT(gk_test::dist(fwd.points[i], back.points[back.points.size() - 1 - i]), 1e-9);
    }
    gk_curve_free(record);
}

TEST(GkDiscretize, ArcRecordAcrossItsComplement)
{
    const GK_POINT centre{1, 2};
    GK_CURVE* circle = gk_circle_new(&centre, 7.0);
    ASSERT_NE(circle, nullptr);
    for (bool forward : {true, false}) {
        // A full circle of radius 7 needs over 80 chords at this tolerance, so the buffer of 9 is
        // refilled many times.
        const Sampled run = sample_all(circle, 0.005, forward, 9);
        ASSERT_TRUE(run.done);
        EXPECT_LE(worst_chord_error(circle, run, forward), 0.005 + 1e-9);
        // Tests the points against the circle's equation, independently of the library's evaluator
        // that worst_chord_error relies on.
        for (const GK_POINT& p : run.points)
            EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 7.0, 1e-9);
    }
    gk_curve_free(circle);
}

TEST(GkDiscretize, QuarterCircleSpanSteps)
{
    // The tangent of a quarter of 90 degrees, so the arc runs from (10, 0) to (0, 10) about the
    // origin.
    const double b = std::tan(std::numbers::pi / 8.0);
    const GK_ARC arc{10, 0, b, 0, 10, 0};
    // The expected number of steps. asin(sqrt(0.0005)) is about 0.02236, and pi/4 divided by it is
    // about 35.12, which gives 36 steps and 37 points. The arrays get spare room so that a full
    // array cannot end the call early.
    const int32_t m = int32_t(std::floor(std::numbers::pi / 2.0 / 2.0 / std::asin(std::sqrt(0.01 / 20.0)))) + 1;
    std::vector<GK_POINT> pts(m + 5);
    std::vector<GK_PARAM> prm(m + 5);
    int32_t count = 0;
    GK_PARAM out{};
    EXPECT_EQ(gk_span_sample_points(&arc, 0.0, 1.0, 3, 0.01, true, pts.data(), prm.data(),
                                    int32_t(pts.size()), &count, &out),
              1);
    ASSERT_EQ(count, m + 1);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), 10.0, 1e-9);
        if (i > 0) {
            EXPECT_GT(prm[i].t, prm[i - 1].t);
        }
    }
    // The span index 3 is added to the local range 0 to 1, so the parameters run from 3 to 4.
    EXPECT_DOUBLE_EQ(prm[0].t, 3.0);
    EXPECT_DOUBLE_EQ(prm[count - 1].t, 4.0);
    EXPECT_DOUBLE_EQ(out.t, 4.0);
}

TEST(GkDiscretize, StraightCubicGivesItsEndsOnly)
{
    Spline s;
    s.n = 4;
    s.order = 4;
    // The control points are evenly spaced on a line, so their second differences are zero and the
    // span needs no cut even at 1e-6.
    s.points = {0, 0, 1, 1, 1, 1, 2, 2, 1, 3, 3, 1};
    s.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    GK_NURBS view = s.view();
    const GK_CURVE record = nurbs_record(&view);
    const Sampled run = sample_all(&record, 1e-6, true);
    ASSERT_EQ(run.points.size(), 2u);
    EXPECT_LT(gk_test::dist(run.points[1], GK_POINT{3, 3}), 1e-12);
}

// A full array stops the walk at the parameter of its last point; the next
// call starts there again.
TEST(GkDiscretize, FullArrayResumesAtTheLastPoint)
{
    std::mt19937 rng(5);
    Spline s = gk_test::random_spline(rng, 4, false);
    GK_NURBS view = s.view();
    // The second member is the index of the knot that opens the span: order - 1 for the first span
    // and n - 1 for the last.
    GK_PARAM from{s.t0(), s.order - 1};
    GK_PARAM to{s.t1(), s.n - 1};
    GK_POINT pts[5];
    GK_PARAM prm[5];
    int32_t count = 0;
    GK_PARAM out{};
    // The result 0 means stopped before the limit, as opposed to 1 for reaching it and
    // GK_SAMPLE_FAILED for giving up. The tolerance is small enough that five points do not cover
    // the curve.
    ASSERT_EQ(gk_nurbs_sample_range(view.points, view.n, view.order, view.knots, 0.0, &from, &to,
                                    1e-4, nullptr, true, pts, prm, 5, &count, &out),
              0);
    EXPECT_EQ(count, 5);
    EXPECT_DOUBLE_EQ(out.t, prm[4].t);
    GK_POINT more[5];
    int32_t more_count = 0;
    GK_PARAM out2{};
    gk_nurbs_sample_range(view.points, view.n, view.order, view.knots, 0.0, &out, &to, 1e-4,
                          nullptr, true, more, nullptr, 5, &more_count, &out2);
    // The first point repeats the last one of the previous call, so at least two are needed for
    // the walk to advance.
    ASSERT_GE(more_count, 2);
    EXPECT_LT(gk_test::dist(more[0], pts[4]), 1e-12);
    EXPECT_GT(out2.t, out.t);
}

TEST(GkDiscretize, CurveLeftOfTheViewIsSkipped)
{
    Spline s;
    s.n = 4;
    s.order = 3;
    s.points = {-50, 0, 1, -45, 5, 1, -40, 0, 1, -35, 5, 1};
    // Two spans, 0 to 1 and 1 to 2. All control points have x of -35 or less, while the view
    // begins at x = 0.
    s.knots = {0, 0, 0, 1, 2, 2, 2};
    GK_PARAM from{0.0, 2};
    GK_PARAM to{2.0, 3};
    const GK_BOX view{0, 0, 10, 10};
    GK_POINT pts[8];
    int32_t count = 0;
    GK_PARAM out{};
    EXPECT_EQ(gk_nurbs_sample_range(s.points.data(), 4, 3, s.knots.data(), 0.0, &from, &to, 0.01,
                                    &view, true, pts, nullptr, 8, &count, &out),
              0);
    EXPECT_LE(count, 1);
    // The call stops at the end of the skipped first span, t = 1, and not at the limit 2, so a
    // caller has to continue from there.
    EXPECT_DOUBLE_EQ(out.t, 1.0);
}

// Subdivisions are bounded: an unreachable tolerance is a failure, not a hang.
TEST(GkDiscretize, UnreachableToleranceFailsInsteadOfHanging)
{
    std::mt19937 rng(9);
    for (int order : {3, 4, 5}) {
        Spline s = gk_test::random_spline(rng, order, order == 5);
        GK_PARAM from{s.t0(), s.order - 1};
        GK_PARAM to{s.t1(), s.n - 1};
        // The array is made large so that the refusal comes from the subdivision bound; a full
        // array would return 0 instead.
        std::vector<GK_POINT> pts(1 << 16);
        int32_t count = 0;
        GK_PARAM out{};
        EXPECT_EQ(gk_nurbs_sample_range(s.points.data(), s.n, s.order, s.knots.data(), 0.0, &from,
                                        &to, 1e-300, nullptr, true, pts.data(), nullptr,
                                        int32_t(pts.size()), &count, &out),
                  GK_SAMPLE_FAILED)
            << "order " << order;
    }
    const GK_ARC arc{10, 0, 0.5, 0, 10, 0};
    GK_POINT p[4];
    int32_t count = 0;
    GK_PARAM out{};
    EXPECT_EQ(gk_span_sample_points(&arc, 0.0, 1.0, 0, 1e-300, true, p, nullptr, 4, &count, &out),
              GK_SAMPLE_FAILED);
    // The entry point then moves its cursor to the limit, so loops end.
    const GK_POINT centre{0, 0};
    GK_CURVE* circle = gk_circle_new(&centre, 5.0);
    GK_PARAM cursor = circle->start;
    count = 0;
    // Failure shows as false, the same as an unfinished walk, so a loop such as the one in
    // sample_all simply calls again. With the cursor already at the limit, that next call returns
    // true.
    EXPECT_FALSE(gk_curve_sample(circle, nullptr, &cursor, 1e-300, true, p, nullptr, 4, &count));
    EXPECT_DOUBLE_EQ(cursor.t, circle->end.t);
    EXPECT_TRUE(gk_curve_sample(circle, nullptr, &cursor, 0.01, true, p, nullptr, 4, &count));
    gk_curve_free(circle);
}

// A loop after a failure must end: from the limit there is nothing left.
TEST(GkDiscretize, SamplingFromTheLimitEndsAtOnce)
{
    std::mt19937 rng(3);
    for (int order : {3, 5}) {
        gk_test::Spline s = gk_test::random_spline(rng, order, false);
        GK_NURBS view = s.view();
        const GK_CURVE record = nurbs_record(&view);
        for (bool forward : {true, false}) {
            // The limit depends on the direction: the record's end going forward, its start going
            // backward.
            GK_PARAM cursor = forward ? record.end : record.start;
            GK_POINT pts[4];
            int32_t count = 0;
            EXPECT_TRUE(gk_curve_sample(&record, nullptr, &cursor, 0.01, forward, pts, nullptr, 4,
                                        &count));
            // Either no point or just the limit point itself is accepted.
            EXPECT_LE(count, 1);
        }
    }
}

TEST(GkDiscretize, CornerReportsTheEndAtOnce)
{
    const GK_POINT p{1, 1}, in{1, 0}, outd{0, 1};
    GK_CURVE* corner = gk_corner_new(&p, &in, &outd);
    GK_PARAM cursor = corner->start;
    GK_POINT pts[2];
    int32_t count = 0;
    // A corner has no length to walk, so the first call already reports the end and yields no
    // points. Callers must therefore accept a finished walk that is empty.
    EXPECT_TRUE(gk_curve_sample(corner, nullptr, &cursor, 0.1, true, pts, nullptr, 2, &count));
    EXPECT_EQ(count, 0);
    gk_curve_free(corner);
}
