/*
 * Checks how a raw pixel becomes the point a drawing command receives. ProcessCursorPoint takes
 * the pixel, the input state, the options and a world of optional helpers such as snap candidates,
 * tracking lines and grips, and returns the point, its pixel and flags saying which snap acted.
 * SnapTooltipText turns those flags into text, and IsDragFromPress separately tells a drag from a
 * click. With one unit a pixel and the base at the origin, the expected points can be worked out
 * by hand.
 */
#include "drawing/viewtools/CursorPipeline.h"

#include "drawing/interact/SnapCandidate.h"
#include "drawing/interact/TrackingMarker.h"
#include "drawing/interact/ViewInput.h"

#include "core/SortedGripArray.h"
#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Time stands still, so no candidate can age between two calls and the results do not depend on
// how fast the test runs.
struct FixedClock : IViewClock
{
    int64_t Seconds() const override { return 1000; }
    int64_t Milliseconds() const override { return 100000; }
};

// One drawing unit a pixel, y up: pixel (x, y) is the point (x, -y).
CViewTransform UnitView()
{
    CViewTransform view;
    view.scaleY = -1.0;
    return view;
}

CCursorState FromBase()
{
    CCursorState state;
    state.pointRequested = true;
    state.pointEntered = true;
    // Mode 2 measures the point from the base, which ortho needs in order to act; mode 1 takes it
    // freely.
    state.pointInputMode = 2;
    return state;
}

TEST(CursorPipeline, OrthoTurnsThePointAndDuesTheMarker)
{
    const CViewTransform view = UnitView();
    CCursorWorld world;
    world.transform = &view;
    CCursorState state = FromBase();
    state.orthoSnap = true;
    CCursorOptions options;
    options.polar.step = 0.0;  // ortho needs no polar step
    // The pixel is the point (100, 97), just under 45 degrees, so it goes to the x axis. It is
    // turned about the base and keeps its distance: x becomes about 139.3, where dropping it
    // straight onto the axis would give 100.
    const CCursorResult result = ProcessCursorPoint(100, -97, state, options, world);
    EXPECT_NEAR(result.point.x, std::hypot(100.0, 97.0), 1e-9);
    EXPECT_NEAR(result.point.y, 0.0, 1e-9);
    // The pixel (12, -1) lies 12.04 from the base, and turning keeps that length. The tooltip
    // therefore gets a point at exactly 12, while the flags from the pipeline choose its label.
    EXPECT_EQ(result.pixelX, view.ToDeviceX(result.point.x));
    EXPECT_EQ(result.pixelY, 0);
    EXPECT_TRUE(result.flags.orthoApplied);
    EXPECT_TRUE(result.markerDue);
    EXPECT_NEAR(result.rayThrough.x, result.point.x, 1e-12);

    state.pointInputMode = 1;  // a free point is not measured from a base
    const CCursorResult free = ProcessCursorPoint(100, -97, state, options, world);
    EXPECT_FALSE(free.flags.orthoApplied);
    EXPECT_DOUBLE_EQ(free.point.y, 97.0);
}

TEST(CursorPipeline, ATwelveUnitOrthoSnapReadsInTheTooltip)
{
    const CViewTransform view = UnitView();
    CCursorWorld world;
    world.transform = &view;
    CCursorState state = FromBase();
    state.orthoSnap = true;
    const CCursorResult result = ProcessCursorPoint(12, -1, state, CCursorOptions(), world);
    CPoint2D twelve(12.0, 0.0);
    EXPECT_NEAR(result.point.x, std::hypot(12.0, 1.0), 1e-9);
    EXPECT_STREQ(SnapTooltipText(result.flags, CPoint2D(), twelve).c_str(), "Ortho Snap : 12.0000 < 0.00\xC2\xB0");
}

TEST(CursorPipeline, ReleaseThresholdsOfADrag)
{
    CCursorState state;
    state.pressRecorded = true;
    struct Case
    {
        int x, y, dragKind;
        bool drag;
    };
    // The press is at (0, 0) and either axis alone must reach 35 pixels, so (34, 34) is no drag
    // although it is 48 away. A drag kind other than 0 counts without any movement. INT_MIN has no
    // positive counterpart in an int, so its size cannot be found by plain negation.
    const Case cases[] = {{34, 0, 0, false}, {35, 0, 0, true}, {0, -35, 0, true}, {34, 34, 0, false},
                          {0, 0, 1, true},   {INT_MIN, 0, 0, true}};
    for (const Case& c : cases) {
        state.dragKind = c.dragKind;
        EXPECT_EQ(IsDragFromPress(state, c.x, c.y), c.drag) << c.x << "," << c.y;
    }
    // The last case left the drag kind at 0, and 100 pixels is well past the threshold, so only
    // the missing press can give false.
    state.pressRecorded = false;
    EXPECT_FALSE(IsDragFromPress(state, 100, 100));
}

TEST(CursorPipeline, ObjectSnapTakesTheCandidateAndAFinalDeferredOneIsRemembered)
{
    const CViewTransform view = UnitView();
    FixedClock clock;
    CSnapCandidateArray candidates(clock, CSnapCandidateRules());
    candidates.AddOrUpdate(CPoint2D(), 5.0, 5.0, kSnapDeferredTangent, 7);
    CCursorWorld world;
    world.transform = &view;
    world.candidates = &candidates;
    CCursorState state = FromBase();
    state.objectSnapOn = true;
    // The cursor is at (8, 6), about 3.2 units from the candidate at (5, 5), and takes over its
    // position. Hovering neither marks the tangent as deferred nor uses up the candidate.
    CCursorResult hover = ProcessCursorPoint(8, -6, state, CCursorOptions(), world);
    EXPECT_TRUE(hover.objectSnapped);
    EXPECT_DOUBLE_EQ(hover.point.x, 5.0);
    EXPECT_EQ(hover.pixelY, view.ToDeviceY(5.0));
    EXPECT_FALSE(hover.flags.deferredTangent);
    EXPECT_EQ(candidates.GetCount(), 1);

    // The final point has a side effect on the world: the entity is handed over in the result and
    // the candidate list is emptied, so a second call would not find it.
    state.final = true;
    const CCursorResult release = ProcessCursorPoint(8, -6, state, CCursorOptions(), world);
    EXPECT_TRUE(release.flags.deferredTangent);
    EXPECT_EQ(release.deferredEntity, 7);
    EXPECT_EQ(candidates.GetCount(), 0);
}

TEST(CursorPipeline, TrackingLinesRadialAndPolarInOrder)
{
    const CViewTransform view = UnitView();
    CTrackingMarkerArray lines;
    lines.AddRay(CPoint2D(0.0, 0.0), 0.0, CTrackingMarker::kOrtho);
    // The horizontal line through the origin and this vertical one cross at (10, 0). The cursor at
    // (10, 1) is one unit away, within a pick box of 1.
    lines.AddRay(CPoint2D(10.0, 10.0), std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    CCursorWorld world;
    world.transform = &view;
    world.trackingLines = &lines;
    CCursorState state = FromBase();
    state.smartPolarSnap = true;
    CCursorOptions options;
    options.pickBoxPixels = 1;
    CCursorResult result = ProcessCursorPoint(10, -1, state, options, world);
    EXPECT_TRUE(result.flags.smartPolarSnapped);
    EXPECT_NEAR(result.point.x, 10.0, 1e-12);
    EXPECT_NEAR(result.point.y, 0.0, 1e-12);
    EXPECT_STREQ(result.flags.trackingTip.c_str(), "Inters: Ortho/Perp.");

    // With tracking off, the radial snap gets its turn: 14 from the base is pulled to the circle
    // of radius 10, in the same direction.
    state.smartPolarSnap = false;
    state.radialSnap = true;
    options.pickBoxPixels = 3;
    result = ProcessCursorPoint(14, 0, state, options, world);
    EXPECT_TRUE(result.flags.radialSnapped);
    EXPECT_NEAR(result.point.x, 10.0, 1e-12);
    EXPECT_NEAR(result.radialCircle, 10.0, 1e-12);
    EXPECT_STREQ(SnapTooltipText(result.flags, CPoint2D(), result.point).c_str(),
                 "Radial Snap : 10.0000 < 0.00\xC2\xB0");
}

TEST(CursorPipeline, HotGripsPullThePointWithinTheApertureCtrlMagnifies)
{
    const CViewTransform view = UnitView();
    CSortedGripArray grips;
    // The grip is at x = 10. Pixel 14 is 4 away and inside the aperture of 5; pixel 18 is 8 away
    // and outside it. Ctrl widens the aperture to 3 * 5 = 15, which takes in 18 as well.
    grips.InsertSorted(nullptr, 0, CPoint2D(10.0, 0.0));
    CCursorWorld world;
    world.transform = &view;
    world.gripPoints = &grips;
    CCursorState state;
    state.gripEditing = true;
    CCursorOptions options;  // aperture: 5 pixels
    options.magnifyFactor = 3;
    EXPECT_TRUE(ProcessCursorPoint(14, 0, state, options, world).overGrip);
    CCursorResult far = ProcessCursorPoint(18, 0, state, options, world);
    EXPECT_FALSE(far.overGrip);
    EXPECT_DOUBLE_EQ(far.point.x, 18.0);
    state.ctrl = true;
    CCursorResult magnified = ProcessCursorPoint(18, 0, state, options, world);
    EXPECT_TRUE(magnified.overGrip);
    EXPECT_DOUBLE_EQ(magnified.point.x, 10.0);
    // The pixel moves along with the point, from 18 to 10, so a cursor drawn there sits on the
    // grip.
    EXPECT_EQ(magnified.pixelX, 10);
}

TEST(CursorPipeline, BadGridsViewsAndPixelsNeverCrash)
{
    CCursorState state = FromBase();
    state.gridSnap = state.orthoSnap = state.polarSnap = state.radialSnap = true;
    CCursorOptions options;
    // Every step is zero, so a snap that rounds to multiples of its step would divide by zero
    // unless it checks first.
    options.grid.sizeX = options.grid.sizeY = 0.0;
    options.radialStep = 0.0;
    options.polar.step = 0.0;
    CCursorWorld world;
    EXPECT_FALSE(ProcessCursorPoint(5, 5, state, options, world).markerDue);  // no view: nothing
    CViewTransform view = UnitView();
    world.transform = &view;
    // The extremes matter because the view turns y over and distances are taken from these pixels,
    // which can overflow in int arithmetic.
    for (const int pixel : {INT_MIN, -1, 0, INT_MAX}) {
        const CCursorResult result = ProcessCursorPoint(pixel, pixel, state, options, world);
        EXPECT_TRUE(std::isfinite(result.point.x));
    }
    // Comparisons with NaN are false, so a check written as "reject if too far" would let this
    // through; no radial snap may be reported.
    view.scaleX = std::numeric_limits<double>::quiet_NaN();
    const CCursorResult broken = ProcessCursorPoint(3, 3, state, options, world);
    EXPECT_FALSE(broken.flags.radialSnapped);
}

}  // namespace
