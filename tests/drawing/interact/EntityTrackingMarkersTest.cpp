/*
 * Checks the guide lines and circles added for a grip of a line, a point, a polyline and an arc.
 * Each test builds one curve, lets AddGripTrackingMarkers or AddAcquiredTrackingMarkers append to
 * a marker array, then checks what was added. The second function picks its point by index from
 * the grip list stored in the curve, so that list has to be filled first.
 */
#include "drawing/interact/EntityTrackingMarkers.h"
#include "drawing/interact/TrackingMarker.h"

#include "PickShapes.h"

#include "core/SnapSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pick;

// A line marker by kind and the value of x (vertical) or y (horizontal).
struct Expected { int32_t kind; bool vertical; double at; };

// Order counts as well as content. The size check comes first because the loop indexes expected by
// the marker count; a mismatch leaves only this helper, and the calling test runs on.
void ExpectLines(CTrackingMarkerArray& markers, const std::vector<Expected>& expected)
{
    ASSERT_EQ(markers.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < markers.GetCount(); ++i) {
        const CTrackingMarker& m = markers.GetAt(i);
        EXPECT_EQ(m.kind, expected[i].kind) << i;
        EXPECT_EQ(m.shape, CTrackingMarker::kLine) << i;
        // A vertical line has the same x at both ends and a horizontal one the same y, so both
        // ends are held against one value.
        const double along = expected[i].vertical ? m.first.x : m.first.y;
        const double across = expected[i].vertical ? m.second.x : m.second.y;
        EXPECT_NEAR(along, expected[i].at, 1e-9) << i;
        EXPECT_NEAR(across, expected[i].at, 1e-9) << i;
    }
}

TEST(EntityTrackingMarkersTest, LineGripZeroLeavesThreeMarkers)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 10, 0);
    CTrackingMarkerArray markers;
    CSnapSettings settings;
    AddGripTrackingMarkers(line, 0, &markers, true, settings);
    ExpectLines(markers, {{CTrackingMarker::kTangent, false, 0},
                          {CTrackingMarker::kPerpendicular, true, 10},
                          {CTrackingMarker::kOrtho, true, 0}});
    // No 45-degree marker unless the switch is on.
    for (int i = 0; i < markers.GetCount(); ++i)
        EXPECT_NE(markers.GetAt(i).kind, CTrackingMarker::k45Degrees);
    settings.m_SmartPolarSnap45On = 1;
    // The array is not cleared, so the three markers of the first call stay and this call adds
    // four.
    AddGripTrackingMarkers(line, 0, &markers, true, settings);
    EXPECT_EQ(markers.GetCount(), 3 + 4);
    AddGripTrackingMarkers(line, 0, nullptr, true, settings);  // no array: nothing
}

TEST(EntityTrackingMarkersTest, PointsGetTheirOrthoLinesWithoutTheFlag)
{
    CTLXCurves curves;
    CTLXCurve& point = Point(curves, 2, 3);
    CTrackingMarkerArray markers;
    AddGripTrackingMarkers(point, 0, &markers, false, CSnapSettings());
    ExpectLines(markers, {{CTrackingMarker::kOrtho, false, 3}, {CTrackingMarker::kOrtho, true, 2}});
}

TEST(EntityTrackingMarkersTest, PolylineVertexZeroUsesSpanZeroTwice)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);
    CTrackingMarkerArray markers;
    AddGripTrackingMarkers(polyline, 0, &markers, false, CSnapSettings());
    ExpectLines(markers, {{CTrackingMarker::kTangent, false, 0}});
    markers.RemoveAll();
    AddGripTrackingMarkers(polyline, 2, &markers, false, CSnapSettings());  // between the arc and (20, 10)
    ASSERT_EQ(markers.GetCount(), 2);
    // The arc side gives its whole circle, the straight side the line x = 20, in the order of the
    // spans.
    EXPECT_EQ(markers.GetAt(0).shape, CTrackingMarker::kCircleShape);
    EXPECT_NEAR(markers.GetAt(0).radius, 5, 1e-9);
    EXPECT_EQ(markers.GetAt(1).kind, CTrackingMarker::kTangent);
    EXPECT_NEAR(markers.GetAt(1).first.x, 20, 1e-9);
}

TEST(EntityTrackingMarkersTest, AcquiredGripsOfAnArcAndPastTheList)
{
    CTLXCurves curves;
    CTLXCurve& arc = Arc(curves, 1, 1, 5, 0, kPi);
    arc.ClearGripPoints();
    // One grip only, the top of the arc: centre (1, 1) plus radius 5 upwards. Index 0 exists and
    // index 1 is past the end.
    arc.FillGripPoints([](CPointArray& points) { points.AddXY(1, 6); });
    CTrackingMarkerArray markers;
    AddAcquiredTrackingMarkers(arc, 1, &markers, true, CSnapSettings());
    EXPECT_EQ(markers.GetCount(), 0);
    AddAcquiredTrackingMarkers(arc, 0, &markers, true, CSnapSettings());
    // Both lines run through the centre (1, 1); the vertical one also meets the grip at (1, 6).
    ExpectLines(markers, {{CTrackingMarker::kPerpendicular, true, 1}, {CTrackingMarker::kOrtho, false, 1}});
}

} // namespace
