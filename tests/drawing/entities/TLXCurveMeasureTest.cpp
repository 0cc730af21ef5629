/*
 * Checks signed area, length and lengthening on shapes whose measures are known in closed form or
 * can be bounded. The area tests call free functions on geomlib curves, the others go through one
 * fixture entity that is given a new shape whenever a test needs one. Lengthening takes a signed
 * change and the end to move; a refused change returns 0 and must leave the curve as it was.
 */
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class Measures : public ::testing::Test
{
protected:
    CTLXCurve m_curve{-1, kTestTolerance};
};

// Gives a ring of side 10 with (x0, y0) as its lower left corner; the first point is repeated as
// the fifth to close it.
GkCurvePtr Square(double x0, double y0, bool counterClockwise)
{
    const GK_POINT ccw[] = {{x0, y0}, {x0 + 10, y0}, {x0 + 10, y0 + 10}, {x0, y0 + 10}, {x0, y0}};
    const GK_POINT cw[] = {{x0, y0}, {x0, y0 + 10}, {x0 + 10, y0 + 10}, {x0 + 10, y0}, {x0, y0}};
    return GkCurvePtr(gk_pline_new_from(counterClockwise ? ccw : cw, 5));
}

} // namespace

TEST_F(Measures, SquareOrientationAndArea)
{
    for (const bool ccw : {true, false}) {
        GkCurvePtr square = Square(0, 0, ccw);
        // Counterclockwise curves have negative area here, clockwise ones positive; passing true
        // drops the sign.
        EXPECT_NEAR(CurveSignedArea(square.get(), false), ccw ? -100 : 100, 1e-9);
        EXPECT_NEAR(CurveSignedArea(square.get(), true), 100, 1e-9);
        EXPECT_EQ(IsCurveClockwise(square.get()), !ccw);
    }
    // Far from the origin the area is measured on a moved copy.
    GkCurvePtr far = Square(20000, 0, true);
    EXPECT_NEAR(CurveSignedArea(far.get(), false), -100, 1e-9);

    const GK_POINT a{0, 0}, b{1, 1};
    GkCurvePtr line(gk_line_new(&a, &b));
    EXPECT_EQ(CurveSignedArea(line.get(), true), 0.0);
    // Zero area falls on the clockwise side, so a true result does not prove that the curve
    // encloses anything.
    EXPECT_TRUE(IsCurveClockwise(line.get()));
}

TEST_F(Measures, CircleOfTwoHalfArcs)
{
    for (const double sweep : {kPi, -kPi}) {
        // Starts the shape anew, so that the second pass does not add its arcs to those of the
        // first.
        m_curve.BeginPolyline(1, 0);
        m_curve.AppendArcSpan(0, 0, 1, 0, sweep, 1, false);
        m_curve.AppendArcSpan(0, 0, 1, sweep, sweep, 1, false);
        EXPECT_NEAR(CurveSignedArea(m_curve.GetGeometry(), true), kPi, 1e-9) << sweep;
        EXPECT_NEAR(CurveSignedArea(m_curve.GetGeometry(), false), sweep > 0 ? -kPi : kPi, 1e-9);
        EXPECT_NEAR(m_curve.GetArea(), kPi, 1e-9);
    }
}

TEST_F(Measures, LengthsByKind)
{
    m_curve.SetCircle(0, 0, 2);
    EXPECT_NEAR(m_curve.GetLength(), 4 * kPi, 1e-9);
    EXPECT_NEAR(m_curve.GetArea(), 4 * kPi, 1e-9);
    m_curve.SetLine(CPoint2D(0, 0), CPoint2D(3, 4), CTLXCurve::kConstructionLine);
    EXPECT_EQ(m_curve.GetLength(), 0.0);
    CTLXCurve::PointRecord point;
    m_curve.SetPoint(point);
    EXPECT_EQ(m_curve.GetLength(), 0.0);
    m_curve.SetLine(CPoint2D(0, 0), CPoint2D(3, 4), CTLXCurve::kLine);
    EXPECT_NEAR(m_curve.GetLength(), 5.0, 1e-12);
    EXPECT_EQ(m_curve.GetArea(), 0.0);
}

TEST_F(Measures, LengthenALine)
{
    m_curve.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    ASSERT_EQ(m_curve.Lengthen(5, true), 1);
    GK_POINT s{}, e{};
    gk_curve_start_point(m_curve.GetGeometry(), &s);
    gk_curve_end_point(m_curve.GetGeometry(), &e);
    EXPECT_NEAR(s.x, 0, 1e-12);
    EXPECT_NEAR(e.x, 15, 1e-12);
    EXPECT_TRUE(m_curve.IsGeometryChanged());

    m_curve.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    // Taking 12 off a length of 10 would leave nothing, so the call is refused. The line was set
    // again above because the first lengthening had made it 15 long.
    EXPECT_EQ(m_curve.Lengthen(-12, true), 0);
    gk_curve_end_point(m_curve.GetGeometry(), &e);
    EXPECT_EQ(e.x, 10.0) << "a refused lengthening changes nothing";

    ASSERT_EQ(m_curve.Lengthen(-4, false), 1);
    gk_curve_start_point(m_curve.GetGeometry(), &s);
    EXPECT_NEAR(s.x, 4, 1e-12);
}

TEST_F(Measures, LengthenAnArc)
{
    m_curve.SetArcStartCentreSweep(CPoint2D(1, 0), CPoint2D(0, 0), kPi, nullptr, nullptr, nullptr);
    EXPECT_EQ(m_curve.Lengthen(kPi + 0.1, true), 0) << "beyond the full circle";
    // The start runs back from angle 0 to -pi / 2, which is (0, -1), and the sweep grows from pi
    // to 1.5 pi. Adding pi + 0.1 would have passed 2 pi.
    ASSERT_EQ(m_curve.Lengthen(kPi / 2, false), 1);
    EXPECT_NEAR(m_curve.GetLength(), 1.5 * kPi, 1e-9);
    GK_POINT s{};
    gk_curve_start_point(m_curve.GetGeometry(), &s);
    EXPECT_NEAR(s.x, 0, 1e-9);
    EXPECT_NEAR(s.y, -1, 1e-9);
}

TEST_F(Measures, LengthenAndShortenAPolyline)
{
    auto build = [this] {
        m_curve.BeginPolyline(0, 0);
        m_curve.AppendVertex(4, 0);
        m_curve.AppendVertex(4, 6);
    };
    struct Case { double delta; bool atEnd; double sx, sy, ex, ey; double length; };
    // The uncut length is 4 + 6 = 10. The last case takes 5 off the start: the first span of 4
    // disappears and 1 comes off the second, leaving (4, 1) as start and a length of 5.
    for (const Case& k : {Case{2, true, 0, 0, 4, 8, 12}, Case{2, false, -2, 0, 4, 6, 12},
                          Case{-3, false, 3, 0, 4, 6, 7}, Case{-3, true, 0, 0, 4, 3, 7},
                          Case{-5, false, 4, 1, 4, 6, 5}}) {
        build();
        ASSERT_EQ(m_curve.Lengthen(k.delta, k.atEnd), 1) << k.delta << " " << k.atEnd;
        double x = 0, y = 0;
        m_curve.GetEndPoint(0, x, y);
        EXPECT_NEAR(x, k.sx, 1e-9);
        EXPECT_NEAR(y, k.sy, 1e-9);
        m_curve.GetEndPoint(1, x, y);
        EXPECT_NEAR(x, k.ex, 1e-9);
        EXPECT_NEAR(y, k.ey, 1e-9);
        EXPECT_NEAR(m_curve.GetLength(), k.length, 1e-9);
        EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPolyline);
    }
    build();
    EXPECT_EQ(m_curve.Lengthen(-10, true), 0);
    m_curve.SetChamferedRectangle(CPoint2D(0, 0), 5, 5, 0, 0);
    EXPECT_FALSE(m_curve.IsOpenCurve());
    EXPECT_EQ(m_curve.Lengthen(1, true), 0) << "a closed polyline is refused";
}

TEST_F(Measures, ShortenAPolylineInsideAnArc)
{
    m_curve.BeginPolyline(0, 0);
    m_curve.AppendVertex(1, 0);
    m_curve.AppendArcSpan(1, 1, 1, -kPi / 2, kPi, 1, false);
    const double full = 1 + kPi;
    // The half circle runs from (1, 0) to (1, 2) about (1, 1). Removing pi / 2 of its length
    // leaves the end at angle 0, which is (2, 1).
    ASSERT_EQ(m_curve.Lengthen(-kPi / 2, true), 1);
    EXPECT_NEAR(m_curve.GetLength(), full - kPi / 2, 1e-9);
    double x = 0, y = 0;
    m_curve.GetEndPoint(1, x, y);
    EXPECT_NEAR(x, 2, 1e-9);
    EXPECT_NEAR(y, 1, 1e-9);
}

TEST_F(Measures, LengthenAnEllipticalArc)
{
    m_curve.SetEllipticalArc(0, 0, 10, 5, 0, 0, kPi / 2, true, true);
    const double before = m_curve.GetLength();
    ASSERT_EQ(m_curve.Lengthen(2, true), 1);
    const auto* arc = m_curve.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->m_startAngle, 0.0);
    EXPECT_GT(arc->m_endAngle, kPi / 2);
    EXPECT_NEAR(m_curve.GetLength(), before + 2, 0.01);
    // Kept as a number and compared with a freshly fetched record, so the check does not depend on
    // arc outliving the next call.
    const double endBefore = arc->m_endAngle;
    EXPECT_EQ(m_curve.Lengthen(1000, true), 0) << "longer than the whole ellipse";
    EXPECT_EQ(m_curve.GetKindDataAs<CCurveEllipseArcData>()->m_endAngle, endBefore);
}
