/*
 * Checks HitTestCurve, which tells whether a point lies within a tolerance of a curve and can
 * report the span and parameter it hit. The shapes are built by the PickShapes.h helpers into a
 * CTLXCurves collection local to the test, and the references to them are used only while it is in
 * scope. A table of shapes with a known point and normal drives the first test; the others cover
 * the four-point form, the outputs, regions, invalid numbers and sized points.
 */
#include "drawing/render/EntityHitTest.h"

#include "PickShapes.h"

#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace pick;

// One curve of each kind, a point on it and a unit direction off it there.
struct EdgeCase
{
    const char* what;
    // Builds the curve in the caller's collection and returns a reference, so the collection has
    // to outlive its use.
    std::function<CTLXCurve&(CTLXCurves&)> make;
    CPoint2D onCurve;
    // Has to be of unit length, since the offsets in the test are computed as distances along it.
    CPoint2D outward;
};

// On the ellipse of semi-axes a, b turned by r, at parameter t, and its normal.
CPoint2D EllipsePoint(double a, double b, double r, double t)
{
    const double x = a * std::cos(t), y = b * std::sin(t);
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
}

// The gradient of the ellipse equation is (cos t / a, sin t / b); multiplied by a * b it becomes
// (b cos t, a sin t). Turning by r keeps the length, so dividing by n at the end still gives a
// unit vector.
CPoint2D EllipseNormal(double a, double b, double r, double t)
{
    const double x = b * std::cos(t), y = a * std::sin(t);
    const double n = std::hypot(x, y);
    return {(x * std::cos(r) - y * std::sin(r)) / n, (x * std::sin(r) + y * std::cos(r)) / n};
}

// The ellipse points are taken off the axes, at t = 0.7 and 2.3, where the normal does not point
// along the line from the centre.
const EdgeCase kEdgeCases[] = {
    {"line", [](CTLXCurves& c) -> CTLXCurve& { return Line(c, 0, 0, 100, 0); }, {50, 0}, {0, 1}},
    {"arc", [](CTLXCurves& c) -> CTLXCurve& { return Arc(c, 0, 0, 50, 0, kPi / 2); },
     {50 * std::cos(kPi / 4), 50 * std::sin(kPi / 4)}, {std::cos(kPi / 4), std::sin(kPi / 4)}},
    {"circle", [](CTLXCurves& c) -> CTLXCurve& { return Circle(c, 0, 0, 50); }, {-50, 0}, {-1, 0}},
    {"polyline arc span", [](CTLXCurves& c) -> CTLXCurve& { return BulgedPolyline(c); }, {15, -5}, {0, -1}},
    {"polyline straight span", [](CTLXCurves& c) -> CTLXCurve& { return BulgedPolyline(c); }, {20, 5}, {1, 0}},
    {"ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 0); },
     EllipsePoint(80, 40, 0, 0.7), EllipseNormal(80, 40, 0, 0.7)},
    {"rotated ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 80, 40, 1.1); },
     EllipsePoint(80, 40, 1.1, 2.3), EllipseNormal(80, 40, 1.1, 2.3)},
};

// The aperture of 10 pixels, a point one pixel inside it and one outside,
// at the scales of both view orientations (y up and y down). The curve
// library measures the aperture as |dx| + |dy| from the nearest point.
TEST(EntityHitTest, EveryCurveKindAtTheApertureEdge)
{
    // Turning the y axis over must not change the answer, so the same points are tried with both
    // signs.
    for (double scaleY : {20.0, -20.0}) {
        CViewTransform view;
        view.scaleX = 20.0;
        view.scaleY = scaleY;
        const double tolerance = view.ToWorldLengthX(10);
        // The absolute value keeps the pixel positive for a negative scaleY; otherwise inside and
        // outside would change places.
        const double pixel = std::fabs(view.ToWorldLengthY(1));
        for (const EdgeCase& c : kEdgeCases) {
            CTLXCurves curves;
            CTLXCurve& entity = c.make(curves);
            // Moving by d along the normal changes |dx| + |dy| by d * manhattan, so the offsets
            // are divided by it. On the arc at 45 degrees it is about 1.414: the inside point, 9
            // pixels by that measure, is only about 6.4 pixels away in a straight line.
            const double manhattan = std::fabs(c.outward.x) + std::fabs(c.outward.y);
            for (double sign : {1.0, -1.0}) {
                const double inside = sign * (tolerance - pixel) / manhattan;
                const double outside = sign * (tolerance + pixel) / manhattan;
                const CPoint2D& p = c.onCurve;
                EXPECT_TRUE(HitTestCurve(entity, p.x + inside * c.outward.x, p.y + inside * c.outward.y,
                                         tolerance, false))
                    << c.what << " inside, side " << sign << ", scale y " << scaleY;
                EXPECT_FALSE(HitTestCurve(entity, p.x + outside * c.outward.x, p.y + outside * c.outward.y,
                                          tolerance, false))
                    << c.what << " outside, side " << sign << ", scale y " << scaleY;
            }
        }
    }
}

// With a tolerance of 1.0 the flag extends the reach to 2.0: 1.9 hits with it and misses without
// it, and 2.1 misses even with it.
TEST(EntityHitTest, FourPointFormFindsCurvesThroughThePointAndUpToTwiceAway)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 100, 0);
    EXPECT_TRUE(HitTestCurve(line, 50, 0, 1.0, true));
    EXPECT_TRUE(HitTestCurve(line, 50, 1.9, 1.0, true));
    EXPECT_FALSE(HitTestCurve(line, 50, 1.9, 1.0, false));
    EXPECT_FALSE(HitTestCurve(line, 50, 2.1, 1.0, true));
}

TEST(EntityHitTest, SpanAndParameterOfTheHit)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);
    // Starting from 99 shows that the outputs are really written, by the hit and by the miss after
    // it.
    int32_t span = 99;
    double param = 99;
    ASSERT_TRUE(HitTestCurve(polyline, 20.1, 5, 0.5, false, &span, &param));
    EXPECT_EQ(span, 2);
    // The parameter is the span index plus the fraction along the span: (20.1, 5) is nearest to
    // (20, 5), halfway along span 2, which gives 2.5.
    EXPECT_NEAR(param, 2.5, 1e-6);
    EXPECT_FALSE(HitTestCurve(polyline, 50, 50, 0.5, false, &span, &param));
    EXPECT_EQ(span, -1);
    EXPECT_EQ(param, 0.0);
}

// The four outline spans are numbered 0 to 3, those of the first hole 4 to 7 and those of the
// second 8 to 11.
TEST(EntityHitTest, RegionInsideAndHoleSpansCountOnFromTheOutline)
{
    CTLXCurves curves;
    CTLXCurve& region = SquareRegion(curves, {CPoint2D(10, 10), CPoint2D(60, 10)});

    int32_t span = -1;
    ASSERT_TRUE(HitTestCurve(region, 70, 10.2, 0.5, false, &span));  // first span of the second hole
    EXPECT_EQ(span, 4 + 4 + 0);
    ASSERT_TRUE(HitTestCurve(region, 30.2, 20, 0.5, false, &span));  // second span of the first hole
    EXPECT_EQ(span, 4 + 1);
    EXPECT_TRUE(HitTestCurve(region, 50, 70, 0.5, false));   // inside, far from every edge
    EXPECT_FALSE(HitTestCurve(region, 150, 70, 0.5, false));
}

// Rejected input still resets the span to -1, so a caller never reads a stale index.
TEST(EntityHitTest, BadInputNeverHits)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 100, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    int32_t span = 7;
    EXPECT_FALSE(HitTestCurve(line, nan, 0, 1.0, false, &span));
    EXPECT_EQ(span, -1);
    EXPECT_FALSE(HitTestCurve(line, 50, inf, 1.0, true));
    EXPECT_FALSE(HitTestCurve(line, 50, 0, nan, false));
    EXPECT_FALSE(HitTestCurve(line, 50, 0, -1.0, false));
    EXPECT_TRUE(HitTestCurve(line, 50, 0, 0.0, false));   // zero aperture: on the curve only
    EXPECT_FALSE(HitTestCurve(line, 50, 0.001, 0.0, false));
    CTLXCurve& empty = *curves.AddNew();
    // A curve just added has no shape, so even a huge tolerance finds nothing.
    EXPECT_FALSE(HitTestCurve(empty, 0, 0, 1e9, false));
}

TEST(EntityHitTest, PointsWidenToTheirSize)
{
    CTLXCurves curves;
    CTLXCurve& point = Point(curves, 10, 10);
    point.SetPointProperties(0, 0, 3.0, "");
    EXPECT_TRUE(HitTestCurve(point, 12.5, 10, 1.0, false));
    EXPECT_FALSE(HitTestCurve(point, 13.5, 10, 1.0, false));
}

} // namespace
