/*
 * Checks that BufferCurves widens each source curve by a distance on both sides and adds the
 * outlines to the receiving collection as regions.
 */
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "EntityShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(BufferCurves, GrowsALineIntoAStripWithRoundEnds)
{
    CTLXCurves lines;
    CTLXCurve* line = lines.AddNew();
    line->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
    CTLXCurves strips;
    // The result 1 means success, not a number of regions. The area is a 10 by 2 strip plus two
    // half circles of radius 1, so 20 + pi.
    ASSERT_EQ(strips.BufferCurves(lines, 1.0), 1);
    ASSERT_EQ(strips.GetCount(), 1);
    CTLXCurve& strip = *strips.GetItem(0);
    EXPECT_EQ(strip.GetKind(), CTLXCurve::kRegion);
    // The end caps come back refitted as arcs.
    EXPECT_NEAR(strip.GetArea(), 20.0 + std::numbers::pi, 1e-3);
    CBoundingBox box;
    strip.GetExtents(box);
    EXPECT_NEAR(box.left, -1.0, 1e-9);
    EXPECT_NEAR(box.right, 11.0, 1e-9);
}

TEST(BufferCurves, GivesOneRegionPerCurveAndNothingForAnEmptyList)
{
    CTLXCurves lines;
    lines.AddNew()->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
    shapes::Polyline(*lines.AddNew(), {{0.0, 20.0}, {10.0, 20.0}, {10.0, 30.0}});
    CTLXCurves strips;
    ASSERT_EQ(strips.BufferCurves(lines, 0.5), 1);
    EXPECT_EQ(strips.GetCount(), 2);
    CTLXCurves none;
    CTLXCurves empty;
    // An empty source is still a success.
    EXPECT_EQ(empty.BufferCurves(none, 1.0), 1);
    EXPECT_EQ(empty.GetCount(), 0);
}

} // namespace
