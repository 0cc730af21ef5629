/*
 * Builds small in-memory drawings and checks which grips the picking code makes for a curve, which
 * of them a cursor or window reaches, and which entities a plain hit test returns. The shape
 * helpers add a curve to a CTLXCurves collection and return a reference into it, so a test can
 * change selection, visibility or erase stamp and pick again. Those flags carry over from one pick
 * to the next, so the order of calls within a test matters.
 */
#include "drawing/interact/GripPicking.h"

#include "PickShapes.h"

#include "drawing/entities/CurveSplineData.h"

#include "core/BoundingBox.h"
#include "core/SortedGripArray.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pick;

// The outline closes by repeating its start as a fifth vertex, so vertices 0 and 4 both lie at (0,
// 0), and several tests count on that duplicate. The square is visible and selected with grips,
// which the pick tests need before they can find anything.
CTLXCurve& ClosedSquare(CTLXCurves& curves)
{
    CTLXCurve& e = *curves.AddNew();
    e.BeginPolyline(0, 0);
    for (const CPoint2D& p : {CPoint2D(10, 0), CPoint2D(10, 10), CPoint2D(0, 10), CPoint2D(0, 0)})
        e.AppendVertex(p.x, p.y);
    e.SetVisible(true);
    e.SetSelected(true, 1);
    return e;
}

TEST(EntityGripsTest, PrimaryGripsByKind)
{
    CTLXCurves curves;
    CPointArray grips;

    ASSERT_EQ(GetGripPoints(ClosedSquare(curves), grips, true), 1);
    ASSERT_EQ(grips.GetSize(), 5);  // four distinct vertices, the first twice
    EXPECT_DOUBLE_EQ(grips.GetAt(4)->x, grips.GetAt(0)->x);
    EXPECT_DOUBLE_EQ(grips.GetAt(4)->y, grips.GetAt(0)->y);

    // The array still holds the square's five grips here. A size of 4 afterwards shows that the
    // call replaces the contents instead of appending. The grips run counterclockwise from angle
    // 0, at centre (1, 2) plus or minus radius 3.
    GetGripPoints(Circle(curves, 1, 2, 3), grips, true);
    ASSERT_EQ(grips.GetSize(), 4);
    const double expected[4][2] = {{4, 2}, {1, 5}, {-2, 2}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(grips.GetAt(i)->x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(grips.GetAt(i)->y, expected[i][1], 1e-9) << i;
    }

    // A curve without geometry gives 0 and also empties the array, so no grips of the circle are
    // left behind.
    CTLXCurve empty(5);
    EXPECT_EQ(GetGripPoints(empty, grips, true), 0);
    EXPECT_EQ(grips.GetSize(), 0);
}

TEST(EntityGripsTest, EllipticalArcAxisGripsActiveInsideALongArc)
{
    struct Case { double sweepDegrees; int active[4]; };
    // At 120 degrees all four grips stay active, although the arc from 10 to 130 passes just the
    // axis end at 90. At 270 degrees the arc runs from 10 to 280 and covers 90, 180 and 270, so
    // grip 0 alone turns inactive.
    const Case cases[] = {{120, {1, 1, 1, 1}}, {270, {0, 1, 1, 1}}};
    for (const Case& c : cases) {
        CTLXCurves curves;
        CTLXCurve& e = *curves.AddNew();
        const double start = 10 * kPi / 180;  // 0 lies outside both arcs
        e.SetEllipticalArc(0, 0, 20, 10, 0, start, start + c.sweepDegrees * kPi / 180, true, true);
        CPointArray grips;
        GetGripPoints(e, grips, true);
        ASSERT_EQ(grips.GetSize(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(grips.GetAt(i)->kind, c.active[i]) << c.sweepDegrees << " grip " << i;
    }
}

TEST(EntityGripsTest, PolylineMidpointsBeyondTheThresholdOnlyOnArcs)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);  // three spans, the second an arc
    CGripView view;
    view.polylineThreshold = 3;
    GetViewGripPoints(polyline, view);
    const CPointArray& handles = polyline.GetGripPoints();
    ASSERT_EQ(handles.GetSize(), 3);
    EXPECT_EQ(handles.GetAt(0)->kind, 0);
    EXPECT_EQ(handles.GetAt(1)->kind, 1);
    // The arc span runs from (10, 0) to (20, 0) below its centre (15, 0) with radius 5, so its
    // midpoint is at y = -5.
    EXPECT_NEAR(handles.GetAt(1)->y, -5, 1e-9);
    EXPECT_EQ(handles.GetAt(2)->kind, 0);

    // Cached until the next edit, whatever the view asks meanwhile.
    view.polylineThreshold = 100;
    GetViewGripPoints(polyline, view);
    EXPECT_EQ(polyline.GetGripPoints().GetAt(0)->kind, 0);
    // Without this call the handles built for threshold 3 would be returned again, and the
    // straight spans would keep kind 0.
    polyline.InvalidateCaches();
    GetViewGripPoints(polyline, view);
    EXPECT_EQ(polyline.GetGripPoints().GetAt(0)->kind, 1);
}

TEST(EntityGripsTest, ArcRadiusGripsAtAQuarterAndThreeQuarters)
{
    CTLXCurves curves;
    CTLXCurve& arc = Arc(curves, 0, 0, 10, 0, kPi);
    CPointArray grips;
    // The half circle sweeps 180 degrees, so the two grips sit at 45 and 135 degrees.
    ASSERT_EQ(GetArcRadiusGrips(arc, grips, true), 1);
    ASSERT_EQ(grips.GetSize(), 2);
    EXPECT_NEAR(grips.GetAt(0)->x, 10 * std::cos(kPi / 4), 1e-9);
    EXPECT_NEAR(grips.GetAt(1)->x, 10 * std::cos(3 * kPi / 4), 1e-9);
    EXPECT_EQ(grips.GetAt(0)->id, 785);
    GetArcRadiusGrips(Line(curves, 0, 0, 1, 1), grips, true);
    EXPECT_EQ(grips.GetSize(), 0);
}

TEST(GripPickingTest, CoincidentGripsAreAllCollectedButFoundOnce)
{
    CTLXCurves curves;
    ClosedSquare(curves);
    CGripPairs pairs;
    // The result is 1 although two indices are collected, so it must not be read as the number of
    // grips.
    ASSERT_EQ(CollectGripsAt(curves, 0.1, 0.1, 0.5, pairs, CGripView()), 1);
    EXPECT_EQ(pairs.primaryIndices, (std::vector<int32_t>{0, 4}));
    CGripHit hit;
    // Of the two coincident vertices the single search reports the lower index. A secondary of -1
    // means that no secondary grip was hit.
    ASSERT_NE(FindGripAt(curves, 0.1, 0.1, 0.5, hit, CGripView()), nullptr);
    EXPECT_EQ(hit.primary, 0);
    EXPECT_EQ(hit.secondary, -1);
}

TEST(GripPickingTest, SplineTangentHandleWinsOverItsControlPoint)
{
    CTLXCurves curves;
    CTLXCurve& spline = *curves.AddNew();
    CPointArray points;
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(10, 10), CPoint2D(20, 0)})
        points.Add(p);
    spline.SetSplineFit(&points, -0.2, 0, 1, 0);  // start handle at (0.2, 0)
    spline.SetVisible(true);
    spline.SetSelected(true, 1);
    CGripPairs pairs;
    // The cursor is 0.1 away from both the control point (0, 0) and the handle (0.2, 0). The
    // handle is taken and the control point is left out of the primary lists altogether.
    ASSERT_EQ(CollectGripsAt(curves, 0.1, 0, 0.5, pairs, CGripView()), 1);
    EXPECT_TRUE(pairs.primaryIds.empty());
    EXPECT_EQ(pairs.secondaryIndices, (std::vector<int32_t>{0}));
}

TEST(GripPickingTest, OnlyShownGripsOfDrawnEntitiesArePicked)
{
    CTLXCurves curves;
    CTLXCurve& square = ClosedSquare(curves);
    CGripHit hit;
    square.SetSelected(true, 0);  // selected without grips
    EXPECT_EQ(FindGripAt(curves, 0, 0, 0.5, hit, CGripView()), nullptr);
    square.SetSelected(true, 1);
    square.SetVisible(false);
    EXPECT_EQ(FindGripAt(curves, 0, 0, 0.5, hit, CGripView()), nullptr);
    // Visibility is restored first, so that the erase stamp alone can account for the empty result
    // below.
    square.SetVisible(true);
    square.SetEraseStamp(2);
    CGripPairs pairs;
    EXPECT_EQ(CollectGripsAt(curves, 0, 0, 0.5, pairs, CGripView()), 0);
}

TEST(GripPickingTest, VertexWindowSelectionTogglesBack)
{
    CTLXCurves curves;
    CTLXCurve& square = ClosedSquare(curves);
    // A square selected as a whole may not keep vertex records, as the pruning at the end shows,
    // so the vertex selection starts from an unselected one.
    square.SetSelected(false, 0);
    CSortedGripArray selection;
    CBoundingBox window;
    window.SetFromCorners(-1, -1, 11, 5);
    SelectInWindow(curves, window, true, selection);
    EXPECT_EQ(selection.GetSize(), 3);  // vertices 0, 1 and 4
    SelectInWindow(curves, window, true, selection);
    EXPECT_EQ(selection.GetSize(), 0);
    // With false the call adds instead of toggling, and repeating it neither removes records nor
    // stores duplicates.
    SelectInWindow(curves, window, false, selection);
    SelectInWindow(curves, window, false, selection);
    EXPECT_EQ(selection.GetSize(), 3);
    // Selected as a whole: its vertex records go.
    square.SetSelected(true, 1);
    PruneGripSelection(curves, selection);
    EXPECT_EQ(selection.GetSize(), 0);
}

// GoogleTest builds a new fixture object for each test, so ids, layers and the kind filter start
// afresh every time.
class CollectionHitTest : public ::testing::Test {
protected:
    CTLXCurves curves;
};

TEST_F(CollectionHitTest, UniqueHitNeedsExactlyOneDrawnEntity)
{
    CTLXCurve& first = Line(curves, 0, 0, 10, 0);   // id 1: never the unique hit
    EXPECT_EQ(first.GetId(), 1);
    EXPECT_EQ(HitTestUnique(curves, 5, 0, 0.5), nullptr);
    CTLXCurve& second = Line(curves, 0, 1, 10, 1);
    // The first line is 1 away from this cursor, outside the 0.5 aperture, which leaves the second
    // as the one hit.
    EXPECT_EQ(HitTestUnique(curves, 5, 1, 0.5), &second);
    Line(curves, 0, 1.2, 10, 1.2);
    EXPECT_EQ(HitTestUnique(curves, 5, 1.1, 0.5), nullptr);  // two overlap there
}

TEST_F(CollectionHitTest, HitTestAlsoFindsUndrawnEntitiesHitTestAllDoesNot)
{
    Line(curves, 0, 0, 10, 0);
    CTLXCurve& hidden = Line(curves, 0, 5, 10, 5);
    hidden.SetVisible(false);
    // The start value -2 differs from the expected span, so the check below proves that the call
    // wrote to it.
    int32_t span = -2;
    EXPECT_EQ(HitTestCurves(curves, 5, 5, 0.5, false, &span), &hidden);
    EXPECT_EQ(span, 1);  // the curve library numbers a line's span 1
    CHitList hits;
    EXPECT_EQ(HitTestAll(curves, 5, 5, 0.5, hits, false), 0);
    EXPECT_EQ(HitTestAll(curves, 5, 0.2, 0.5, hits, false), 1);
    EXPECT_EQ(hits.kinds, (std::vector<int32_t>{CTLXCurve::kLine}));
    EXPECT_NEAR(hits.points[0].x, 0.5, 1e-9);
    EXPECT_EQ(HitTestCurves(curves, 5, 0, 0.5, true), nullptr);  // selected only
}

TEST_F(CollectionHitTest, LayersFiltersAndPrintAreasDecideWhatCanBePicked)
{
    const int locked = curves.GetLayers().AddLayer(CTLXLayer("Locked"));
    curves.GetLayers().GetLayer(locked).SetSelectable(0);
    CTLXCurve& onLocked = Line(curves, 0, 0, 10, 0);
    onLocked.SetLayer(static_cast<int16_t>(locked));
    EXPECT_EQ(HitTestCurves(curves, 5, 0, 0.5, false), nullptr);

    // The circle passes through (5, 0) too, so the same cursor now reaches both entities and the
    // pick goes past the locked line.
    CTLXCurve& circle = Circle(curves, 0, 0, 5);
    EXPECT_EQ(HitTestCurves(curves, 5, 0, 0.5, false), &circle);
    // The filter removes the circle and the layer still blocks the line, so nothing remains to
    // pick.
    curves.SetKindFilter(0x1);  // lines only
    EXPECT_EQ(HitTestCurves(curves, 5, 0, 0.5, false), nullptr);
}

} // namespace
