/*
 * Tests arcs built from points, centres, chords and sweeps, then vertex insertion, Bezier
 * flattening and the helpers that append to polyline records. Most checks read the stored geometry
 * back span by span through the geometry library and set it beside the radius, sweep and chord
 * that the setters hand out. The fixture tests reuse one curve, with each setter replacing what
 * the last one left, while the final two tests work on records directly.
 */
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "drawing/entities/GkCurvePtr.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct SpanInfo
{
    bool arc = false;
    GK_POINT centre{};
    GK_POINT end{};
    double radius = 0.0;
    double startAngle = 0.0;
    // In radians and signed: positive runs counter-clockwise, negative clockwise.
    double sweep = 0.0;
};

// Span i runs from vertex i to vertex i + 1, so end is the later vertex. A failed read is recorded
// as a test failure but doesn't stop the test. The direction is required by the call and dropped,
// since the sign of the sweep already tells it.
SpanInfo Span(const GK_CURVE* record, int i)
{
    SpanInfo s;
    int32_t direction = 0;
    EXPECT_TRUE(gk_pline_get_span(record, i, &s.arc, &s.centre, &s.end, &s.radius, &s.startAngle,
                                  &s.sweep, &direction));
    return s;
}

class ArcsFromPoints : public ::testing::Test
{
protected:

    // Google Test builds a new fixture object for each test, so nothing carries over from one test
    // to the next.
    CTLXCurve m_curve{-1, kTestTolerance};
};

} // namespace

TEST_F(ArcsFromPoints, ThreePointsRunCounterClockwiseAndMinorTakesTheShortWay)
{
    const CPoint2D start(1, 0), centre(0, 0), towards(0, -1);
    double r = 0, s = 0, chord = 0;
    ASSERT_EQ(m_curve.SetArcThreePoints(start, centre, towards, &r, &s, &chord), 1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kArc);
    // Counter-clockwise from (1, 0) to (0, -1) is three quarters of a turn, 1.5 pi. The short way
    // is a clockwise quarter, -pi / 2.
    EXPECT_NEAR(Span(m_curve.GetGeometry(), 0).sweep, 1.5 * kPi, 1e-9);
    EXPECT_NEAR(s, 1.5 * kPi, 1e-12);
    EXPECT_NEAR(r, 1.0, 1e-12);
    EXPECT_NEAR(chord, std::sqrt(2.0), 1e-12);

    ASSERT_EQ(m_curve.SetArcMinor(start, centre, towards), 1);
    EXPECT_NEAR(Span(m_curve.GetGeometry(), 0).sweep, -kPi / 2, 1e-9);

    // With 0 as the direction, the same points give the clockwise quarter in the geometry.
    ASSERT_EQ(m_curve.SetArcDirected(start, centre, towards, 0, &r, &s, &chord), 1);
    EXPECT_NEAR(Span(m_curve.GetGeometry(), 0).sweep, -kPi / 2, 1e-9);
    EXPECT_NEAR(s, 1.5 * kPi, 1e-12) << "the sweep given out stays counter-clockwise";
}

TEST_F(ArcsFromPoints, StartCentreSweepReportsTheChord)
{
    double r = 0, s = 0, chord = 0;
    // A quarter turn from (0, 1) about the origin ends at (-1, 0), and those two points are
    // sqrt(2) apart.
    ASSERT_EQ(m_curve.SetArcStartCentreSweep(CPoint2D(0, 1), CPoint2D(0, 0), kPi / 2, &r, &s,
                                             &chord),
              1);
    EXPECT_NEAR(chord, std::sqrt(2.0), 1e-12);
    GK_POINT end{};
    ASSERT_TRUE(gk_curve_end_point(m_curve.GetGeometry(), &end));
    EXPECT_NEAR(end.x, -1.0, 1e-9);
    EXPECT_NEAR(end.y, 0.0, 1e-9);
}

TEST_F(ArcsFromPoints, ChordAndSweepFindTheMatchingCentre)
{
    struct Case { double sweep; double centreY; };
    // The radius is half the chord over sin(sweep / 2): 1 / sin(45 degrees) = sqrt(2) for all
    // three rows. The centre then lies 1 from the chord. A counter-clockwise quarter from (1, 0)
    // to (-1, 0) bulges upwards, so its centre is below at y = -1; turning the other way or going
    // past half a turn moves it to y = 1.
    for (const Case& k : {Case{kPi / 2, -1.0}, Case{-kPi / 2, 1.0}, Case{1.5 * kPi, 1.0}}) {
        double r = 0, s = 0, chord = 0;
        ASSERT_EQ(m_curve.SetArcChordSweep(CPoint2D(1, 0), CPoint2D(-1, 0), k.sweep, &r, &s, &chord),
                  1)
            << k.sweep;
        EXPECT_NEAR(r, std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(chord, 2.0, 1e-12);
        const SpanInfo span = Span(m_curve.GetGeometry(), 0);
        ASSERT_TRUE(span.arc);
        EXPECT_NEAR(span.centre.x, 0.0, 1e-9) << k.sweep;
        EXPECT_NEAR(span.centre.y, k.centreY, 1e-9) << k.sweep;
        EXPECT_NEAR(std::fabs(span.sweep), std::fabs(k.sweep), 1e-9) << k.sweep;
    }
}

TEST_F(ArcsFromPoints, DegenerateInputLeavesAnEmptyEntity)
{
    // Set beforehand to show that a refused arc clears the geometry and kind but keeps the layer.
    m_curve.SetLayer(3);
    const CPoint2D o(0, 0), a(1, 0);
    // The start lies on the centre, so there is no radius.
    EXPECT_EQ(m_curve.SetArcThreePoints(o, o, a, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_curve.SetArcThreePoints(a, o, CPoint2D(2, 0), nullptr, nullptr, nullptr), 0)
        << "no sweep";
    EXPECT_EQ(m_curve.SetArcStartCentreSweep(a, o, 0.0, nullptr, nullptr, nullptr), 0);
    // Equal end points give a chord of length zero, which fixes no circle.
    EXPECT_EQ(m_curve.SetArcChordSweep(a, a, 1.0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_curve.SetArcChordSweep(o, a, 2 * kPi, nullptr, nullptr, nullptr), 0)
        << "a whole turn has no circle through two points";
    // Collinear points make no arc, also when no output is asked for.
    EXPECT_EQ(m_curve.SetArcThroughPoints(o, CPoint2D(1, 0), CPoint2D(2, 0), nullptr, nullptr,
                                          nullptr),
              0);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kNone);
    EXPECT_EQ(m_curve.GetGeometry(), nullptr);
    EXPECT_EQ(m_curve.GetLayer(), 3);
    // A middle point so far out that the circle through the three overflows.
    EXPECT_EQ(m_curve.SetArcThroughPoints(CPoint2D(10, 0), CPoint2D(1e300, 1e300), CPoint2D(0, 10), nullptr,
                                          nullptr, nullptr),
              0);
    EXPECT_EQ(m_curve.GetGeometry(), nullptr);
}

TEST_F(ArcsFromPoints, ThroughPointsGivesRadiusAndSweep)
{
    double r = 0, s = 0, chord = 0;
    // The upper half of a circle of radius 2: the sweep is pi and the chord is the diameter, 4.
    ASSERT_EQ(m_curve.SetArcThroughPoints(CPoint2D(2, 0), CPoint2D(0, 2), CPoint2D(-2, 0), &r, &s,
                                          &chord),
              1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kArc);
    EXPECT_NEAR(r, 2.0, 1e-9);
    EXPECT_NEAR(s, kPi, 1e-9);
    EXPECT_NEAR(chord, 4.0, 1e-12);
}

TEST_F(ArcsFromPoints, InsertingIntoASemicircleKeepsBothHalvesOnTheCircle)
{
    ASSERT_EQ(m_curve.SetArcStartCentreSweep(CPoint2D(1, 0), CPoint2D(0, 0), kPi, nullptr, nullptr,
                                             nullptr),
              1);
    ASSERT_EQ(m_curve.InsertVertex(CPoint2D(0, 1), 0, 0), 1);
    const GK_CURVE* g = m_curve.GetGeometry();
    // The arc was a polyline of two vertices, so splitting its one span gives three.
    ASSERT_EQ(gk_pline_vertex_count(g), 3);
    for (int i = 0; i < 2; ++i) {
        const SpanInfo s = Span(g, i);
        ASSERT_TRUE(s.arc);
        // The tangent of a quarter of the sweep is the bulge of a span. Each half sweeps pi / 2,
        // so the bulge is tan(pi / 8), about 0.414.
        EXPECT_NEAR(std::tan(s.sweep / 4), std::tan(kPi / 8), 1e-9);
        EXPECT_NEAR(s.radius, 1.0, 1e-9);
    }
    EXPECT_NEAR(Span(g, 0).end.y, 1.0, 1e-12);

    // A point a third of the way round splits the arc by angle.
    ASSERT_EQ(m_curve.SetArcStartCentreSweep(CPoint2D(1, 0), CPoint2D(0, 0), kPi, nullptr, nullptr,
                                             nullptr),
              1);
    ASSERT_EQ(m_curve.InsertVertex(CPoint2D(std::cos(kPi / 3), std::sin(kPi / 3)), 0, 0), 1);
    // The point at 60 degrees leaves 60 and 120 degrees. A split that gave both parts the same
    // sweep would pass the halfway case above but fail here.
    EXPECT_NEAR(Span(m_curve.GetGeometry(), 0).sweep, kPi / 3, 1e-9);
    EXPECT_NEAR(Span(m_curve.GetGeometry(), 1).sweep, 2 * kPi / 3, 1e-9);
}

TEST_F(ArcsFromPoints, InsertVertexModes)
{
    struct Case { int mode; int index; int result; double x0; double xLast; int count; };
    // Mode -1 puts the point before the first vertex, mode 1 after the last, and mode 0 after the
    // vertex at the index. In mode 0 an index of 5 or -2 is out of range: the result is 0 and the
    // three vertices stay as they were.
    for (const Case& k : {Case{1, 0, 1, 0, 5, 4}, Case{-1, 0, 1, 5, 20, 4}, Case{0, 1, 1, 0, 20, 4},
                          Case{0, 5, 0, 0, 20, 3}, Case{0, -2, 0, 0, 20, 3}}) {
        // Starts the polyline afresh, so a row doesn't see the vertex inserted by the one before.
        m_curve.BeginPolyline(0, 0);
        m_curve.AppendVertex(10, 0);
        m_curve.AppendVertex(20, 0);
        EXPECT_EQ(m_curve.InsertVertex(CPoint2D(5, 5), k.index, k.mode), k.result) << k.mode;
        CPointArray v;
        m_curve.GetVertexArray(v);
        ASSERT_EQ(v.GetSize(), k.count) << k.mode << " " << k.index;
        EXPECT_EQ(v.GetAt(0)->x, k.x0);
        EXPECT_EQ(v.GetAt(v.GetSize() - 1)->x, k.xLast);
    }
    // Inserted after vertex 1: the new point sits between 10 and 20 with straight spans.
    m_curve.BeginPolyline(0, 0);
    m_curve.AppendVertex(10, 0);
    m_curve.AppendVertex(20, 0);
    m_curve.InsertVertex(CPoint2D(15, 3), 1, 0);
    // Span 1 now ends at the new vertex, and span 2 goes on from there to (20, 0).
    EXPECT_EQ(Span(m_curve.GetGeometry(), 1).end.x, 15.0);
    EXPECT_FALSE(Span(m_curve.GetGeometry(), 2).arc);
}

TEST_F(ArcsFromPoints, BezierPolyline)
{
    CPointArray straight;
    for (int i = 0; i < 4; ++i)
        straight.AddXY(i * 10.0, 0.0);
    // Four control points of degree 3 on one line flatten to just the two end vertices.
    ASSERT_EQ(m_curve.SetBezierPolyline(straight, nullptr, 0, 3, 0), 1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(gk_pline_vertex_count(m_curve.GetGeometry()), 2);

    EXPECT_EQ(m_curve.SetBezierPolyline(straight, nullptr, 0, 9, 0), 0);
    // Degree n takes n + 1 control points, so degree 4 needs five and four are given.
    EXPECT_EQ(m_curve.SetBezierPolyline(straight, nullptr, 0, 4, 0), 0) << "too few points";
    EXPECT_EQ(m_curve.SetBezierPolyline(straight, nullptr, 0, 0, 0), 0);
    // The refused calls also dropped the polyline built by the successful call before them.
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kNone);

    // A quadratic arch: the flattened points stay on the curve and end on its ends.
    CPointArray arch;
    arch.AddXY(0, 0);
    arch.AddXY(50, 100);
    arch.AddXY(100, 0);
    ASSERT_EQ(m_curve.SetBezierPolyline(arch, nullptr, 0, 2, 4), 1);
    CPointArray v;
    m_curve.GetVertexArray(v);
    ASSERT_GT(v.GetSize(), 8);
    EXPECT_LT(v.GetSize(), 300);
    EXPECT_EQ(v.GetAt(v.GetSize() - 1)->x, 100.0);
    for (int i = 0; i < v.GetSize(); ++i) {
        // With control x values 0, 50 and 100, x is exactly 100t, so t can be taken back from it.
        // The height is 2t(1 - t) * 100, for example 50 at t = 0.5.
        const double t = v.GetAt(i)->x / 100.0;
        EXPECT_NEAR(v.GetAt(i)->y, 200.0 * t * (1 - t), 1e-6);
    }

    // Weights pull the first halving point: a rational quarter circle is
    // split on the circle itself.
    CPointArray quarter;
    quarter.AddXY(1, 0);
    quarter.AddXY(1, 1);
    quarter.AddXY(0, 1);
    // A middle weight of cos(45 degrees) makes the quadratic an exact quarter circle. Its point at
    // t = 0.5 is (0.707, 0.707); without weights it would be (0.75, 0.75), off the circle.
    const double weights[] = {1.0, std::sqrt(0.5), 1.0};
    ASSERT_EQ(m_curve.SetBezierPolyline(quarter, weights, 3, 2, 4), 1);
    m_curve.GetVertexArray(v);
    bool onCircle = false;
    for (int i = 0; i < v.GetSize(); ++i)
        onCircle = onCircle || (std::fabs(v.GetAt(i)->x - std::sqrt(0.5)) < 1e-12 &&
                                std::fabs(v.GetAt(i)->y - std::sqrt(0.5)) < 1e-12);
    EXPECT_TRUE(onCircle);

    // Degree 1 with the piecewise step must stay within the polygon.
    CPointArray two;
    two.AddXY(0, 0);
    two.AddXY(4, 0);
    ASSERT_EQ(m_curve.SetBezierPolyline(two, nullptr, 0, 1, 0), 1);
    double x = 0, y = 0;
    m_curve.GetEndPoint(1, x, y);
    EXPECT_EQ(x, 4.0);
}

TEST(PolylineRecordBuild, AppendCurveBridgesGapsAndCopiesArcs)
{
    // The target stops at (-5, 0) and the source starts at (1, 0), so a straight span has to close
    // the gap before the arc is copied: three vertices and two spans.
    GkCurvePtr target(NewPolylineFromPoint(CPoint2D(-5, 0)));
    GkCurvePtr source(NewPolylineFromPoint(CPoint2D(1, 0)));
    const GK_POINT m{0, 1}, e{-1, 0};
    gk_pline_append_vertex_ex(source.get(), &m, &e);
    AppendCurveToPolyline(source.get(), target.get());
    ASSERT_EQ(gk_pline_vertex_count(target.get()), 3);
    EXPECT_FALSE(Span(target.get(), 0).arc);
    const SpanInfo arc = Span(target.get(), 1);
    EXPECT_TRUE(arc.arc);
    EXPECT_NEAR(arc.sweep, kPi, 1e-9);

    const GK_POINT a{-1, 0}, b{-1, 7};
    // This line starts at (-1, 0), where the target now ends, so one vertex is added.
    GkCurvePtr line(gk_line_new(&a, &b));
    AppendCurveToPolyline(line.get(), target.get());
    EXPECT_EQ(gk_pline_vertex_count(target.get()), 4) << "no bridge for a start already reached";
    // A null source is accepted and adds nothing.
    AppendCurveToPolyline(nullptr, target.get());
    EXPECT_EQ(gk_pline_vertex_count(target.get()), 4);
}

TEST(PolylineRecordBuild, ArcPointsAndSmallArcs)
{
    CPoint2D s, m, e;
    // Centre (1, 1), radius 2, from angle 0 through pi: start (3, 1), middle (1, 3), end (-1, 1).
    ArcPoints(1, 1, 2, 0, kPi, s, m, e);
    EXPECT_NEAR(s.x, 3, 1e-12);
    EXPECT_NEAR(m.y, 3, 1e-12);
    EXPECT_NEAR(e.x, -1, 1e-12);

    GkCurvePtr record(NewPolylineFromPoint(CPoint2D(5, 0)));
    ArcPoints(0, 0, 5, 0, 0.05, s, m, e);
    AppendArcSpanToRecord(record.get(), s, e, 5, 0, 0.05, 1);
    EXPECT_FALSE(Span(record.get(), 0).arc) << "r x s = 0.25 and s < 0.1: straight";
    // Starts at the angle where the last span ended, so the two join. The sweep of 0.1 is no
    // longer below the limit, and the span stays an arc.
    ArcPoints(0, 0, 5, 0.05, 0.1, s, m, e);
    AppendArcSpanToRecord(record.get(), s, e, 5, 0.05, 0.1, 1);
    EXPECT_TRUE(Span(record.get(), 1).arc);
}
