#include "drawing/viewtools/TrackingLineSnap.h"

#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/TLXCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

TEST(TrackingLineSnap, TheCursorNearTwoLinesTakesTheirCrossingAndNamesBoth)
{
    CTrackingMarkerArray lines;
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(CPoint2D(10.0, 10.0), std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    CPoint2D p(10.5, 0.5);
    const CTrackingSnap snap = SnapToTrackingLines(lines, p, 1.0);
    EXPECT_TRUE(snap.snapped);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_STREQ(snap.tip.c_str(), "Inters: Ortho/Perp.");
    ASSERT_EQ(snap.marked.size(), 2u);
    EXPECT_EQ(lines.GetAt(0).GetCurve().GetColor(), 252);
    EXPECT_EQ(lines.GetAt(1).GetCurve().GetColor(), 252);
}

TEST(TrackingLineSnap, OneLineNearProjectsOntoItAndFarLinesStayPlain)
{
    CTrackingMarkerArray lines;
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(CPoint2D(10.0, 10.0), std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    CPoint2D p(30.0, 1.5);
    const CTrackingSnap snap = SnapToTrackingLines(lines, p, 1.0);
    EXPECT_TRUE(snap.snapped);
    EXPECT_NEAR(p.x, 30.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_STREQ(snap.tip.c_str(), "Ortho");
    EXPECT_EQ(lines.GetAt(1).GetCurve().GetColor(), 251);

    CPoint2D far(30.0, 2.5);
    const CTrackingSnap none = SnapToTrackingLines(lines, far, 1.0);
    EXPECT_FALSE(none.snapped);
    EXPECT_TRUE(none.tip.IsEmpty());
    EXPECT_EQ(lines.GetAt(0).GetCurve().GetColor(), 251);
}

TEST(TrackingLineSnap, BadPointsAndLinesOfNoDirectionAreLeftAlone)
{
    CTrackingMarkerArray lines;
    lines.AddLine(CPoint2D(1.0, 1.0), CPoint2D(1.0, 1.0), CTrackingMarker::kTangent);
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    CPoint2D nan(std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_FALSE(SnapToTrackingLines(lines, nan, 1.0).snapped);
    CPoint2D huge(1e300, 1e300);
    EXPECT_FALSE(SnapToTrackingLines(lines, huge, 1.0).snapped);
    CPoint2D p(5.0, 0.1);
    EXPECT_FALSE(SnapToTrackingLines(lines, p, 0.0).snapped);
}

}  // namespace
