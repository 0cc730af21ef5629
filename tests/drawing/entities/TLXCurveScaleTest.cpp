/*
 * Scales entities of many kinds by separate x and y factors about a base point and checks what
 * they turn into. Equal magnitudes keep circles and arc spans, while unequal ones turn circles and
 * arcs into ellipses and elliptical arcs. A polyline with arcs is then either split into new
 * entities in the collection passed in or, without one, flattened in place. An undo step, when
 * given, is told of the entity through SaveObject and supplies the stamp under which a replaced
 * one is erased. Kinds that keep their values in a data record, such as text, regions and
 * dimensions, are checked through that record.
 */
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoRecorder.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Stands in for a real undo step. The 7 given to the base class is the stamp expected later on the
// erased entity. SaveObject stores no copy; it counts the calls and keeps the last id and index.
class RecordingUndoStep : public CUndoRecorder
{
public:
    RecordingUndoStep() : CUndoRecorder(7) {}
    void SaveObject(CTLXCurve& entity, int32_t index) override
    {
        ++saved;
        savedId = entity.GetId();
        savedIndex = index;
    }
    int saved = 0;
    int32_t savedId = 0;
    int32_t savedIndex = 0;
};

class ScaleXY : public ::testing::Test
{
protected:
    // The tolerance is set on the collection before a test adds entities to it.
    void SetUp() override { m_curves.SetTolerance(kTestTolerance); }

    // A straight span (0,0)-(10,0), then a counter-clockwise half circle
    // about (10,5) up to (10,10).
    CTLXCurve* AddLineAndArcPolyline()
    {
        CTLXCurve* polyline = m_curves.AddNew();
        polyline->BeginPolyline(0.0, 0.0);
        polyline->AppendVertex(10.0, 0.0);
        polyline->AppendArcSpan(10.0, 5.0, 5.0, -kPi / 2.0, kPi, 1, false);
        // Layer and colour mark the source, so that a test can see whether the pieces of a split
        // inherit them.
        polyline->SetLayer(3);
        polyline->SetColor(5);
        return polyline;
    }

    CTLXCurves m_curves;
};

// An entity without geometry or of another record type has no arc spans. The tag has to be tested
// before the cast, since data points to a GK_PLINE only under that tag.
bool HasArcSpans(CTLXCurve& entity)
{
    const GK_CURVE* record = entity.GetGeometry(1);
    return record && record->tag == GK_TAG_PLINE &&
           gk_pline_has_arcs(static_cast<const GK_PLINE*>(record->data));
}

// Compares the larger and the smaller absolute value, so it passes whichever axis the record holds
// first and whatever its sign.
void ExpectAxes(CTLXCurve& entity, double major, double minor)
{
    GK_POINT centre{};
    double a = 0.0, b = 0.0, angle = 0.0;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(gk_ellipse_get(entity.GetGeometry(1), &centre, &a, &b, &angle));
    EXPECT_NEAR(std::max(std::fabs(a), std::fabs(b)), major, 1e-9);
    EXPECT_NEAR(std::min(std::fabs(a), std::fabs(b)), minor, 1e-9);
}

struct CircleCase
{
    const char* name;
    double sx, sy;
    int16_t kind;
    // Expected centre and semi-axes. For a result that stays a circle, a is the radius and b is
    // not read.
    double cx, cy, a, b;
};

class ScaleCircle : public ScaleXY, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(ScaleCircle, BecomesEllipseOnlyUnderUnequalFactors)
{
    const CircleCase& c = GetParam();
    CTLXCurve circle(1, kTestTolerance);
    circle.SetCircle(1.0, 1.0, 2.0);
    // The circle has centre (1, 1) and radius 2. Factors 2 and 1 give centre (2, 1) and semi-axes
    // 4 and 2; factors -2 and 2 have equal magnitude, so it stays a circle, with centre (-2, 2)
    // and radius 4.
    circle.ScaleXY(CPoint2D(0.0, 0.0), c.sx, c.sy, nullptr, nullptr, 0);

    ASSERT_EQ(circle.GetKind(), c.kind);
    GK_POINT centre{};
    // The record is read with the function that fits the resulting kind, which the assertion above
    // has already settled.
    if (c.kind == CTLXCurve::kCircle) {
        double r = 0.0;
        ASSERT_TRUE(gk_arc_get(circle.GetGeometry(1), &centre, &r, nullptr, nullptr, nullptr));
        EXPECT_NEAR(r, c.a, 1e-9);
    } else {
        double a = 0.0, b = 0.0, angle = 0.0;
        ASSERT_TRUE(gk_ellipse_get(circle.GetGeometry(1), &centre, &a, &b, &angle));
        EXPECT_NEAR(std::fabs(a), c.a, 1e-9);
        EXPECT_NEAR(std::fabs(b), c.b, 1e-9);
        // The sine is 0 for an angle of 0 and of pi alike, and both describe the same axis line.
        EXPECT_NEAR(std::sin(angle), 0.0, 1e-9);
    }
    EXPECT_NEAR(centre.x, c.cx, 1e-9);
    EXPECT_NEAR(centre.y, c.cy, 1e-9);
    EXPECT_TRUE(circle.IsGeometryChanged());
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleCircle,
    ::testing::Values(CircleCase{"TwoByOne", 2.0, 1.0, CTLXCurve::kEllipse, 2.0, 1.0, 4.0, 2.0},
                      CircleCase{"MirroredUniform", -2.0, 2.0, CTLXCurve::kCircle, -2.0, 2.0, 4.0, 0.0},
                      CircleCase{"Uniform", 3.0, 3.0, CTLXCurve::kCircle, 3.0, 3.0, 6.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArcCase
{
    const char* name;
    double sx, sy;
    // Ends of the scaled arc in stored order, which need not be the order of the source arc.
    XY start, end;
};

class ScaleArc : public ScaleXY, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ScaleArc, UnequalFactorsGiveEllipticalArcKeepingItsSense)
{
    const ArcCase& c = GetParam();
    CTLXCurve arc(1, kTestTolerance);
    arc.SetArc(CPoint2D(0.0, 0.0), 1.0, 0.0, kPi / 2.0, 1);
    ASSERT_EQ(arc.GetKind(), CTLXCurve::kArc);
    arc.ScaleXY(CPoint2D(0.0, 0.0), c.sx, c.sy, nullptr, nullptr, 0);

    ASSERT_EQ(arc.GetKind(), CTLXCurve::kEllipticalArc);
    ExpectAxes(arc, 2.0, 1.0);
    // Under the factor -2 the start (1, 0) maps to (-2, 0), while the end (0, 1) stays. Mirroring
    // reverses the sense of travel, so the two ends are expected swapped.
    ExpectEnds(arc, c.start, c.end);
    // A quarter of the ellipse (about 2.42), not the other three quarters;
    // measured on the approximation.
    EXPECT_NEAR(arc.GetLength(), 2.42, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleArc,
    ::testing::Values(ArcCase{"CounterClockwise", 2.0, 1.0, {2.0, 0.0}, {0.0, 1.0}},
                      // Stored counter-clockwise from pi/2 to pi.
                      ArcCase{"MirroredBecomesClockwise", -2.0, 1.0, {0.0, 1.0}, {-2.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScaleXY, QuarterArcAnglesStayGeometric)
{
    CTLXCurve arc(1, kTestTolerance);
    arc.SetArc(CPoint2D(0.0, 0.0), 1.0, 0.0, kPi / 2.0, 1);
    arc.ScaleXY(CPoint2D(0.0, 0.0), 2.0, 1.0, nullptr, nullptr, 0);
    const auto* data = arc.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(data, nullptr);
    // The remainder accepts a start of 0 as well as a full turn. The difference below is not
    // reduced, so the end angle must be stored above the start by exactly a quarter turn.
    EXPECT_NEAR(std::remainder(data->m_startAngle, 2.0 * kPi), 0.0, 1e-9);
    EXPECT_NEAR(data->m_endAngle - data->m_startAngle, kPi / 2.0, 1e-9);
}

TEST_F(ScaleXY, PolylineWithArcIsSplitIntoStraightPolylineAndEllipticalArc)
{
    CTLXCurve* source = AddLineAndArcPolyline();
    // Doubling y turns the half circle about (10, 5) into half an ellipse about (10, 10) with
    // semi-axes 5 and 10, running from (10, 0) to (10, 20).
    source->ScaleXY(CPoint2D(0.0, 0.0), 1.0, 2.0, &m_curves, nullptr, 0);

    // The source stays in the collection, marked as erased, and the two pieces follow it in the
    // order of its spans.
    ASSERT_EQ(m_curves.GetCount(), 3);
    EXPECT_TRUE(source->IsErased());
    // Stamp 1 belongs to a real undo step; the replaced polyline takes one
    // that no undo step hands out.
    EXPECT_EQ(source->GetEraseStamp(), CTLXCurve::kEraseStampReplaced);
    EXPECT_NE(source->GetEraseStamp(), 1);

    CTLXCurve* straight = m_curves.GetItem(1);
    CTLXCurve* arc = m_curves.GetItem(2);
    EXPECT_EQ(straight->GetKind(), CTLXCurve::kPolyline);
    EXPECT_FALSE(HasArcSpans(*straight));
    CPoint2D end;
    ASSERT_TRUE(straight->GetEndPointRec(1, end));
    EXPECT_NEAR(end.x, 10.0, 1e-9);
    EXPECT_NEAR(end.y, 0.0, 1e-9);

    ASSERT_EQ(arc->GetKind(), CTLXCurve::kEllipticalArc);
    ExpectAxes(*arc, 10.0, 5.0);
    ExpectEnds(*arc, XY{10.0, 0.0}, XY{10.0, 20.0});
    // Half of the ellipse about (10, 10), on the side of x > 10.
    CPoint2D far;
    int index = 0;
    // The vertex nearest to (20, 10) must be close to (15, 10), the outermost point of the right
    // half. The left half would give an x of 10 at most. The tolerance allows for where the
    // approximation puts its vertices.
    ASSERT_TRUE(arc->FindNearestVertex(20.0, 10.0, far, index));
    EXPECT_NEAR(far.x, 15.0, 0.05);

    for (CTLXCurve* piece : {straight, arc}) {
        EXPECT_EQ(piece->GetLayer(), 3);
        EXPECT_EQ(piece->GetColor(), 5);
    }
}

TEST_F(ScaleXY, SplitWithUndoStepErasesUnderTheStepsStamp)
{
    CTLXCurve* source = AddLineAndArcPolyline();
    // Selected beforehand, so that the check below shows the split clears the selection of the
    // entity it replaces.
    source->SetSelected(true, 1);
    RecordingUndoStep undo;
    source->ScaleXY(CPoint2D(0.0, 0.0), 1.0, 2.0, &m_curves, &undo, 4);

    EXPECT_EQ(undo.saved, 1);
    // The index passed to ScaleXY reaches SaveObject unchanged.
    EXPECT_EQ(undo.savedIndex, 4);
    EXPECT_EQ(source->GetEraseStamp(), 7);
    EXPECT_FALSE(source->IsSelected());
    // Undoing the step brings the polyline back.
    EXPECT_EQ(m_curves.ToggleErased(7, undo.GetErasedIds()), 1);
    EXPECT_FALSE(source->IsErased());
}

TEST_F(ScaleXY, PolylineWithoutCollectionIsFlattenedAndStillUndoable)
{
    CTLXCurve* source = AddLineAndArcPolyline();
    RecordingUndoStep undo;
    // Without a collection there is nowhere to put an elliptical arc, so the entity itself becomes
    // a polyline of chords and is neither erased nor replaced.
    source->ScaleXY(CPoint2D(0.0, 0.0), 1.0, 2.0, nullptr, &undo, 2);

    EXPECT_EQ(m_curves.GetCount(), 1);
    EXPECT_FALSE(source->IsErased());
    EXPECT_EQ(source->GetKind(), CTLXCurve::kPolyline);
    EXPECT_FALSE(HasArcSpans(*source));
    // More than three spans show that the half circle was divided into chords and not replaced by
    // a single one.
    EXPECT_GT(source->GetSegmentCount(), 3);
    CPoint2D end;
    ASSERT_TRUE(source->GetEndPointRec(1, end));
    EXPECT_NEAR(end.x, 10.0, 1e-6);
    EXPECT_NEAR(end.y, 20.0, 1e-6);
    EXPECT_EQ(undo.saved, 1);
}

TEST_F(ScaleXY, UniformScaleKeepsPolylineArcs)
{
    CTLXCurve* source = AddLineAndArcPolyline();
    source->ScaleXY(CPoint2D(0.0, 0.0), 2.0, 2.0, &m_curves, nullptr, 0);

    EXPECT_EQ(m_curves.GetCount(), 1);
    EXPECT_FALSE(source->IsErased());
    // Equal factors keep a circular arc circular, so neither a split nor flattening is needed even
    // though a collection is available.
    EXPECT_TRUE(HasArcSpans(*source));
    CPoint2D end;
    ASSERT_TRUE(source->GetEndPointRec(1, end));
    EXPECT_NEAR(end.x, 20.0, 1e-9);
    EXPECT_NEAR(end.y, 20.0, 1e-9);
}

TEST_F(ScaleXY, PointMovesAndKeepsItsSize)
{
    CTLXCurve point(1, kTestTolerance);
    CTLXCurve::PointRecord record;
    record.x = 5.0;
    record.y = 5.0;
    record.size = 3.5;
    point.SetPoint(record);
    // Distances from the base point are scaled: x = 1 + 4 * 2 = 9 and y = 1 + 4 * 3 = 13. The size
    // is a property of the point and not a distance, so it stays.
    point.ScaleXY(CPoint2D(1.0, 1.0), 2.0, 3.0, nullptr, nullptr, 0);

    ASSERT_EQ(point.GetKind(), CTLXCurve::kPoint);
    GK_POINT centre{};
    ASSERT_TRUE(gk_arc_get_centre(point.GetGeometry(1), &centre));
    EXPECT_NEAR(centre.x, 9.0, 1e-12);
    EXPECT_NEAR(centre.y, 13.0, 1e-12);
    EXPECT_DOUBLE_EQ(point.GetPointSize(), 3.5);
}

TEST_F(ScaleXY, LineKeepsItsCamDataAndSelection)
{
    CTLXCurve line(1, kTestTolerance);
    line.SetLine(CPoint2D(1.0, 1.0), CPoint2D(3.0, 2.0), CTLXCurve::kLine);
    // The data is created here, so that the lookup with false after the scaling has something to
    // find.
    line.GetCamData(true);
    line.SetSelected(true, 1);
    // With the base point at x = 1 the start keeps its x, and the end moves to 1 + 2 * 2 = 5. The
    // factor -1 flips y about 0.
    line.ScaleXY(CPoint2D(1.0, 0.0), 2.0, -1.0, nullptr, nullptr, 0);

    CPoint2D start, end;
    ASSERT_TRUE(line.GetEndPointRec(0, start));
    ASSERT_TRUE(line.GetEndPointRec(1, end));
    EXPECT_NEAR(start.x, 1.0, 1e-12);
    EXPECT_NEAR(start.y, -1.0, 1e-12);
    EXPECT_NEAR(end.x, 5.0, 1e-12);
    EXPECT_NEAR(end.y, -2.0, 1e-12);
    EXPECT_NE(line.GetCamData(false), nullptr);
    EXPECT_TRUE(line.IsSelected());
}

TEST_F(ScaleXY, ZeroFactorCollapsesLineIntoPoint)
{
    CTLXCurve line(1, kTestTolerance);
    line.SetLine(CPoint2D(1.0, 1.0), CPoint2D(3.0, 1.0), CTLXCurve::kLine);
    // Both ends fall on (0, 1). A line without length is not kept; the kind changes to a point.
    line.ScaleXY(CPoint2D(0.0, 0.0), 0.0, 1.0, nullptr, nullptr, 0);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kPoint);
}

TEST_F(ScaleXY, PrintAreaOnlyGetsItsChangedFlag)
{
    CTLXCurve area(1, kTestTolerance);
    area.SetGeometry(nullptr, false, CTLXCurve::kPrintArea);
    auto data = std::make_unique<CPrintAreaData>();
    data->m_width = 40.0;
    area.SetKindData(std::move(data));
    // Cleared first, since otherwise the check below could pass on a flag set while the entity was
    // being built.
    area.SetGeometryChanged(false);
    area.ScaleXY(CPoint2D(0.0, 0.0), 2.0, 3.0, nullptr, nullptr, 0);

    EXPECT_DOUBLE_EQ(area.GetKindDataAs<CPrintAreaData>()->m_width, 40.0);
    EXPECT_TRUE(area.IsGeometryChanged());
}

TEST_F(ScaleXY, RegionReferencePointFollowsTheRegion)
{
    CTLXCurve region(1, kTestTolerance);
    region.BeginPolyline(0.0, 0.0);
    region.AppendVertex(4.0, 0.0);
    region.AppendVertex(4.0, 4.0);
    // Repeating the first vertex closes the triangle.
    region.AppendVertex(0.0, 0.0);
    region.SetGeometry(region.GetGeometry(1), false, CTLXCurve::kRegion);
    auto data = std::make_unique<CRegionData>();
    data->m_refX = 2.0;
    data->m_refY = 1.0;
    region.SetKindData(std::move(data));

    region.ScaleXY(CPoint2D(1.0, 1.0), 3.0, 2.0, nullptr, nullptr, 0);

    const auto* scaled = region.GetKindDataAs<CRegionData>();
    // The reference point is scaled about the same base as the outline: x = 1 + 1 * 3 = 4, and y
    // stays because it equals the base. The corner (0, 0) goes to 1 - 3 = -2 and 1 - 2 = -1.
    EXPECT_DOUBLE_EQ(scaled->m_refX, 4.0);
    EXPECT_DOUBLE_EQ(scaled->m_refY, 1.0);
    CPoint2D corner;
    ASSERT_TRUE(region.GetEndPointRec(0, corner));
    EXPECT_DOUBLE_EQ(corner.x, -2.0);
    EXPECT_DOUBLE_EQ(corner.y, -1.0);
}

TEST_F(ScaleXY, ArcAngleDimensionMovesUnderUnequalFactors)
{
    CTLXCurve dim(1, kTestTolerance);
    dim.SetGeometry(nullptr, false, CTLXCurve::kDimArcAngle);
    auto data = std::make_unique<CDimArcAngleData>();
    data->m_centre = CPoint2D(2.0, 3.0);
    // This text position does not survive: the scaling lays the dimension out again and computes a
    // new one.
    data->m_textPoint = CPoint2D(4.0, 5.0);
    data->m_arcRadius = 2.0;
    data->m_dimArcRadius = 20.0;  // room for the text on the arc
    data->m_startAngle = 0.0;
    data->m_endAngle = kPi / 2.0;
    dim.SetKindData(std::move(data));

    dim.ScaleXY(CPoint2D(0.0, 0.0), 1.0, 2.0, nullptr, nullptr, 0);

    const auto* scaled = dim.GetKindDataAs<CDimArcAngleData>();
    EXPECT_DOUBLE_EQ(scaled->m_centre.x, 2.0);
    EXPECT_DOUBLE_EQ(scaled->m_centre.y, 6.0);
    // Laid out again: the text in the middle of the dimension arc.
    const double middle = (scaled->m_startAngle + scaled->m_endAngle) / 2.0;
    EXPECT_NEAR(scaled->m_textPoint.x, 2.0 + scaled->m_dimArcRadius * std::cos(middle), 1e-12);
    EXPECT_NEAR(scaled->m_textPoint.y, 6.0 + scaled->m_dimArcRadius * std::sin(middle), 1e-12);
    // An arc has one radius, so unequal factors act through their geometric mean, sqrt(1 * 2). The
    // angles 0 and pi/2 lie on the axes, which keep their directions.
    EXPECT_NEAR(scaled->m_arcRadius, 2.0 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(scaled->m_startAngle, 0.0, 1e-12);
    EXPECT_NEAR(scaled->m_endAngle, kPi / 2.0, 1e-12);
}

TEST_F(ScaleXY, MirroredTextTurnsBackwardAndKeepsRotation)
{
    CTLXCurve text(1, kTestTolerance);
    text.SetGeometry(nullptr, false, CTLXCurve::kText);
    auto data = std::make_unique<CCurveTextData>();
    data->m_insertion = CPoint2D(3.0, 1.0);
    data->m_width = 10.0;
    data->m_style.m_height = 2.5f;
    text.SetKindData(std::move(data));

    // A negative x factor mirrors the text through its backwards flag. Rotation stays 0 and the
    // width stays positive; only the insertion point changes sign.
    text.ScaleXY(CPoint2D(0.0, 0.0), -1.0, 1.0, nullptr, nullptr, 0);

    const auto* scaled = text.GetKindDataAs<CCurveTextData>();
    EXPECT_EQ(scaled->m_style.m_backwards, 1);
    EXPECT_EQ(scaled->m_style.m_upsideDown, 0);
    EXPECT_NEAR(scaled->m_rotation, 0.0, 1e-12);
    EXPECT_NEAR(scaled->m_width, 10.0, 1e-12);
    EXPECT_NEAR(scaled->m_style.m_height, 2.5, 1e-6);
    EXPECT_DOUBLE_EQ(scaled->m_insertion.x, -3.0);
}

TEST(ScaleXYHelpers, AnglesAndPolarVectors)
{
    double angle = kPi / 4.0;
    // The angle is scaled as a direction: (0.707, 0.707) becomes (0.707, -0.707), which is -pi/4.
    CTLXCurve::ScaleAngleXY(1.0, -1.0, angle);
    EXPECT_NEAR(angle, -kPi / 4.0, 1e-12);

    double theta = kPi / 2.0, length = 3.0;
    // The vector of length 3 at pi/2 is (0, 3). The x factor 5 has nothing to act on, and the y
    // factor 2 gives (0, 6), so the angle stays and the length doubles.
    CTLXCurve::ScalePolarXY(5.0, 2.0, theta, length);
    EXPECT_NEAR(theta, kPi / 2.0, 1e-12);
    EXPECT_NEAR(length, 6.0, 1e-12);

    CPoint2D p(5.0, 5.0);
    // The point is changed in place, by the same rule about the base point that the entities
    // follow.
    CTLXCurve::ScalePointXY(CPoint2D(1.0, 1.0), 2.0, 3.0, p);
    EXPECT_DOUBLE_EQ(p.x, 9.0);
    EXPECT_DOUBLE_EQ(p.y, 13.0);
}

} // namespace
