// Print areas: the paper and drawing conversions, the frame, the current
// area and the tiling into printer sheets.

#include "drawing/entities/PrintArea.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CBoundingBox FrameOf(CTLXCurve& area)
{
    CBoundingBox box;
    area.GetExtents(box);
    return box;
}

// Edges come in the order left, bottom, right, top, not as x, y, width, height. The 1e-9 slack
// absorbs rounding from the growth factor and from the quarter turn.
void ExpectBox(const CBoundingBox& box, double left, double bottom, double right, double top)
{
    EXPECT_NEAR(box.left, left, 1e-9);
    EXPECT_NEAR(box.bottom, bottom, 1e-9);
    EXPECT_NEAR(box.right, right, 1e-9);
    EXPECT_NEAR(box.top, top, 1e-9);
}

// The area joins the list before SetPrintArea runs on that same list. Its own entry must not count
// as drawing content, or an empty drawing would not give the default square. The list owns the
// entity; the reference serves as long as the list keeps it.
CTLXCurve& AddArea(CTLXCurves& curves)
{
    CTLXCurve& area = *curves.AddNew();
    area.SetPrintArea(curves);
    return area;
}

// Drawing length is paper length times m_scale divided by m_unitFactor, and DrawingToPaper is the
// inverse: 200 * 2 / 1 = 400, then 254 * 1 / 25.4 = 10.
TEST(PrintAreaData, PaperAndDrawingLengths)
{
    CPrintAreaData area;
    area.m_scale = 2.0;
    EXPECT_DOUBLE_EQ(area.PaperToDrawingUnits(200.0), 400.0);   // 1 : 2 on a millimetre drawing
    EXPECT_DOUBLE_EQ(area.DrawingToPaper(400.0), 200.0);
    area.m_unitFactor = 25.4;
    area.m_scale = 1.0;
    EXPECT_DOUBLE_EQ(area.PaperToDrawingUnits(254.0), 10.0);   // inches
}

TEST(PrintAreaData, RasterSizesInDots)
{
    CPrintAreaData area;
    area.m_width = 100.0;
    area.m_height = 50.0;
    int width = 0, height = 0, marginX = 0, marginY = 0;
    area.GetSizesInDots(width, height, marginX, marginY);
    EXPECT_EQ(width, 591);    // 100 mm at 150 dpi: 590.55, rounded
    EXPECT_EQ(height, 295);   // 295.28
    EXPECT_EQ(marginX, 59);   // 10 mm: 59.06
    EXPECT_EQ(marginY, 59);
}

// The outputs start at values the call should replace, so a page that is not written shows up.
// With raster output the call returns false and must leave width at the -1 set just before.
TEST(PrintAreaData, RasterOutputHasNoPrinterPage)
{
    CPrintAreaData area;
    double width = -1, height = -1;
    bool landscape = true;
    ASSERT_TRUE(area.GetPrinterPage(width, height, landscape));
    EXPECT_DOUBLE_EQ(width, 210.0);
    EXPECT_FALSE(landscape);
    area.m_printOnRasterFile = 1;
    width = -1;
    EXPECT_FALSE(area.GetPrinterPage(width, height, landscape));
    EXPECT_DOUBLE_EQ(width, -1);
}

TEST(PrintAreas, DefaultAreaOfAnEmptyDrawingIsTheTenMillimetreSquareGrown)
{
    // The options are global and outlive a test, so they are reset before anything that depends on
    // them is built.
    g_DrawingOptions = CDrawingOptions();
    CTLXCurves curves;
    CTLXCurve& area = AddArea(curves);
    const CPrintAreaData& data = *area.GetPrintArea();
    EXPECT_EQ(data.m_name, CString("Default"));
    EXPECT_EQ(data.m_description, CString("Default printing layout"));
    EXPECT_EQ(data.m_printFullDrawing, 1);
    EXPECT_EQ(data.m_current, 1);
    EXPECT_EQ(data.m_printCentered, 1);
    EXPECT_EQ(area.GetLayer(), -1);
    // The frame is grown on each side by 0.002 times the width plus half the height. For the 10 x
    // 10 square that is 15 * 0.002 = 0.03, so the frame runs from -0.03 to 10.03 and m_width is
    // 10.06.
    const double grow = (10.0 + 5.0) * 0.002;
    ExpectBox(FrameOf(area), -grow, -grow, 10 + grow, 10 + grow);
    EXPECT_NEAR(data.m_width, 10 + 2 * grow, 1e-12);
    EXPECT_NEAR(data.m_centre.x, 5.0, 1e-12);
}

TEST(PrintAreas, FullDrawingAreaFollowsTheEntitiesAndTheExtraBox)
{
    g_DrawingOptions = CDrawingOptions();
    CTLXCurves curves;
    curves.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(100, 40, 1), CTLXCurve::kLine);
    CTLXCurve& area = AddArea(curves);
    const double grow = (100.0 + 20.0) * 0.002;
    ExpectBox(FrameOf(area), -grow, -grow, 100 + grow, 40 + grow);

    // The extra box joins the entities' extents before the growth is worked out: x runs from -50
    // to 100, y from 0 to 40, and the growth is 170 * 0.002 = 0.34. Starting from the old frame
    // instead would add its 0.24 a second time.
    CBoundingBox extra;
    extra.SetFromCorners(-50, 0, 0, 10);
    area.RebuildPrintArea(&curves, &extra);
    const double wider = (150.0 + 20.0) * 0.002;
    ExpectBox(FrameOf(area), -50 - wider, -wider, 100 + wider, 40 + wider);
}

// Entities copied in from another drawing widen an area that follows the
// drawing.
TEST(PrintAreas, CopiesIntoTheDrawingRebuildTheAreas)
{
    g_DrawingOptions = CDrawingOptions();
    CTLXCurves curves;
    curves.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(10, 10, 1), CTLXCurve::kLine);
    CTLXCurve& area = AddArea(curves);
    CTLXCurves other;
    other.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(100, 40, 1), CTLXCurve::kLine);
    // No rebuild is called after this: the copy itself has to refresh the area, whose frame was
    // built round the 10 x 10 line. The longer line then gives 120 * 0.002 = 0.24 of growth.
    ASSERT_EQ(curves.CopyCurvesFrom(other, false, nullptr, CTLXCurves::kKeepLayer, false), 1);
    const double grow = (100.0 + 20.0) * 0.002;
    ExpectBox(FrameOf(area), -grow, -grow, 100 + grow, 40 + grow);
}

// The paper size times the scale gives 400 x 200 about (50, 60), so x runs from -150 to 250 and y
// from -40 to 160. The rotation is in radians; a quarter turn swaps the sides about the same
// centre, giving 50 ± 100 and 60 ± 200. A fixed area gets no growth.
TEST(PrintAreas, FixedAreaIsThePaperAtItsScaleTurnedAboutItsCentre)
{
    CTLXCurves curves;
    CTLXCurve& area = AddArea(curves);
    CPrintAreaData& data = *area.GetPrintArea();
    data.m_printFullDrawing = 0;
    data.m_width = 200.0;
    data.m_height = 100.0;
    data.m_scale = 2.0;
    data.m_centre = CPoint2D(50, 60, 1);
    area.RebuildPrintArea(&curves, nullptr);
    ExpectBox(FrameOf(area), -150, -40, 250, 160);
    data.m_rotation = std::acos(-1.0) / 2.0;
    area.RebuildPrintArea(&curves, nullptr);
    ExpectBox(FrameOf(area), -50, -140, 150, 260);
    area.UpdatePrintAreaIfNeeded(&curves, nullptr);   // has a frame and is fixed: untouched
    ExpectBox(FrameOf(area), -50, -140, 150, 260);
}

// Being current is a flag on each area, so several or none may carry it. Lookup takes the first
// marked area in list order, or the first area when none is marked.
TEST(PrintAreas, OneRuleDecidesTheCurrentArea)
{
    CTLXCurves curves;
    bool created = false;
    // With no print area in the list this call adds one and sets created. The second call must
    // find that area and set the flag back to false.
    const int32_t first = curves.GetCurrentPrintArea(created);
    EXPECT_TRUE(created);
    EXPECT_EQ(curves.GetCurrentPrintArea(created), first);
    EXPECT_FALSE(created);

    // A new area comes marked current and does not clear the others, so three areas are marked
    // after these two lines.
    const int32_t second = AddArea(curves).GetId();
    const int32_t third = AddArea(curves).GetId();
    // Several marked current: the first of them.
    EXPECT_EQ(curves.FindCurrentPrintArea()->GetId(), first);
    curves.FindById(first)->SetCurrentPrintArea(false);
    EXPECT_EQ(curves.FindCurrentPrintArea()->GetId(), second);
    // None marked: the first print area.
    curves.FindById(second)->SetCurrentPrintArea(false);
    curves.FindById(third)->SetCurrentPrintArea(false);
    EXPECT_EQ(curves.FindCurrentPrintArea()->GetId(), first);

    // Called on the list, this marks one area and clears the rest. The call of the same name on a
    // curve changes that curve's flag alone, which is how two areas end up marked below.
    curves.SetCurrentPrintArea(third);
    EXPECT_FALSE(curves.FindById(first)->IsCurrentPrintArea());
    EXPECT_TRUE(curves.FindById(third)->IsCurrentPrintArea());

    curves.FindById(second)->SetCurrentPrintArea(true);
    // The second and third areas are both marked here. The rebuild leaves one mark, on the earlier
    // of them in the list.
    curves.RebuildPrintAreas(nullptr);
    int current = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        current += curves.GetItem(i)->IsCurrentPrintArea() ? 1 : 0;
    EXPECT_EQ(current, 1);
    EXPECT_TRUE(curves.FindById(second)->IsCurrentPrintArea());
}

TEST(PrintAreas, PagesOfAnAreaLargerThanTheSheet)
{
    CTLXCurves curves;
    CTLXCurve& area = AddArea(curves);
    CPrintAreaData& data = *area.GetPrintArea();
    data.m_printFullDrawing = 0;
    data.m_width = 500.0;
    data.m_height = 250.0;
    data.m_centre = CPoint2D(0, 0, 1);
    area.RebuildPrintArea(&curves, nullptr);
    area.BuildPrintAreaPages();
    // A4 portrait sheets overlapping by 10: 3 across, 1 down, centred.
    CTLXCurves& tiles = *data.m_pageTiles;
    ASSERT_EQ(tiles.GetCount(), 3);
    // Each sheet advances by 210 - 10 = 200, so three sheets span 610 and the margin is (500 -
    // 610) / 2 = -55. The first tile therefore starts at x = -305, and its 297 height is centred
    // on the 250 high area, from -148.5 to 148.5.
    const double marginX = (500.0 - (200.0 * 3 + 10.0)) / 2.0;
    ExpectBox(FrameOf(*tiles.GetItem(0)), -250 + marginX, -125 + (250.0 - 297.0) / 2.0, -250 + marginX + 210,
              -125 + (250.0 - 297.0) / 2.0 + 297);
    EXPECT_EQ(tiles.GetItem(1)->GetColor(), 1);
    EXPECT_TRUE(tiles.GetItem(2)->IsSelected());
}

// With 200 wide pages overlapping by 10, the step is 190 and the count is trunc((width - 10) / 190
// + 0.99), at least 1. Width 390 gives exactly 2 steps and 2 pages; 203.8 gives 1.02 steps, just
// enough for a second page.
TEST(PrintTiling, SheetCountsStepsAndMargins)
{
    struct Case
    {
        double width;
        int pages;
    } cases[] = {{500, 3}, {390, 2}, {10, 1}, {200, 1}, {200 + 190.0 / 50.0, 2}};
    for (const Case& c : cases) {
        CPrintArea tiling;
        tiling.Setup(0, 0, c.width, 100, 200, 100, false, 10, 10, false, false, 0, 0);
        EXPECT_EQ(tiling.CountPagesX(), c.pages) << c.width;
    }
    CPrintArea centred;
    // Centring replaces the margins passed in, so the 7s have no effect here. Without centring, as
    // in the fanfold case, the passed margin is used.
    centred.Setup(0, 0, 500, 100, 200, 100, false, 10, 10, false, true, 7, 7);
    EXPECT_DOUBLE_EQ(centred.GetStepX(), 190);
    EXPECT_DOUBLE_EQ(centred.GetMarginX(), -40);   // (500 - (190 * 3 + 10)) / 2
    CPrintArea fanfold;
    // Fanfold drops the overlap along y, where the step becomes the full page height, but keeps it
    // along x.
    fanfold.Setup(0, 0, 500, 350, 200, 100, false, 10, 10, true, false, 7, 8);
    EXPECT_DOUBLE_EQ(fanfold.GetOverlapX(), 10);
    EXPECT_DOUBLE_EQ(fanfold.GetOverlapY(), 0);
    EXPECT_EQ(fanfold.CountPagesY(), 4);   // trunc(350 / 100 + 0.99)
    EXPECT_DOUBLE_EQ(fanfold.GetMarginY(), 8);
}

// An overlap must be at least 0 and below the page size, or the step would be zero or negative. A
// NaN page width has to end as Overlap too, although every ordered comparison with it is false. At
// a step of 190 the limit lies between 10000 pages, accepted, and 10001, refused.
TEST(PrintTiling, RefusesAnOverlapNotBelowThePageAndTooManyPages)
{
    const double nan = std::nan("");
    const struct {
        double width, pageWidth, overlapX;
        CPrintArea::Fault fault;
    } cases[] = {
        {500, 200, 10, CPrintArea::Fault::None},
        {500, 200, 200, CPrintArea::Fault::Overlap},
        {500, 200, 250, CPrintArea::Fault::Overlap},
        {500, 200, -1, CPrintArea::Fault::Overlap},
        {500, nan, 10, CPrintArea::Fault::Overlap},
        {1e9, 200, 10, CPrintArea::Fault::TooManyPages},  // 5,263,158 x 1
        {190.0 * 10000 + 10, 200, 10, CPrintArea::Fault::None},
        {190.0 * 10000 + 10 + 10, 200, 10, CPrintArea::Fault::TooManyPages},
    };
    for (const auto& c : cases) {
        CPrintArea tiling;
        tiling.Setup(0, 0, c.width, 100, c.pageWidth, 100, false, c.overlapX, 10, false, true, 0, 0);
        EXPECT_EQ(tiling.CheckTiling(), c.fault) << c.width << " " << c.pageWidth << " " << c.overlapX;
        // The count stays in range for refused tilings as well. The upper bound is one above
        // kMaxPages, so an excess can still be told from a full print.
        EXPECT_GE(tiling.CountPagesX(), 1);
        EXPECT_LE(tiling.CountPagesX(), CPrintArea::kMaxPages + 1);
    }
}

// The tile list exists but stays empty: an area with too many pages gets no tiles at all, not the
// first few.
TEST(PrintAreas, AnAreaOfMorePagesThanAPrintHoldsBuildsNoTiles)
{
    CTLXCurves curves;
    CTLXCurve& area = AddArea(curves);
    CPrintAreaData& data = *area.GetPrintArea();
    data.m_printFullDrawing = 0;
    data.m_width = 1e9;
    data.m_height = 1e9;
    data.m_centre = CPoint2D(0, 0, 1);
    area.RebuildPrintArea(&curves, nullptr);
    area.BuildPrintAreaPages();
    EXPECT_EQ(data.m_pageTiles->GetCount(), 0);
}

} // namespace
