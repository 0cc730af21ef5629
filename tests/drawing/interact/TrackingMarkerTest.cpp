/*
 * Checks the array of tracking rays and circles that keeps each shape once. AddRay and AddCircle
 * return the index of the new marker, or -1 when an equal shape is already held, and compare
 * geometry, not kind. Each marker also offers an entity for display, which must follow the stored
 * geometry, including the grid rotation applied to ortho rays.
 */
#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/TLXCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(TrackingMarkerTest, EqualRaysAreAddedOnce)
{
    CTrackingMarkerArray markers;
    const CPoint2D p(3, 4);
    EXPECT_EQ(markers.AddRay(p, 0.0, CTrackingMarker::kOrtho), 0);
    EXPECT_EQ(markers.AddRay(p, 0.0, CTrackingMarker::kOrtho), -1);
    // The geometry decides, not the kind: a 45-degree ray at 0 is the same line.
    EXPECT_EQ(markers.AddRay(p, 0.0, CTrackingMarker::k45Degrees), -1);
    EXPECT_EQ(markers.AddRay(p, kPi, CTrackingMarker::kTangent), -1);            // the opposite way
    EXPECT_EQ(markers.AddRay(CPoint2D(-50, 4), 0.0, CTrackingMarker::kTangent), -1);  // elsewhere on it
    EXPECT_EQ(markers.AddRay(p, kPi / 4, CTrackingMarker::k45Degrees), 1);
    // An offset of 0.001 is enough to make a parallel line a new marker.
    EXPECT_EQ(markers.AddRay(CPoint2D(3, 4.001), 0.0, CTrackingMarker::kOrtho), 2);  // parallel
    EXPECT_EQ(markers.GetCount(), 3);
}

TEST(TrackingMarkerTest, CirclesEqualWithinTheirTolerance)
{
    CTrackingMarkerArray markers;
    EXPECT_EQ(markers.AddCircle(CPoint2D(1, 1), 5.0), 0);
    // A radius differing by 0.00000001 counts as equal, and one differing by 0.001 does not; the
    // same 0.001 in the centre also makes a new circle.
    EXPECT_EQ(markers.AddCircle(CPoint2D(1, 1), 5.00000001), -1);
    EXPECT_EQ(markers.AddCircle(CPoint2D(1, 1), 5.001), 1);
    EXPECT_EQ(markers.AddCircle(CPoint2D(1.001, 1), 5.0), 2);
    EXPECT_EQ(markers.GetAt(0).kind, CTrackingMarker::kCircle);
    // A line through the centre is a different shape.
    EXPECT_EQ(markers.AddRay(CPoint2D(1, 1), 0.0, CTrackingMarker::kOrtho), 3);
}

TEST(TrackingMarkerTest, OrthoLinesFollowTheGridRotation)
{
    CTrackingMarkerArray markers;
    markers.SetGridAngle(0.5);
    // Asked for at angle 0 but held at 0 + 0.5, the grid angle.
    ASSERT_EQ(markers.AddRay(CPoint2D(0, 0), 0.0, CTrackingMarker::kOrtho), 0);
    const CTrackingMarker& held = markers.GetAt(0);
    EXPECT_NEAR(std::atan2(held.second.y - held.first.y, held.second.x - held.first.x), 0.5, 1e-12);
    // Its display entity is drawn along the rotated direction.
    CPoint2D end;
    const_cast<CTrackingMarker&>(held).GetCurve().GetEndPointRec(1, end);
    // The ray starts at the origin, so the angle of its end point is its direction.
    EXPECT_NEAR(std::atan2(end.y, end.x), 0.5, 1e-9);
    // Other kinds are not turned.
    ASSERT_EQ(markers.AddRay(CPoint2D(0, 0), 0.0, CTrackingMarker::kTangent), 1);
    // Had the grid angle been applied, the second point would lie off the x axis.
    EXPECT_NEAR(markers.GetAt(1).second.y, 0.0, 1e-12);
}

TEST(TrackingMarkerTest, DisplayEntityAndKindNames)
{
    CTrackingMarkerArray markers;
    markers.AddRay(CPoint2D(0, 0), kPi / 2, CTrackingMarker::kPerpendicular);
    markers.AddCircle(CPoint2D(2, 2), 3);
    CTLXCurve& line = markers.GetAt(0).GetCurve();
    EXPECT_EQ(line.GetKind(), CTLXCurve::kConstructionLine);
    EXPECT_TRUE(line.IsSelected());
    EXPECT_EQ(line.GetColor(), 251);
    EXPECT_EQ(markers.GetAt(1).GetCurve().GetKind(), CTLXCurve::kCircle);

    struct Case { int32_t kind; const char* name; };
    // The two bytes after 45 are the degree sign in UTF-8. Kinds 0 and 6 lie just outside the
    // named range and give an empty name.
    const Case cases[] = {{1, "Circle"}, {2, "Ortho"}, {3, "Perp."}, {4, "Tang."},
                          {5, "45\xC2\xB0"}, {0, ""}, {6, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(CTrackingMarker::GetKindName(c.kind).c_str(), c.name) << c.kind;
}

} // namespace
