/*
 * Applies the selection rules for windows, polygons and single clicks to small drawings and checks
 * which entities end up selected. Windows depend on the direction in which they are pulled,
 * polygons on an inside or crossing flag, and clicks on the number of hits, with a chooser asked
 * when there are several. Polygon and click selection accept a null index and must then give the
 * same answer. The rubber region's colours and the click aperture are checked as plain values.
 */
#include "drawing/viewtools/SelectionRules.h"

#include "drawing/interact/GripPicking.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/DrawingOptions.h"
#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Line A (2,2)-(4,4) and line B (5,5)-(15,5).
struct TwoLines
{
    TwoLines()
    {
        a = curves.AddNew();
        a->SetLine(CPoint2D(2.0, 2.0), CPoint2D(4.0, 4.0), CTLXCurve::kLine);
        b = curves.AddNew();
        b->SetLine(CPoint2D(5.0, 5.0), CPoint2D(15.0, 5.0), CTLXCurve::kLine);
        a->SetVisible(true);
        b->SetVisible(true);
        index.Build(curves);
    }
    CTLXCurves curves;
    CTLXCurve* a;
    CTLXCurve* b;
    CEntitySpatialIndex index;
};

TEST(WindowSelection, LeftToRightTakesOnlyWhatLiesInsideRightToLeftAlsoCrossing)
{
    struct Case
    {
        CPoint2D first, second;
        bool a, b;
    };
    // The x direction alone decides: the third row goes down but still left to right, so it takes
    // what lies inside. Line B runs from x = 5 to 15 and sticks out at x = 10, so it is taken just
    // in the second row, where crossing counts.
    const Case cases[] = {
        {CPoint2D(0.0, 0.0), CPoint2D(10.0, 10.0), true, false},
        {CPoint2D(10.0, 10.0), CPoint2D(0.0, 0.0), true, true},
        {CPoint2D(0.0, 10.0), CPoint2D(10.0, 0.0), true, false},
        {CPoint2D(20.0, 20.0), CPoint2D(30.0, 30.0), false, false},
    };
    for (const Case& c : cases) {
        // Fresh lines for each case, as a selection left over from the previous one would hide a
        // miss.
        TwoLines lines;
        SelectByWindow(lines.curves, c.first, c.second, false, 1);
        EXPECT_EQ(lines.a->IsSelected(), c.a) << c.first.x << "," << c.first.y;
        EXPECT_EQ(lines.b->IsSelected(), c.b) << c.first.x << "," << c.first.y;
    }
}

TEST(WindowSelection, TheRubberRegionsColours)
{
    const CWindowRegionStyle right = WindowRegionStyle(CPoint2D(0.0, 0.0), CPoint2D(10.0, 10.0), false);
    EXPECT_EQ(right.fillColor, 5);
    EXPECT_FALSE(right.selected);
    const CWindowRegionStyle left = WindowRegionStyle(CPoint2D(10.0, 10.0), CPoint2D(0.0, 0.0), false);
    EXPECT_EQ(left.fillColor, 1);
    EXPECT_TRUE(left.selected);
    EXPECT_EQ(left.transparency, 85);
    EXPECT_EQ(left.lineColor, 1);
    // Same corners as the crossing window above; the zoom flag overrides the direction, so the
    // region is not a selecting one.
    const CWindowRegionStyle zoom = WindowRegionStyle(CPoint2D(10.0, 10.0), CPoint2D(0.0, 0.0), true);
    EXPECT_EQ(zoom.fillColor, 2);
    EXPECT_EQ(zoom.lineColor, 7);
    EXPECT_FALSE(zoom.selected);
}

TEST(PolygonSelection, TwoVerticesSelectNothingThreeAroundASelectIt)
{
    // Three entries but two distinct vertices, because the last repeats the first to close the
    // outline.
    const std::vector<CPoint2D> two = {CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CPoint2D(0.0, 0.0)};
    // The slanted side is x + y = 9. Line A's far end sums to 8 and lies inside, while B starts at
    // 10 and lies wholly outside.
    const std::vector<CPoint2D> three = {CPoint2D(0.0, 0.0), CPoint2D(9.0, 0.0), CPoint2D(0.0, 9.0),
                                         CPoint2D(0.0, 0.0)};
    for (const bool withIndex : {false, true}) {
        TwoLines lines;
        const CEntitySpatialIndex* index = withIndex ? &lines.index : nullptr;
        EXPECT_EQ(SelectByPolygon(lines.curves, index, two, true, false), 0);
        EXPECT_EQ(lines.curves.CountSelected(), 0);
        EXPECT_EQ(SelectByPolygon(lines.curves, index, three, true, false), 1);
        EXPECT_TRUE(lines.a->IsSelected());
        EXPECT_FALSE(lines.b->IsSelected());
    }
}

TEST(PolygonSelection, ShiftInvertsAndTheCrossingFormTakesWhatCrossesIt)
{
    TwoLines lines;
    lines.a->SetSelected(true, 1);
    // The same triangle left open, so the closing point is optional.
    const std::vector<CPoint2D> around = {CPoint2D(0.0, 0.0), CPoint2D(9.0, 0.0), CPoint2D(0.0, 9.0)};
    // The result counts the entity that was changed, even though it was deselected.
    EXPECT_EQ(SelectByPolygon(lines.curves, &lines.index, around, true, true), 1);
    EXPECT_FALSE(lines.a->IsSelected());
    EXPECT_FALSE(lines.b->IsSelected());

    // At y = 5 this triangle spans x = 7 to 9. Line B passes right through with both ends outside,
    // so the inside form finds nothing and the crossing form takes it.
    const std::vector<CPoint2D> overB = {CPoint2D(8.0, 0.0), CPoint2D(10.0, 10.0), CPoint2D(6.0, 10.0)};
    EXPECT_EQ(SelectByPolygon(lines.curves, &lines.index, overB, true, false), 0);
    EXPECT_EQ(SelectByPolygon(lines.curves, &lines.index, overB, false, false), 1);
    EXPECT_TRUE(lines.b->IsSelected());
}

TEST(PolygonSelection, BrokenOutlinesSelectNothing)
{
    TwoLines lines;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SelectByPolygon(lines.curves, nullptr, {CPoint2D(0, 0), CPoint2D(nan, 1), CPoint2D(1, 1)}, true, false),
              0);
    // Three equal points enclose nothing, even in the crossing form.
    EXPECT_EQ(SelectByPolygon(lines.curves, nullptr, {CPoint2D(1, 1), CPoint2D(1, 1), CPoint2D(1, 1)}, false, false),
              0);
    EXPECT_EQ(SelectByPolygon(lines.curves, nullptr, {}, false, false), 0);
}

TEST(ClickSelection, TheApertureGrowsWithCtrlByTheMagnifyFactor)
{
    CViewTransform view;
    view.scaleX = 2.0;  // two pixels a unit
    view.scaleY = -2.0;
    CDrawingOptions options;
    options.m_PickBoxSizePixel = 4;
    options.m_MagnifyFactor = 3;
    // 2.5 units are 5 pixels at 2 pixels a unit, one more than the pick box of 4. Ctrl multiplies
    // by 3, giving 7.5.
    EXPECT_DOUBLE_EQ(ClickAperture(view, options, false), 2.5);
    EXPECT_DOUBLE_EQ(ClickAperture(view, options, true), 7.5);
    view.scaleX = 0.0;
    // A zero scale gives an aperture of zero instead of a division by it.
    EXPECT_DOUBLE_EQ(ClickAperture(view, options, false), 0.0);
}

// Stands in for the selection dialog: it keeps the lines that would be shown and returns a preset
// answer. An answer of -1 is a cancel, and other values are positions in the hit list.
struct RecordingChooser : IObjectChooser
{
    int Choose(const CTLXCurves& curves, const CHitList& hits) override
    {
        lines = ObjectChooserLines(curves, hits);
        return answer;
    }
    int answer = -1;
    std::vector<CString> lines;
};

TEST(ClickSelection, OneHitIsTakenSeveralAskTheChooserCancelChangesNothing)
{
    CTLXCurves curves;
    for (int k = 0; k < 3; ++k) {
        CTLXCurve& e = *curves.AddNew();
        // The lines fan out from one point to (10, 0), (10, 1) and (10, 2). At x = 0.5 they are at
        // most 0.1 apart, so a click there with an aperture of 0.5 hits the three of them.
        e.SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, k), CTLXCurve::kLine);
        e.SetVisible(true);
    }
    CTLXCurve& alone = *curves.AddNew();
    alone.SetCircle(50.0, 50.0, 5.0);
    alone.SetVisible(true);
    CEntitySpatialIndex index;
    index.Build(curves);
    RecordingChooser chooser;
    CClickPick pick;

    // Cancelling returns -1, which keeps it apart from the 0 of a click on empty space.
    EXPECT_EQ(SelectByClick(curves, &index, CPoint2D(0.5, 0.0), 0.5, false, 1, chooser, nullptr, pick), -1);
    EXPECT_EQ(chooser.lines.size(), 3u);
    EXPECT_EQ(curves.CountSelected(), 0);
    EXPECT_EQ(pick.id, -1);

    chooser.answer = 2;
    EXPECT_EQ(SelectByClick(curves, &index, CPoint2D(0.5, 0.0), 0.5, false, 1, chooser, nullptr, pick), 1);
    EXPECT_EQ(pick.id, curves.GetItem(2)->GetId());
    EXPECT_TRUE(curves.GetItem(2)->IsSelected());

    // Cleared so that an empty list afterwards proves the chooser was not asked for a single hit.
    chooser.lines.clear();
    // (55, 50) is the rightmost point of the circle, away from the lines. No index is passed, so
    // the hit comes from the list itself.
    EXPECT_EQ(SelectByClick(curves, nullptr, CPoint2D(55.0, 50.0), 0.5, true, 1, chooser, nullptr, pick), 1);
    EXPECT_TRUE(chooser.lines.empty());
    EXPECT_TRUE(alone.IsSelected());
    EXPECT_EQ(SelectByClick(curves, &index, CPoint2D(55.0, 50.0), 0.5, true, 1, chooser, nullptr, pick), 1);
    EXPECT_FALSE(alone.IsSelected());  // toggled off again
    EXPECT_EQ(SelectByClick(curves, &index, CPoint2D(80.0, 80.0), 0.5, false, 1, chooser, nullptr, pick), 0);
}

}  // namespace
