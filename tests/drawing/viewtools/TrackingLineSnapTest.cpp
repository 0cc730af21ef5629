/*
 * Checks the laying of tracking lines and the snapping of a cursor to them, through one
 * CTrackingMarkerArray that both sides share. The laying functions fill the array from a point,
 * from the entities through a point or from grabbed grips. SnapToTrackingLines then moves the
 * cursor passed to it, recolours the lines and returns the name of what it hit. Most laying tests
 * therefore prove a line exists by snapping a nearby cursor to it, besides counting the array.
 */
#include "drawing/viewtools/TrackingLineSnap.h"
#include "drawing/viewtools/TrackingLineLaying.h"

#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/GripPicking.h"
#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/CurveRasterData.h"
#include "drawing/styles/TextStyle.h"
#include "core/SnapSettings.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

TEST(TrackingLineSnap, TheCursorNearTwoLinesTakesTheirCrossingAndNamesBoth)
{
    CTrackingMarkerArray lines;
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(CPoint2D(10.0, 10.0), std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    // The cursor is 0.5 from both y = 0 and x = 10, so it goes to their crossing (10, 0) and not
    // to either projection. The call rewrites p in place.
    CPoint2D p(10.5, 0.5);
    const CTrackingSnap snap = SnapToTrackingLines(lines, p, 1.0);
    EXPECT_TRUE(snap.snapped);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_STREQ(snap.tip.c_str(), "Inters: Ortho/Perp.");
    ASSERT_EQ(snap.marked.size(), 2u);
    // Colour 252 marks a line that took part in the snap; 251 is the plain colour checked in the
    // next test.
    EXPECT_EQ(lines.GetAt(0).GetCurve().GetColor(), 252);
    EXPECT_EQ(lines.GetAt(1).GetCurve().GetColor(), 252);
}

TEST(TrackingLineSnap, OneLineNearProjectsOntoItAndFarLinesStayPlain)
{
    CTrackingMarkerArray lines;
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(CPoint2D(10.0, 10.0), std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    // At 1.5 from the line the cursor still snaps with an argument of 1.0, while 2.5 below does
    // not, so the reach is wider than the bare argument. The vertical line is 20 away and takes no
    // part.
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
    // The same array was marked by the first call, so a miss must also set the earlier line back
    // to plain.
    EXPECT_EQ(lines.GetAt(0).GetCurve().GetColor(), 251);
}

TEST(TrackingLineSnap, BadPointsAndLinesOfNoDirectionAreLeftAlone)
{
    CTrackingMarkerArray lines;
    // Both ends coincide, so this line has no direction to project onto. It stays in the array
    // through all three calls and must not upset them.
    lines.AddLine(CPoint2D(1.0, 1.0), CPoint2D(1.0, 1.0), CTrackingMarker::kTangent);
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    CPoint2D nan(std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_FALSE(SnapToTrackingLines(lines, nan, 1.0).snapped);
    CPoint2D huge(1e300, 1e300);
    EXPECT_FALSE(SnapToTrackingLines(lines, huge, 1.0).snapped);
    // The cursor is only 0.1 from the horizontal ray; it is the zero tolerance that prevents the
    // snap.
    CPoint2D p(5.0, 0.1);
    EXPECT_FALSE(SnapToTrackingLines(lines, p, 0.0).snapped);
}

// A point from a base lays lines along and across the last segment besides
// the horizontal and vertical; a free point only those two. The cursor then
// finds them by name.
TEST(TrackingLineLaying, AClickLaysTheLinesOfItsInputMode)
{
    const double angle = std::numbers::pi / 6;
    const struct {
        int mode;
        // Mode 2 adds the lines along and across the angle to the horizontal and vertical; modes 1
        // and 3 ignore the angle.
        int count;
    } cases[] = {{2, 4}, {1, 2}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CTrackingMarkerArray lines;
        // This ray is there to be dropped: the final true clears the array before laying,
        // otherwise each count would be one higher.
        lines.AddRay(CPoint2D(50.0, 50.0), 0.0, CTrackingMarker::kOrtho);
        LayTrackingLines(lines, CPoint2D(1.0, 2.0), c.mode, angle, true);
        ASSERT_EQ(lines.GetCount(), c.count) << "the old line went";
        CPoint2D onVertical(1.2, 40.0);
        EXPECT_STREQ(SnapToTrackingLines(lines, onVertical, 0.2).tip.c_str(), "Ortho");
        EXPECT_NEAR(onVertical.x, 1.0, 1e-9);
        // A point 10 along the 30 degree direction, lifted by 0.1, lies about 0.087 from that line
        // but more than 5 from the horizontal and vertical. It can snap only where the slanted
        // line was laid.
        CPoint2D along(1.0 + 10.0 * std::cos(angle), 2.0 + 10.0 * std::sin(angle) + 0.1);
        EXPECT_EQ(SnapToTrackingLines(lines, along, 0.2).snapped, c.mode == 2);
    }
    CTrackingMarkerArray lines;
    LayTrackingLines(lines, CPoint2D(1.0, 2.0), 1, 0.0, true);
    // With false the array is kept. The same point adds nothing and (5, 5) adds two, so 2 + 0 + 2
    // = 4.
    LayTrackingLines(lines, CPoint2D(1.0, 2.0), 1, 0.0, false);
    LayTrackingLines(lines, CPoint2D(5.0, 5.0), 1, 0.0, false);
    EXPECT_EQ(lines.GetCount(), 4) << "equal lines are laid once";
    LayTrackingLines(lines, CPoint2D(std::numeric_limits<double>::quiet_NaN(), 0.0), 1, 0.0, false);
    EXPECT_EQ(lines.GetCount(), 4);
}

// A point on entities lays each one's tangent and normal there; a point on
// none lays nothing.
TEST(TrackingLineLaying, EntitiesThroughThePointLayTheirTangentAndNormal)
{
    CTLXCurves curves;
    curves.AddNew()->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 10.0), CTLXCurve::kLine);
    curves.AddNew()->SetCircle(20.0, 0.0, 5.0);
    // Each expected point is the foot of the perpendicular on the named line. For (4, 6.1) the
    // normal at (5, 5) is x + y = 10; the sum is 0.1 too large, so each coordinate gives up 0.05,
    // which makes (3.95, 6.05).
    const struct {
        CPoint2D on;
        CPoint2D near;
        const char* tip;
        CPoint2D snapped;
    } cases[] = {
        {{5.0, 5.0}, {8.0, 8.1}, "Tang.", {8.05, 8.05}},
        {{5.0, 5.0}, {4.0, 6.1}, "Perp.", {3.95, 6.05}},
        {{25.0, 0.0}, {25.1, 4.0}, "Tang.", {25.0, 4.0}},
        {{25.0, 0.0}, {29.0, 0.1}, "Perp.", {29.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        CTrackingMarkerArray lines;
        // Just one of the two entities passes through each tested point, hence one tangent and one
        // normal.
        EXPECT_EQ(LayTangentTrackingLines(lines, curves, nullptr, c.on), 2);
        CPoint2D p = c.near;
        EXPECT_STREQ(SnapToTrackingLines(lines, p, 0.2).tip.c_str(), c.tip);
        EXPECT_NEAR(p.x, c.snapped.x, 1e-9);
        EXPECT_NEAR(p.y, c.snapped.y, 1e-9);
    }
    CTrackingMarkerArray lines;
    EXPECT_EQ(LayTangentTrackingLines(lines, curves, nullptr, CPoint2D(3.0, 7.0)), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(LayTangentTrackingLines(lines, curves, nullptr, CPoint2D(nan, 5.0)), 0);
    EXPECT_EQ(lines.GetCount(), 0);
}

// With smart polar 45 a free point lays the two diagonals besides the
// horizontal and vertical; a point from a base does not.
TEST(TrackingLineLaying, SmartPolar45LaysTheDiagonalsThroughAFreePoint)
{
    CTrackingMarkerArray lines;
    // The fifth argument clears the array and the sixth asks for the diagonals.
    LayTrackingLines(lines, CPoint2D(1.0, 1.0), 1, 0.3, true, true);
    EXPECT_EQ(lines.GetCount(), 4);
    CPoint2D p(6.0, 6.1);
    EXPECT_STREQ(SnapToTrackingLines(lines, p, 0.2).tip.c_str(), "45\xC2\xB0");
    // The falling diagonal through (1, 1) is x + y = 2, and this cursor's sum of 2.1 brings it
    // within reach.
    CPoint2D q(-4.0, 6.1);
    EXPECT_TRUE(SnapToTrackingLines(lines, q, 0.2).snapped);
    EXPECT_NEAR(q.x + q.y, 2.0, 1e-9);
    LayTrackingLines(lines, CPoint2D(1.0, 1.0), 2, 0.3, true, true);
    EXPECT_EQ(lines.GetCount(), 4) << "along, across, horizontal and vertical";
    // This call does not clear: two diagonals, a horizontal and a vertical through (30, 0) join
    // the four already held.
    LayOrthoTrackingLines(lines, CPoint2D(30.0, 0.0), true);
    EXPECT_EQ(lines.GetCount(), 8);
}

// The grips a press took lay their entities' tracking lines in place of
// those held; a handle turned about its entity's own point (a point's
// label, a text's angle, a picture's turn handle) is tracked from that point.
TEST(TrackingLineLaying, GrabbedGripsLayTheirLinesAndHandlesTrackFromTheirEntity)
{
    CTLXCurves curves;
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.x = 3.0;
    record.y = 4.0;
    point.SetPoint(record);
    point.SetPointProperties(0, 0, 1.0, "P1");
    CTLXCurve& text = *curves.AddNew();
    text.SetText("TEXT", CPoint2D(7.0, 8.0), 0.0, 20.0, 5.0, 0, CTextStyle());
    CTLXCurve& picture = *curves.AddNew();
    auto data = std::make_unique<CCurveRasterData>();
    data->m_width = 4.0;
    data->m_height = 2.0;
    picture.SetKindData(std::move(data));
    picture.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    picture.RebuildRasterOutline();
    CGripView view;
    view.textHandles = true;
    // Grip indices 4 and 5 used below come from this list, so its size is asserted before element
    // 4 is read. The centre is copied by value and does not depend on the list afterwards.
    GetViewGripPoints(picture, view);
    ASSERT_GT(picture.GetGripPoints().GetSize(), 5);
    const CPoint2D centre = *picture.GetGripPoints().GetAt(4);

    const struct {
        const char* name;
        const CTLXCurve* entity;
        bool secondary;
        int grip;
        // Tells whether the tracking base must come from the entity itself. The picture shows the
        // difference: grip 5 turns it about its centre, while grip 4 is the centre and has no such
        // base.
        bool fromEntity;
        CPoint2D base;
    } cases[] = {
        {"line end", &line, false, 1, false, {}},
        {"line middle", &line, true, 0, false, {}},
        {"point label", &point, true, 0, true, {3.0, 4.0}},
        {"text angle", &text, true, 0, true, {7.0, 8.0}},
        {"picture turn", &picture, true, 5, true, centre},
        {"picture centre", &picture, true, 4, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTrackingMarkerArray lines;
        // A held line at 1 radian, a slope chosen apart from the horizontal and vertical. The
        // point tested at the end of the loop lies exactly on it, so a miss there proves it was
        // dropped.
        lines.AddRay(CPoint2D(50.0, 50.0), 1.0, CTrackingMarker::kOrtho);
        CGripPairs grips;
        (c.secondary ? grips.secondaryIds : grips.primaryIds).push_back(c.entity->GetId());
        (c.secondary ? grips.secondaryIndices : grips.primaryIndices).push_back(c.grip);
        const CGripTracking tracking = LayGripTrackingLines(lines, curves, grips, view, false, CSnapSettings());
        EXPECT_EQ(tracking.secondaryGrips, c.secondary ? 1 : 0);
        EXPECT_EQ(tracking.baseFromEntity, c.fromEntity);
        // The base is compared only when the entity supplies it; the other rows leave their base
        // column empty.
        if (c.fromEntity) {
            EXPECT_NEAR(tracking.base.x, c.base.x, 1e-9);
            EXPECT_NEAR(tracking.base.y, c.base.y, 1e-9);
        }
        CPoint2D far(50.0 + 20.0 * std::cos(1.0), 50.0 + 20.0 * std::sin(1.0));
        EXPECT_FALSE(SnapToTrackingLines(lines, far, 0.2).snapped) << "the lines held went";
    }

    // The line's end grip is tracked along the line from its other end.
    CTrackingMarkerArray lines;
    CGripPairs end;
    end.primaryIds = {line.GetId()};
    end.primaryIndices = {1};
    LayGripTrackingLines(lines, curves, end, view, false, CSnapSettings());
    // The cursor is 10 past the grabbed end at (10, 0), so the tracking line must run beyond the
    // segment.
    CPoint2D beyond(20.0, 0.1);
    EXPECT_TRUE(SnapToTrackingLines(lines, beyond, 0.2).snapped);
    EXPECT_NEAR(beyond.y, 0.0, 1e-9);

    // A grip of an entity that is gone lays nothing.
    CGripPairs gone;
    // No entity has this id. The array still holds the lines of the previous call, so the count of
    // 0 shows they are dropped even when nothing replaces them.
    gone.secondaryIds = {9999};
    gone.secondaryIndices = {0};
    EXPECT_EQ(LayGripTrackingLines(lines, curves, gone, view, false, CSnapSettings()).secondaryGrips, 0);
    EXPECT_EQ(lines.GetCount(), 0);
}

}  // namespace
