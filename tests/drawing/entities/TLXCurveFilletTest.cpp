/*
 * Checks how CTLXCurve extends a curve to a point and rounds corners, against coordinates worked
 * out by hand. The parameterised tests send a table of cases through one body, the others build a
 * single shape. A fillet between two curves travels through a FilletRequest that carries inputs in
 * and results out, while a polyline corner is edited in a span list fetched from the polyline. All
 * fixtures share a base that compares two geomlib settings before and after each test.
 */
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// Guards shared geomlib state: SetUp notes the tolerance factor and unit scale, TearDown expects
// them back. A call that changes one for its own work and does not restore it fails the very test
// that made the call.
class ExtendAndFillet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_factor = gk_get_tolerance_factor();
        m_scale = gk_get_unit_scale();
    }
    void TearDown() override
    {
        EXPECT_DOUBLE_EQ(gk_get_tolerance_factor(), m_factor);
        EXPECT_DOUBLE_EQ(gk_get_unit_scale(), m_scale);
    }

    double m_factor = 0.0;
    double m_scale = 0.0;
};

// Tangent points come from a circle 1e-7 wider than the fillet, which
// meets a line about sqrt(2 r 1e-7) away from the true tangent point.
constexpr double kTangentSlack = 1e-3;

// Applies the slack to each coordinate. For the radii used here the offset stays below it: sqrt(2
// * 2 * 1e-7) = 6.3e-4 and sqrt(2 * 3 * 1e-7) = 7.7e-4. At radius 5 it reaches 1e-3, so a case
// with a larger fillet needs a wider slack.
void ExpectPoint(const CPoint2D& p, XY want, const char* what)
{
    EXPECT_NEAR(p.x, want.x, kTangentSlack) << what;
    EXPECT_NEAR(p.y, want.y, kTangentSlack) << what;
}

void MakeLine(CTLXCurve& line, XY a, XY b)
{
    line.SetLine(CPoint2D(a.x, a.y), CPoint2D(b.x, b.y), CTLXCurve::kLine);
}

// (0,0) - (10,0) - (10,10)
void MakeCornerPolyline(CTLXCurve& polyline)
{
    polyline.BeginPolyline(0.0, 0.0);
    polyline.AppendVertex(10.0, 0.0);
    polyline.AppendVertex(10.0, 10.0);
}

// --- Extending --------------------------------------------------------------------

struct ExtendCase
{
    const char* name;
    int kind;       // 1 line, 6 the corner polyline
    XY target;
    int atEnd;
    XY start, end;
    double length;
};

class Extend : public ExtendAndFillet, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(Extend, MovesTheEndAlongTheCurve)
{
    const ExtendCase& c = GetParam();
    CTLXCurve entity(1, kTestTolerance);
    // Any kind other than kLine builds the corner polyline, so a case with a third kind needs a
    // branch of its own.
    if (c.kind == CTLXCurve::kLine)
        MakeLine(entity, {0.0, 0.0}, {10.0, 0.0});
    else
        MakeCornerPolyline(entity);
    // Cleared after building, so that the flag found set below can only come from ExtendToPoint.
    entity.SetGeometryChanged(false);
    ASSERT_EQ(entity.ExtendToPoint(c.target.x, c.target.y, c.atEnd), 1);
    EXPECT_EQ(entity.GetKind(), c.kind);
    EXPECT_TRUE(entity.IsGeometryChanged());
    ExpectEnds(entity, c.start, c.end);
    EXPECT_NEAR(entity.GetLength(), c.length, 1e-6);
}

// Distances are laid off from the end of the span that stays put. LineEnd: (0, 0) to (20, 5) is
// 20.616, set along the x axis. PolylineEndAlongLastSpan: (10, 0) to (12, 20) is 20.100, so the
// end goes to (10, 20.100) and the length to 30.100. A target on a span cuts there: (4, 0) leaves
// 6 + 10 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, Extend,
    ::testing::Values(
        // The length becomes |T - S|, the direction stays.
        ExtendCase{"LineEnd", 1, {20.0, 5.0}, 1, {0.0, 0.0}, {std::sqrt(425.0), 0.0}, std::sqrt(425.0)},
        ExtendCase{"LineStart", 1, {-3.0, 4.0}, 0, {10.0 - std::hypot(13.0, 4.0), 0.0}, {10.0, 0.0},
                   std::hypot(13.0, 4.0)},
        ExtendCase{"PolylineCutOnLastSpan", 6, {10.0, 5.0}, 1, {0.0, 0.0}, {10.0, 5.0}, 15.0},
        ExtendCase{"PolylineCutOnFirstSpan", 6, {4.0, 0.0}, 0, {4.0, 0.0}, {10.0, 10.0}, 16.0},
        // The new vertex lies |T - start of the last span| from that start.
        ExtendCase{"PolylineEndAlongLastSpan", 6, {12.0, 20.0}, 1, {0.0, 0.0},
                   {10.0, std::hypot(2.0, 20.0)}, 10.0 + std::hypot(2.0, 20.0)},
        ExtendCase{"PolylineStartAlongFirstSpan", 6, {-5.0, 3.0}, 0,
                   {10.0 - std::hypot(15.0, 3.0), 0.0}, {10.0, 10.0}, 10.0 + std::hypot(15.0, 3.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtendAndFillet, ArcEndFollowsItsCircle)
{
    CTLXCurve arc(1, kTestTolerance);
    arc.SetArc(CPoint2D(0.0, 0.0), 1.0, 0.0, kPi / 2.0, 1);
    // The target only gives a direction from the centre: (-3, 3) is 4.24 away at 135 degrees, so
    // the end of the unit arc moves on to 135 degrees and the length becomes 3 pi / 4.
    ASSERT_EQ(arc.ExtendToPoint(-3.0, 3.0, 1), 1);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    ExpectEnds(arc, {1.0, 0.0}, {-std::sqrt(0.5), std::sqrt(0.5)});
    EXPECT_NEAR(arc.GetLength(), 3.0 * kPi / 4.0, 1e-9);
}

TEST_F(ExtendAndFillet, EllipticalArcEndMovesToTheNearestPoint)
{
    CTLXCurve arc(1, kTestTolerance);
    arc.SetEllipticalArc(0.0, 0.0, 2.0, 1.0, 0.0, 0.0, kPi / 2.0, true, true);
    ASSERT_EQ(arc.ExtendToPoint(-3.0, 0.0, 1), 1);
    const auto* data = arc.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->m_endAngle - data->m_startAngle, kPi, 1e-6);
}

TEST_F(ExtendAndFillet, OtherKindsAreNotExtended)
{
    CTLXCurve circle(1, kTestTolerance);
    circle.SetCircle(0.0, 0.0, 1.0);
    circle.SetGeometryChanged(false);
    EXPECT_EQ(circle.ExtendToPoint(5.0, 5.0, 1), 0);
    EXPECT_FALSE(circle.IsGeometryChanged());
}

// --- Fillets ----------------------------------------------------------------------

struct FilletCase
{
    const char* name;
    XY a0, a1, b0, b1;
    double radius;
    int fillet;
    XY corner, centre, tangentA, tangentB;
    // 1 means that the line's end goes to the fillet, 0 its start. In the table A runs towards the
    // corner and B away from it.
    int moveEndA, moveEndB;
};

class Fillet : public ExtendAndFillet, public ::testing::WithParamInterface<FilletCase> {};

TEST_P(Fillet, BetweenTwoLines)
{
    const FilletCase& c = GetParam();
    CTLXCurve a(1, kTestTolerance), b(2, kTestTolerance);
    MakeLine(a, c.a0, c.a1);
    MakeLine(b, c.b0, c.b1);
    CTLXCurve::FilletRequest request;
    request.other = &b;
    // Both picks lie 0.5 beside their line, which relies on A being horizontal and B vertical. For
    // A from (0, 0) to (10, 0) the pick is (5, 0.5) and its foot (5, 0).
    request.pickA = CPoint2D((c.a0.x + c.a1.x) / 2.0, (c.a0.y + c.a1.y) / 2.0 + 0.5);
    request.pickB = CPoint2D((c.b0.x + c.b1.x) / 2.0 + 0.5, (c.b0.y + c.b1.y) / 2.0);
    request.radius = c.radius;
    ASSERT_EQ(a.ComputeFillet(request), 1);
    EXPECT_EQ(request.filletA, c.fillet);
    EXPECT_EQ(request.filletB, c.fillet);
    ExpectPoint(request.corner, c.corner, "corner");
    ExpectPoint(request.centre, c.centre, "centre");
    ExpectPoint(request.tangentA, c.tangentA, "tangent on A");
    ExpectPoint(request.tangentB, c.tangentB, "tangent on B");
    EXPECT_EQ(request.moveEndA, c.moveEndA);
    EXPECT_EQ(request.moveEndB, c.moveEndB);
    // The picks are replaced by their feet; the entities stay.
    EXPECT_NEAR(request.pickA.y, c.a0.y, 1e-9);
    ExpectEnds(a, c.a0, c.a1);
    ExpectEnds(b, c.b0, c.b1);
}

// Radius 2 in the right angle at (10, 0) puts the centre at (8, 2) and the tangent points at (8,
// 0) and (10, 2). Lines that stop short or run past the corner give the same result, as the corner
// comes from the lines' extensions. Radius 0 still succeeds, with all four points in the corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fillet,
    ::testing::Values(
        FilletCase{"ZeroRadiusGivesTheCorner", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 0.0, 0,
                   {10, 0}, {10, 0}, {10, 0}, {10, 0}, 1, 0},
        FilletCase{"MeetingLines", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 2.0, 1,
                   {10, 0}, {8, 2}, {8, 0}, {10, 2}, 1, 0},
        FilletCase{"LinesShortOfTheCorner", {0, 0}, {8, 0}, {10, 2}, {10, 10}, 2.0, 1,
                   {10, 0}, {8, 2}, {8, 0}, {10, 2}, 1, 0},
        FilletCase{"CrossingLines", {0, 0}, {12, 0}, {10, -3}, {10, 10}, 2.0, 1,
                   {10, 0}, {8, 2}, {8, 0}, {10, 2}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtendAndFillet, ParallelLinesHaveNoFillet)
{
    CTLXCurve a(1, kTestTolerance), b(2, kTestTolerance);
    MakeLine(a, {0, 0}, {5, 0});
    MakeLine(b, {5, 0}, {10, 0});
    CTLXCurve::FilletRequest request;
    request.other = &b;
    request.pickA = CPoint2D(2.0, 0.0);
    request.pickB = CPoint2D(7.0, 0.0);
    request.radius = 1.0;
    EXPECT_EQ(a.ComputeFillet(request), 0);
}

TEST_F(ExtendAndFillet, OnlyCurvesCanBeFilleted)
{
    CTLXCurve circle(1, kTestTolerance), line(2, kTestTolerance);
    circle.SetCircle(0.0, 0.0, 1.0);
    MakeLine(line, {0, 0}, {5, 0});
    EXPECT_EQ(circle.CanFillet(), 0);
    EXPECT_EQ(line.CanFillet(), 1);
    CTLXCurve::FilletRequest request;
    request.other = &line;
    EXPECT_EQ(circle.ComputeFillet(request), 0);
}

TEST_F(ExtendAndFillet, FilletOnChordsOfACircleTouchesTheCircle)
{
    // 100 chords of the circle of radius 20 about the origin; the tangent
    // point falls in the middle of a chord, whose sagitta is 0.0017.
    CTLXCurve chords(1, kTestTolerance), line(2, kTestTolerance);
    const double step = 1.5 * kPi / 180.0;
    // The centre lies 20 + 3 = 23 from the origin at y = 10 - 3 = 7, so x = sqrt(480) = 21.909, a
    // direction of 17.7 degrees. Starting 31.5 steps before it puts the tangent point halfway
    // between vertices 31 and 32.
    const double first = std::atan2(7.0, std::sqrt(23.0 * 23.0 - 49.0)) - 31.5 * step;
    chords.BeginPolyline(20.0 * std::cos(first), 20.0 * std::sin(first));
    for (int i = 1; i <= 100; ++i)
        chords.AppendVertex(20.0 * std::cos(first + i * step), 20.0 * std::sin(first + i * step));
    MakeLine(line, {-30, 10}, {30, 10});
    CTLXCurve::FilletRequest request;
    request.other = &line;
    request.pickA = CPoint2D(18.8, 6.8);
    request.pickB = CPoint2D(25.0, 10.0);
    request.radius = 3.0;
    ASSERT_EQ(chords.ComputeFillet(request), 1);
    // The fillet touches the circle the chords stand for, not the chords.
    EXPECT_NEAR(std::hypot(request.centre.x, request.centre.y), 23.0, 1e-6);
    // With the distance of 23 this fixes the centre. A fillet laid against the flat chord would
    // have its centre 0.0017 nearer the origin, far outside 1e-6.
    EXPECT_NEAR(request.centre.y, 7.0, 1e-6);
    EXPECT_NEAR(std::hypot(request.tangentA.x, request.tangentA.y), 20.0, kTangentSlack);
    EXPECT_EQ(chords.GetSegmentCount(), 100);
}

// --- Polyline corners -------------------------------------------------------------

class PolylineCorner : public ExtendAndFillet
{
protected:
    void MakePolyline(std::initializer_list<XY> points)
    {
        bool first = true;
        for (const XY& p : points) {
            if (first)
                m_polyline.BeginPolyline(p.x, p.y);
            else
                m_polyline.AppendVertex(p.x, p.y);
            first = false;
        }
        m_polyline.GetSegmentList(m_spans, false);
    }

    CTLXCurve m_polyline{1, kTestTolerance};
    CLineArcArray m_spans;
};

TEST_F(PolylineCorner, ClosingCornerOfARectangleGetsItsArcFirst)
{
    MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(m_spans.GetSize(), 4);
    // Index 3 is the corner after the last span, which on this closed polyline lies at (0, 0). Its
    // arc goes to the front of the list, so the old spans move up by one: the first to 1, the last
    // to 4.
    ASSERT_EQ(m_polyline.FilletPolylineCorner(m_spans, 3, 2.0), 1);
    ASSERT_EQ(m_spans.GetSize(), 5);
    const CLineArc& arc = *m_spans.GetAt(0);
    ASSERT_TRUE(arc.IsArc());
    EXPECT_NEAR(arc.m_centreX, 2.0, kTangentSlack);
    EXPECT_NEAR(arc.m_centreY, 2.0, kTangentSlack);
    EXPECT_NEAR(arc.m_radius, 2.0, kTangentSlack);
    EXPECT_NEAR(arc.m_sweep, kPi / 2.0, kTangentSlack);
    EXPECT_NEAR(m_spans.GetAt(1)->m_startX, 2.0, kTangentSlack);
    EXPECT_NEAR(m_spans.GetAt(4)->m_endY, 2.0, kTangentSlack);
}

TEST_F(PolylineCorner, InnerCornerTurningRightGetsClockwiseArc)
{
    MakePolyline({{0, 10}, {10, 10}, {10, 0}});
    ASSERT_EQ(m_polyline.FilletPolylineCorner(m_spans, 0, 3.0), 1);
    ASSERT_EQ(m_spans.GetSize(), 3);
    const CLineArc& arc = *m_spans.GetAt(1);
    ASSERT_TRUE(arc.IsArc());
    EXPECT_NEAR(arc.m_sweep, -kPi / 2.0, kTangentSlack);
    EXPECT_NEAR(m_spans.GetAt(0)->m_endX, 7.0, kTangentSlack);
    EXPECT_NEAR(m_spans.GetAt(2)->m_startY, 7.0, kTangentSlack);
}

TEST_F(PolylineCorner, CollinearSpansStayAsTheyAre)
{
    MakePolyline({{0, 0}, {5, 0}, {10, 0}});
    ASSERT_EQ(m_spans.GetSize(), 2);
    EXPECT_EQ(m_polyline.FilletPolylineCorner(m_spans, 0, 1.0), 0);
    ASSERT_EQ(m_spans.GetSize(), 2);
    EXPECT_DOUBLE_EQ(m_spans.GetAt(0)->m_endX, 5.0);
    EXPECT_DOUBLE_EQ(m_spans.GetAt(1)->m_startX, 5.0);
}

TEST_F(PolylineCorner, RefusesBadIndexAndArcSpans)
{
    MakePolyline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(m_polyline.FilletPolylineCorner(m_spans, 2, 1.0), 0);
    EXPECT_EQ(m_polyline.FilletPolylineCorner(m_spans, -1, 1.0), 0);
    // Centre (10, 15) and radius 5 at angle -pi / 2 give (10, 10), so the arc starts at the last
    // vertex. Corner 1 now joins a line to an arc and is refused.
    m_polyline.AppendArcSpan(10.0, 15.0, 5.0, -kPi / 2.0, kPi, 1, false);
    m_polyline.GetSegmentList(m_spans, false);
    EXPECT_EQ(m_polyline.FilletPolylineCorner(m_spans, 1, 1.0), 0);
    EXPECT_EQ(m_spans.GetSize(), 3);
}

} // namespace
