/*
 * Checks conversions of lines, arcs, polylines and ellipses to NURBS, then knot builders, control
 * point maps, boxes, sub-curves and periodic closing. Expected values come from closed formulas or
 * from the source shape evaluated at the same parameter. Curves returned by the library are mostly
 * held in NurbsPtr, while random or hand-built ones are GK_NURBS views of arrays that the test
 * owns. Most comparisons go through eval, which reports a failed evaluation itself and hands back
 * a point that fails the caller's check too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_typedata.h"
#include "gk_nurbs_test_util.h"

using gk_test::dist;
using gk_test::random_spline;
using gk_test::Spline;

namespace {

constexpr double kPi = std::numbers::pi;

// Deleter for curves the library allocates. A view from Spline::view() must not be given to it,
// because its arrays belong to the Spline's vectors. unique_ptr skips the deleter on null, so a
// refused conversion can be held as well.
struct NurbsFree {
    void operator()(GK_NURBS* n) const { gk_nurbs_data_free(n); }
};
using NurbsPtr = std::unique_ptr<GK_NURBS, NurbsFree>;

// Passes the first span, order - 1, whatever t is, so the tests also rely on gk_nurbs_eval finding
// the span that holds t.
GK_POINT eval(const GK_NURBS* n, double t)
{
    GK_PARAM p{t, n->order - 1};
    // NAN fails EXPECT_NEAR and EXPECT_LT alike, so a failed evaluation can't pass as a plausible
    // point.
    GK_POINT pt{NAN, NAN};
    EXPECT_TRUE(gk_nurbs_eval(n, &p, &pt, nullptr)) << "t " << t;
    return pt;
}

// The curve is defined from knots[order - 1] to knots[n]; the knots outside these two only shape
// the basis functions. For order 3 and knots 0 0 0 1 1 1 that is knots[2] = 0 to knots[3] = 1.
double range_start(const GK_NURBS* n)
{
    return n->knots[n->order - 1];
}

double range_end(const GK_NURBS* n)
{
    return n->knots[n->n];
}

// Builds an arc from its centre form. The bulge is the tangent of a quarter of the sweep and
// carries its sign: a quarter turn gives tan(22.5 degrees), about 0.414, and a clockwise half turn
// gives -1. A full turn has no finite bulge, so sweep must stay inside one turn either way.
GK_ARC arc_from_angles(double cx, double cy, double r, double a0, double sweep)
{
    GK_ARC arc{};
    arc.x0 = cx + r * std::cos(a0);
    arc.y0 = cy + r * std::sin(a0);
    arc.x1 = cx + r * std::cos(a0 + sweep);
    arc.y1 = cy + r * std::sin(a0 + sweep);
    arc.bulge = std::tan(sweep / 4.0);
    return arc;
}

}  // namespace

TEST(GkNurbsConvert, LineEvaluatesLinearly)
{
    const GK_LINE line{{0, 0}, {2, 0}};
    NurbsPtr n(gk_line_to_nurbs(&line));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->n, 2);
    EXPECT_EQ(n->order, 2);
    const GK_POINT mid = eval(n.get(), 0.5);
    EXPECT_NEAR(mid.x, 1.0, 1e-15);
    EXPECT_NEAR(mid.y, 0.0, 1e-15);
}

// A converted arc stays on its circle and keeps the arc's own parameter.
TEST(GkNurbsConvert, ArcStaysOnItsCircle)
{
    struct Case {
        double a0, sweep;
        bool whole;
        int points;
    };
    // A chain of quadratic pieces has two points per piece plus one. The 90 and 60 degree sweeps
    // take one piece (3 points), those of 270 and 306 degrees two (5), and a whole circle four
    // (9).
    const Case cases[] = {
        {0.3, kPi / 2, false, 3},   {1.0, 1.5 * kPi, false, 5}, {0.0, kPi, true, 9},
        {2.0, -kPi / 3, false, 3},  {-1.0, -1.7 * kPi, false, 5}, {0.5, -kPi, true, 9},
    };
    const double cx = 3.0, cy = -2.0, r = 2.5;
    for (const Case& c : cases) {
        const GK_ARC arc = arc_from_angles(cx, cy, r, c.a0, c.sweep);
        NurbsPtr n(gk_arc_to_nurbs(&arc, c.whole));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->n, c.points);
        EXPECT_EQ(n->order, 3);
        // A whole circle runs over [0, 2], a plain arc over [0, 1].
        EXPECT_DOUBLE_EQ(range_end(n.get()), c.whole ? 2.0 : 1.0);
        for (int i = 0; i <= 40; ++i) {
            const double t = range_end(n.get()) * i / 40.0;
            const GK_POINT p = eval(n.get(), t);
            EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1e-12) << "sweep " << c.sweep;
            // A whole circle goes on past the arc's end and has a parameter range of its own, so
            // it can't be compared with gk_arc_eval point by point.
            if (!c.whole) {
                GK_POINT q;
                gk_arc_eval(&arc, t, &q, nullptr);
                EXPECT_LT(dist(p, q), 1e-12);
            }
        }
        // The circle test holds for any starting angle; for whole circles this is the check that
        // fixes where they begin.
        const GK_POINT s = eval(n.get(), 0.0);
        EXPECT_NEAR(s.x, arc.x0, 1e-12);
        EXPECT_NEAR(s.y, arc.y0, 1e-12);
    }
}

// Points are triples, so the weights sit at indices 2, 5 and 8. The middle weight is the cosine of
// half the sweep: cos(45 degrees) for a quarter turn.
TEST(GkNurbsConvert, QuarterArcWeights)
{
    const GK_ARC arc = arc_from_angles(0, 0, 1, 0, kPi / 2);
    NurbsPtr n(gk_arc_to_nurbs(&arc, false));
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->points[2], 1.0, 1e-15);
    EXPECT_NEAR(n->points[5], std::cos(kPi / 4), 1e-15);
    EXPECT_NEAR(n->points[8], 1.0, 1e-15);
    GK_ARC degenerate = arc;
    // The flag alone causes the refusal: the coordinates and bulge are still those of the arc
    // converted above.
    degenerate.degenerate = 1;
    EXPECT_EQ(gk_arc_to_nurbs(&degenerate, false), nullptr);
}

TEST(GkNurbsConvert, PolylineKeepsItsParameters)
{
    // A straight span, then a three-quarter arc span.
    const GK_ARC span2 = arc_from_angles(1.0, 1.0, 1.0, -kPi / 2, 1.5 * kPi);
    GK_VERTEX vertices[3] = {{-2.0, 0.0, 0.0}, {span2.x0, span2.y0, span2.bulge},
                             {span2.x1, span2.y1, 0.0}};
    GK_PLINE pline{vertices, 3, 3, nullptr};
    NurbsPtr n(gk_pline_to_nurbs(&pline));
    ASSERT_TRUE(n);
    // The straight span is raised to order 3 and takes 3 points, the 270 degree arc takes 5, and
    // they share the joint: 3 + 5 - 1 = 7.
    EXPECT_EQ(n->n, 7);
    // Span i covers [i, i + 1]. The double knot at 1 is the joint between the spans, and the one
    // at 1.5 is where the arc is split into two pieces.
    const double want[] = {0, 0, 0, 1, 1, 1.5, 1.5, 2, 2, 2};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(n->knots[i], want[i]) << i;
    const GK_ARC span1{-2.0, 0.0, 0.0, span2.x0, span2.y0, 0};
    for (int i = 0; i <= 20; ++i) {
        const double t = 2.0 * i / 20.0;
        const GK_ARC& s = t <= 1.0 ? span1 : span2;
        GK_POINT q;
        // Each span has its own parameter from 0 to 1, so t = 1.5 on the polyline is 0.5 on the
        // arc.
        gk_arc_eval(&s, t <= 1.0 ? t : t - 1.0, &q, nullptr);
        EXPECT_LT(dist(eval(n.get(), t), q), 1e-12) << "t " << t;
    }
}

// A converted ellipse stays on the ellipse and runs from the first vertex.
TEST(GkNurbsConvert, EllipseStaysOnTheEllipse)
{
    struct Case {
        double cx, cy, a, b, phi;
    };
    // Includes b longer than a and a circle, so a can't be taken for the longer axis.
    const Case cases[] = {{0, 0, 2, 1, 0}, {3, -1, 5, 2, 0.7}, {-4, 2, 1, 3, 2.5}, {1, 1, 2, 2, 4}};
    for (const Case& c : cases) {
        const GK_POINT centre{c.cx, c.cy};
        NurbsPtr n(gk_ellipse_nurbs_new(&centre, c.a, c.b, c.phi));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->n, 9);
        EXPECT_DOUBLE_EQ(range_end(n.get()), 2.0);
        for (int i = 0; i <= 80; ++i) {
            const GK_POINT p = eval(n.get(), 2.0 * i / 80.0);
            const double dx = p.x - c.cx, dy = p.y - c.cy;
            // Turns the offset from the centre back by phi, into the frame where the axes are a
            // and b.
            const double u = std::cos(c.phi) * dx + std::sin(c.phi) * dy;
            const double v = -std::sin(c.phi) * dx + std::cos(c.phi) * dy;
            EXPECT_NEAR(u * u / (c.a * c.a) + v * v / (c.b * c.b), 1.0, 1e-12);
        }
        const GK_POINT s = eval(n.get(), 0.0);
        EXPECT_NEAR(s.x, c.cx + c.a * std::cos(c.phi), 1e-12);
        EXPECT_NEAR(s.y, c.cy + c.a * std::sin(c.phi), 1e-12);
    }
    const GK_POINT origin{0, 0};
    NurbsPtr e(gk_ellipse_nurbs_new(&origin, 2, 1, 0));
    // Each quarter takes 0.5 of the parameter, counter-clockwise: t = 0.5 is the end of b, t = 1
    // the far end of a.
    const GK_POINT quarter = eval(e.get(), 0.5);
    EXPECT_NEAR(quarter.x, 0.0, 1e-15);
    EXPECT_NEAR(quarter.y, 1.0, 1e-15);
    const GK_POINT half = eval(e.get(), 1.0);
    EXPECT_NEAR(half.x, -2.0, 1e-15);
    EXPECT_NEAR(half.y, 0.0, 1e-15);
}

TEST(GkEllipseParams, RecoversTheBuildValues)
{
    struct Case {
        double cx, cy, a, b, phi;
    };
    // No circle here, since its shape fixes no axis direction. An ellipse looks the same after
    // half a turn, so getting 5 back rather than 5 - pi shows that the start of the curve decides
    // phi.
    const Case cases[] = {{0, 0, 2, 1, 0}, {3, -1, 5, 2, 0.7}, {-4, 2, 1, 3, 2.5}, {1, 1, 2, 0.5, 5}};
    for (const Case& c : cases) {
        const GK_POINT centre{c.cx, c.cy};
        NurbsPtr n(gk_ellipse_nurbs_new(&centre, c.a, c.b, c.phi));
        GK_POINT got;
        double a = 0, b = 0, phi = 0;
        ASSERT_TRUE(gk_nurbs_ellipse_params(n.get(), &got, &a, &b, &phi));
        EXPECT_NEAR(got.x, c.cx, 1e-12);
        EXPECT_NEAR(got.y, c.cy, 1e-12);
        EXPECT_NEAR(a, c.a, 1e-12);
        EXPECT_NEAR(b, c.b, 1e-12);
        EXPECT_NEAR(phi, c.phi, 1e-12);
    }
}

// From an arc that does not start at a vertex: the vertex it reaches first.
TEST(GkEllipseParams, ArcStartingBetweenVertices)
{
    const GK_POINT origin{0, 0};
    NurbsPtr e(gk_ellipse_nurbs_new(&origin, 3, 1, 0));
    // Both ends lie inside the first quarter, [0, 0.5], which is span 2, so the sub-curve itself
    // holds no vertex.
    GK_PARAM s{0.1, 2}, t{0.45, 2};
    NurbsPtr arc(gk_nurbs_sub(e.get(), &s, &t));
    ASSERT_TRUE(arc);
    GK_POINT c;
    double a = 0, b = 0, phi = 0;
    ASSERT_TRUE(gk_nurbs_ellipse_params(arc.get(), &c, &a, &b, &phi));
    EXPECT_NEAR(c.x, 0.0, 1e-12);
    EXPECT_NEAR(c.y, 0.0, 1e-12);
    EXPECT_NEAR(a, 1.0, 1e-12);  // the vertex at (0, 1), reached before (-3, 0)
    EXPECT_NEAR(b, 3.0, 1e-12);
    EXPECT_NEAR(phi, kPi / 2, 1e-12);
}

TEST(GkEllipseParams, RefusesNonElliptic)
{
    // With end weights of 1, a middle weight below 1 gives an ellipse, exactly 1 a parabola and
    // above 1 a hyperbola.
    const double parabola[] = {0, 0, 1, 1, 1, 1, 2, 0, 1};  // weights 1 1 1
    GK_POINT c;
    EXPECT_FALSE(gk_ellipse_params(parabola, &c, nullptr, nullptr, nullptr));
    // A zero middle weight puts the control point at infinity, so it has no Cartesian position to
    // work from.
    const double zero_middle[] = {0, 0, 1, 1, 1, 0, 2, 0, 1};
    EXPECT_FALSE(gk_ellipse_params(zero_middle, &c, nullptr, nullptr, nullptr));
}

// Both builders fill n + order knots and give n - order + 1 unit spans starting at 0, here three
// each. The uniform one starts at 1 - order, so that knots[order - 1] is 0.
TEST(GkKnots, UniformAndClamped)
{
    double u[6];
    gk_knots_uniform(4, 2, u);
    const double want_u[] = {-1, 0, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(u[i], want_u[i]);
    double c[8];
    gk_knots_clamped_uniform(5, 3, c);
    const double want_c[] = {0, 0, 0, 1, 2, 3, 3, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c[i], want_c[i]);
}

TEST(GkSplineNewLinear, PassesThroughItsPoints)
{
    const GK_POINT pts[] = {{0, 0}, {1, 2}, {3, 2}};
    GK_CURVE* rec = gk_spline_new_linear(pts, 3, nullptr);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->tag, GK_TAG_SPLINE);
    // The record keeps ownership, so n goes into no NurbsPtr and must not be used after
    // gk_curve_free.
    auto* n = static_cast<GK_NURBS*>(rec->data);
    EXPECT_EQ(rec->start.t, 0.0);
    EXPECT_EQ(rec->end.t, 2.0);
    // Point i lies at t = i, so 1.5 is halfway between (1, 2) and (3, 2).
    const GK_POINT p = eval(n, 1.5);
    EXPECT_NEAR(p.x, 2.0, 1e-15);
    EXPECT_NEAR(p.y, 2.0, 1e-15);
    EXPECT_EQ(rec->box.xmax, 3.0);
    EXPECT_EQ(rec->box.ymax, 2.0);
    gk_curve_free(rec);
    EXPECT_EQ(gk_spline_new_linear(pts, 1, nullptr), nullptr);
}

// Transforms of the control points move the curve the same way.
TEST(GkNurbsTransform, CurveFollowsTheMap)
{
    std::mt19937 rng(31);
    Spline s = random_spline(rng, 4, true);
    const GK_NURBS original = s.view();
    std::vector<GK_POINT> before;
    // random_spline clamps its knots to 0 and 4, so these samples take in both ends.
    for (int i = 0; i <= 20; ++i)
        before.push_back(eval(&original, 4.0 * i / 20.0));
    const GK_POINT v{1.5, -2.0};
    const GK_POINT centre{0.5, 0.25};
    // Unit length, which the reflection formula below depends on.
    const GK_POINT nrm{0.6, 0.8};
    const double ang = 0.9;
    for (int kind = 0; kind < 4; ++kind) {
        // The maps change points in place. Copying the Spline first gives each kind its own
        // arrays, and s stays as it was when before was sampled.
        Spline c = s;
        GK_NURBS n = c.view();
        switch (kind) {
        case 0: gk_nurbs_move(&n, &v); break;
        case 1: gk_nurbs_rotate(&n, &centre, std::cos(ang), std::sin(ang)); break;
        case 2: gk_nurbs_scale(&n, &v, 3.0); break;
        default: gk_nurbs_mirror(&n, &centre, &nrm); break;
        }
        for (int i = 0; i <= 20; ++i) {
            const GK_POINT p = before[i];
            GK_POINT want;
            if (kind == 0) {
                want = {p.x + v.x, p.y + v.y};
            } else if (kind == 1) {
                const double dx = p.x - centre.x, dy = p.y - centre.y;
                want = {centre.x + std::cos(ang) * dx - std::sin(ang) * dy,
                        centre.y + std::sin(ang) * dx + std::cos(ang) * dy};
            } else if (kind == 2) {
                // The scaling is about the origin and v is added afterwards, so v is no fixed
                // point: (1, 1) goes to (4.5, 1).
                want = {v.x + 3.0 * p.x, v.y + 3.0 * p.y};
            } else {
                // Twice the signed distance from the line through centre at right angles to nrm.
                const double h = 2.0 * ((p.x - centre.x) * nrm.x + (p.y - centre.y) * nrm.y);
                want = {p.x - h * nrm.x, p.y - h * nrm.y};
            }
            EXPECT_LT(dist(eval(&n, 4.0 * i / 20.0), want), 1e-11) << "kind " << kind;
        }
    }
}

// An offset is one distance all along the curve, which an uneven stretch can't keep. The refusal
// must come before any change, hence the checks on x0 and the offset; with a zero offset the same
// stretch is accepted.
TEST(GkNurbsTransform, OffsetNeedsASimilarity)
{
    const GK_POINT origin{0, 0};
    NurbsPtr n(gk_ellipse_nurbs_new(&origin, 2, 1, 0));
    n->offset = 0.5;
    GK_CURVE rec{};
    rec.tag = GK_TAG_ELLIPSE;
    // rec borrows the curve; n still frees it.
    rec.data = n.get();
    const double x0 = n->points[0];
    const GK_MATRIX stretch{{2, 0, 0, 0, 1, 0}};
    EXPECT_FALSE(gk_nurbs_transform(&rec, &stretch));
    EXPECT_EQ(n->points[0], x0);
    EXPECT_EQ(n->offset, 0.5);
    // Scales by 3 and mirrors, so the offset 0.5 becomes -1.5 as its side flips. The first point
    // goes from x = 2 to -3 * 2 + 1 = -5.
    const GK_MATRIX mirror_scale{{-3, 0, 1, 0, 3, 0}};
    ASSERT_TRUE(gk_nurbs_transform(&rec, &mirror_scale));
    EXPECT_NEAR(n->offset, -1.5, 1e-15);
    EXPECT_NEAR(n->points[0], -5.0, 1e-15);
    n->offset = 0.0;
    EXPECT_TRUE(gk_nurbs_transform(&rec, &stretch));
}

TEST(GkNurbsBox, ControlPointsGrownByTheOffset)
{
    // The middle triple is (1, 2) once divided by its weight 2. The control points span 0..3 by
    // -1..2, and the box grows by the size of the offset, 0.5, on every side although the offset
    // is negative.
    const double pts[] = {0, 0, 1, 2, 4, 2, 3, -1, 1};
    double knots[] = {0, 0, 0, 1, 1, 1};
    GK_NURBS n{const_cast<double*>(pts), knots, nullptr, -0.5, 3, 3, -1};
    GK_BOX box;
    ASSERT_TRUE(gk_nurbs_box(&n, &box));
    EXPECT_EQ(box.xmin, -0.5);
    EXPECT_EQ(box.ymin, -1.5);
    EXPECT_EQ(box.xmax, 3.5);
    EXPECT_EQ(box.ymax, 2.5);
}

// Sub-curves trace the original between their ends, on random splines.
TEST(GkNurbsSub, MatchesTheOriginal)
{
    std::mt19937 rng(77);
    for (int order = 2; order <= 6; ++order) {
        for (int rep = 0; rep < 6; ++rep) {
            Spline s = random_spline(rng, order, rep % 2 == 1);
            GK_NURBS r = s.view();
            std::uniform_real_distribution<double> u(s.t0(), s.t1());
            double a = u(rng), b = u(rng);
            if (rep == 0) {
                a = s.t0();
                b = s.t1();
            }
            if (rep == 1)
                b = s.knots[order];  // end on a knot
            if (a > b)
                std::swap(a, b);
            // Very short stretches are skipped, since gk_nurbs_sub may refuse them and the ASSERT
            // below would then fail.
            if (b - a < 1e-3)
                continue;
            // The start gets its real span from gk_nurbs_param_span, while the end keeps the last
            // span, n - 1, even where b lies in an earlier one.
            GK_PARAM pa{a, 0}, pb{b, s.n - 1};
            ASSERT_TRUE(gk_nurbs_param_span(&r, &pa));
            NurbsPtr sub(gk_nurbs_sub(&r, &pa, &pb));
            ASSERT_TRUE(sub) << "order " << order << " [" << a << ", " << b << "]";
            EXPECT_EQ(sub->order, order);
            EXPECT_DOUBLE_EQ(range_start(sub.get()), a);
            EXPECT_DOUBLE_EQ(range_end(sub.get()), b);
            for (int i = 0; i <= 30; ++i) {
                // The last sample is b itself, because the sum could round to just past the end of
                // the range.
                const double t = i == 30 ? b : a + (b - a) * i / 30.0;
                EXPECT_LT(dist(eval(sub.get(), t), eval(&r, t)), 1e-9)
                    << "order " << order << " t " << t;
            }
        }
    }
}

TEST(GkNurbsSub, TrimmingToKnotsKeepsThePointsBetween)
{
    Spline s{7, 4, {}, {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}};
    for (int i = 0; i < 7; ++i) {
        s.points.push_back(i);
        s.points.push_back(i % 2);
        s.points.push_back(1.0);
    }
    GK_NURBS r = s.view();
    GK_PARAM a{1.0, 4}, b{3.0, 6};
    NurbsPtr sub(gk_nurbs_sub(&r, &a, &b));
    ASSERT_TRUE(sub);
    // Between 1 and 3 a single interior knot remains, at 2: order 4 plus one gives 5 points.
    EXPECT_EQ(sub->n, 5);
    GK_PARAM c{2.0, 5}, d{2.0 + 1e-13, 5};
    EXPECT_EQ(gk_nurbs_sub(&r, &c, &d), nullptr);
    GK_PARAM outside{5.0, 6};
    EXPECT_EQ(gk_nurbs_sub(&r, &a, &outside), nullptr);
}

TEST(GkNurbsClosePeriodic, EndsMeetSmoothly)
{
    const int n = 8, order = 4;
    Spline s{n, order, {}, std::vector<double>(n + order)};
    for (int i = 0; i < n; ++i) {
        // The angle repeats after n - order + 1 = 5 points, but x keeps growing with i: points 0
        // and 5 share an angle, yet have x = 2 and 3.5. The ends don't match until
        // gk_nurbs_close_periodic has run.
        const double ang = 2.0 * kPi * i / (n - order + 1);
        s.points.push_back(std::cos(ang) * (2.0 + 0.3 * i));
        s.points.push_back(std::sin(ang));
        s.points.push_back(1.0);
    }
    GK_NURBS r = s.view();
    gk_nurbs_knots_uniform(&r);
    ASSERT_TRUE(gk_nurbs_close_periodic(&r));
    // Read after closing, which leaves the knots clamped. The end is taken in the last span, n -
    // 1, so its derivative comes from the left.
    GK_PARAM a{r.knots[order - 1], order - 1}, b{r.knots[n], n - 1};
    GK_POINT da[2], db[2];
    ASSERT_TRUE(gk_nurbs_sample(&r, &a, 1, da));
    ASSERT_TRUE(gk_nurbs_sample(&r, &b, 1, db));
    EXPECT_LT(dist(da[0], db[0]), 1e-12);
    EXPECT_LT(dist(da[1], db[1]), 1e-12);
    // Clamped: the ends are control points.
    EXPECT_NEAR(r.points[0], da[0].x, 1e-12);
    // Compared without dividing by the weight, which is 1 for these points.
    EXPECT_NEAR(r.points[3 * (n - 1)], db[0].x, 1e-12);
}
