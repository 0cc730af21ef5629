// What the menu states and the Format toolbar read of a selection.

#include "cad/edit/SelectionSummary.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

namespace {

// Builds small curve lists in memory and checks what CSelectionSummary::Of reports for them. The
// helpers append entities straight to the list under test and set the selected flag on each one,
// so no view or command takes part. A summary does not follow later changes, so a test that alters
// the list calls Of again. Or() gives the common value, kMixed when values differ, or its argument
// when none was seen.
constexpr int kMixed = CSelectionSummary::kMixed;

CTLXCurve& AddLine(CTLXCurves& curves, int color, int layer, bool selected)
{
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    line.SetColor(static_cast<int16_t>(color));
    line.SetLayer(static_cast<int16_t>(layer));
    line.SetSelected(selected, 0);
    return line;
}

CTLXCurve& AddRegion(CTLXCurves& curves, int fill, int transparency)
{
    // The outline is a separate curve, never part of the list, so only the region made from it is
    // counted.
    CTLXCurve outline(-1);
    outline.BeginPolyline(0, 0);
    // The last vertex repeats the start (0, 0), which closes the 4 x 4 square.
    for (const CPoint2D& p : {CPoint2D(4, 0), CPoint2D(4, 4), CPoint2D(0, 4), CPoint2D(0, 0)})
        outline.AppendVertex(p.x, p.y);
    CTLXCurve& region = *curves.AddNew();
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    region.SetColor(1);
    region.SetFillColor(static_cast<int16_t>(fill));
    region.SetFillTransparency(transparency);
    region.SetSelected(true, 0);
    return region;
}

TEST(SelectionSummary, NothingSelectedLeavesEveryValueUnseen)
{
    CTLXCurves curves;
    AddLine(curves, 1, 0, false);
    const CSelectionSummary summary = CSelectionSummary::Of(curves);
    EXPECT_EQ(summary.selected, 0);
    EXPECT_EQ(summary.editable, 0);
    EXPECT_EQ(summary.lineColor.Or(7), 7);
    EXPECT_EQ(summary.layer.Or(3), 3);
}

TEST(SelectionSummary, ValuesAreCommonOrMixedAndFillsComeFromRegionsOnly)
{
    CTLXCurves curves;
    AddLine(curves, 1, 0, true);
    AddRegion(curves, 5, 40);
    AddLine(curves, 3, 0, false);
    CSelectionSummary summary = CSelectionSummary::Of(curves);
    EXPECT_EQ(summary.editable, 2);
    EXPECT_EQ(summary.lineColor.Or(7), 1);
    EXPECT_EQ(summary.layer.Or(7), 0);
    EXPECT_EQ(summary.fillColor.Or(-1), 5);
    EXPECT_EQ(summary.transparency.Or(0), 40);

    // Index 2 is the line of colour 3. The selected line colours are now 1, 1, 3 and 1, hence
    // mixed, while both fills share transparency 40.
    curves.GetItem(2)->SetSelected(true, 0);
    AddRegion(curves, 6, 40);
    summary = CSelectionSummary::Of(curves);
    EXPECT_EQ(summary.lineColor.Or(7), kMixed);
    EXPECT_EQ(summary.layer.Or(7), 0);
    EXPECT_EQ(summary.fillColor.Or(-1), kMixed);
    EXPECT_EQ(summary.transparency.Or(0), 40);
}

// A print area counts as selected but not as something to copy or recolour;
// an erased entity keeps its flag and counts as nothing.
TEST(SelectionSummary, PrintAreasAreNotEditableAndErasedEntitiesNotSelected)
{
    CTLXCurves curves;
    CTLXCurve& area = AddLine(curves, 2, 0, true);
    area.SetGeometry(nullptr, false, CTLXCurve::kPrintArea);
    CTLXCurve& erased = AddLine(curves, 4, 0, true);
    // The stamp is set after selecting, so the flag is still on when Of runs.
    erased.SetEraseStamp(1);
    const CSelectionSummary summary = CSelectionSummary::Of(curves);
    EXPECT_EQ(summary.selected, 1);
    EXPECT_EQ(summary.editable, 0);
    EXPECT_FALSE(summary.lineColor.seen);
}

} // namespace
