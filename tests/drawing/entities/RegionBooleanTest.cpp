/*
 * Checks difference, union and intersection of plane regions held in CTLXCurves lists. A test
 * fills operand lists through the fixture's helpers, runs the operation on a result list, and
 * compares the number of pieces and their total area with hand-worked values or with the same
 * shapes built in GEOS. Some operations go by region contours, others through GEOS, and several
 * tests hold the two against each other. SubtractRegions differs from the rest in that it edits
 * the list it is called on.
 */
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "EntityShapes.h"
#include "GeosOracle.h"

#include "core/BoundingBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The Add helpers return references to regions owned by the list passed in, so that list has to
// outlive their use.
class RegionBoolean : public ::testing::Test
{
protected:
    CTLXCurve& AddRect(CTLXCurves& list, double x0, double y0, double x1, double y1)
    {
        CTLXCurve& region = *list.AddNew();
        shapes::RectangleRegion(region, x0, y0, x1, y1);
        return region;
    }
    CTLXCurve& AddDisc(CTLXCurves& list, double cx, double cy, double r)
    {
        CTLXCurve outline(-1);
        shapes::CirclePolyline(outline, cx, cy, r);
        CTLXCurve& region = *list.AddNew();
        shapes::Region(region, outline);
        return region;
    }
    // A slot along x from x0 to x1 at height y, half circles of radius r.
    CTLXCurve& AddSlot(CTLXCurves& list, double x0, double x1, double y, double r)
    {
        // The outline runs counter-clockwise: along the bottom, half a turn round (x1, y) from -90
        // degrees, back along the top, and half a turn round (x0, y) from 90 degrees, which ends
        // on the start point. For x 0 to 20, y 0 and radius 3 it passes (0, -3), (20, -3), (20, 3)
        // and (0, 3).
        CTLXCurve outline(-1);
        outline.BeginPolyline(x0, y - r);
        outline.AppendVertex(x1, y - r);
        outline.AppendArcSpan(x1, y, r, -kPi / 2, kPi, 1, false);
        outline.AppendVertex(x0, y + r);
        outline.AppendArcSpan(x0, y, r, kPi / 2, kPi, 1, false);
        CTLXCurve& region = *list.AddNew();
        shapes::Region(region, outline);
        return region;
    }

    // The sum doesn't depend on the order of the pieces, but it says nothing of their number or
    // place, so the tests check counts or boxes beside it.
    static double TotalArea(const CTLXCurves& list)
    {
        double area = 0.0;
        for (int i = 0; i < list.GetCount(); ++i)
            area += list.GetItem(i)->GetArea();
        return area;
    }
    // Compared with GetCount, this shows that a result holds nothing but regions.
    static int CountRegions(const CTLXCurves& list)
    {
        int n = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            n += list.GetItem(i)->GetKind() == CTLXCurve::kRegion ? 1 : 0;
        return n;
    }

    GeosOracle geos;
};

} // namespace

TEST_F(RegionBoolean, CutAcrossGivesTwoRegions)
{
    CTLXCurves minuends, subtrahends, result;
    AddRect(minuends, 0, 0, 10, 10);
    AddRect(subtrahends, 4, -1, 6, 11);
    // The return value reports success, not the number of pieces: it is 1 although two regions
    // come out.
    ASSERT_EQ(result.DifferenceOfList(minuends, subtrahends), 1);
    ASSERT_EQ(result.GetCount(), 2);
    std::vector<CBoundingBox> boxes;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(result.GetItem(i)->GetKind(), CTLXCurve::kRegion);
        CBoundingBox box;
        result.GetItem(i)->GetExtents(box);
        boxes.push_back(box);
    }
    // The order of the pieces is left open, so they are sorted by left edge before the left and
    // right halves are checked.
    std::sort(boxes.begin(), boxes.end(),
              [](const CBoundingBox& a, const CBoundingBox& b) { return a.left < b.left; });
    EXPECT_NEAR(boxes[0].left, 0, 1e-9);
    EXPECT_NEAR(boxes[0].right, 4, 1e-9);
    EXPECT_NEAR(boxes[1].left, 6, 1e-9);
    EXPECT_NEAR(boxes[1].right, 10, 1e-9);
    for (const CBoundingBox& box : boxes) {
        EXPECT_NEAR(box.bottom, 0, 1e-9);
        EXPECT_NEAR(box.top, 10, 1e-9);
    }
    // The cutter overhangs the square above and below, so its inner part is 2 x 10 and 80 of the
    // 100 remain.
    EXPECT_NEAR(TotalArea(result),
                geos.Area(geos.Difference(geos.Rect(0, 0, 10, 10), geos.Rect(4, -1, 6, 11))), 1e-9);
    // The operands are left as they were.
    EXPECT_EQ(minuends.GetCount(), 1);
    EXPECT_NEAR(minuends.GetItem(0)->GetArea(), 100.0, 1e-9);
}

TEST_F(RegionBoolean, InnerCutterMakesAHole)
{
    CTLXCurves minuends, subtrahends, result;
    AddRect(minuends, 0, 0, 10, 10);
    AddRect(subtrahends, 4, 4, 6, 6);
    result.DifferenceOfList(minuends, subtrahends);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(result.GetItem(0)->GetKind(), CTLXCurve::kRegion);
    // The boundary count covers holes without the outline, so one hole gives 1. The area is net of
    // the hole: 100 - 4 = 96.
    EXPECT_EQ(result.GetItem(0)->GetRegionBoundaryCount(), 1);
    EXPECT_NEAR(TotalArea(result), 96.0, 1e-9);
}

// The overlap is 0.01 wide and 6 high. Cutting it would take off 0.06, far above the 1e-12 allowed
// here, so the region has to come through whole.
TEST_F(RegionBoolean, TouchingExtentsAreIgnored)
{
    CTLXCurves minuends, subtrahends, result;
    AddRect(minuends, 0, 0, 10, 10);
    // Overlaps the box by less than the drawing tolerance.
    AddRect(subtrahends, 9.99, 2, 20, 8);
    result.DifferenceOfList(minuends, subtrahends);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_NEAR(result.GetItem(0)->GetArea(), 100.0, 1e-12);
}

// The slot cuts right through, lies inside, straddles the bottom edge, or covers a corner. The
// disc is a second cutter in each case and overlaps the slot in the first two.
TEST_F(RegionBoolean, ShapesWithArcsAgreeWithGeos)
{
    struct Case
    {
        const char* name;
        double x0, x1, y, r;  // the slot cut out of the rectangle
    };
    const Case cases[] = {{"through", -5, 25, 5, 2}, {"inside", 4, 14, 5, 2},
                          {"edge", 15, 30, 0, 3}, {"corner", 18, 30, 10, 4}};
    for (const Case& k : cases) {
        CTLXCurves minuends, subtrahends, result;
        AddRect(minuends, 0, 0, 20, 10);
        AddSlot(subtrahends, k.x0, k.x1, k.y, k.r);
        AddDisc(subtrahends, 3, 3, 1.5);
        result.DifferenceOfList(minuends, subtrahends);
        // The cutters are merged before the subtraction, so the part shared by slot and disc is
        // taken off once.
        const GEOSGeometry* cutters =
            geos.Union(geos.Slot(k.x0, k.y, k.x1, k.y, k.r), geos.Circle(3, 3, 1.5));
        const double expected = geos.Area(geos.Difference(geos.Rect(0, 0, 20, 10), cutters));
        // Areas with arcs are compared to 0.2 % of the expected value, while straight-edged
        // results are held to 1e-9.
        EXPECT_NEAR(TotalArea(result), expected, 2e-3 * expected) << k.name;
        EXPECT_EQ(CountRegions(result), result.GetCount()) << k.name;
    }
}

// The disc sits on the middle of the rectangle's right edge, so each shape reaches beyond the
// other. Swapping them must not change the merged region.
TEST_F(RegionBoolean, UnionInBothOrders)
{
    for (bool swapped : {false, true}) {
        CTLXCurves list, result;
        if (swapped) {
            AddDisc(list, 10, 0, 5);
            AddRect(list, 0, -2, 10, 2);
        } else {
            AddRect(list, 0, -2, 10, 2);
            AddDisc(list, 10, 0, 5);
        }
        result.UnionOfList(list);
        ASSERT_EQ(result.GetCount(), 1) << swapped;
        const double expected =
            geos.Area(geos.Union(geos.Rect(0, -2, 10, 2), geos.Circle(10, 0, 5)));
        EXPECT_NEAR(TotalArea(result), expected, 2e-3 * expected) << swapped;
    }
    // Regions that don't meet stay separate in the result: two pieces of area 1 and 4.
    CTLXCurves disjoint, result;
    AddRect(disjoint, 0, 0, 1, 1);
    AddRect(disjoint, 5, 5, 7, 7);
    result.UnionOfList(disjoint);
    EXPECT_EQ(result.GetCount(), 2);
    EXPECT_NEAR(TotalArea(result), 5.0, 1e-9);
}

// The disc is centred on the square's corner, so a quarter of it lies inside: 36 * pi / 4, about
// 28.27.
TEST_F(RegionBoolean, IntersectionInBothOrders)
{
    const double expected =
        geos.Area(geos.Intersection(geos.Rect(0, 0, 10, 10), geos.Circle(10, 10, 6)));
    for (bool swapped : {false, true}) {
        CTLXCurves a, b, result;
        AddRect(swapped ? b : a, 0, 0, 10, 10);
        AddDisc(swapped ? a : b, 10, 10, 6);
        result.IntersectionOfLists(a, b);
        ASSERT_EQ(result.GetCount(), 1) << swapped;
        EXPECT_NEAR(TotalArea(result), expected, 2e-3 * expected) << swapped;
    }
    CTLXCurves list, result;
    AddRect(list, 0, 0, 10, 10);
    CTLXCurve disc(-1);
    CTLXCurves holder;
    // holder owns this region and has to live until the call below is done. CombineWithCurve
    // intersects the list with the one curve, so the same expected area applies.
    CTLXCurve& one = AddDisc(holder, 10, 10, 6);
    result.CombineWithCurve(list, one);
    EXPECT_NEAR(TotalArea(result), expected, 2e-3 * expected);
}

TEST_F(RegionBoolean, ClosedPolylineFallsBackOnGeos)
{
    CTLXCurves subtrahends, result;
    AddRect(subtrahends, 4, 4, 6, 6);
    CTLXCurve polyline(1);
    shapes::Rectangle(polyline, 0, 0, 10, 10);
    // The contour road takes regions only.
    CTLXCurves contourOnly;
    contourOnly.DifferenceOf(polyline, subtrahends);
    EXPECT_EQ(contourOnly.GetCount(), 0);
    // This entry accepts the closed polyline that DifferenceOf passed over, and still delivers a
    // region rather than a polyline.
    ASSERT_EQ(result.AddCurveDifference(polyline, subtrahends), 1);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(result.GetItem(0)->GetKind(), CTLXCurve::kRegion);
    EXPECT_NEAR(TotalArea(result), 96.0, 1e-9);
}

// Within the rectangle the slot is a plain band from y = 3 to y = 7, since its round ends lie
// outside. Both ways leave two 20 x 3 strips, 120 in all; one takes a single curve to cut, the
// other a list.
TEST_F(RegionBoolean, GeosRoadFirstAndListDifference)
{
    CTLXCurves subtrahends, minuends, byGeos, byList;
    AddSlot(subtrahends, -5, 25, 5, 2);
    CTLXCurve& rib = AddRect(minuends, 0, 0, 20, 10);
    ASSERT_EQ(byGeos.AddGeosDifference(rib, subtrahends), 1);
    byList.AddListDifference(minuends, subtrahends);
    const double expected =
        geos.Area(geos.Difference(geos.Rect(0, 0, 20, 10), geos.Slot(-5, 5, 25, 5, 2)));
    EXPECT_EQ(byGeos.GetCount(), 2);
    EXPECT_EQ(byList.GetCount(), 2);
    EXPECT_NEAR(TotalArea(byGeos), expected, 2e-3 * expected);
    EXPECT_NEAR(TotalArea(byList), expected, 2e-3 * expected);
}

TEST_F(RegionBoolean, SubtractRegionsRemovesWhatTheCutterCovers)
{
    CTLXCurves drawing, cutters;
    AddRect(drawing, 2, 2, 4, 4);        // covered: goes
    AddRect(drawing, 0, 0, 10, 1);       // cut in two
    CTLXCurve& away = AddRect(drawing, 50, 50, 60, 60);  // untouched
    const int32_t awayId = away.GetId();
    AddRect(cutters, 1, -1, 5, 5);
    ASSERT_EQ(drawing.SubtractRegions(cutters), 1);
    // The same object is expected, not an equal copy, so pointers and ids of regions the cutter
    // doesn't reach stay good.
    EXPECT_EQ(drawing.FindById(awayId), &away);
    EXPECT_EQ(drawing.GetCount(), 3);
    // The 10 x 1 strip loses x from 1 to 5 and leaves pieces of 1 and 5. With the untouched 100
    // that makes three regions and an area of 106.
    EXPECT_NEAR(TotalArea(drawing), 100.0 + 6.0, 1e-9);
}

// Cutting 4 x 6 from the middle leaves two pieces, each with one round end. Both must carry the
// colour of the region they replace.
TEST_F(RegionBoolean, SubtractRegionsKeepsPropertiesAndExactArcs)
{
    CTLXCurves drawing, cutters;
    CTLXCurve& slot = AddSlot(drawing, 0, 20, 0, 3);
    slot.SetColor(3);
    slot.SetLayer(0);
    AddRect(cutters, 8, -5, 12, 5);
    ASSERT_EQ(drawing.SubtractRegions(cutters), 1);
    ASSERT_EQ(drawing.GetCount(), 2);
    const double expected =
        geos.Area(geos.Difference(geos.Slot(0, 0, 20, 0, 3), geos.Rect(8, -5, 12, 5)));
    EXPECT_NEAR(TotalArea(drawing), expected, 5e-3 * expected);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(drawing.GetItem(i)->GetColor(), 3);
}

// An empty operand is no error. One result list serves all the calls, so a piece added by any of
// them would show in the count. Subtracting an empty list reports success and leaves the region in
// place.
TEST_F(RegionBoolean, EmptyOperandsAddNothing)
{
    CTLXCurves empty, result, one;
    AddRect(one, 0, 0, 1, 1);
    result.DifferenceOfList(empty, one);
    result.UnionOfList(empty);
    result.IntersectionOfLists(empty, one);
    result.IntersectionOfLists(one, empty);
    EXPECT_EQ(result.GetCount(), 0);
    EXPECT_EQ(one.SubtractRegions(empty), 1);
    EXPECT_EQ(one.GetCount(), 1);
    // A line is no region: nothing through the contour road.
    CTLXCurves lines;
    lines.AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(5, 5), CTLXCurve::kLine);
    result.UnionOfList(lines);
    EXPECT_EQ(result.GetCount(), 0);
}
