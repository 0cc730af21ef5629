/*
 * Moves the start of a closed polyline to the point on its outline nearest to a given position,
 * and checks that the shape survives. The results are read back through the start point, vertex
 * count, area and length, which together would show a lost span or a changed arc. Open polylines,
 * other kinds and empty entities must be refused with 0.
 */
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "core/PointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

CPoint2D Start(const CTLXCurve& curve)
{
    CPoint2D start;
    curve.GetEndPointRec(0, start);
    return start;
}

TEST(SetStartAtNearestPoint, SplitsTheSpanUnderThePointAndKeepsTheOutline)
{
    CTLXCurve square(-1);
    shapes::Rectangle(square, 0.0, 0.0, 10.0, 10.0);
    // (12, 4) projects onto the right side at (10, 4), inside a span, so that span has to be split
    // there.
    ASSERT_EQ(square.SetStartAtNearestPoint(CPoint2D(12.0, 4.0)), 1);
    EXPECT_NEAR(Start(square).x, 10.0, 1e-9);
    EXPECT_NEAR(Start(square).y, 4.0, 1e-9);
    EXPECT_TRUE(square.IsClosed());
    CPointArray vertices;
    square.GetVertexArray(vertices);
    // The closed square holds five vertices, its first repeated at the end; the split adds one.
    EXPECT_EQ(vertices.GetSize(), 6);
    // The sign of the area depends on the direction of the outline, which is not under test.
    EXPECT_NEAR(std::fabs(square.GetArea()), 100.0, 1e-9);
    EXPECT_NEAR(square.GetLength(), 40.0, 1e-9);
}

TEST(SetStartAtNearestPoint, StartsAtAVertexWithoutAddingOne)
{
    CTLXCurve square(-1);
    shapes::Rectangle(square, 0.0, 0.0, 10.0, 10.0);
    // The corner (10, 10) is nearest and already a vertex, so the count stays at five.
    ASSERT_EQ(square.SetStartAtNearestPoint(CPoint2D(11.0, 11.0)), 1);
    EXPECT_NEAR(Start(square).x, 10.0, 1e-9);
    EXPECT_NEAR(Start(square).y, 10.0, 1e-9);
    CPointArray vertices;
    square.GetVertexArray(vertices);
    EXPECT_EQ(vertices.GetSize(), 5);
    EXPECT_NEAR(std::fabs(square.GetArea()), 100.0, 1e-9);
}

TEST(SetStartAtNearestPoint, SplitsAnArcSpanKeepingItsShape)
{
    CTLXCurve circle(-1);
    shapes::CirclePolyline(circle, 0.0, 0.0, 5.0);
    // The nearest point of the circle is its top, (0, 5). Unchanged area and length show that the
    // pieces are still arcs and not chords.
    ASSERT_EQ(circle.SetStartAtNearestPoint(CPoint2D(0.0, 9.0)), 1);
    EXPECT_NEAR(Start(circle).x, 0.0, 1e-9);
    EXPECT_NEAR(Start(circle).y, 5.0, 1e-9);
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_NEAR(std::fabs(circle.GetArea()), std::numbers::pi * 25.0, 1e-6);
    EXPECT_NEAR(circle.GetLength(), std::numbers::pi * 10.0, 1e-6);
}

TEST(SetStartAtNearestPoint, RefusesOpenPolylinesAndOtherKinds)
{
    CTLXCurve open(-1);
    shapes::Polyline(open, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}});
    // (10, 5) lies on the second span, yet an open polyline is refused and keeps its start.
    EXPECT_EQ(open.SetStartAtNearestPoint(CPoint2D(10.0, 5.0)), 0);
    EXPECT_NEAR(Start(open).x, 0.0, 1e-12);
    CTLXCurve circle(-1);
    circle.SetCircle(0.0, 0.0, 5.0);
    // A circle entity is refused, unlike the circle built as a polyline above.
    EXPECT_EQ(circle.SetStartAtNearestPoint(CPoint2D(0.0, 5.0)), 0);
    CTLXCurve empty(-1);
    EXPECT_EQ(empty.SetStartAtNearestPoint(CPoint2D(0.0, 0.0)), 0);
}

} // namespace
