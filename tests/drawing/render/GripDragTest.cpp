/*
 * Drags grips of lines, arcs, polylines, regions and raster images through DragGrip and compares
 * the shape left behind with one worked out by hand. The two indices after the point choose the
 * grip: the first a span end, the second a span middle, with -1 for the one not used.
 * CGripFeedback carries optional pointers through which a drag hands back the fixed anchor and a
 * status text, and finds the CGripDragState that lasts from one mouse move to the next. A move
 * that would leave no usable shape is expected to keep the entity as it was.
 */
#include "drawing/render/GripDrag.h"

#include "PickShapes.h"

#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/LineArc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace pick;

// Start for 0, end for 1, read afresh from the entity's geometry so that it shows the state after
// the last drag.
CPoint2D End(CTLXCurve& e, int which)
{
    CPoint2D p;
    e.GetEndPointRec(which, p, e.GetGeometry(1));
    return p;
}

// The distance from the point to the circle of span i.
double OffArc(CTLXCurve& e, int span, const CPoint2D& p)
{
    CLineArc s;
    EXPECT_TRUE(e.GetSegment(s, span, false, e.GetGeometry(1)));
    EXPECT_TRUE(s.IsArc());
    return std::fabs(std::hypot(p.x - s.m_centreX, p.y - s.m_centreY) - s.m_radius);
}

// A drag onto the other end, (10, 0), is refused, and the start stays at (3, 4) from the drag
// before.
TEST(GripDragTest, LineEndsMoveButNeverOntoEachOther)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 10, 0);
    line.SetSelected(true, 1);
    CPoint2D anchor;
    CGripFeedback feedback;
    feedback.anchor = &anchor;
    DragGrip(line, 3, 4, 0, -1, CGripView(), feedback);
    EXPECT_DOUBLE_EQ(End(line, 0).y, 4);
    // The anchor receives the end that stays put, here (10, 0).
    EXPECT_DOUBLE_EQ(anchor.x, 10);
    EXPECT_TRUE(line.IsGripSelected());  // still selected with its grips
    DragGrip(line, 10, 0, 0, -1, CGripView(), feedback);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kLine);
    EXPECT_DOUBLE_EQ(End(line, 0).x, 3);
    EXPECT_DOUBLE_EQ(End(line, 1).x, 10);
    // The middle grip moves the whole line.
    DragGrip(line, 7.5, 3, -1, 0, CGripView(), feedback);
    // The middle of (3, 4)-(10, 0) is (6.5, 2); taking it to (7.5, 3) shifts both ends by (1, 1).
    EXPECT_NEAR(End(line, 0).x, 4, 1e-12);
    EXPECT_NEAR(End(line, 1).y, 1, 1e-12);
}

// The ends of the span stay at (10, 0) and (20, 0) while its depth drops from 5 to 3, so the half
// circle becomes a flatter arc of radius (25 + 9) / 6, about 5.67.
TEST(GripDragTest, ArcSpanMiddleGripBendsThroughTheNewPoint)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);  // span 1: half circle through (15, -5)
    CGripDragState state;
    state.AddEmptySlot();
    CGripFeedback feedback;
    feedback.state = &state;
    DragGrip(polyline, 15, -3, -1, 1, CGripView(), feedback);
    ASSERT_EQ(polyline.GetSegmentCount(polyline.GetGeometry(1)), 3);
    EXPECT_LT(OffArc(polyline, 1, CPoint2D(15, -3)), 1e-9);
    EXPECT_NEAR(End(polyline, 1).y, 10, 1e-12);  // the other vertices stay
}

// Moving the shared vertex leaves each arc free to bend in many ways; the point that was its
// middle at the press settles which one.
TEST(GripDragTest, VertexBetweenTwoArcsKeepsTheirMiddlesFromThePress)
{
    CTLXCurves curves;
    CTLXCurve& e = *curves.AddNew();
    e.BeginPolyline(0, 0);
    e.AppendVertexBulge(10, 0, 1.0);    // counter-clockwise through (5, -5)
    e.AppendVertexBulge(20, 0, -1.0);   // clockwise through (15, 5)
    const CPoint2D first(5, -5), second(15, 5);
    CGripDragState state;
    state.AddEmptySlot();
    state.SetCurrentSlot(0);
    CGripFeedback feedback;
    feedback.state = &state;
    // The three moves share one drag state, as in a single mouse drag. Were the middles taken from
    // the current shape instead, they would wander from move to move and the arcs would leave (5,
    // -5) and (15, 5).
    for (const CPoint2D& p : {CPoint2D(11, 1), CPoint2D(12, 2), CPoint2D(9, -1)}) {
        DragGrip(e, p.x, p.y, 1, -1, CGripView(), feedback);
        ASSERT_EQ(e.GetSegmentCount(e.GetGeometry(1)), 2);
        EXPECT_LT(OffArc(e, 0, first), 1e-9) << p.x;
        EXPECT_LT(OffArc(e, 1, second), 1e-9) << p.x;
        EXPECT_LT(OffArc(e, 0, p), 1e-9) << p.x;
    }
}

TEST(GripDragTest, ArcWithoutAShapeIsLeftAsItWasAndSaysSo)
{
    CTLXCurves curves;
    CTLXCurve& arc = Arc(curves, 0, 0, 10, 0, kPi / 2);  // (10, 0) through the middle to (0, 10)
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    // The end onto the line through the start and the middle point: no arc.
    const double m = 10 * std::cos(kPi / 4);
    // The target is the start plus twice the way to the middle, about (4.14, 14.14), so the three
    // points lie on one line and no circle passes through them.
    DragGrip(arc, 10 + 2 * (m - 10), 2 * m, 1, -1, CGripView(), feedback);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    EXPECT_NEAR(End(arc, 1).y, 10, 1e-9);
    EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str());
}

// The status takes the radius, the angle, the chord and the arc length. Dragging an end gives the
// signed sweep, -90 for this clockwise arc, while dragging the radius gives 90.
TEST(GripDragTest, ClockwiseArcStatusAndRadiusGrips)
{
    CTLXCurves curves;
    CTLXCurve& arc = *curves.AddNew();
    const double m = 10 * std::cos(kPi / 4);
    arc.SetArcThroughPoints(CPoint2D(0, 10), CPoint2D(m, m), CPoint2D(10, 0), nullptr, nullptr, nullptr);
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    DragGrip(arc, 0, 10, 0, -1, CGripView(), feedback);  // the start where it was
    EXPECT_STREQ(status.c_str(), FormatArcStatus(10, -90, std::sqrt(200.0), 10 * kPi / 2).c_str());
    CPoint2D anchor;
    feedback.anchor = &anchor;
    // (2m, 2m) is 20 from the centre, so the radius doubles and the start moves outward from (0,
    // 10) to (0, 20).
    ASSERT_EQ(DragArcRadius(arc, 2 * m, 2 * m, 0, feedback), 1);
    EXPECT_STREQ(status.c_str(), FormatArcStatus(20, 90, std::sqrt(800.0), 20 * kPi / 2).c_str());
    EXPECT_NEAR(End(arc, 0).y, 20, 1e-9);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    // A radius of zero is refused with a return of 0, and the arc keeps its radius of 20.
    EXPECT_EQ(DragArcRadius(arc, 0, 0, 0, feedback), 0);  // onto the centre
    EXPECT_NEAR(End(arc, 0).y, 20, 1e-9);
}

// Grips of a region are numbered through the outline and then through the holes, so grip 6 is the
// end of the hole's second span.
TEST(GripDragTest, RegionHoleCrossingTheOutlineIsRefused)
{
    CTLXCurves curves;
    CTLXCurve& region = SquareRegion(curves, {CPoint2D(10, 10)});

    // Grips 0-4 the outline, 5-8 the hole's span ends: 6 is (30, 30).
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    DragGrip(region, 40, 40, 6, -1, CGripView(), feedback);
    EXPECT_TRUE(status.IsEmpty());
    EXPECT_NEAR(End(*region.GetRegionBoundary(0), 0).x, 10, 1e-12);
    DragGrip(region, 150, 40, 6, -1, CGripView(), feedback);
    EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str());
    CPointArray vertices;
    region.GetRegionBoundary(0)->GetVertexArray(vertices, region.GetRegionBoundary(0)->GetGeometry(1));
    ASSERT_EQ(vertices.GetSize(), 5);
    // Five vertices because the closing one repeats the first. Vertex 2 is the dragged corner,
    // still at 40 from the accepted drag, so the refused one to x = 150 left no trace.
    EXPECT_DOUBLE_EQ(vertices.GetAt(2)->x, 40);
    // The hole's closing vertex drags its start along.
    DragGrip(region, 12, 12, 8, -1, CGripView(), feedback);
    EXPECT_NEAR(End(*region.GetRegionBoundary(0), 0).x, 12, 1e-12);
}

// Crossing the opposite corner turns the sign of one dimension instead of stopping the drag or
// swapping corners.
TEST(GripDragTest, RasterCornerAcrossTheOppositeMirrors)
{
    CTLXCurves curves;
    CTLXCurve& image = *curves.AddNew();
    auto data = std::make_unique<CCurveRasterData>();
    data->m_width = 40;
    data->m_height = 20;
    image.SetKindData(std::move(data));
    image.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    // The corners are read from the outline, which has to be built from the width and height
    // first.
    image.RebuildRasterOutline();
    ASSERT_NE(image.GetGeometry(1), nullptr);
    CLineArc side;
    image.GetSegment(side, 0, false, image.GetGeometry(1));
    const CPoint2D corner0(side.m_startX, side.m_startY);
    image.GetSegment(side, 2, false, image.GetGeometry(1));
    // Side 2 starts two corners on from side 0, which is diagonally across the box.
    const CPoint2D opposite(side.m_startX, side.m_startY);
    // Corner 0 taken sideways past the opposite corner by the box's width.
    const CPoint2D across(2 * opposite.x - corner0.x, corner0.y);
    DragGrip(image, across.x, across.y, 0, -1, CGripView(), CGripFeedback());
    const auto* raster = image.GetKindDataAs<CCurveRasterData>();
    EXPECT_NEAR(std::fabs(raster->m_width), 40, 1e-9);
    EXPECT_NEAR(std::fabs(raster->m_height), 20, 1e-9);
    // A negative product means that exactly one of the two was turned over; turning both would
    // make it positive again.
    EXPECT_LT(raster->m_width * raster->m_height, 0.0);  // turned over sideways
}

// Each slot has its own validity flags, and marking affects only the current one. Without a slot
// the getters return null; with one they return a place to write to, reported as not valid until
// it is marked.
TEST(GripDragTest, DragStateSlotsOutOfRangeAreIgnored)
{
    CGripDragState state;
    // Starts as true so that the false below can only come from the call.
    bool valid = true;
    EXPECT_EQ(state.GetFirstSpanPoint(valid), nullptr);
    EXPECT_FALSE(valid);
    state.AddEmptySlot();
    state.AddEmptySlot();
    state.SetCurrentSlot(1);
    ASSERT_NE(state.GetSecondSpanPoint(valid), nullptr);
    EXPECT_FALSE(valid);
    state.MarkSecondSpanPoint();
    state.GetSecondSpanPoint(valid);
    EXPECT_TRUE(valid);
    state.SetCurrentSlot(0);
    state.GetSecondSpanPoint(valid);
    EXPECT_FALSE(valid);
    state.Clear();
    EXPECT_EQ(state.GetSlotCount(), 0);
}

} // namespace
