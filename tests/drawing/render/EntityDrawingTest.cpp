/*
 * Draws entities into a bitmap and judges the result by its pixels. A test fills a collection,
 * adjusts the surface's view and settings, calls DrawCurves, or DrawEntity for a single entity,
 * and then counts or samples what is not white. The surface's X and Y turn drawing coordinates
 * into pixels through its current view, so the expected positions follow when a test changes the
 * scale or offset. Some tests also read the kDrawn flag that drawing leaves on an entity. Line
 * types are found through the context's resources, so a test with dashes must point these at the
 * collection's table before it draws.
 */
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/EntityDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace {

// Returns the entity inside the collection, not a copy, so callers can chain a setter for the
// layer, weight, line type or selection before drawing.
CTLXCurve& AddLine(CTLXCurves& curves, double x1, double y1, double x2, double y2)
{
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
    line.SetColor(7);
    return line;
}

// A horizontal line is one pixel high on screen: it is drawn as one device
// line from its right end to its left one, the left end pixel left out.
TEST(EntityDrawing, LineSetsItsRowAndNoOther)
{
    RenderSurface s(300, 160);
    CTLXCurves curves;
    AddLine(curves, 0, 0, 100, 0);
    DrawCurves(s.context, curves);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.top, s.Y(0));
    EXPECT_EQ(ink.bottom, s.Y(0));
    // X(0) to X(100) spans 101 pixels. Without the left end 100 remain, and the ink starts one
    // pixel further right.
    EXPECT_EQ(ink.left, s.X(0) + 1);
    EXPECT_EQ(ink.right, s.X(100));
    EXPECT_EQ(ink.count, 100);
    EXPECT_TRUE(curves.GetItem(0)->GetFlags() & CTLXCurve::kDrawn);
}

TEST(EntityDrawing, SelectedLinesAreDotted)
{
    RenderSurface s;
    CTLXCurves curves;
    AddLine(curves, -50, 0, 50, 0).SetSelected(true, 0);
    DrawCurves(s.context, curves);
    int lit = 0;
    for (int x = s.X(-50); x <= s.X(50); ++x)
        lit += s.At(x, s.Y(0)) != kWhite;
    // Exactly one pixel of each neighbouring pair may be lit. The loop starts after the left end,
    // which is left out as for a solid line, and stops one early because it reads x + 1. The 100
    // pixels of the line thus give 50 lit ones.
    for (int x = s.X(-50) + 1; x < s.X(50); ++x)
        EXPECT_NE(s.At(x, s.Y(0)) == kWhite, s.At(x + 1, s.Y(0)) == kWhite) << x;
    EXPECT_EQ(lit, 50);
}

// Counts the non-white pixels of a whole column, not a connected run, so the result is a pen width
// just where a single horizontal line crosses that column.
int WidthAt(RenderSurface& s, int x)
{
    int width = 0;
    for (int y = 0; y < s.bitmap.GetHeight(); ++y)
        width += s.At(x, y) != kWhite;
    return width;
}

// The pen an owner gives one entity of many is that entity's alone; the
// others, and one whose state was made but left as it was, draw solid.
TEST(EntityDrawing, AnOwnersPenReachesOnlyItsEntity)
{
    RenderSurface s;
    CTLXCurves curves;
    for (int row = 0; row < 9; ++row)
        AddLine(curves, -50, 10.0 * row - 40, 50, 10.0 * row - 40);
    // On a non-const entity GetOwnerState makes a state of its own to write to. Row 4 changes its
    // state, while row 6 below makes one and leaves it alone.
    curves.GetItem(4)->GetOwnerState().penStyle = PS_DOT;
    curves.GetItem(6)->GetOwnerState();
    DrawCurves(s.context, curves);

    for (int row = 0; row < 9; ++row) {
        int lit = 0;
        for (int x = s.X(-50); x <= s.X(50); ++x)
            lit += s.At(x, s.Y(10.0 * row - 40)) != kWhite;
        EXPECT_EQ(lit, row == 4 ? 50 : 100) << row;
    }
    const CTLXCurve& plain = *curves.GetItem(0);
    // The const overload reads without making a state, hence as_const. Equal addresses show that
    // these rows share one default state; rows 4 and 6 are missing because they were given their
    // own.
    for (int row : {1, 2, 3, 5, 7, 8})
        EXPECT_EQ(&std::as_const(*curves.GetItem(row)).GetOwnerState(), &plain.GetOwnerState()) << row;
    // Style 0 is PS_SOLID, so writing to row 4 has not leaked into the shared state.
    EXPECT_EQ(plain.GetOwnerState().penStyle, 0);
}

TEST(EntityDrawing, WeightsBecomeWidthsCappedOnScreenOnly)
{
    // Weights are hundredths of a millimetre. At 96 / 25.4 pixels per millimetre, 50 gives 1.89
    // pixels and 2000 gives 75.6, which is cut to 20 on screen but kept when printing.
    const struct
    {
        int16_t weight;
        int printing;
        int width;
    } cases[] = {{50, 0, 2}, {2000, 0, 20}, {2000, 1, 76}};
    for (const auto& c : cases) {
        RenderSurface s(300, 200);
        // 96 dots per inch, millimetre drawing.
        s.view.scaleX = 96.0 / 25.4;
        s.view.scaleY = -96.0 / 25.4;
        // The offsets put the line's middle near column 113 and row 94 of a 300 by 200 bitmap, so
        // even the 76-pixel pen fits and its full width can be counted.
        s.view.offsetX = -30;
        s.view.offsetY = 25;
        s.context.ChangeSettings().printing = c.printing;
        CTLXCurves curves;
        AddLine(curves, -20, 0, 20, 0).SetLineWeight(c.weight);
        DrawCurves(s.context, curves);
        EXPECT_NEAR(WidthAt(s, s.X(0)), c.width, 1) << "weight " << c.weight << " printing " << c.printing;
    }
}

// In each point x is the length of a step and the last value tells whether it is drawn: 5 units
// on, then 2 off, repeating every 7 units.
CLineType DashFiveGapTwo()
{
    CLineType type("Dashed");
    type.m_solid = 0;
    type.m_dashPoints.AddXY(0, 0, 0);
    type.m_dashPoints.AddXY(5, 0, 1);
    type.m_dashPoints.AddXY(2, 0, 0);
    // The length is derived from the points, so it is computed after the last of them has been
    // added.
    type.ComputePatternLength();
    return type;
}

// The lit pixels along the row from x0 for count pixels, as a text.
std::string Row(RenderSurface& s, int x0, int y, int count)
{
    std::string row;
    for (int i = 0; i < count; ++i)
        row += s.At(x0 + i, y) != kWhite ? '#' : '.';
    return row;
}

TEST(EntityDrawing, LineTypeDashesFiveAndGapsTwo)
{
    RenderSurface s;
    CTLXCurves curves;
    curves.GetLineTypes().Add(DashFiveGapTwo());
    AddLine(curves, 0, 0, 28, 0).SetLineType(0);
    // The entity holds just an index. The context looks it up in its own resources, so it needs
    // the collection's table here.
    s.context.ChangeResources().lineTypes = &curves.GetLineTypes();
    DrawCurves(s.context, curves);
    // 28 units hold four whole patterns of 7. In contrast to a solid line, the pixel at the left
    // end is lit here.
    EXPECT_EQ(Row(s, s.X(0), s.Y(0), 28), "#####..#####..#####..#####..");
}

TEST(EntityDrawing, PhaseCarriesAcrossPolylineSpans)
{
    RenderSurface s;
    CTLXCurves curves;
    curves.GetLineTypes().Add(DashFiveGapTwo());
    CTLXCurve& polyline = *curves.AddNew();
    polyline.BeginPolyline(0, 0);
    // Vertex 9 falls inside the second dash, which covers 7 to 11. A pattern restarted there would
    // light 9 to 13 and fill the gap at 12 and 13.
    polyline.AppendVertex(9, 0);
    polyline.AppendVertex(17, 0);
    polyline.AppendVertex(28, 0);
    polyline.SetLineType(0);
    polyline.SetColor(7);
    s.context.ChangeResources().lineTypes = &curves.GetLineTypes();
    DrawCurves(s.context, curves);
    EXPECT_EQ(Row(s, s.X(0), s.Y(0), 28), "#####..#####..#####..#####..")
        << "the pattern does not restart at 9 and 17";
}

TEST(EntityDrawing, ArcsKeepTheirDirectionInAMirroredView)
{
    for (double mirror : {1.0, -1.0}) {
        RenderSurface s;
        s.view.scaleX = mirror;
        // With the x scale at -1 the offset must change sign too, to keep the origin at column
        // 100. X(40) is then column 60 instead of 140.
        s.view.offsetX = mirror > 0 ? -100 : 100;
        CTLXCurves curves;
        CTLXCurve& arc = *curves.AddNew();
        arc.SetArc(CPoint2D(0, 0), 40, 0, std::numbers::pi / 2, 1);
        arc.SetColor(7);
        DrawCurves(s.context, curves);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        // The first quadrant of the drawing: right of the centre, or left in
        // the mirrored view; above it either way.
        if (mirror > 0) {
            EXPECT_GE(ink.left, s.X(0) - 1);
            EXPECT_NEAR(ink.right, s.X(40), 1);
        } else {
            EXPECT_LE(ink.right, s.X(0) + 1);
            EXPECT_NEAR(ink.left, s.X(40), 1);
        }
        // Mirroring reverses the way round on the device. An arc swept the wrong way between the
        // same two ends would cover the other three quarters and reach below the centre row.
        EXPECT_NEAR(ink.top, s.Y(40), 1);
        EXPECT_LE(ink.bottom, s.Y(0) + 1);
    }
}

TEST(EntityDrawing, FullCircleClosesAndZeroRadiusArcIsAPoint)
{
    RenderSurface s;
    CTLXCurves curves;
    CTLXCurve& circle = *curves.AddNew();
    circle.SetCircle(0, 0, 30);
    circle.SetColor(7);
    CTLXCurve& dot = *curves.AddNew();
    dot.SetArc(CPoint2D(60, 0), 0.0, 0.0, 1.0, 1);
    dot.SetColor(7);
    DrawCurves(s.context, curves);

    // This is the point at angle 0. The pixels just above and below it are checked too, so a gap
    // on either side of the seam would show.
    EXPECT_NE(s.At(s.X(30), s.Y(0)), kWhite) << "the circle's start and end meet";
    EXPECT_NE(s.At(s.X(30), s.Y(0) + 1), kWhite);
    EXPECT_NE(s.At(s.X(30), s.Y(0) - 1), kWhite);
    // The circle ends at X(30), so the rightmost ink belongs to the arc of radius 0.
    const InkBox all = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(all.right, s.X(60)) << "the zero-radius arc is one pixel";
}

// Circles and an arc of radius 1e9 crossing the view show as the straight
// piece they are there, on their own row and nowhere else.
TEST(EntityDrawing, HugeArcsCrossingTheViewDrawTheirVisiblePieceInPlace)
{
    // Over 100 units from its top, a circle this large drops by 100 * 100 / (2 * 1e9) = 0.000005
    // units, far less than a pixel, so one row must hold all the ink.
    const double r = 1e9;
    // The centre lies one radius from the crossing point, which puts the curve at y 10 or y -20,
    // rows 70 and 100 in the default view. The arc runs from angle 1.0 to 2.2 and so includes the
    // top at about 1.57.
    const struct {
        const char* name;
        double cx, cy, start, sweep;
        int row;
    } cases[] = {
        {"circle below", 0.0, 10.0 - r, 0.0, 2.0 * std::numbers::pi, 70},
        {"circle above", 0.0, r - 20.0, 0.0, 2.0 * std::numbers::pi, 100},
        {"arc over the top", 0.0, 10.0 - r, 1.0, 1.2, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSurface s;
        CTLXCurves curves;
        CTLXCurve& entity = *curves.AddNew();
        // A full sweep is about 6.28 and the arc's is 1.2, so 6.0 tells the two kinds apart.
        if (c.sweep > 6.0)
            entity.SetCircle(c.cx, c.cy, r);
        else
            entity.SetArc(CPoint2D(c.cx, c.cy), r, c.start, c.sweep, 1);
        entity.SetColor(7);
        DrawCurves(s.context, curves);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        EXPECT_EQ(ink.top, c.row);
        EXPECT_EQ(ink.bottom, c.row);
        EXPECT_EQ(ink.left, 0);
        EXPECT_EQ(ink.right, s.bitmap.GetWidth() - 1);
    }
}

TEST(EntityDrawing, TinyEntitiesAreOnePixelWithoutGripsAndSliversOneLine)
{
    RenderSurface s;
    CTLXCurves curves;
    // Half a unit each way is less than a pixel in both directions. The sliver is 40 units long
    // but 0.3 high, so it is below a pixel in one direction only and still counts as drawn.
    CTLXCurve& tiny = AddLine(curves, 10, 10, 10.5, 10.5);
    CTLXCurve& sliver = AddLine(curves, -60, -30, -20, -30.3);
    DrawCurves(s.context, curves);
    EXPECT_NE(s.At(s.X(10), s.Y(10.5)), kWhite);
    EXPECT_FALSE(tiny.GetFlags() & CTLXCurve::kDrawn) << "not marked drawn";
    EXPECT_TRUE(sliver.GetFlags() & CTLXCurve::kDrawn);
    // -30 is the upper of the sliver's two ends. Its row holds 40 pixels, since one end pixel is
    // left out again.
    const int row = s.Y(-30);
    int lit = 0;
    for (int x = 0; x < s.bitmap.GetWidth(); ++x)
        lit += s.At(x, row) != kWhite;
    EXPECT_EQ(lit, 40) << "one device line along the top of the sliver";
}

TEST(EntityDrawing, InfiniteLinesNeedTheVisibleBox)
{
    RenderSurface s;
    CTLXCurves curves;
    CTLXCurve& construction = *curves.AddNew();
    construction.SetLine(CPoint2D(0, 10), CPoint2D(1, 10), CTLXCurve::kConstructionLine);
    construction.SetColor(7);
    CTLXCurve& ray = *curves.AddNew();
    ray.SetLine(CPoint2D(0, -10), CPoint2D(1, -10), CTLXCurve::kRay);
    ray.SetColor(7);
    DrawCurves(s.context, curves);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0) << "no visible box: nothing";

    // These lines have no ends of their own, so the box decides how far they are drawn. It matches
    // the surface's view, which lets the construction line run from edge to edge.
    CBoundingBox visible;
    visible.SetFromCorners(-100, -80, 100, 80);
    s.context.ChangeSettings().visibleBox = &visible;
    DrawCurves(s.context, curves);
    EXPECT_NE(s.At(0, s.Y(10)), kWhite) << "edge to edge";
    EXPECT_NE(s.At(198, s.Y(10)), kWhite);
    EXPECT_EQ(s.At(s.X(-5), s.Y(-10)), kWhite) << "the ray only on its own side";
    EXPECT_NE(s.At(s.X(5), s.Y(-10)), kWhite);
    s.context.ChangeSettings().drawInfiniteLines = false;
    // Wipes the lines drawn above, which would otherwise be counted as ink from the next call.
    s.bitmap.Fill(kWhite);
    DrawCurves(s.context, curves);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

TEST(EntityDrawing, LinesReachingPastTheDeviceRangeAreDrawnAcross)
{
    // Their device rectangles span the whole int32 range: its width must
    // not wrap round into a tiny entity's.
    RenderSurface s;
    CTLXCurves curves;
    // 1e12 is far beyond the int32 limit of about 2.1e9. A rectangle from the lowest to the
    // highest int32 is 4294967295 wide, which would wrap to -1 in 32 bits and pass for a width
    // below one pixel.
    AddLine(curves, -1e12, 10, 1e12, 10);
    AddLine(curves, -30, -1e12, -30, 1e12);
    DrawCurves(s.context, curves);
    for (int x = 1; x < s.bitmap.GetWidth() - 1; ++x)
        ASSERT_NE(s.At(x, s.Y(10)), kWhite) << "row at x " << x;
    for (int y = 1; y < s.bitmap.GetHeight() - 1; ++y)
        ASSERT_NE(s.At(s.X(-30), y), kWhite) << "column at y " << y;
}

TEST(EntityDrawing, VisibleBoxSkipsWhatLiesOutside)
{
    RenderSurface s;
    CTLXCurves curves;
    CTLXCurve& inside = AddLine(curves, -10, 0, 10, 0);
    // This line lies within the bitmap but outside the box of 20 units round the origin, so a
    // white pixel at its middle shows that the box left it out, not the bitmap's edge.
    CTLXCurve& outside = AddLine(curves, 50, 50, 70, 50);
    CBoundingBox visible;
    visible.SetFromCorners(-20, -20, 20, 20);
    s.context.ChangeSettings().visibleBox = &visible;
    DrawCurves(s.context, curves);
    EXPECT_TRUE(inside.GetFlags() & CTLXCurve::kDrawn);
    EXPECT_FALSE(outside.GetFlags() & CTLXCurve::kDrawn);
    EXPECT_EQ(s.At(s.X(60), s.Y(50)), kWhite);
}

TEST(EntityDrawing, LayersDecideOnScreenAndWhenPrinting)
{
    // m_on counts on screen and m_print counts when printing, each without regard to the other: a
    // layer that is off still prints, and one that is on but not printable stays off the paper.
    const struct
    {
        int on;
        int print;
        int printing;
        bool drawn;
    } cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {0, 1, 1, true}, {1, 0, 1, false}};
    for (const auto& c : cases) {
        RenderSurface s;
        s.context.ChangeSettings().printing = c.printing;
        CTLXCurves curves;
        CTLXLayer layer("Parts");
        layer.m_on = c.on;
        layer.m_print = c.print;
        const int index = curves.GetLayers().AddLayer(layer);
        AddLine(curves, -10, 0, 10, 0).SetLayer(int16_t(index));
        DrawCurves(s.context, curves);
        EXPECT_EQ(FindInk(s.Pixels(), kWhite).count > 0, c.drawn)
            << "on " << c.on << " print " << c.print << " printing " << c.printing;
    }
}

TEST(EntityDrawing, BadInputDrawsNothingForThatEntityOnly)
{
    RenderSurface s;
    CTLXCurves curves;
    // The two bad lines come before the good one, so the test also shows that drawing goes on
    // after them.
    AddLine(curves, std::numeric_limits<double>::quiet_NaN(), 0, 10, 0);
    AddLine(curves, 0, std::numeric_limits<double>::infinity(), 10, 0);
    AddLine(curves, -30, -30, 30, -30);
    DrawCurves(s.context, curves);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.top, s.Y(-30));
    EXPECT_EQ(ink.bottom, s.Y(-30)) << "only the good line";

    // The collection still holds the good line, so an empty bitmap here comes from the unusable
    // scale alone.
    for (double scale : {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        RenderSurface bad;
        bad.view.scaleX = scale;
        DrawCurves(bad.context, curves);
        EXPECT_EQ(FindInk(bad.Pixels(), kWhite).count, 0) << "scale " << scale;
    }
}

// The CAM display: a square on the start point and a triangle along the
// direction at each marker (one per 40 mm of a line), in their colours.
TEST(EntityDrawing, CamDisplayMarksStartPointsAndDirections)
{
    constexpr COLORREF kGreen = RgbColor(0, 255, 0);
    CTLXCurves curves;
    // The line is 120 long, which makes three pieces of 40. The markers sit in their middles, at
    // 20, 60 and 100 from the start, so at x -40, 0 and 40.
    AddLine(curves, -60, 0, 60, 0);
    // The round with the display off checks that the same pixels stay white, so the green found in
    // the other round comes from the marks.
    for (const int shown : {0, 1}) {
        RenderSurface s(300, 160);
        s.context.ChangeSettings().showStartPoints = shown;
        DrawCurves(s.context, curves);
        const COLORREF expected = shown ? kGreen : kWhite;
        // Sampled two rows below the line, so that the line's own ink cannot be taken for the
        // square. The triangles are sampled one row above and below for the same reason.
        EXPECT_EQ(s.At(s.X(-60) + 1, s.Y(0) + 2), expected) << "the start square";
        for (const double x : {-40.0, 0.0, 40.0}) {
            EXPECT_EQ(s.At(s.X(x) - 2, s.Y(0) + 1), expected) << "the triangle at " << x;
            EXPECT_EQ(s.At(s.X(x) - 2, s.Y(0) - 1), expected) << "the triangle at " << x;
        }
        EXPECT_EQ(s.At(s.X(-20) - 2, s.Y(0) + 1), kWhite) << "no marker between";
    }
}

// The shapes an edit's preview turns, reflects and moves, each selected so
// that it draws dotted, as the preview draws them.
using ShapeMaker = void (*)(CTLXCurve&);

void MakeArc(CTLXCurve& e) { e.SetArc(CPoint2D(-10, 5), 55, 0.4, 4.1, 1); }
void MakeSpline(CTLXCurve& e)
{
    CPointArray points;
    for (const auto& [x, y] : {std::pair{-70.0, -20.0}, {-40.0, 45.0}, {-5.0, -35.0}, {30.0, 50.0}, {70.0, 0.0}})
        points.AddXY(x, y);
    e.SetSpline(&points);
}
void MakeEllipse(CTLXCurve& e) { e.SetEllipse(5, -4, 70, 32, 0.35); }
void MakeEllipticalArc(CTLXCurve& e) { e.SetEllipticalArc(-3, 6, 65, 30, -0.5, 0.3, 4.4, true, true); }
void MakeConstructionLine(CTLXCurve& e) { e.SetLine(CPoint2D(-7, 3), CPoint2D(20, 14), CTLXCurve::kConstructionLine); }
void MakeRay(CTLXCurve& e) { e.SetLine(CPoint2D(6, -9), CPoint2D(-15, 25), CTLXCurve::kRay); }
// The two bulges have opposite signs, so the spans bend opposite ways, and the last span is
// straight. The outline thus mixes arcs and a line.
void MakeBulgedPolyline(CTLXCurve& e)
{
    e.BeginPolyline(-60, -30);
    e.AppendVertexBulge(20, -30, 0.6);
    e.AppendVertexBulge(40, 40, -0.4);
    e.AppendVertex(-50, 35);
}

struct PreviewShape
{
    const char* name;
    ShapeMaker make;
    // An ellipse's outline is made again after a reflection (its flattening
    // then runs the other way round).
    bool outlineKeptWhenReflected;
};

struct PreviewMap
{
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*apply)(CTLXCurve&);
    bool reflects;
};

// An edit's preview keeps a copy's flattened outline through a move, a turn
// and a reflection, and draws what a copy flattened afresh for the same
// place draws, pixel for pixel.
TEST(EntityDrawing, AMovedTurnedOrReflectedCopyKeepsItsOutlineAndDrawsAsAFreshOne)
{
    const PreviewShape shapes[] = {{"arc", MakeArc, true},
                                   {"spline", MakeSpline, true},
                                   {"ellipse", MakeEllipse, false},
                                   {"elliptical arc", MakeEllipticalArc, false},
                                   {"polyline with bulges", MakeBulgedPolyline, true},
                                   {"construction line", MakeConstructionLine, true},
                                   {"ray", MakeRay, true}};
    const PreviewMap maps[] = {
        {"move", [](CTLXCurve& e) { e.MoveBy(13.25, -7.5); }, false},
        {"turn", [](CTLXCurve& e) { e.Rotate(CPoint2D(4.3, -2.7), 0.61); }, false},
        {"turn back", [](CTLXCurve& e) { e.Rotate(CPoint2D(-8, 3), -2.3); }, false},
        {"reflect across a slant", [](CTLXCurve& e) { e.Mirror(CPoint2D(-3, -1), CPoint2D(4, 9)); }, true},
        {"reflect across an upright", [](CTLXCurve& e) { e.Mirror(CPoint2D(2.5, -5), CPoint2D(2.5, 5)); }, true}};
    // The original, the preview and the fresh copy share this tolerance, so a new flattening is as
    // fine as the one carried along.
    constexpr double kTolerance = 0.01;
    CBoundingBox visible;
    // Covers the whole 300 by 240 surface. Without a box the construction line and the ray would
    // draw nothing.
    visible.SetFromCorners(-150, -120, 150, 120);
    for (const PreviewShape& shape : shapes) {
        for (const PreviewMap& map : maps) {
            SCOPED_TRACE(std::string(shape.name) + ", " + map.name);
            CTLXCurve original(1, kTolerance);
            shape.make(original);
            original.SetSelected(true, 0);
            // The result is not used. The call makes the outline before the copy is taken, so that
            // the preview has one to keep.
            original.GetGeometry(0);

            CTLXCurve preview(2, kTolerance);
            preview.CopyFrom(original);
            // The pointer is taken before the change, so the comparison below proves that the very
            // same outline is still in use and not just an equal one.
            const GK_CURVE* kept = preview.GetGeometry(2);
            map.apply(preview);
            // A null pointer means there is no outline to keep. For that case, and for reflected
            // ellipses, the comparison of pixels below is still made.
            if (kept && (!map.reflects || shape.outlineKeptWhenReflected)) {
                EXPECT_EQ(preview.GetGeometry(2), kept) << "the outline goes along";
            }

            CTLXCurve fresh(3, kTolerance);
            fresh.CopyFrom(preview);
            // The copy is taken from the preview after its change and then loses its outline, so
            // drawing it has to flatten the shape anew in its final place.
            fresh.FreeApproximation();
            RenderSurface drawnPreview(300, 240);
            RenderSurface drawnFresh(300, 240);
            drawnPreview.context.ChangeSettings().visibleBox = &visible;
            drawnFresh.context.ChangeSettings().visibleBox = &visible;
            DrawEntity(drawnPreview.context, preview);
            DrawEntity(drawnFresh.context, fresh);
            // Two empty bitmaps would also be equal, so a minimum of ink is required first.
            EXPECT_GT(FindInk(drawnPreview.Pixels(), kWhite).count, 50);
            EXPECT_TRUE(SameBitmaps(drawnPreview.Pixels(), drawnFresh.Pixels()));
        }
    }
}

TEST(EntityDrawing, SavedAndReloadedDrawingPaintsTheSame)
{
    CTLXCurves curves;
    curves.GetLineTypes().Add(DashFiveGapTwo());
    // The four entities mix line type, colour, weight and bulge, so that losing one of these on
    // the way through the file would change the picture.
    AddLine(curves, -80, -60, 80, 60).SetLineType(0);
    CTLXCurve& arc = *curves.AddNew();
    arc.SetArc(CPoint2D(0, 0), 50, 0.3, 2.5, 1);
    arc.SetColor(1);
    arc.SetLineWeight(70);
    CTLXCurve& polyline = *curves.AddNew();
    polyline.BeginPolyline(-70, 40);
    polyline.AppendVertexBulge(-20, 40, 0.5);
    polyline.AppendVertex(-20, 70);
    polyline.SetColor(5);
    CTLXCurve& circle = *curves.AddNew();
    circle.SetCircle(40, -30, 25);
    circle.SetColor(3);
    circle.SetLineType(0);

    CMemFile file;
    ASSERT_TRUE(curves.Save(file, StreamPurpose::DiskImage));
    // Writing leaves the position at the end of the data, and loading reads from the current
    // position.
    file.SeekToBegin();
    CTLXCurves reloaded;
    ASSERT_TRUE(reloaded.Load(file, StreamPurpose::DiskImage));

    RenderSurface first;
    first.context.ChangeResources().lineTypes = &curves.GetLineTypes();
    DrawCurves(first.context, curves);
    RenderSurface second;
    // Takes the table that was read back instead of the first one, so the saved dash pattern is
    // tested as well.
    second.context.ChangeResources().lineTypes = &reloaded.GetLineTypes();
    DrawCurves(second.context, reloaded);
    KeepPicture(first.Pixels(), "entity-drawing-reloaded");
    EXPECT_GT(FindInk(first.Pixels(), kWhite).count, 300);
    EXPECT_TRUE(SameBitmaps(first.Pixels(), second.Pixels()));
}

}  // namespace
