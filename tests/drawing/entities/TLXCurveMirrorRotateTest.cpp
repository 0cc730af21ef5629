/*
 * Mirrors and rotates CTLXCurve entities of many kinds and checks the stored records as well as
 * the geometry. One table-driven test sends a range of kinds through a full turn and a double
 * mirror, both of which must give the shape back; the tests after it pin down what a single kind
 * does with its angles, anchors and attached data. Text depends on the global
 * g_ReverseTextOnMirror, which the fixture saves and restores. Angles are often compared as stored
 * numbers, so 2 pi and 0 count as different.
 */
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"

#include "core/BoundingBox.h"
#include "core/Globals.h"
#include "geomlib/gk_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

class MirrorRotate : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Several tests change this global. Without the reset, the option of one test would decide
        // how text is mirrored in the next.
        g_ReverseTextOnMirror = m_savedOption;
    }

    static CTextStyle Style(double height)
    {
        CTextStyle style;
        style.m_height = static_cast<float>(height);
        return style;
    }

    static void MakeText(CTLXCurve& c, double x, double y, double rotation, double width,
                         int alignment)
    {
        c.SetText("Rib 7", CPoint2D(x, y), rotation, width, 2.5, alignment, Style(2.5));
    }

    int m_savedOption = g_ReverseTextOnMirror;
};

// What a round trip must give back: the kind, the ends of the processing
// geometry and the extents.
struct Shape
{
    int kind = 0;
    bool hasStart = false, hasEnd = false;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    CBoundingBox box;

    // Reads the ends from the processing geometry and records whether each exists, so a kind that
    // loses an end in a round trip fails even if its coordinates happen to agree.
    static Shape Of(CTLXCurve& c)
    {
        Shape s;
        s.kind = c.GetKind();
        s.hasStart = c.GetEndPoint(0, s.sx, s.sy, c.GetGeometry(1)) == 1;
        s.hasEnd = c.GetEndPoint(1, s.ex, s.ey, c.GetGeometry(1)) == 1;
        c.GetExtents(s.box);
        return s;
    }
};

void ExpectSameShape(const Shape& a, const Shape& b, const std::string& name)
{
    const double tol = 1e-6;
    EXPECT_EQ(a.kind, b.kind) << name;
    EXPECT_EQ(a.hasStart, b.hasStart) << name;
    EXPECT_EQ(a.hasEnd, b.hasEnd) << name;
    EXPECT_NEAR(a.sx, b.sx, tol) << name;
    EXPECT_NEAR(a.sy, b.sy, tol) << name;
    EXPECT_NEAR(a.ex, b.ex, tol) << name;
    EXPECT_NEAR(a.ey, b.ey, tol) << name;
    EXPECT_NEAR(a.box.left, b.box.left, 1e-3) << name;
    EXPECT_NEAR(a.box.right, b.box.right, 1e-3) << name;
    EXPECT_NEAR(a.box.top, b.box.top, 1e-3) << name;
    EXPECT_NEAR(a.box.bottom, b.box.bottom, 1e-3) << name;
}

struct KindCase
{
    // Printed on failure and also compared with "circle" in the round-trip test, so renaming that
    // entry would switch on start point checks that a circle does not meet.
    std::string name;
    std::function<void(CTLXCurve&)> build;
};

// Each builder fills an entity from scratch, so one entry can set up two equal entities, one to
// turn and one to mirror. A kind added here is put through all the round-trip checks.
const KindCase kKinds[] = {
    {"line", [](CTLXCurve& c) { c.SetLine(CPoint2D(1, 2), CPoint2D(7, -3), CTLXCurve::kLine); }},
    {"construction line",
     [](CTLXCurve& c) { c.SetLine(CPoint2D(1, 2), CPoint2D(3, 5), CTLXCurve::kConstructionLine); }},
    {"ray", [](CTLXCurve& c) { c.SetLine(CPoint2D(1, 2), CPoint2D(3, 5), CTLXCurve::kRay); }},
    {"arc", [](CTLXCurve& c) { c.SetArc(CPoint2D(3, 1), 4, 0.3, 2.0, 1); }},
    {"circle", [](CTLXCurve& c) { c.SetCircle(5, -2, 3); }},
    {"polyline with an arc span",
     [](CTLXCurve& c) {
         c.BeginPolyline(0, 0);
         c.AppendVertex(10, 0);
         c.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
     }},
    {"spline",
     [](CTLXCurve& c) {
         CPointArray points;
         points.AddXY(0, 0);
         points.AddXY(4, 3);
         points.AddXY(8, -1);
         points.AddXY(12, 2);
         c.SetSpline(&points);
     }},
    {"ellipse", [](CTLXCurve& c) { c.SetEllipse(2, 3, 6, 2, 0.4); }},
    {"elliptical arc", [](CTLXCurve& c) { c.SetEllipticalArc(2, 3, 6, 2, 0.4, 0.2, 2.5, true, true); }},
    {"point",
     [](CTLXCurve& c) {
         CTLXCurve::PointRecord p;
         p.x = 4;
         p.y = -6;
         c.SetPoint(p);
     }},
    {"text", [](CTLXCurve& c) {
         c.SetText("Rib 7", CPoint2D(3, 4), 0.7, 12, 2.5, 0, CTextStyle());
         // Stands in for a measured placement outline.
         CTLXCurve outline(0, kTestTolerance);
         // A line from the insertion point (3, 4) along the text direction 0.7, as long as the
         // text is wide (12). It gives the text a start and an end that the round trip can follow.
         outline.BeginPolyline(3, 4);
         outline.AppendVertex(3 + 12 * std::cos(0.7), 4 + 12 * std::sin(0.7));
         c.SetGeometry(outline.DetachGeometry(), false, -1);
     }},
};

} // namespace

TEST_F(MirrorRotate, LineTurnedAQuarter)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetLine(CPoint2D(1, 0), CPoint2D(2, 0), CTLXCurve::kLine);
    c.SetGeometryChanged(false);
    c.Rotate(CPoint2D(0, 0), kPi / 2);
    double x = 0, y = 0;
    ASSERT_EQ(c.GetEndPoint(0, x, y), 1);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 1.0, 1e-12);
    ASSERT_EQ(c.GetEndPoint(1, x, y), 1);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 2.0, 1e-12);
    EXPECT_TRUE(c.IsGeometryChanged());
}

TEST_F(MirrorRotate, FullTurnAndDoubleMirrorGiveEveryKindBack)
{
    const CPoint2D centre(-3, 7);
    // The mirror line is neither parallel to an axis nor through the origin, so swapped
    // coordinates or a forgotten offset show up.
    const CPoint2D p1(1, -2), p2(4, 9);
    for (const KindCase& k : kKinds) {
        CTLXCurve turned(1, kTestTolerance), mirrored(2, kTestTolerance);
        k.build(turned);
        k.build(mirrored);
        // Taken from turned but used for mirrored too, as both come from the same builder. It has
        // to be read before the first Rotate.
        const Shape before = Shape::Of(turned);

        turned.SetGeometryChanged(false);
        turned.Rotate(centre, 2 * kPi);
        EXPECT_TRUE(turned.IsGeometryChanged()) << k.name;
        ExpectSameShape(Shape::Of(turned), before, k.name + " turned 2 pi");
        // Goes on from the full turn, so the total is 2 pi + 0.5 and the start must land where a
        // turn of 0.5 alone takes it. RotatePoint supplies the expected position.
        turned.Rotate(centre, 0.5);
        if (k.name != "circle") {
            CPoint2D start(before.sx, before.sy);
            CTLXCurve::RotatePoint(centre, 0.5, start);
            EXPECT_NEAR(Shape::Of(turned).sx, start.x, 1e-6) << k.name << " turned 0.5";
            EXPECT_NEAR(Shape::Of(turned).sy, start.y, 1e-6) << k.name << " turned 0.5";
        }

        mirrored.SetGeometryChanged(false);
        mirrored.Mirror(p1, p2);
        EXPECT_TRUE(mirrored.IsGeometryChanged()) << k.name;
        // A rebuilt circle starts at angle 0 again, wherever its start went.
        if (k.name != "circle") {
            CPoint2D start(before.sx, before.sy);
            CTLXCurve::MirrorPoint(p1, p2, start);
            const Shape once = Shape::Of(mirrored);
            EXPECT_NEAR(once.sx, start.x, 1e-6) << k.name << " mirrored once";
            EXPECT_NEAR(once.sy, start.y, 1e-6) << k.name << " mirrored once";
        }
        mirrored.Mirror(p1, p2);
        ExpectSameShape(Shape::Of(mirrored), before, k.name + " mirrored twice");
    }
}

TEST_F(MirrorRotate, MirroredCounterClockwiseArcRunsClockwise)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetArc(CPoint2D(3, 1), 2, 0, kPi / 2, 1);
    // The arc runs from (5, 1) up to (3, 3) about (3, 1). Mirrored, it runs from (-5, 1) to (-3,
    // 3) about (-3, 1): start stays start and end stays end, so the sweep has to change sign.
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));  // the y axis
    CLineArc span;
    ASSERT_EQ(c.GetSegment(span, 0, false), 1);
    ASSERT_TRUE(span.IsArc());
    EXPECT_NEAR(span.m_centreX, -3.0, 1e-9);
    EXPECT_NEAR(span.m_centreY, 1.0, 1e-9);
    EXPECT_NEAR(span.m_sweep, -kPi / 2, 1e-9);
    EXPECT_NEAR(span.m_startX, -5.0, 1e-9);
    EXPECT_NEAR(span.m_startY, 1.0, 1e-9);
    EXPECT_NEAR(span.m_endX, -3.0, 1e-9);
    EXPECT_NEAR(span.m_endY, 3.0, 1e-9);
}

TEST_F(MirrorRotate, LineShorterThanTheToleranceChangesNothing)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetLine(CPoint2D(1, 0), CPoint2D(2, 0), CTLXCurve::kLine);
    c.SetGeometryChanged(false);
    c.Mirror(CPoint2D(0, 0), CPoint2D(0.005, 0));
    EXPECT_FALSE(c.IsGeometryChanged());
    double x = 0, y = 0;
    c.GetEndPoint(0, x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
}

TEST_F(MirrorRotate, TextMirrorFollowsTheReversalOption)
{
    // The text starts at (5, 0) and is 10 wide, so it covers x = 5 to 15 and its image in the y
    // axis covers -15 to -5. Readable text still runs to the right and is therefore anchored at
    // -15; reversed text keeps the mirrored anchor -5 and gets m_backwards. Across the x axis the
    // anchor lies on the line and stays, and reversal sets m_upsideDown instead.
    struct Case
    {
        std::string name;
        CPoint2D p2;  // the line runs from (0, 0)
        int option;
        double angle, x, y;
        int backwards, upsideDown;
    } cases[] = {
        {"y axis, readable", CPoint2D(0, 1), 0, 2 * kPi, -15, 0, 0, 0},
        {"y axis, reversed", CPoint2D(0, 1), 1, 2 * kPi, -5, 0, 1, 0},
        {"x axis, readable", CPoint2D(1, 0), 0, 0, 5, 0, 0, 0},
        {"x axis, reversed", CPoint2D(1, 0), 1, 0, 5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        g_ReverseTextOnMirror = c.option;
        CTLXCurve text(1, kTestTolerance);
        MakeText(text, 5, 0, 0, 10, 0);
        text.SetGeometryChanged(false);
        text.Mirror(CPoint2D(0, 0), c.p2);
        const auto* data = text.GetKindDataAs<CCurveTextData>();
        ASSERT_NE(data, nullptr) << c.name;
        EXPECT_EQ(text.GetKind(), CTLXCurve::kText) << c.name;
        EXPECT_NEAR(data->m_rotation, c.angle, 1e-12) << c.name;
        EXPECT_NEAR(data->m_insertion.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(data->m_insertion.y, c.y, 1e-9) << c.name;
        EXPECT_EQ(data->m_style.m_backwards, c.backwards) << c.name;
        EXPECT_EQ(data->m_style.m_upsideDown, c.upsideDown) << c.name;
        EXPECT_EQ(data->m_text, CString("Rib 7")) << c.name;
        EXPECT_FLOAT_EQ(data->m_style.m_height, 2.5f) << c.name;
        EXPECT_TRUE(text.IsGeometryChanged()) << c.name;
    }
}

TEST_F(MirrorRotate, ReadableTextAnchorMovesByAlignment)
{
    g_ReverseTextOnMirror = 0;
    // The plain image of the anchor is x = -5; the alignment decides the shift by the width of 10.
    // With 0 and 13 the text covers 5 to 15, its image -15 to -5, and the anchor is the left end,
    // -15. With 5 and 15 it covers -5 to 5, which is its own image, and the anchor is the right
    // end, 5. With 3, 14 and 16 the anchor is the middle and stays at -5.
    struct Case
    {
        int alignment;
        double x;
    } cases[] = {{0, -15}, {13, -15}, {5, 5}, {15, 5}, {3, -5}, {14, -5}, {16, -5}};
    for (const Case& c : cases) {
        CTLXCurve text(1, kTestTolerance);
        MakeText(text, 5, 0, 0, 10, c.alignment);
        text.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
        EXPECT_NEAR(text.GetKindDataAs<CCurveTextData>()->m_insertion.x, c.x, 1e-9)
            << "alignment " << c.alignment;
    }
}

TEST_F(MirrorRotate, AttributeMirroredByTheTextRule)
{
    g_ReverseTextOnMirror = 0;
    CCurveAttributeData record;
    record.m_tag = "SPAN";
    record.m_value = "1200";
    record.m_flags[2] = 1;
    record.m_insertion = CPoint2D(5, 0);
    record.m_width = 10;
    record.m_style = Style(3);
    CTLXCurve c(1, kTestTolerance);
    c.SetAttributeData(record, 3);
    // Same numbers as for text: anchor 5 and width 10 give -15, and the rotation is stored as 2
    // pi. Tag, value and the fixed state are not geometric and must come through unchanged.
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
    const CCurveAttributeData* a = c.GetAttributeData();
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->m_rotation, 2 * kPi, 1e-12);
    EXPECT_NEAR(a->m_insertion.x, -15, 1e-9);
    EXPECT_EQ(a->m_tag, CString("SPAN"));
    EXPECT_EQ(a->m_value, CString("1200"));
    EXPECT_TRUE(c.IsFixedAttribute());
}

TEST_F(MirrorRotate, TextRotationAccumulatesWithoutWrapping)
{
    CTLXCurve text(1, kTestTolerance);
    MakeText(text, 5, 0, 0, 10, 4);
    text.Rotate(CPoint2D(0, 0), kPi);
    text.Rotate(CPoint2D(0, 0), kPi);
    text.Rotate(CPoint2D(0, 0), kPi);
    const auto* data = text.GetKindDataAs<CCurveTextData>();
    // Three half turns are stored as 3 pi, not reduced to pi. Code that compares text rotations
    // has to allow for values beyond a full turn.
    EXPECT_NEAR(data->m_rotation, 3 * kPi, 1e-12);
    EXPECT_NEAR(data->m_insertion.x, -5, 1e-9);
    EXPECT_EQ(data->m_alignment, 4);
}

TEST_F(MirrorRotate, EllipticalArcMirroredAcrossXAxisCoversTheLowerQuarter)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetEllipticalArc(0, 0, 4, 2, 0, 0, kPi / 2, true, true);
    // Mirroring turns the range 0 to pi / 2 into -pi / 2 to 0. Start and end change places so that
    // the range still runs upwards, and it is stored as 3 pi / 2 to 2 pi.
    c.Mirror(CPoint2D(0, 0), CPoint2D(1, 0));
    const auto* arc = c.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->m_startAngle, 3 * kPi / 2, 1e-9);
    EXPECT_NEAR(arc->m_endAngle, 2 * kPi, 1e-9);
}

TEST_F(MirrorRotate, EllipticalArcRotationKeepsItsAngles)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetEllipticalArc(1, 1, 4, 2, 0.25, 0.5, 2.0, true, true);
    // The angles are measured from the ellipse's own axis, which turns along with it, so adding
    // the 1.1 to them as well would turn the arc twice.
    c.Rotate(CPoint2D(3, -1), 1.1);
    const auto* arc = c.GetKindDataAs<CCurveEllipseArcData>();
    EXPECT_NEAR(arc->m_startAngle, 0.5, 1e-12);
    EXPECT_NEAR(arc->m_endAngle, 2.0, 1e-12);
}

TEST_F(MirrorRotate, ArcAngleDimensionExchangesItsAngles)
{
    CTLXCurve c(1, kTestTolerance);
    auto record = std::make_unique<CDimArcAngleData>();
    record->m_startAngle = 0.1;
    record->m_endAngle = 1.0;
    record->m_centre = CPoint2D(2, 3);
    record->m_reserved[0] = 77;
    c.SetKindData(std::move(record));
    // SetGeometry sets the kind here without giving any geometry, so Mirror has just the dimension
    // record to work on.
    c.SetGeometry(nullptr, false, CTLXCurve::kDimArcAngle);
    c.SetGeometryChanged(false);
    c.Mirror(CPoint2D(0, 0), CPoint2D(1, 0));
    const auto* d = c.GetKindDataAs<CDimArcAngleData>();
    EXPECT_NEAR(d->m_startAngle, 2 * kPi - 1.0, 1e-12);
    EXPECT_NEAR(d->m_endAngle, 2 * kPi - 0.1, 1e-12);
    EXPECT_NEAR(d->m_centre.y, -3.0, 1e-12);
    // The 77 put in before must be gone: reserved values are not carried through a mirror.
    EXPECT_EQ(d->m_reserved[0], 0);
    EXPECT_TRUE(c.IsGeometryChanged());
}

TEST_F(MirrorRotate, LinearDimensionPointsFollowAndTwiceIsIdentity)
{
    CTLXCurve c(1, kTestTolerance);
    auto record = std::make_unique<CDimLinearData>();
    record->m_defPoint1 = CPoint2D(0, 0);
    record->m_defPoint2 = CPoint2D(10, 0);
    record->m_dimLineStart = CPoint2D(0, 5);
    record->m_dimLineEnd = CPoint2D(10, 5);
    record->m_textPoint = CPoint2D(5, 6);
    record->m_textAngle = 0.3;
    c.SetKindData(std::move(record));
    c.SetGeometry(nullptr, false, CTLXCurve::kDimLinear);

    // A point (x, y) goes to (-y, x), so the dimension line ends up from (-5, 0) to (-5, 10). Its
    // middle is (-5, 5), whereas the old text point (5, 6) would merely have turned to (-6, 5).
    // The checks below thus tell a new layout from a plain rotation.
    c.Rotate(CPoint2D(0, 0), kPi / 2);
    const auto* d = c.GetKindDataAs<CDimLinearData>();
    EXPECT_NEAR(d->m_defPoint2.x, 0.0, 1e-12);
    EXPECT_NEAR(d->m_defPoint2.y, 10.0, 1e-12);
    // Laid out again: the text in the middle of the turned dimension line,
    // horizontal as the style wants it.
    EXPECT_NEAR(d->m_textPoint.x, -5.0, 1e-12);
    EXPECT_NEAR(d->m_textPoint.y, 5.0, 1e-12);
    EXPECT_NEAR(d->m_rotation, kPi / 2, 1e-12);
    EXPECT_NEAR(d->m_textAngle, 0.0, 1e-12);

    // d was fetched before these calls and is read after them, so the test needs Mirror to change
    // the dimension record in place rather than replace it.
    c.Mirror(CPoint2D(1, 1), CPoint2D(2, 5));
    c.Mirror(CPoint2D(1, 1), CPoint2D(2, 5));
    EXPECT_NEAR(d->m_dimLineEnd.x, -5.0, 1e-9);
    EXPECT_NEAR(d->m_dimLineEnd.y, 10.0, 1e-9);
    EXPECT_NEAR(d->m_textAngle, 0.0, 1e-9);
}

TEST_F(MirrorRotate, LeaderTextAngleStaysWithinAQuarterTurn)
{
    CTLXCurve c(1, kTestTolerance);
    auto record = std::make_unique<CDimLeaderData>();
    record->m_vertices.AddXY(0, 0);
    record->m_vertices.AddXY(4, 3);
    // A line at angle a takes a direction t to 2 a - t. The y axis has a = pi / 2, so 0.2 becomes
    // pi - 0.2, which would leave the text upside down.
    record->m_textAngle = 0.2;
    c.SetKindData(std::move(record));
    c.SetGeometry(nullptr, false, CTLXCurve::kDimLeader);
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
    const auto* d = c.GetKindDataAs<CDimLeaderData>();
    // pi - 0.2 brought back by a half turn.
    EXPECT_NEAR(d->m_textAngle, -0.2, 1e-12);
    EXPECT_NEAR(d->m_vertices.GetAt(1)->x, -4.0, 1e-12);
}

TEST_F(MirrorRotate, SmartShapeComesOutAsPolyline)
{
    CTLXCurve c(1, kTestTolerance);
    CCurveSmartShapeData shape;
    shape.m_corners.AddXY(0, 0);
    shape.m_corners.AddXY(100, 0);
    shape.m_corners.AddXY(100, 60);
    shape.m_corners.AddXY(0, 60);
    ASSERT_EQ(c.SetSmartShape(shape), 1);
    // The parameters of a smart shape are not mirrored. The entity becomes an ordinary polyline
    // and drops its smart shape record, so callers must not hold on to that record across a Mirror
    // or Rotate.
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
    EXPECT_EQ(c.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(c.GetSmartShapeData(), nullptr);
    CBoundingBox box;
    c.GetExtents(box);
    EXPECT_NEAR(box.left, -100.0, 1e-9);
    EXPECT_NEAR(box.right, 0.0, 1e-9);

    CTLXCurve turned(2, kTestTolerance);
    ASSERT_EQ(turned.SetSmartShape(shape), 1);
    turned.Rotate(CPoint2D(0, 0), kPi);
    EXPECT_EQ(turned.GetKind(), CTLXCurve::kPolyline);
}

TEST_F(MirrorRotate, PrintAreaKeepsItsGeometryButIsMarked)
{
    for (int mirror = 0; mirror < 2; ++mirror) {
        CTLXCurve c(1, kTestTolerance);
        c.BeginPolyline(0, 0);
        c.AppendVertex(10, 0);
        // Hands the entity its own geometry back just to change the kind. The record is detached
        // first, as the argument is evaluated before SetGeometry runs.
        c.SetGeometry(c.DetachGeometry(), false, CTLXCurve::kPrintArea);
        c.SetGeometryChanged(false);
        if (mirror)
            c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
        else
            c.Rotate(CPoint2D(0, 0), 1.0);
        double x = 0, y = 0;
        ASSERT_EQ(c.GetEndPoint(1, x, y), 1);
        EXPECT_DOUBLE_EQ(x, 10.0);
        EXPECT_DOUBLE_EQ(y, 0.0);
        // The flag is set although no coordinate moved, so it says that the entity was processed,
        // not that its points differ.
        EXPECT_TRUE(c.IsGeometryChanged());
    }
}

TEST_F(MirrorRotate, RasterRotationGoesIntoANonIdentityTransform)
{
    CTLXCurve c(1, kTestTolerance);
    auto raster = std::make_unique<CCurveRasterData>();
    raster->m_reference = CPoint2D(10, 0);
    raster->m_rotation = 0.25;
    // Makes the transform differ from the identity. From then on a rotation goes into the
    // transform and m_rotation keeps its 0.25, while the reference point turns from (10, 0) to (0,
    // 10).
    raster->m_transform->ScaleAbout(CPoint2D(0, 0), 2, 1);
    c.SetKindData(std::move(raster));
    c.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    c.RebuildRasterOutline();
    c.Rotate(CPoint2D(0, 0), kPi / 2);
    const auto* data = c.GetKindDataAs<CCurveRasterData>();
    EXPECT_DOUBLE_EQ(data->m_rotation, 0.25);
    EXPECT_NEAR(data->m_reference.x, 0.0, 1e-12);
    EXPECT_NEAR(data->m_reference.y, 10.0, 1e-12);
    EXPECT_FALSE(data->m_transform->IsIdentity());

    CTLXCurve plain(2, kTestTolerance);
    auto identity = std::make_unique<CCurveRasterData>();
    identity->m_rotation = 0.25;
    plain.SetKindData(std::move(identity));
    plain.SetGeometry(nullptr, false, CTLXCurve::kRasterImage);
    plain.RebuildRasterOutline();
    // With an identity transform the angle is simply added: 0.25 + 0.5 = 0.75. The mirror across
    // the x axis then negates it and stores 2 pi - 0.75.
    plain.Rotate(CPoint2D(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(plain.GetKindDataAs<CCurveRasterData>()->m_rotation, 0.75);

    plain.Mirror(CPoint2D(0, 0), CPoint2D(1, 0));
    EXPECT_NEAR(plain.GetKindDataAs<CCurveRasterData>()->m_rotation, 2 * kPi - 0.75, 1e-12);
}

TEST_F(MirrorRotate, RegionBoundariesAndReferencePointFollow)
{
    CTLXCurve c(1, kTestTolerance);
    c.BeginPolyline(0, 0);
    c.AppendVertex(10, 0);
    c.AppendVertex(10, 10);
    c.AppendVertex(0, 0);
    auto region = std::make_unique<CRegionData>();
    region->m_refX = 3;
    region->m_refY = 1;
    region->AddEmptyBoundary();
    region->GetBoundary(0)->BeginPolyline(2, 1);
    region->GetBoundary(0)->AppendVertex(8, 1);
    c.SetKindData(std::move(region));
    c.SetGeometry(c.DetachGeometry(), false, CTLXCurve::kRegion);

    // The reference point goes from (3, 1) to (-3, 1) and, after the half turn below, to (3, -1).
    // Inner boundaries are entities of their own and have to be mirrored along with the outline,
    // here from an end at (8, 1) to (-8, 1).
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
    const auto* data = c.GetKindDataAs<CRegionData>();
    EXPECT_DOUBLE_EQ(data->m_refX, -3.0);
    double x = 0, y = 0;
    ASSERT_EQ(data->GetBoundary(0)->GetEndPoint(1, x, y), 1);
    EXPECT_NEAR(x, -8.0, 1e-12);

    c.Rotate(CPoint2D(0, 0), kPi);
    EXPECT_NEAR(data->m_refX, 3.0, 1e-12);
    EXPECT_NEAR(data->m_refY, -1.0, 1e-12);
}

TEST_F(MirrorRotate, CamBridgesAndPathsFollowTheEntity)
{
    CTLXCurve c(1, kTestTolerance);
    c.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    CCurveCamData* cam = c.GetCamData(true);
    cam->m_bridges.AddBridge(CPoint2D(4, 1), 2.0, 2.0, -1);
    cam->m_paths = std::make_unique<CTLXCurves>();
    cam->m_paths->AddNew()->SetLine(CPoint2D(0, 1), CPoint2D(10, 1), CTLXCurve::kLine);

    // Bridges and tool paths hang on the entity in its CAM record and must move with it, or they
    // would no longer fit its contour. The bridge goes from (4, 1) to (-4, 1), and the quarter
    // turn below takes it to (-1, -4).
    c.Mirror(CPoint2D(0, 0), CPoint2D(0, 1));
    EXPECT_DOUBLE_EQ(cam->m_bridges.GetAt(0).m_position.x, -4.0);
    double x = 0, y = 0;
    cam->m_paths->GetItem(0)->GetEndPoint(1, x, y);
    EXPECT_NEAR(x, -10.0, 1e-12);

    c.Rotate(CPoint2D(0, 0), kPi / 2);
    EXPECT_NEAR(cam->m_bridges.GetAt(0).m_position.x, -1.0, 1e-12);
    EXPECT_NEAR(cam->m_bridges.GetAt(0).m_position.y, -4.0, 1e-12);
}

TEST_F(MirrorRotate, CollectionSkipsErasedEntities)
{
    CTLXCurves curves;
    CTLXCurve* live = curves.AddNew();
    CTLXCurve* erased = curves.AddNew();
    live->SetLine(CPoint2D(1, 0), CPoint2D(2, 0), CTLXCurve::kLine);
    erased->SetLine(CPoint2D(1, 0), CPoint2D(2, 0), CTLXCurve::kLine);
    erased->SetEraseStamp(3);
    // Mirroring across the y axis and then turning by pi takes (x, y) to (x, -y), so points on the
    // x axis come back to their place, up to rounding. The erased line is compared more strictly,
    // as neither call may touch it.
    curves.MirrorAll(CPoint2D(0, 0), CPoint2D(0, 1));
    curves.RotateAll(CPoint2D(0, 0), kPi);
    double x = 0, y = 0;
    live->GetEndPoint(0, x, y);
    EXPECT_NEAR(x, 1.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    erased->GetEndPoint(0, x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    live->GetEndPoint(1, x, y);
    EXPECT_NEAR(x, 2.0, 1e-12);
}

TEST_F(MirrorRotate, ReversingAPolylineKeepsEverySpansShape)
{
    CTLXCurve c(1, kTestTolerance);
    c.BeginPolyline(0, 0);
    c.AppendVertex(10, 0);
    c.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    c.AppendVertex(0, 10);
    const double length = c.GetLength();
    // The path now starts at (0, 10) and ends at (0, 0). The half circle keeps its centre (10, 5)
    // but is run the other way, so its sweep turns from pi to -pi; the length stays 20 + 5 pi =
    // 35.708.
    c.ReverseDirection();
    CLineArcArray spans;
    ASSERT_EQ(c.GetSegmentList(spans, false), 3);
    EXPECT_NEAR(spans.GetAt(0)->m_startX, 0.0, 1e-12);
    EXPECT_NEAR(spans.GetAt(0)->m_startY, 10.0, 1e-12);
    ASSERT_TRUE(spans.GetAt(1)->IsArc());
    EXPECT_NEAR(spans.GetAt(1)->m_sweep, -kPi, 1e-9);
    EXPECT_NEAR(spans.GetAt(1)->m_centreX, 10.0, 1e-9);
    EXPECT_NEAR(spans.GetAt(2)->m_endX, 0.0, 1e-12);
    EXPECT_NEAR(spans.GetAt(2)->m_endY, 0.0, 1e-12);
    EXPECT_NEAR(c.GetLength(), length, 1e-9);
}
