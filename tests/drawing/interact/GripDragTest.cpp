/*
 * Drags single grips of drawing entities and checks the shape that results. A test builds an
 * entity in a curve list, calls DragGrip with the target position and either a primary grip index
 * or a handle index, the other being -1, and then reads the geometry or the kind's own record
 * back. CGripFeedback carries optional pointers through which a drag reports an anchor point and a
 * status text, and through which it reaches the CGripDragState that lasts over several drags.
 * Refused drags must leave the last accepted shape in place. The last two tests draw selected
 * entities and check the colour of the grip pixels.
 */
#include "drawing/interact/GripDrag.h"

#include "drawing/render/EntityDrawing.h"
#include "drawing/interact/EntityGrips.h"

#include "DimensionShapes.h"
#include "PickShapes.h"
#include "drawing/render/RenderFixture.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TextMetrics.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pick;

// Reads the end from the current geometry, so it has to be called again after a drag. For a
// polyline, 0 and 1 are the two ends of the whole chain, not of a span.
CPoint2D End(CTLXCurve& e, int which)
{
    CPoint2D p;
    e.GetEndPointRec(which, p, e.GetGeometry(1));
    return p;
}

// The distance from the point to the circle of span i.
double OffArc(CTLXCurve& e, int span, const CPoint2D& p)
{
    // The distance is taken to the full circle, so a point beyond the ends of the arc also counts
    // as lying on it. A straight span fails the test here, but the calculation still runs.
    CLineArc s;
    EXPECT_TRUE(e.GetSegment(s, span, false, e.GetGeometry(1)));
    EXPECT_TRUE(s.IsArc());
    return std::fabs(std::hypot(p.x - s.m_centreX, p.y - s.m_centreY) - s.m_radius);
}

// A raster of the size about the origin, turned by the rotation.
CTLXCurve& Raster(CTLXCurves& curves, double width, double height, double rotation = 0.0)
{
    CTLXCurve& image = *curves.AddNew();
    auto data = std::make_unique<CCurveRasterData>();
    data->m_width = width;
    data->m_height = height;
    data->m_rotation = rotation;
    // The record belongs to the curve from here on and data is null; tests reach it again through
    // GetKindDataAs.
    image.SetKindData(std::move(data));
    image.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    // Comes last because the outline depends on the size and rotation in the record, which must
    // already be attached.
    image.RebuildRasterOutline();
    return image;
}

void ExpectPoint(const CPoint2D& p, double x, double y, const std::string& what = "")
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST(GripDragTest, LineEndsMoveButNeverOntoEachOther)
{
    CTLXCurves curves;
    CTLXCurve& line = Line(curves, 0, 0, 10, 0);
    line.SetSelected(true, 1);
    CPoint2D anchor;
    CGripFeedback feedback;
    feedback.anchor = &anchor;
    // Grip 0 is the start. The anchor reported back is the end that stays, (10, 0), from which the
    // line is being stretched.
    DragGrip(line, 3, 4, 0, -1, CGripView(), feedback);
    EXPECT_DOUBLE_EQ(End(line, 0).y, 4);
    EXPECT_DOUBLE_EQ(anchor.x, 10);
    EXPECT_TRUE(line.IsGripSelected());  // still selected with its grips
    // The target is the other end, which would leave a line of no length. The drag is ignored and
    // the start stays at (3, 4) from the drag before.
    DragGrip(line, 10, 0, 0, -1, CGripView(), feedback);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kLine);
    EXPECT_DOUBLE_EQ(End(line, 0).x, 3);
    EXPECT_DOUBLE_EQ(End(line, 1).x, 10);
    // The middle grip moves the whole line.
    DragGrip(line, 7.5, 3, -1, 0, CGripView(), feedback);
    // The middle of (3, 4)-(10, 0) is (6.5, 2). Dropping it at (7.5, 3) shifts both ends by (1,
    // 1), to (4, 5) and (11, 1).
    EXPECT_NEAR(End(line, 0).x, 4, 1e-12);
    EXPECT_NEAR(End(line, 1).y, 1, 1e-12);
}

TEST(GripDragTest, ArcSpanMiddleGripBendsThroughTheNewPoint)
{
    CTLXCurves curves;
    CTLXCurve& polyline = BulgedPolyline(curves);  // span 1: half circle through (15, -5)
    CGripDragState state;
    state.AddEmptySlot();
    CGripFeedback feedback;
    feedback.state = &state;
    // Handle 1 belongs to span 1. Its chord is 10 long, so a rise of 3 instead of 5 gives the
    // radius (25 + 9) / 6, about 5.67: the arc gets flatter and its circle larger.
    DragGrip(polyline, 15, -3, -1, 1, CGripView(), feedback);
    ASSERT_EQ(polyline.GetSegmentCount(polyline.GetGeometry(1)), 3);
    EXPECT_LT(OffArc(polyline, 1, CPoint2D(15, -3)), 1e-9);
    EXPECT_NEAR(End(polyline, 1).y, 10, 1e-12);  // the other vertices stay
}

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
    // The middles of the neighbouring arcs are kept in the current slot of the state, so a slot
    // has to exist and be selected before the first drag.
    state.SetCurrentSlot(0);
    CGripFeedback feedback;
    feedback.state = &state;
    // The three positions stand for one continuous drag with the same state. Each step starts from
    // arcs already bent by the step before, so middles taken afresh from them would drift away
    // from (5, -5) and (15, 5).
    for (const CPoint2D& p : {CPoint2D(11, 1), CPoint2D(12, 2), CPoint2D(9, -1)}) {
        DragGrip(e, p.x, p.y, 1, -1, CGripView(), feedback);
        ASSERT_EQ(e.GetSegmentCount(e.GetGeometry(1)), 2);
        // For (11, 1) the first arc has to pass through (0, 0), (5, -5) and (11, 1), which gives
        // the centre (5.5, 0.5) and a radius of about 5.52.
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
    // The target is the start plus twice the way to the middle point, about (4.14, 14.14). Three
    // points on one line have no circle through them, so the end must stay at (0, 10).
    DragGrip(arc, 10 + 2 * (m - 10), 2 * m, 1, -1, CGripView(), feedback);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    EXPECT_NEAR(End(arc, 1).y, 10, 1e-9);
    EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str());
}

TEST(GripDragTest, ClockwiseArcStatusAndRadiusGrips)
{
    CTLXCurves curves;
    CTLXCurve& arc = *curves.AddNew();
    const double m = 10 * std::cos(kPi / 4);
    // Running from the top through the middle to the right makes the arc clockwise, which is what
    // gives the sweep of -90 in the status below.
    arc.SetArcThroughPoints(CPoint2D(0, 10), CPoint2D(m, m), CPoint2D(10, 0), nullptr, nullptr, nullptr);
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    DragGrip(arc, 0, 10, 0, -1, CGripView(), feedback);  // the start where it was
    // The status is built from radius, sweep in degrees, chord and arc length. A quarter of radius
    // 10 has the chord sqrt(10 * 10 + 10 * 10) and the length 10 * pi / 2.
    EXPECT_STREQ(status.c_str(), FormatArcStatus(10, -90, std::sqrt(200.0), 10 * kPi / 2).c_str());
    CPoint2D anchor;
    feedback.anchor = &anchor;
    // (2m, 2m) lies 20 from the centre at the origin, so the radius doubles while the angles stay,
    // and the start moves out to (0, 20). The sweep is reported as 90 here, without the sign.
    ASSERT_EQ(DragArcRadius(arc, 2 * m, 2 * m, 0, feedback), 1);
    EXPECT_STREQ(status.c_str(), FormatArcStatus(20, 90, std::sqrt(800.0), 20 * kPi / 2).c_str());
    EXPECT_NEAR(End(arc, 0).y, 20, 1e-9);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    // A cursor on the centre would mean radius 0. The call returns 0 and the arc keeps the radius
    // 20.
    EXPECT_EQ(DragArcRadius(arc, 0, 0, 0, feedback), 0);  // onto the centre
    EXPECT_NEAR(End(arc, 0).y, 20, 1e-9);
}

TEST(GripDragTest, RegionHoleCrossingTheOutlineIsRefused)
{
    CTLXCurves curves;
    CTLXCurve& region = SquareRegion(curves, {CPoint2D(10, 10)});

    // Grips 0-4 the outline, 5-8 the hole's span ends: 6 is (30, 30).
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    // Grip numbers run on from the outline into the hole, so 6 is the hole's vertex 2. (40, 40) is
    // still inside the outline and is accepted without a status.
    DragGrip(region, 40, 40, 6, -1, CGripView(), feedback);
    EXPECT_TRUE(status.IsEmpty());
    EXPECT_NEAR(End(*region.GetRegionBoundary(0), 0).x, 10, 1e-12);
    DragGrip(region, 150, 40, 6, -1, CGripView(), feedback);
    EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str());
    CPointArray vertices;
    region.GetRegionBoundary(0)->GetVertexArray(vertices, region.GetRegionBoundary(0)->GetGeometry(1));
    ASSERT_EQ(vertices.GetSize(), 5);
    // The vertex is at 40, not at its first position 30: a refusal goes back to the shape before
    // this drag and keeps earlier accepted ones.
    EXPECT_DOUBLE_EQ(vertices.GetAt(2)->x, 40);
    // The hole's closing vertex drags its start along.
    DragGrip(region, 12, 12, 8, -1, CGripView(), feedback);
    EXPECT_NEAR(End(*region.GetRegionBoundary(0), 0).x, 12, 1e-12);
}

TEST(GripDragTest, RasterCornerAcrossTheOppositeMirrors)
{
    CTLXCurves curves;
    CTLXCurve& image = Raster(curves, 40, 20);
    ASSERT_NE(image.GetGeometry(1), nullptr);
    CLineArc side;
    // Corner i is read as the start of side i, so the test does not depend on where the outline
    // begins.
    image.GetSegment(side, 0, false, image.GetGeometry(1));
    const CPoint2D corner0(side.m_startX, side.m_startY);
    image.GetSegment(side, 2, false, image.GetGeometry(1));
    const CPoint2D opposite(side.m_startX, side.m_startY);
    // Corner 0 taken sideways past the opposite corner by the box's width.
    const CPoint2D across(2 * opposite.x - corner0.x, corner0.y);
    DragGrip(image, across.x, across.y, 0, -1, CGripView(), CGripFeedback());
    const auto* raster = image.GetKindDataAs<CCurveRasterData>();
    EXPECT_NEAR(std::fabs(raster->m_width), 40, 1e-9);
    EXPECT_NEAR(std::fabs(raster->m_height), 20, 1e-9);
    // Mirroring is stored as a sign on one of the two sizes. The product shows that exactly one is
    // negative without fixing which.
    EXPECT_LT(raster->m_width * raster->m_height, 0.0);  // turned over sideways
}

TEST(GripDragTest, DragStateSlotsOutOfRangeAreIgnored)
{
    CGripDragState state;
    // Starts as true, so that the false checked below must have been written by the call.
    bool valid = true;
    EXPECT_EQ(state.GetFirstSpanPoint(valid), nullptr);
    EXPECT_FALSE(valid);
    state.AddEmptySlot();
    state.AddEmptySlot();
    state.SetCurrentSlot(1);
    // A slot gives its point even before anything was stored in it, so a caller has to look at the
    // flag and not only at the pointer.
    ASSERT_NE(state.GetSecondSpanPoint(valid), nullptr);
    EXPECT_FALSE(valid);
    state.MarkSecondSpanPoint();
    state.GetSecondSpanPoint(valid);
    EXPECT_TRUE(valid);
    // Marking went to slot 1 alone. Slot 0 keeps its own flag, which is still false.
    state.SetCurrentSlot(0);
    state.GetSecondSpanPoint(valid);
    EXPECT_FALSE(valid);
    state.Clear();
    EXPECT_EQ(state.GetSlotCount(), 0);
}

// The stored option word locks the picture's ratio: the box grows along its
// old diagonal and keeps its area while the ratio comes back.
TEST(GripDragTest, LockedRasterCornerKeepsThePictureRatio)
{
    struct Case
    {
        const char* name;
        CPoint2D to;
    };
    const Case cases[] = {
        {"along the diagonal", CPoint2D(-60, 30)},
        {"off the diagonal", CPoint2D(-20, 50)},
        {"across the fixed corner", CPoint2D(40, -20)},
    };
    for (const Case& c : cases) {
        CTLXCurves curves;
        CTLXCurve& image = Raster(curves, 40, 20);
        auto* raster = image.GetKindDataAs<CCurveRasterData>();
        raster->m_option = 1;
        raster->m_aspect = 2.0;
        const CPoint2D q(20, -10);  // corner 2 stays
        // Only the distance from the fixed corner counts. (-60, 30) gives 80 by 40. (-20, 50) is
        // about 72.1 away and gives about 64.5 by 32.2. (40, -20) gives 20 by 10, and the box
        // stays on its old side instead of mirroring.
        DragGrip(image, c.to.x, c.to.y, 0, -1, CGripView(), CGripFeedback());
        const double length = std::hypot(c.to.x - q.x, c.to.y - q.y);
        const double a = std::atan2(-10.0, 20.0);
        const double area = std::fabs(std::cos(a) * length) * std::fabs(std::sin(a) * length);
        EXPECT_NEAR(raster->m_width / raster->m_height, 2.0, 1e-9) << c.name;
        EXPECT_NEAR(raster->m_width * raster->m_height, area, 1e-6) << c.name;
        // The reference is the centre of the box: half the new diagonal back from the fixed
        // corner, for (-60, 30) the point (-20, 10).
        ExpectPoint(raster->m_reference, q.x - length / 2 * std::cos(a), q.y - length / 2 * std::sin(a), c.name);
    }
    CTLXCurves curves;
    CTLXCurve& free = Raster(curves, 40, 20);
    free.GetKindDataAs<CCurveRasterData>()->m_aspect = 2.0;
    // The option word is not set here, so the height simply runs from the fixed corner at y = -10
    // to the cursor at y = 50, although the aspect is 2.
    DragGrip(free, -20, 50, 0, -1, CGripView(), CGripFeedback());
    EXPECT_NEAR(free.GetKindDataAs<CCurveRasterData>()->m_height, 60, 1e-9);  // unlocked: follows the cursor
}

// Handles 0-3 sit on the top, right, bottom and left sides; 4 is the
// centre, 5 turns the box.
TEST(GripDragTest, BoxHandlesMoveASideOrTheCentreOrTurnTheBox)
{
    struct Case
    {
        const char* name;
        double rotation;
        int handle;
        CPoint2D to;
        double width, height, rotationAfter;
        CPoint2D centre;
    };
    // A quarter turn. In the last case the right side of the turned box faces up at y = 20, so
    // pulling it to y = 30 adds 10 to the width and moves the centre up by 5.
    const double q = kPi / 2;
    const Case cases[] = {
        {"right side out", 0, 1, CPoint2D(30, 5), 50, 20, 0, CPoint2D(5, 0)},
        {"left side in", 0, 3, CPoint2D(-10, 3), 30, 20, 0, CPoint2D(5, 0)},
        {"top side up", 0, 0, CPoint2D(7, 16), 40, 26, 0, CPoint2D(0, 3)},
        {"bottom side up", 0, 2, CPoint2D(0, -4), 40, 14, 0, CPoint2D(0, 3)},
        {"centre", 0, 4, CPoint2D(8, 9), 40, 20, 0, CPoint2D(8, 9)},
        {"turn", 0, 5, CPoint2D(0, 50), 40, 20, q, CPoint2D(0, 0)},
        {"turned box, its right side", q, 1, CPoint2D(0, 30), 50, 20, q, CPoint2D(0, 5)},
    };
    for (const Case& c : cases) {
        CTLXCurves curves;
        CTLXCurve& image = Raster(curves, 40, 20, c.rotation);
        // A side handle uses only the part of the movement across its side. For the right side
        // dropped at (30, 5), the left one stays at -20, the width is 50, the centre x is 5, and
        // the cursor's y is ignored.
        DragGrip(image, c.to.x, c.to.y, -1, c.handle, CGripView(), CGripFeedback());
        const auto* raster = image.GetKindDataAs<CCurveRasterData>();
        EXPECT_NEAR(raster->m_width, c.width, 1e-9) << c.name;
        EXPECT_NEAR(raster->m_height, c.height, 1e-9) << c.name;
        EXPECT_NEAR(raster->m_rotation, c.rotationAfter, 1e-12) << c.name;
        ExpectPoint(raster->m_reference, c.centre.x, c.centre.y, c.name);
    }
}

// The rectangle (0, 0), (100, 0), (100, 60), (0, 60) of the shape code.
CTLXCurve& SmartRectangle(CTLXCurves& curves, int code)
{
    CCurveSmartShapeData record;
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(100, 0), CPoint2D(100, 60), CPoint2D(0, 60)})
        record.m_corners.Add(p);
    // In the cases below, code 0 leaves corners and sides independent, 1 ties top to bottom, 2
    // ties left to right, and 3 does both.
    record.m_shapeCode = code;
    for (double& value : record.m_values)
        value = 5;
    CTLXCurve& shape = *curves.AddNew();
    shape.SetSmartShape(record);
    return shape;
}

TEST(GripDragTest, SmartShapeCornersAndEdgesFollowTheShapeCode)
{
    struct Case
    {
        const char* name;
        int code;
        int grip;
        CPoint2D to;
        std::vector<CPoint2D> corners;
    };
    // Grips 0-3 are the corners in the order of the record, 4-7 the sides beginning with the
    // bottom one. With code 1, corner 0 dropped at (10, -5) takes only the y: it goes down by 5
    // and corner 3 goes up by 5, to 65. With code 3 a single corner cannot move, but a side takes
    // the opposite one along: left to 5, right to 95.
    const Case cases[] = {
        {"free corner", 0, 2, CPoint2D(120, 80), {{0, 0}, {100, 0}, {120, 80}, {0, 60}}},
        {"corner mirrored across the middle in y", 1, 0, CPoint2D(10, -5), {{0, -5}, {100, 0}, {100, 60}, {0, 65}}},
        {"corner mirrored across the middle in x", 2, 0, CPoint2D(-10, 7), {{-10, 0}, {110, 0}, {100, 60}, {0, 60}}},
        {"fixed corners", 3, 0, CPoint2D(-10, 7), {{0, 0}, {100, 0}, {100, 60}, {0, 60}}},
        {"bottom edge", 0, 4, CPoint2D(50, -10), {{0, -10}, {100, -10}, {100, 60}, {0, 60}}},
        {"bottom edge, top follows", 1, 4, CPoint2D(50, -10), {{0, -10}, {100, -10}, {100, 70}, {0, 70}}},
        {"right edge, left follows", 2, 5, CPoint2D(110, 30), {{-10, 0}, {110, 0}, {110, 60}, {-10, 60}}},
        {"right edge alone", 1, 5, CPoint2D(110, 30), {{0, 0}, {110, 0}, {110, 60}, {0, 60}}},
        {"left edge of a symmetric shape", 3, 7, CPoint2D(5, 30), {{5, 0}, {95, 0}, {95, 60}, {5, 60}}},
    };
    for (const Case& c : cases) {
        CTLXCurves curves;
        CTLXCurve& shape = SmartRectangle(curves, c.code);
        DragGrip(shape, c.to.x, c.to.y, c.grip, -1, CGripView(), CGripFeedback());
        const CCurveSmartShapeData* data = shape.GetSmartShapeData();
        ASSERT_NE(data, nullptr) << c.name;
        for (int i = 0; i < 4; ++i)
            ExpectPoint(*data->m_corners.GetAt(i), c.corners[i].x, c.corners[i].y, std::string(c.name) + " " + std::to_string(i));
        // Expanded again from the moved corners.
        CCurveSmartShapeData expected(*data);
        for (int i = 0; i < 4; ++i)
            *expected.m_corners.GetAt(i) = c.corners[i];
        // A second curve built from the expected corners serves as the reference. Comparing starts
        // shows that the drawn outline was rebuilt too, and not just the corners in the record.
        CTLXCurve fresh(-1);
        fresh.SetSmartShape(expected);
        ASSERT_NE(shape.GetGeometry(1), nullptr) << c.name;
        CPoint2D start, freshStart;
        shape.GetEndPointRec(0, start, shape.GetGeometry(1));
        fresh.GetEndPointRec(0, freshStart, fresh.GetGeometry(1));
        ExpectPoint(start, freshStart.x, freshStart.y, c.name);
    }
}

TEST(GripDragTest, SmartShapeCentreHandleMovesTheWholeShape)
{
    CTLXCurves curves;
    CTLXCurve& shape = SmartRectangle(curves, 0);
    // Fills the curve's own list of handles, which GetGripPoints() then returns. It has to run
    // before that list is read.
    GetViewGripPoints(shape, CGripView());
    ASSERT_EQ(shape.GetGripPoints().GetSize(), 1);
    ExpectPoint(*shape.GetGripPoints().GetAt(0), 50, 30);
    // From (50, 30) to (53, 26) is a shift of (3, -4), which takes corner 2 from (100, 60) to
    // (103, 56).
    DragGrip(shape, 53, 26, -1, 0, CGripView(), CGripFeedback());
    ExpectPoint(*shape.GetSmartShapeData()->m_corners.GetAt(2), 103, 56);
}

TEST(GripDragTest, PrintAreaCornerResizesOnPaperOrMovesAPaperFormat)
{
    CTLXCurves curves;
    CTLXCurve& area = dims::FixedPrintArea(curves);
    CPointArray grips;
    GetGripPoints(area, grips, true);
    ASSERT_EQ(grips.GetSize(), 4);
    ExpectPoint(*grips.GetAt(0), -150, 160);  // left top
    EXPECT_EQ(grips.GetAt(0)->kind, 1);
    // Corner 0 in to (-50, 110): the frame keeps (250, -40).
    DragGrip(area, -50, 110, 0, -1, CGripView(), CGripFeedback());
    // Bound once and read again after later drags, so this relies on a drag changing the record in
    // place and not replacing it.
    const CPrintAreaData& data = *area.GetPrintArea();
    // The frame now spans 300 by 150 in the drawing, from (-50, 110) to (250, -40). The record
    // holds paper sizes, here half of that, while the centre (100, 35) is in drawing coordinates.
    EXPECT_NEAR(data.m_width, 150, 1e-9);
    EXPECT_NEAR(data.m_height, 75, 1e-9);
    ExpectPoint(data.m_centre, 100, 35);
    GetGripPoints(area, grips, true);
    ExpectPoint(*grips.GetAt(2), 250, -40, "opposite corner");

    area.GetPrintArea()->m_formatName = "A4";
    // A named format fixes the paper size, so the same grip now moves the frame: 10 to the right,
    // with the width still 150.
    DragGrip(area, -40, 110, 0, -1, CGripView(), CGripFeedback());
    EXPECT_NEAR(data.m_width, 150, 1e-9);
    ExpectPoint(data.m_centre, 110, 35, "moved");

    area.GetPrintArea()->m_printFullDrawing = 1;
    GetGripPoints(area, grips, true);
    EXPECT_EQ(grips.GetAt(0)->kind, 0);  // a frame on the extents is not dragged
}

TEST(GripDragTest, TextAlongAPathFollowsItsEditedPath)
{
    // The measurer is set for the whole program, so the test puts it into a known state instead of
    // relying on what ran before.
    SetTextMeasurer(nullptr);
    CTLXCurves curves;
    CTLXCurve path(-1);
    path.BeginPolyline(0, 0);
    path.AppendVertex(50, 0);
    path.AppendVertex(100, 0);
    CTLXCurve& text = *curves.AddNew();
    text.SetText14("ABC", 5.0, 2, CTextStyle(), path);
    text.SetSelected(true, 1);
    ASSERT_EQ(text.GetKind(), CTLXCurve::kTextPath);
    // Grip 1 is the middle vertex of the path. The text has to be laid out anew along the changed
    // path and still keep its kind, selection and content.
    DragGrip(text, 50, 30, 1, -1, CGripView(), CGripFeedback());
    ASSERT_EQ(text.GetKind(), CTLXCurve::kTextPath);
    EXPECT_TRUE(text.IsGripSelected());
    EXPECT_STREQ(text.GetKindDataAs<CCurveTextData>()->m_text.c_str(), "ABC");
    CPointArray grips;
    GetGripPoints(text, grips, true);
    ASSERT_EQ(grips.GetSize(), 3);
    ExpectPoint(*grips.GetAt(1), 50, 30);
    // The middle of the second span, moved down by 30 with both its ends.
    DragGrip(text, 75, -15, -1, 1, CGripView(), CGripFeedback());
    GetGripPoints(text, grips, true);
    ExpectPoint(*grips.GetAt(1), 50, 0);
    ExpectPoint(*grips.GetAt(2), 100, -30);
    // Laying the text out twice must not scale it.
    EXPECT_NEAR(text.GetKindDataAs<CCurveTextData>()->m_style.m_height, 5.0, 1e-6);
}

TEST(GripDragTest, RegionSpanHandleMovesTheSideAndStaysClosed)
{
    CTLXCurves curves;
    CTLXCurve& region = SquareRegion(curves, {CPoint2D(10, 10)});
    // Span 0 of the outline: (0, 0)-(100, 0), its middle down by 5.
    DragGrip(region, 50, -5, -1, 0, CGripView(), CGripFeedback());
    CPointArray outline;
    region.GetVertexArray(outline, region.GetGeometry(1));
    // Four sides give five vertices, because the last one repeats the first. Moving span 0 changes
    // vertex 0, so vertex 4 has to follow or the outline would be open.
    ASSERT_EQ(outline.GetSize(), 5);
    ExpectPoint(*outline.GetAt(0), 0, -5);
    ExpectPoint(*outline.GetAt(1), 100, -5);
    ExpectPoint(*outline.GetAt(4), 0, -5, "closed again");
    // Span 5 is the hole's second side (30, 10)-(30, 30): past the outline it is refused.
    CString status;
    CGripFeedback feedback;
    feedback.status = &status;
    // Handles are numbered through all boundaries: 0-3 for the outline, 4-7 for the hole. At x =
    // 130 the side would lie beyond the outline's right side at x = 100.
    DragGrip(region, 130, 20, -1, 5, CGripView(), feedback);
    EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str());
    CPointArray hole;
    region.GetRegionBoundary(0)->GetVertexArray(hole, region.GetRegionBoundary(0)->GetGeometry(1));
    ExpectPoint(*hole.GetAt(1), 30, 10, "hole unchanged");
    // Cleared by hand, so that an empty text afterwards proves that this drag reported nothing.
    status.Empty();
    DragGrip(region, 35, 20, -1, 5, CGripView(), feedback);
    EXPECT_TRUE(status.IsEmpty());
    region.GetRegionBoundary(0)->GetVertexArray(hole, region.GetRegionBoundary(0)->GetGeometry(1));
    ExpectPoint(*hole.GetAt(1), 35, 10, "hole side moved");
}

TEST(GripDragTest, AttributeAngleHandleTurnsIt)
{
    SetTextMeasurer(nullptr);
    CTLXCurves curves;
    CTLXCurve& attribute = *curves.AddNew();
    CCurveAttributeData record;
    record.m_tag = "TAG";
    record.m_value = "VALUE";
    record.m_insertion = CPoint2D(10, 10);
    record.m_width = 30;
    attribute.SetAttributeData(record, 5.0);
    ASSERT_NE(attribute.GetGeometry(1), nullptr);
    // The angle is the direction from the insertion point (10, 10) to the cursor. (10, 50) is
    // straight above it, hence a quarter turn.
    DragGrip(attribute, 10, 50, -1, 0, CGripView(), CGripFeedback());
    EXPECT_NEAR(attribute.GetAttributeData()->m_rotation, kPi / 2, 1e-12);
    // A cursor on the insertion point gives no direction. Taking the angle of a zero vector would
    // turn the attribute back to 0.
    DragGrip(attribute, 10, 10, -1, 0, CGripView(), CGripFeedback());  // onto the insertion point: kept
    EXPECT_NEAR(attribute.GetAttributeData()->m_rotation, kPi / 2, 1e-12);
}

// Every grip of every kind, dropped on every other grip, on itself, far
// away and at huge coordinates: the entity keeps its kind and a shape.
TEST(GripDragTest, EveryGripOfEveryKindSurvivesAnyPosition)
{
    SetTextMeasurer(nullptr);
    using Maker = std::function<CTLXCurve&(CTLXCurves&)>;
    const auto dimension = [](void (*make)(CTLXCurve&)) {
        // The reference return type has to be written out: a deduced one would return a copy
        // instead of the curve held by the list.
        return Maker([make](CTLXCurves& c) -> CTLXCurve& {
            CTLXCurve& e = *c.AddNew();
            make(e);
            return e;
        });
    };
    const std::vector<std::pair<const char*, Maker>> makers = {
        {"line", [](CTLXCurves& c) -> CTLXCurve& { return Line(c, 0, 0, 10, 0); }},
        {"arc", [](CTLXCurves& c) -> CTLXCurve& { return Arc(c, 0, 0, 10, 0, kPi / 2); }},
        {"circle", [](CTLXCurves& c) -> CTLXCurve& { return Circle(c, 0, 0, 10); }},
        {"polyline", [](CTLXCurves& c) -> CTLXCurve& { return BulgedPolyline(c); }},
        {"spline", [](CTLXCurves& c) -> CTLXCurve& { return Spline(c); }},
        {"ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 0, 0, 20, 10, 0.3); }},
        {"point", [](CTLXCurves& c) -> CTLXCurve& { return Point(c, 1, 2); }},
        {"smart shape", [](CTLXCurves& c) -> CTLXCurve& { return SmartRectangle(c, 0); }},
        {"region", [](CTLXCurves& c) -> CTLXCurve& { return SquareRegion(c, {CPoint2D(10, 10)}); }},
        {"raster", [](CTLXCurves& c) -> CTLXCurve& { return Raster(c, 40, 20); }},
        {"print area", [](CTLXCurves& c) -> CTLXCurve& { return dims::FixedPrintArea(c); }},
        {"text", [](CTLXCurves& c) -> CTLXCurve& {
             CTLXCurve& e = *c.AddNew();
             e.SetText("TEXT", CPoint2D(5, 5), 0.2, 20, 5, 0, CTextStyle());
             return e;
         }},
        {"text along a path", [](CTLXCurves& c) -> CTLXCurve& {
             CTLXCurve& e = *c.AddNew();
             e.SetText14("PATH", 5, 2, CTextStyle(), BulgedPolyline(c));
             return e;
         }},
        {"attribute", [](CTLXCurves& c) -> CTLXCurve& {
             CTLXCurve& e = *c.AddNew();
             CCurveAttributeData record;
             record.m_tag = "TAG";
             record.m_value = "VALUE";
             record.m_width = 30;
             e.SetAttributeData(record, 5);
             return e;
         }},
        {"linear", dimension(dims::MakeLinear)},
        {"arc length", dimension(dims::MakeArcLength)},
        {"ordinate", dimension(dims::MakeOrdinate)},
        {"angular", dimension(dims::MakeAngular)},
        {"radial", dimension(dims::MakeRadial)},
        {"frame", dimension(dims::MakeFrame)},
        {"leader", dimension(dims::MakeLeader)},
    };
    for (const auto& [name, make] : makers) {
        CTLXCurves curves;
        // The probe is never dragged. It supplies the expected kind, the number of grips and the
        // positions to aim at.
        CTLXCurve& probe = make(curves);
        const int kind = probe.GetKind();
        CPointArray grips;
        GetGripPoints(probe, grips, true);
        GetViewGripPoints(probe, CGripView());
        // A copy, so that adding handles and far points to the targets leaves the count of primary
        // grips untouched.
        CPointArray targets(grips);
        for (int i = 0; i < probe.GetGripPoints().GetSize(); ++i)
            targets.Add(*probe.GetGripPoints().GetAt(i));
        // The square of 1e300 overflows a double to infinity, and differences of infinities give
        // NaN, so these targets reach code that ordinary coordinates do not.
        for (const CPoint2D& far : {CPoint2D(1e6, -1e6), CPoint2D(1e300, 1e300), CPoint2D(-1e300, 0)})
            targets.Add(far);
        const int primaries = grips.GetSize();
        const int secondaries = probe.GetGripPoints().GetSize();
        for (int grip = 0; grip < primaries + secondaries + 2; ++grip) {
            for (int t = 0; t < targets.GetSize(); ++t) {
                CTLXCurves fresh;
                // A new entity for each pair of grip and target, so a shape bent by one drag
                // cannot influence the next.
                CTLXCurve& entity = make(fresh);
                const CPoint2D& to = *targets.GetAt(t);
                // Primary grips come first and handles follow, counted from 0 again. With 2
                // primary grips and 1 handle, number 2 is handle 0.
                const bool primary = grip < primaries || grip >= primaries + secondaries;
                const int index = grip < primaries ? grip : grip - primaries;
                CGripDragState state;
                state.AddEmptySlot();
                CGripFeedback feedback;
                feedback.state = &state;
                DragGrip(entity, to.x, to.y, primary ? index : -1, primary ? -1 : index, CGripView(), feedback);
                // The number in the message is the index into targets: primary grips first, then
                // handles, and the far points as the last three.
                ASSERT_EQ(entity.GetKind(), kind) << name << " grip " << grip << " to " << t;
                ASSERT_NE(entity.GetGeometry(1), nullptr) << name << " grip " << grip << " to " << t;
                CPointArray after;
                GetGripPoints(entity, after, true);
                // Only NaN fails here; a very large or infinite coordinate is accepted.
                for (int k = 0; k < after.GetSize(); ++k)
                    ASSERT_FALSE(std::isnan(after.GetAt(k)->x)) << name << " grip " << grip << " to " << t;
            }
        }
    }
}

// The handles a grip-selected raster now offers are drawn: its corners in
// the primary grip colour, the side middles, centre and turn handle in the
// secondary one.
TEST(GripDragTest, RasterHandlesAreDrawnWithItsGrips)
{
    RenderSurface s(200, 160);
    CTLXCurves curves;
    CTLXCurve& image = Raster(curves, 80, 40);
    image.SetSelected(true, 1);
    // The braces are needed: with round brackets the line would declare a function. The settings
    // keep only the address, so the object has to live until drawing is done.
    CEntityGripSource grips{CGripView()};
    s.context.ChangeSettings().grips = &grips;
    DrawEntity(s.context, image);
    KeepPicture(s.Pixels(), "raster_grips");
    const COLORREF primary = g_DrawingOptions.m_CadRGBVertT1;
    const COLORREF secondary = g_DrawingOptions.m_CadRGBVertT2;
    EXPECT_EQ(s.At(s.X(-40), s.Y(20)), primary);
    // Side middles from the top clockwise, then the centre, then the turn handle, which lies a
    // third of the width, 80 / 3, to the right of the centre.
    for (const CPoint2D& handle : {CPoint2D(0, 20), CPoint2D(40, 0), CPoint2D(0, -20), CPoint2D(-40, 0),
                                   CPoint2D(0, 0), CPoint2D(80.0 / 3.0, 0)})
        EXPECT_EQ(s.At(s.X(handle.x), s.Y(handle.y)), secondary) << handle.x << " " << handle.y;
}

// Of a spline's fit points only the first and the last grip are red; the
// ones between keep the primary grip colour.
TEST(GripDragTest, SplineGripsAreRedOnlyAtItsEnds)
{
    RenderSurface s(200, 160);
    CPointArray points;
    for (const CPoint2D& p : {CPoint2D(-60, -20), CPoint2D(-20, 30), CPoint2D(20, -30), CPoint2D(60, 20)})
        points.AddXY(p.x, p.y);
    CTLXCurve spline(1);
    ASSERT_EQ(spline.SetSpline(&points), 1);
    // Grips are drawn for an entity that is selected with them, so this has to come before
    // DrawEntity.
    spline.SetSelected(true, 1);
    CEntityGripSource grips{CGripView()};
    s.context.ChangeSettings().grips = &grips;
    DrawEntity(s.context, spline);
    KeepPicture(s.Pixels(), "spline_grips");
    const COLORREF red = RgbColor(255, 0, 0);
    // Read from the options, so the test holds for whatever grip colour is set; the red of the
    // ends is fixed.
    const COLORREF primary = g_DrawingOptions.m_CadRGBVertT1;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint2D& p = *points.GetAt(i);
        // With four points, index 0 and 3 must be red, 1 and 2 in the primary colour.
        const bool end = i == 0 || i == points.GetSize() - 1;
        EXPECT_EQ(s.At(s.X(p.x), s.Y(p.y)), end ? red : primary) << i;
    }
}

} // namespace
