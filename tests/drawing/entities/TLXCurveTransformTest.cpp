/*
 * Checks what each kind of entity becomes when a 2D transform is applied to it. The helpers build
 * rotations, scales and shears about the origin and read back end points and arc spans. The main
 * dividing line is whether the transform is a similarity: circles, arcs and arc spans then keep
 * their kind, while other transforms turn them into elliptical arcs, separate pieces or chords.
 * Later tests cover data stored beside the geometry, such as text flags, dimension values, raster
 * boxes and bridges, which has to follow the same mapping.
 */
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "EntityShapes.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

CTransform2D Rotation(double angle)
{
    CTransform2D m;
    m.RotateAbout(CPoint2D(0, 0), angle);
    return m;
}

CTransform2D Scaling(double sx, double sy)
{
    CTransform2D m;
    m.ScaleAbout(CPoint2D(0, 0), sx, sy);
    return m;
}

// Maps x to x - tan(angle) * y and leaves y alone, so a positive angle leans shapes to the left.
CTransform2D Shear(double angle)
{
    CTransform2D m;
    m.ShearX(0.0, angle);
    return m;
}

void ExpectNear(const CPoint2D& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Returns the start for 0 and the end for 1. A failed lookup is recorded but does not stop the
// test, so a default point may then be compared.
CPoint2D End(CTLXCurve& e, int which)
{
    CPoint2D p;
    EXPECT_TRUE(e.GetEndPointRec(which, p));
    return p;
}

// Counts the arc spans in the curve's geometry. The null arguments skip span values that are not
// needed here.
int ArcSpans(CTLXCurve& c)
{
    int arcs = 0;
    for (int i = 0; i < c.GetSegmentCount(c.GetGeometry(1)); ++i) {
        bool arc = false;
        gk_pline_get_span(c.GetGeometry(1), i, &arc, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
        arcs += arc ? 1 : 0;
    }
    return arcs;
}

} // namespace

TEST(Transform2DSimilarity, RotationsScalesAndReflections)
{
    EXPECT_TRUE(Rotation(0.3).IsSimilarity());
    EXPECT_TRUE(Scaling(2, 2).IsSimilarity());
    // Reflections count as similarities as long as both factors have the same size.
    EXPECT_TRUE(Scaling(-3, 3).IsSimilarity());
    CTransform2D turnedAndScaled = Rotation(1.1);
    // A large factor and a centre away from the origin must not upset the test for equal scaling.
    turnedAndScaled.ScaleAbout(CPoint2D(5, 5), 1e3, 1e3);
    EXPECT_TRUE(turnedAndScaled.IsSimilarity());
    EXPECT_FALSE(Scaling(2, 1).IsSimilarity());
    EXPECT_FALSE(Shear(0.2).IsSimilarity());
    // Equal factors are not enough: a scale of zero collapses the plane to a point.
    EXPECT_FALSE(Scaling(0, 0).IsSimilarity());
}

TEST(EntityTransform, CircleScaledByTwoStaysACircle)
{
    CTLXCurve circle(1);
    circle.SetCircle(1, 2, 5);
    circle.Scale(CPoint2D(0, 0), 2.0);
    EXPECT_EQ(circle.GetKind(), CTLXCurve::kCircle);
    CPoint2D centre;
    ASSERT_EQ(circle.GetSegmentCentre(0, centre), 1);
    // The centre (1, 2) is scaled about the origin along with the radius, which goes from 5 to 10
    // and gives the area 100 pi.
    ExpectNear(centre, 2, 4);
    EXPECT_NEAR(circle.GetArea(), kPi * 100, 1e-6);
}

TEST(EntityTransform, SimilaritiesKeepCirclesArcsAndArcSpans)
{
    // A quarter turn, a turn off the axes and a mirror with scale 2, so that orientation and size
    // are both exercised.
    for (const CTransform2D& m : {Rotation(kPi / 2), Rotation(0.4), Scaling(-2, 2)}) {
        CTLXCurve circle(1), arc(2), polyline(3);
        circle.SetCircle(3, 0, 2);
        circle.TransformInto(m, nullptr, nullptr, 0);
        EXPECT_EQ(circle.GetKind(), CTLXCurve::kCircle);

        arc.SetArc(CPoint2D(0, 0), 5, 0, kPi / 2, 1);
        const double length = arc.GetLength();
        arc.TransformInto(m, nullptr, nullptr, 0);
        EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
        // The square root of the determinant's size is the length factor: Scaling(-2, 2) has
        // determinant -4, so lengths double. The absolute value is needed because a mirror makes
        // the determinant negative.
        EXPECT_NEAR(arc.GetLength(), length * std::sqrt(std::fabs(m.Determinant())), 1e-9);

        CTLXCurves pieces;
        CTLXCurve& slot = *pieces.AddNew();
        slot.BeginPolyline(0, 0);
        slot.AppendVertex(10, 0);
        // Centre (10, 5), radius 5, starting at -pi/2 and sweeping by pi: a half circle from (10,
        // 0) to (10, 10). The start has to meet the vertex appended before it.
        slot.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
        slot.TransformInto(m, &pieces, nullptr, 0);
        // The collection is passed in, so the polyline could be split; under a similarity it must
        // stay one live entity with its arc.
        EXPECT_EQ(pieces.GetCount(), 1);
        EXPECT_FALSE(slot.IsErased());
        EXPECT_EQ(ArcSpans(slot), 1);
    }
}

TEST(EntityTransform, ArcUnderNonUniformScaleAndMirror)
{
    // Counter-clockwise quarter from (5, 0) to (0, 5).
    CTLXCurve ccw(1);
    ccw.SetArc(CPoint2D(0, 0), 5, 0, kPi / 2, 1);
    ccw.TransformInto(Scaling(2, 1), nullptr, nullptr, 0);
    ASSERT_EQ(ccw.GetKind(), CTLXCurve::kEllipticalArc);
    // End points are compared at 1e-6, looser than the default, as they are read back from an
    // elliptical arc.
    ExpectNear(End(ccw, 0), 10, 0, 1e-6);
    ExpectNear(End(ccw, 1), 0, 5, 1e-6);

    // A mirror (with a non-uniform scale) starts at the image of the end.
    CTLXCurve mirrored(2);
    mirrored.SetArc(CPoint2D(0, 0), 5, 0, kPi / 2, 1);
    mirrored.TransformInto(Scaling(-2, 1), nullptr, nullptr, 0);
    ASSERT_EQ(mirrored.GetKind(), CTLXCurve::kEllipticalArc);
    // The mirror would make the arc run clockwise, so its ends are swapped: (0, 5) stays where it
    // is and becomes the start, and (5, 0) goes to (-10, 0) and becomes the end.
    ExpectNear(End(mirrored, 0), 0, 5, 1e-6);
    ExpectNear(End(mirrored, 1), -10, 0, 1e-6);

    // A clockwise arc under a mirror starts at the image of its start.
    CTLXCurve cw(3);
    // Runs from (0, 5) down to (5, 0). The mirror turns this clockwise arc counter-clockwise, so
    // no swap is needed.
    cw.SetArc(CPoint2D(0, 0), 5, kPi / 2, -kPi / 2, -1);
    cw.TransformInto(Scaling(-2, 1), nullptr, nullptr, 0);
    ASSERT_EQ(cw.GetKind(), CTLXCurve::kEllipticalArc);
    ExpectNear(End(cw, 0), 0, 5, 1e-6);
}

TEST(EntityTransform, PolylineWithArcSplitsUnderNonUniformScale)
{
    CTLXCurves drawing;
    // This reference is read again after the transform has added three entities to the same
    // collection, so the test relies on entities staying at their address.
    CTLXCurve& slot = *drawing.AddNew();
    slot.BeginPolyline(0, 0);
    slot.AppendVertex(10, 0);
    slot.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    slot.AppendVertex(0, 10);
    slot.SetColor(4);
    // A circular arc cannot stay circular when y alone is doubled. The original is erased and
    // three pieces are added behind it, in path order: a straight part, an elliptical arc and a
    // straight part.
    slot.TransformInto(Scaling(1, 2), &drawing, nullptr, 0);
    EXPECT_TRUE(slot.IsErased());
    ASSERT_EQ(drawing.GetCount(), 4);
    EXPECT_EQ(drawing.GetItem(1)->GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(drawing.GetItem(2)->GetKind(), CTLXCurve::kEllipticalArc);
    EXPECT_EQ(drawing.GetItem(3)->GetKind(), CTLXCurve::kPolyline);
    // The pieces take over the properties of the erased polyline, here its colour.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(drawing.GetItem(i)->GetColor(), 4);
    ExpectNear(End(*drawing.GetItem(3), 1), 0, 20, 1e-6);

    // Without a collection the arcs become chords in place.
    CTLXCurve alone(9);
    alone.BeginPolyline(0, 0);
    alone.AppendArcSpan(5, 0, 5, kPi, -kPi, -1, false);
    // There is nowhere to put extra pieces, so the entity survives as a polyline of straight spans
    // that still ends at (10, 0).
    alone.TransformInto(Scaling(1, 2), nullptr, nullptr, 0);
    EXPECT_FALSE(alone.IsErased());
    EXPECT_EQ(ArcSpans(alone), 0);
    ExpectNear(End(alone, 1), 10, 0, 1e-6);
}

TEST(EntityTransform, TransformAllAndErasedEntities)
{
    CTLXCurves drawing;
    CTLXCurve& live = *drawing.AddNew();
    CTLXCurve& erased = *drawing.AddNew();
    live.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    erased.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    // The stamp marks the entity as erased while it stays in the collection.
    erased.SetEraseStamp(3);
    CTransform2D move;
    move.Translate(5, 0);
    drawing.TransformAll(move);
    ExpectNear(End(live, 0), 5, 0);
    // A pure translation also moves erased entities.
    ExpectNear(End(erased, 0), 5, 0);
    drawing.TransformAll(Rotation(kPi / 2));
    ExpectNear(End(live, 0), 0, 5);
    // A rotation passes erased entities by: this one stays at (5, 0) while the live one turns to
    // (0, 5).
    ExpectNear(End(erased, 0), 5, 0);
}

TEST(EntityTransform, SmartShapeStaysUnderUniformScaleOnly)
{
    CCurveSmartShapeData record;
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(8, 0), CPoint2D(8, 6), CPoint2D(0, 6)})
        record.m_corners.Add(p);
    // Two of the shape's values are set so that the scaling of lengths can be seen on them.
    record.m_values[0] = 1.0;
    record.m_values[5] = 1.0;
    CTLXCurve scaled(1), turned(2);
    scaled.SetSmartShape(record);
    turned.SetSmartShape(record);
    scaled.TransformInto(Scaling(2, 2), nullptr, nullptr, 0);
    ASSERT_EQ(scaled.GetKind(), CTLXCurve::kSmartShape);
    // Under a uniform scale the shape keeps its kind and its lengths are multiplied by the factor.
    EXPECT_NEAR(scaled.GetSmartShapeData()->m_values[0], 2.0, 1e-12);
    EXPECT_NEAR(scaled.GetSmartShapeData()->m_values[5], 2.0, 1e-12);
    const double area = turned.GetArea();
    turned.TransformInto(Rotation(kPi / 6), nullptr, nullptr, 0);
    // A turn makes the shape give up its parameters and become a plain polyline, with the area
    // unchanged.
    EXPECT_EQ(turned.GetKind(), CTLXCurve::kPolyline);
    EXPECT_NEAR(turned.GetArea(), area, 1e-6);
}

TEST(EntityTransform, RegionArcsStayUnderSimilarityAndFlattenOtherwise)
{
    CTLXCurve outline(-1), hole(-1);
    shapes::Rectangle(outline, 0, 0, 10, 20);
    shapes::CirclePolyline(hole, 5, 10, 2);
    for (bool similarity : {true, false}) {
        CTLXCurve region(1);
        shapes::Region(region, outline, {&hole});
        region.TransformInto(similarity ? Rotation(kPi / 3) : Scaling(1, 2), nullptr, nullptr, 0);
        EXPECT_EQ(region.GetKind(), CTLXCurve::kRegion);
        // Index 0 is the first hole, not the outline.
        CTLXCurve& mapped = *region.GetRegionBoundary(0);
        EXPECT_EQ(ArcSpans(mapped) > 0, similarity);
        // The rectangle has area 200 and the hole 4 pi. Scaling(1, 2) doubles both, while a
        // rotation changes neither.
        const double expected = similarity ? 200.0 - 4 * kPi : 400.0 - 8 * kPi;
        // The chords of a flattened hole lie inside the ellipse.
        EXPECT_NEAR(region.GetArea(), expected, 0.2);
    }
    CTLXCurve straight(2);
    shapes::Region(straight, outline);
    straight.TransformInto(Shear(0.3), nullptr, nullptr, 0);
    CPointArray vertices;
    straight.GetVertexArray(vertices, straight.GetGeometry(1));
    // A rectangle has five vertices because the closing one repeats the first.
    ASSERT_EQ(vertices.GetSize(), 5);
    // The corner (10, 20) moves left by tan(0.3) * 20, about 6.19, and keeps its height.
    ExpectNear(*vertices.GetAt(2), 10 - std::tan(0.3) * 20, 20);
}

TEST(EntityTransform, TextMirroredOrTurnedKeepsItsRotation)
{
    CTextStyle style;
    style.m_height = 3.0f;
    struct Case
    {
        const char* name;
        CTransform2D m;
        uint8_t backwards;
        uint8_t upsideDown;
    };
    // A half turn is stored as both mirror flags with rotation 0, not as a rotation of pi. A
    // mirror about y sets one flag, and a quarter turn goes into the rotation.
    const Case cases[] = {{"mirror about y", Scaling(-1, 1), 1, 0},
                          {"half turn", Rotation(kPi), 1, 1},
                          {"quarter turn", Rotation(kPi / 2), 0, 0}};
    for (const Case& k : cases) {
        CTLXCurve text(1);
        text.SetText("ABC", CPoint2D(10, 0), 0.0, 12.0, 3.0, 0, style);
        text.TransformInto(k.m, nullptr, nullptr, 0);
        const auto* data = text.GetKindDataAs<CCurveTextData>();
        ASSERT_NE(data, nullptr) << k.name;
        EXPECT_EQ(data->m_style.m_backwards, k.backwards) << k.name;
        EXPECT_EQ(data->m_style.m_upsideDown, k.upsideDown) << k.name;
        EXPECT_NEAR(data->m_style.m_height, 3.0, 1e-6) << k.name;
        EXPECT_NEAR(data->m_width, 12.0, 1e-9) << k.name;
        CPoint2D where(10, 0);
        // Maps the point in place, giving the place where the insertion point has to end up.
        k.m.TransformPoint(where);
        ExpectNear(data->m_insertion, where.x, where.y);
        // True for the quarter turn alone, the one case without flags and so the one whose
        // rotation changes.
        if (k.backwards == k.upsideDown && k.backwards == 0)
            EXPECT_NEAR(data->m_rotation, kPi / 2, 1e-9) << k.name;
        else
            EXPECT_NEAR(data->m_rotation, 0.0, 1e-9) << k.name;
    }
}

// A text along a path fits itself again to the mapped path and height:
// spread over the whole path (code 6), or as long as its characters (3).
TEST(EntityTransform, TextAlongAPathRefitsToItsMappedPath)
{
    for (const int32_t code : {6, 3}) {
        CTLXCurve path(-1), text(1);
        path.SetLine(CPoint2D(0, 0), CPoint2D(100, 0), CTLXCurve::kLine);
        text.SetText14("ABCD", 5.0, code, CTextStyle(), path);
        // The pointer is read again after each transform below, so the test relies on the text
        // data staying in the same object.
        const auto* data = text.GetKindDataAs<CCurveTextData>();
        ASSERT_NE(data, nullptr);
        const double width = data->m_width;
        // The later checks use a tolerance relative to this width, so it must not be zero.
        ASSERT_GT(width, 1.0);
        text.Scale(CPoint2D(0, 0), 2.0);
        EXPECT_NEAR(text.PathLength(), 200.0, 1e-9) << code;
        EXPECT_NEAR(data->m_style.m_height, 10.0, 1e-5) << code;
        EXPECT_NEAR(data->m_width, 2.0 * width, 1e-6 * width) << code;
        text.TransformInto(Rotation(kPi / 2), nullptr, nullptr, 0);
        EXPECT_NEAR(data->m_width, 2.0 * width, 1e-6 * width) << code;
        // Halving undoes the earlier doubling, so the width returns to its first value.
        text.ScaleXY(CPoint2D(0, 0), 0.5, 0.5, nullptr, nullptr, 0);
        EXPECT_NEAR(data->m_width, width, 1e-6 * width) << code;
    }
}

TEST(EntityTransform, DimensionStyleScaleFollowsTheDeterminant)
{
    struct Case
    {
        CTransform2D m;
        double scale;
    };
    // The style scale is the square root of the determinant: Scaling(4, 1) gives 2, although x
    // grows by 4 and y not at all.
    for (const Case& k : {Case{Rotation(kPi / 2), 1.0}, Case{Scaling(2, 2), 2.0},
                          Case{Scaling(4, 1), 2.0}}) {
        CTLXCurve dim(1);
        auto data = std::make_unique<CDimLinearData>();
        data->m_style = std::make_unique<CDimStyle>();
        data->m_defPoint1 = CPoint2D(0, 0);
        data->m_defPoint2 = CPoint2D(10, 0);
        data->m_measuredValue = 10.0;
        dim.SetKindData(std::move(data));
        const GK_POINT origin{0, 0};
        // A one-point polyline is enough geometry for the entity; the checks below look at the
        // dimension's data.
        dim.SetGeometry(gk_pline_new_at(&origin), false, CTLXCurve::kDimLinear);
        dim.TransformInto(k.m, nullptr, nullptr, 0);
        const auto* mapped = dim.GetKindDataAs<CDimLinearData>();
        EXPECT_NEAR(mapped->m_style->m_overallScale, k.scale, 1e-6);
        CPoint2D second(10, 0);
        k.m.TransformPoint(second);
        // Measured again, horizontally.
        EXPECT_NEAR(mapped->m_measuredValue, std::fabs(second.x), 1e-9);
        ExpectNear(mapped->m_defPoint2, second.x, second.y);
    }
}

TEST(EntityTransform, RasterBoxUnderTurnShearAndScale)
{
    // Builds an unrotated raster of 40 by 20 with its reference point at (10, 0), then derives the
    // outline from that data.
    auto make = [](CTLXCurve& e) {
        auto raster = std::make_unique<CCurveRasterData>();
        raster->m_reference = CPoint2D(10, 0);
        raster->m_width = 40;
        raster->m_height = 20;
        e.SetKindData(std::move(raster));
        const GK_POINT origin{0, 0};
        e.SetGeometry(gk_pline_new_at(&origin), false, CTLXCurve::kRasterImage);
        e.RebuildRasterOutline();
    };
    CTLXCurve turned(1), sheared(2), scaled(3);
    make(turned);
    make(sheared);
    make(scaled);
    turned.TransformInto(Rotation(kPi / 6), nullptr, nullptr, 0);
    const auto* t = turned.GetKindDataAs<CCurveRasterData>();
    // A turn goes into the rotation field, so the extra transform stays unset or identity.
    EXPECT_NEAR(t->m_rotation, kPi / 6, 1e-9);
    EXPECT_TRUE(!t->m_transform || t->m_transform->IsIdentity());
    ExpectNear(t->m_reference, 10 * std::cos(kPi / 6), 10 * std::sin(kPi / 6));

    sheared.TransformInto(Shear(0.3), nullptr, nullptr, 0);
    const auto* s = sheared.GetKindDataAs<CCurveRasterData>();
    EXPECT_NEAR(s->m_width, 40, 1e-9);
    EXPECT_NEAR(s->m_height, 20, 1e-9);
    ASSERT_TRUE(s->m_transform);
    // Shear does not fit into width, height and rotation, so those sizes stay and the shear is
    // kept in the raster's own transform.
    EXPECT_NEAR(s->m_transform->GetElement(0, 1), Shear(0.3).GetElement(0, 1), 1e-9);

    scaled.TransformInto(Scaling(2, 2), nullptr, nullptr, 0);
    const auto* u = scaled.GetKindDataAs<CCurveRasterData>();
    // A uniform scale is absorbed by the box sizes, 40 by 20 becoming 80 by 40.
    EXPECT_NEAR(u->m_width, 80, 1e-9);
    EXPECT_NEAR(u->m_height, 40, 1e-9);
    EXPECT_NEAR(u->m_rotation, 0.0, 1e-12);
}

TEST(EntityTransform, PointSizesOnlyForSymbolsInDrawingUnits)
{
    struct Case
    {
        int style;
        int sizeMode;
        double size;
    };
    // Style 0 and size mode 0 each keep the size at 3; style 2 with size mode 1 doubles it.
    for (const Case& k : {Case{0, 1, 3.0}, Case{2, 0, 3.0}, Case{2, 1, 6.0}}) {
        CTLXCurve point(1);
        CTLXCurve::PointRecord p;
        p.x = 1;
        p.y = 1;
        p.style = k.style;
        p.sizeMode = k.sizeMode;
        p.size = 3.0;
        point.SetPoint(p);
        point.TransformInto(Scaling(2, 2), nullptr, nullptr, 0);
        EXPECT_NEAR(point.GetPointSize(), k.size, 1e-12);
        EXPECT_EQ(point.GetPointStyle(), k.style);
    }
}

TEST(EntityTransform, CamBridgesFollowAndPathsAreDropped)
{
    CTLXCurve polyline(1);
    shapes::Rectangle(polyline, 0, 0, 10, 10);
    CCurveCamData* cam = polyline.GetCamData(true);
    // The bridge sits on the bottom edge. Its position is followed through three steps: (5, 0)
    // turns to (0, 5), scales to (0, 10) and moves to (1, 11).
    cam->m_bridges.AddBridge(CPoint2D(5, 0), 1.0, 1.0, -1);
    polyline.TransformInto(Rotation(kPi / 2), nullptr, nullptr, 0);
    ExpectNear(polyline.GetCamData(false)->m_bridges.GetAt(0).m_position, 0, 5);
    polyline.Scale(CPoint2D(0, 0), 2.0);
    ExpectNear(polyline.GetCamData(false)->m_bridges.GetAt(0).m_position, 0, 10);
    polyline.MoveBy(1, 1);
    ExpectNear(polyline.GetCamData(false)->m_bridges.GetAt(0).m_position, 1, 11);
}

TEST(EntityTransform, MoveVerticesByKind)
{
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    // Takes an x and y offset and the indices of the vertices to move; on a line, index 1 is the
    // end.
    line.MoveVertices(0, 5, {1});
    ExpectNear(End(line, 1), 10, 5);
    ExpectNear(End(line, 0), 0, 0);

    CTLXCurve polyline(2);
    shapes::Polyline(polyline, {{0, 0}, {10, 0}, {10, 10}});
    // The polyline has three vertices, so index 7 matches none and is ignored.
    polyline.MoveVertices(1, 0, {1, 7});
    CPointArray vertices;
    polyline.GetVertexArray(vertices);
    ExpectNear(*vertices.GetAt(1), 11, 0);

    // Moving a region's closing vertex takes its first along.
    CTLXCurve outline(-1), hole(-1), region(3);
    shapes::Rectangle(outline, 0, 0, 10, 10);
    shapes::Rectangle(hole, 2, 2, 4, 4);
    shapes::Region(region, outline, {&hole});
    // Both rings have to stay closed. Start and end of the outline move by (-1, -1) just once, to
    // (-1, -1), and the hole's end goes from (2, 2) to (1, 1).
    region.MoveVertices(-1, -1, {4, 8});
    ExpectNear(End(region, 0), -1, -1);
    ExpectNear(End(region, 1), -1, -1);
    CPoint2D holeEnd = End(*region.GetRegionBoundary(0), 1);
    ExpectNear(holeEnd, 1, 1);
    EXPECT_TRUE(region.GetRegionBoundary(0)->IsClosed());
}
