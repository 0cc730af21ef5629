/*
 * Draws points, symbols and line types and checks where their ink falls. AddPoint and Square build
 * the inputs, a point record in a collection and a ten-unit square symbol, and DrawLineIn paints
 * one long line in a given line type. The tests then measure the ink box, count pixels or sample
 * single ones, and many of the expected numbers rest on strokes leaving out their end pixel.
 * Missing or empty symbols are covered too, each with its plain fallback.
 */
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/LineTypePreview.h"
#include "drawing/render/SymbolDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);

// In these tests style 0 gives the plain cross and style 1 the symbol named by the label. The
// returned reference is to the curve inside the collection, so it can still be changed before
// drawing.
CTLXCurve& AddPoint(CTLXCurves& curves, double x, double y, int style, int sizeMode, double size,
                    const char* label)
{
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.x = x;
    record.y = y;
    record.style = style;
    record.sizeMode = sizeMode;
    record.size = size;
    record.label = label;
    point.SetPoint(record);
    point.SetColor(7);
    return point;
}

// A symbol: the square (0,0)-(10,10).
CSymbol Square(const char* name)
{
    CSymbol symbol;
    symbol.m_name = name;
    CTLXCurve& outline = *symbol.GetCurves().AddNew();
    outline.BeginPolyline(0, 0);
    outline.AppendVertex(10, 0);
    outline.AppendVertex(10, 10);
    outline.AppendVertex(0, 10);
    // The first corner is repeated to close the outline; without it the left edge would be
    // missing.
    outline.AppendVertex(0, 0);
    outline.SetColor(7);
    return symbol;
}

TEST(PointDrawing, PlainPointIsACrossOfThePointSize)
{
    RenderSurface s;
    CTLXCurves curves;
    AddPoint(curves, 0, 0, 0, 0, 1.0, "");
    DrawCurves(s.context, curves);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    const int half = g_DrawingOptions.m_DimPunto;
    EXPECT_EQ(ink.Width(), 2 * half + 1);
    EXPECT_EQ(ink.Height(), 2 * half + 1);
    // The two arms share their centre pixel, so it is taken off once: with a half size of 3 that
    // is 7 + 7 - 1 = 13 pixels.
    EXPECT_EQ(ink.count, 2 * (2 * half + 1) - 1);
    s.context.ChangeSettings().showPoints = false;
    // The first cross has to be wiped, or its ink would be counted again although the second paint
    // draws nothing.
    s.bitmap.Fill(kWhite);
    DrawCurves(s.context, curves);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

TEST(PointDrawing, ToolpathModeDrawsDotsOfTheFixedWidth)
{
    RenderSurface s;
    s.context.SetToolpathMode(true);
    s.context.SetForcedLineWidth(5);
    CTLXCurves curves;
    AddPoint(curves, 0, 0, 0, 0, 1.0, "");
    DrawCurves(s.context, curves);
    EXPECT_NE(s.At(s.X(0), s.Y(0)), kWhite);
    EXPECT_NE(s.At(s.X(0) + 2, s.Y(0)), kWhite);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).Width(), 5);
}

TEST(PointDrawing, SymbolPointsDrawTheirSymbolAndFallBackToACross)
{
    CSymbolLibrary symbols;
    symbols.Add(Square("Box"));
    RenderSurface s;
    s.context.ChangeResources().symbols = &symbols;
    CTLXCurves curves;
    AddPoint(curves, 0, 0, 1, 0, 20.0, "Box");
    CTLXCurve& missing = AddPoint(curves, 60, 0, 1, 0, 20.0, "NoSuchSymbol");
    DrawCurves(s.context, curves);
    // No visible box: the size is 20 drawing units, 20 pixels here.
    EXPECT_NE(s.At(s.X(0), s.Y(0)), kWhite) << "the symbol's base point corner";
    // The ten-unit square drawn at size 20 is doubled, so its top edge runs along y = 20 from x =
    // 0 to x = 20 and passes through this sample.
    EXPECT_NE(s.At(s.X(10), s.Y(20)), kWhite) << "its far corner";
    EXPECT_NE(s.At(s.X(60) + 2, s.Y(0)), kWhite) << "a missing symbol draws the cross";
    EXPECT_EQ(missing.GetKindDataAs<CCurvePointData>()->m_style, 1) << "and the point keeps its style";
}

TEST(PointDrawing, PointsSizedInDrawingUnitsUseTheirPatternPath)
{
    RenderSurface s;
    // Four pixels per unit, with the offsets moved so that the world origin stays at pixel (100,
    // 80): 25 * 4 and 20 * 4.
    s.view.scaleX = 4;
    s.view.scaleY = -4;
    s.view.offsetX = -25;
    s.view.offsetY = 20;
    CTLXCurves curves;
    CTLXCurve& point = AddPoint(curves, 0, 0, 0, 1, 1.0, "");
    point.SetColor(1);
    DrawCurves(s.context, curves);
    ASSERT_NE(point.GetPatternPath(), nullptr);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.left, s.X(0) - 3);
    EXPECT_EQ(ink.right, s.X(0) + 3) << "4 pixels after, the end left out";
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), s.palette.GetColor(1));
}

TEST(SymbolDrawing, PreviewHasTheSymbolAndARedBaseCross)
{
    const CSymbol box = Square("Box");
    const CBitmap preview = CreateSymbolPreview(box, 32, 32, 4);
    KeepPicture(preview, "symbol-preview");
    EXPECT_EQ(preview.GetPixel(16, 16), kRed);
    // Each arm of the cross is 4 pixels long, from 17 to 20 here. Four such arms and the centre
    // make the 17 pixels counted for the empty symbol below.
    EXPECT_EQ(preview.GetPixel(16, 20), kRed);
    EXPECT_EQ(preview.GetPixel(16, 21), kWhite) << "end pixel left out";
    // The far corner (10, 10) at 12 pixels from the centre: 1.2 per unit.
    EXPECT_NE(preview.GetPixel(16 + 12, 16 - 12), kWhite);
    CSymbol empty;
    const CBitmap blank = CreateSymbolPreview(empty, 32, 32, 4);
    EXPECT_EQ(FindInk(blank, kWhite).count, 17) << "the cross alone";
}

TEST(LineTypePreview, LineRunsAlongTheMiddleRow)
{
    CLineType dashed("Dashed");
    dashed.m_solid = 0;
    dashed.m_dashPoints.AddXY(0, 0, 0);
    // Each entry gives a step from the one before and whether it is drawn: 6 on, then 4 off. The
    // pattern repeats every 10 pixels, so a width of 150 holds 15 dashes of 6.
    dashed.m_dashPoints.AddXY(6, 0, 1);
    dashed.m_dashPoints.AddXY(4, 0, 0);
    dashed.ComputePatternLength();
    const CBitmap preview = DrawLineTypePreview(dashed, 150, 17);
    KeepPicture(preview, "line-type-preview");
    const InkBox ink = FindInk(preview, kWhite);
    EXPECT_EQ(ink.top, 9);
    EXPECT_EQ(ink.bottom, 9);
    EXPECT_EQ(preview.GetPixel(2, 9), kBlack);
    EXPECT_EQ(preview.GetPixel(7, 9), kWhite) << "a gap";
    EXPECT_EQ(ink.count, 15 * 6);
    EXPECT_TRUE(DrawLineTypePreview(dashed, 0, 17).IsEmpty());
}

// The line (-90, 0)-(90, 0) drawn in the line type.
RenderSurface& DrawLineIn(RenderSurface& s, const CLineType& type)
{
    CTLXCurves curves;
    curves.GetLineTypes().Add(type);
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(-90, 0), CPoint2D(90, 0), CTLXCurve::kLine);
    line.SetLineType(0);
    line.SetColor(7);
    s.context.ChangeResources().lineTypes = &curves.GetLineTypes();
    DrawCurves(s.context, curves);
    // The table belongs to the local curves, which end with this function while the surface lives
    // on. The pointer has to be cleared here, or the context would keep one to a destroyed table.
    s.context.ChangeResources().lineTypes = nullptr;
    s.dc->Flush();
    return s;
}

TEST(LineTypeSymbols, SymbolsArePlacedAlongTheLine)
{
    CLineType type("Boxes");
    type.m_solid = 1;
    auto entry = std::make_unique<CLineTypeSymbol>();
    entry->m_symbol = Square("Box");
    entry->m_scale = 0.5;
    // The first box stands at -90 + 10 = -80 and the next ones every 30 units. The one after 70
    // would be at 100, past the line's end at 90.
    entry->m_offset = 10;
    entry->m_spacing = 30;
    type.m_symbols.Add(std::move(entry));
    type.ComputePatternLength();
    RenderSurface s;
    DrawLineIn(s, type);
    KeepPicture(s.Pixels(), "line-type-symbols");
    // Boxes of 5 units at -80, -50, -20, 10, 40, 70 along the line.
    for (double x : {-80.0, -50.0, -20.0, 10.0, 40.0, 70.0})
        EXPECT_NE(s.At(s.X(x + 2), s.Y(5)), kWhite) << "top edge of the box at " << x;
    EXPECT_EQ(s.At(s.X(-65), s.Y(5)), kWhite);

    CLineType emptyEntry = type;
    emptyEntry.m_symbols.GetAt(0)->m_symbol = CSymbol();
    RenderSurface p;
    DrawLineIn(p, emptyEntry);
    // 180 is the line alone, from -90 to 90 at one pixel per unit with the end pixel left out.
    EXPECT_EQ(FindInk(p.Pixels(), kWhite).count, 180) << "a missing symbol draws the line plainly";
}

}  // namespace
