/*
 * Checks how CTLXCurve offsets lines, circles, polylines and regions, and how a contour is turned
 * back into a curve. A typical test builds a source entity, offsets it into the shared m_target
 * list, then compares the returned count with the list and measures the new entity by its ends,
 * area or radius. The EntityOffset fixture wraps each test with changed global tolerance settings,
 * while the parameterized suites run the same body over several call forms or distances. The sign
 * of the distance matters throughout: positive moves a line or open path to the right of travel,
 * grows a circle or counter-clockwise polyline, but shrinks a region passed to OffsetInto.
 */
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// Every offset runs with the library set to values of its own; the
// fixture starts from values no offset uses and checks they come back.
class EntityOffset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_target.SetTolerance(kTestTolerance);
        // The old settings must be read before the two setters below overwrite them, because
        // TearDown puts them back for whatever test runs next in the process.
        m_factor = gk_get_tolerance_factor();
        m_scale = gk_get_unit_scale();
        gk_set_tolerance_factor(7.0);
        gk_set_unit_scale(3e-11);
    }
    void TearDown() override
    {
        // These are EXPECT checks, not ASSERT, so a mismatch is reported and the two restoring
        // calls below still run.
        EXPECT_DOUBLE_EQ(gk_get_tolerance_factor(), 7.0);
        EXPECT_DOUBLE_EQ(gk_get_unit_scale(), 3e-11);
        // The effective tolerance is the factor times the unit scale, here 7 * 3e-11 = 2.1e-10,
        // hence the very small margin.
        EXPECT_NEAR(gk_get_tolerance(), 7.0 * 3e-11, 1e-24);
        gk_set_tolerance_factor(m_factor);
        gk_set_unit_scale(m_scale);
    }

    static void MakeLine(CTLXCurve& line, double x1, double y1, double x2, double y2, int16_t kind)
    {
        line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), kind);
    }

    // A counter-clockwise closed rectangle polyline, or a region with it as
    // its outline.
    static void MakeRectangle(CTLXCurve& entity, double w, double h, bool region)
    {
        entity.BeginPolyline(0.0, 0.0);
        entity.AppendVertex(w, 0.0);
        entity.AppendVertex(w, h);
        entity.AppendVertex(0.0, h);
        // Coming back to the first point is what closes the outline.
        entity.AppendVertex(0.0, 0.0);
        if (!region)
            return;
        // Hands the entity its own record again under the region kind, so the outline built above
        // stays the geometry.
        entity.SetGeometry(entity.GetGeometry(1), false, CTLXCurve::kRegion);
        auto data = std::make_unique<CRegionData>();
        // The fill, hatch, layer and colour numbers are arbitrary but distinct;
        // PositiveDistanceShrinksARegion looks for the same ones on the offset result.
        data->m_fillColor = 42;
        data->m_hatchStyle = 3;
        entity.SetKindData(std::move(data));
        entity.SetLayer(2);
        entity.SetColor(6);
    }

    double m_factor = 0.0;
    double m_scale = 0.0;
    // GoogleTest builds a new fixture object for each test, so items added with the clear flag off
    // pile up only within one test.
    CTLXCurves m_target;
};

// Index 0 asks for the start and 1 for the end, so direction is checked as well as position. A
// failed ASSERT leaves this helper only; the calling test carries on.
void ExpectEnds(CTLXCurve& entity, double x1, double y1, double x2, double y2)
{
    // The geometry itself: unbounded lines have long approximations.
    CPoint2D s, e;
    ASSERT_TRUE(entity.GetEndPointRec(0, s, entity.GetGeometry(1)));
    ASSERT_TRUE(entity.GetEndPointRec(1, e, entity.GetGeometry(1)));
    EXPECT_NEAR(s.x, x1, 1e-6);
    EXPECT_NEAR(s.y, y1, 1e-6);
    EXPECT_NEAR(e.x, x2, 1e-6);
    EXPECT_NEAR(e.y, y2, 1e-6);
}

using OffsetCall = int (CTLXCurve::*)(CTLXCurves&, double, bool, GK_STATUS*);

// One way of offsetting, as a test parameter. OffsetInto and OffsetLongestInto share a signature,
// and a single line yields one piece, so both must give the same answers in the LineOffset tests.
struct OffsetForm
{
    const char* name;
    OffsetCall call;
};

class LineOffset : public EntityOffset, public ::testing::WithParamInterface<OffsetForm> {};

TEST_P(LineOffset, MovesToTheRightOfTravel)
{
    CTLXCurve line(1, kTestTolerance);
    MakeLine(line, 0.0, 0.0, 10.0, 0.0, CTLXCurve::kLine);
    // Travel is along +x, so the right-hand side is -y and a distance of 2 puts the copy at y =
    // -2. A call through a member pointer gets no default arguments, so the status pointer is
    // passed explicitly as nullptr.
    ASSERT_EQ((line.*GetParam().call)(m_target, 2.0, true, nullptr), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    CTLXCurve& result = *m_target.GetItem(0);
    EXPECT_EQ(result.GetKind(), CTLXCurve::kPolyline);
    ExpectEnds(result, 0.0, -2.0, 10.0, -2.0);
    // The source is left as it was.
    ExpectEnds(line, 0.0, 0.0, 10.0, 0.0);
}

TEST_P(LineOffset, ConstructionLineKeepsItsKind)
{
    CTLXCurve line(1, kTestTolerance);
    MakeLine(line, 0.0, 0.0, 10.0, 0.0, CTLXCurve::kConstructionLine);
    ASSERT_EQ((line.*GetParam().call)(m_target, 2.0, true, nullptr), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    CTLXCurve& result = *m_target.GetItem(0);
    // Unlike a plain line, which comes out as a polyline in the test above, a construction line
    // stays what it was.
    EXPECT_EQ(result.GetKind(), CTLXCurve::kConstructionLine);
    ExpectEnds(result, 0.0, -2.0, 10.0, -2.0);
}

TEST_P(LineOffset, ClearFirstEmptiesTheTarget)
{
    // An item already in the list makes the flag visible: without clearing, the count after the
    // call would be 2 and item 0 would not be the offset.
    m_target.AddNew();
    CTLXCurve line(1, kTestTolerance);
    MakeLine(line, 0.0, 0.0, 0.0, 5.0, CTLXCurve::kLine);
    ASSERT_EQ((line.*GetParam().call)(m_target, 1.0, true, nullptr), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    ExpectEnds(*m_target.GetItem(0), 1.0, 0.0, 1.0, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Forms, LineOffset,
                         ::testing::Values(OffsetForm{"AllPieces", &CTLXCurve::OffsetInto},
                                           OffsetForm{"Longest", &CTLXCurve::OffsetLongestInto}),
                         [](const auto& info) { return std::string(info.param.name); });

// One circle offset from radius 5: the distance, the expected return value and the expected
// radius. The radius is not read when the result is 0.
struct CircleCase
{
    const char* name;
    double distance;
    int result;
    double radius;
};

class CircleOffset : public EntityOffset, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleOffset, RadiusChangesByTheDistance)
{
    const CircleCase& c = GetParam();
    CTLXCurve circle(1, kTestTolerance);
    circle.SetCircle(3.0, 4.0, 5.0);
    // The new radius is 5 plus the distance: -4.9 leaves 0.1 and 1.5 gives 6.5, while -5 leaves
    // exactly 0 and -7 goes below it, and both of those add nothing.
    EXPECT_EQ(circle.OffsetInto(m_target, c.distance, false), c.result);
    if (c.result == 0) {
        EXPECT_EQ(m_target.GetCount(), 0);
        return;
    }
    ASSERT_EQ(m_target.GetCount(), 1);
    GK_POINT centre{};
    double r = 0.0;
    ASSERT_TRUE(gk_arc_get(m_target.GetItem(0)->GetGeometry(1), &centre, &r, nullptr, nullptr,
                           nullptr));
    EXPECT_EQ(m_target.GetItem(0)->GetKind(), CTLXCurve::kCircle);
    EXPECT_NEAR(r, c.radius, 1e-12);
    EXPECT_DOUBLE_EQ(centre.x, 3.0);
    EXPECT_DOUBLE_EQ(centre.y, 4.0);
}

INSTANTIATE_TEST_SUITE_P(Distances, CircleOffset,
                         ::testing::Values(CircleCase{"ShrinksToNothing", -5.0, 0, 0.0},
                                           CircleCase{"ShrinksPastNothing", -7.0, 0, 0.0},
                                           CircleCase{"ShrinksToATenth", -4.9, 1, 0.1},
                                           CircleCase{"Grows", 1.5, 1, 6.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityOffset, CounterClockwisePolylineGrowsWithPositiveDistance)
{
    CTLXCurve rectangle(1, kTestTolerance);
    MakeRectangle(rectangle, 10.0, 4.0, false);
    ASSERT_EQ(rectangle.OffsetInto(m_target, 1.0, false), 1);
    // With the clear flag off the second result is appended, so item 0 is the grown outline and
    // item 1 the shrunk one.
    ASSERT_EQ(rectangle.OffsetInto(m_target, -1.0, false), 1);
    ASSERT_EQ(m_target.GetCount(), 2);
    CTLXCurve& grown = *m_target.GetItem(0);
    CTLXCurve& shrunk = *m_target.GetItem(1);
    EXPECT_TRUE(grown.IsClosed());
    EXPECT_TRUE(shrunk.IsClosed());
    // Grown by 1 with round corners; shrunk with sharp ones.
    EXPECT_NEAR(grown.GetArea(), 12.0 * 6.0 - 4.0 + 3.14159265, 1e-6);
    EXPECT_NEAR(shrunk.GetArea(), 8.0 * 2.0, 1e-6);
}

TEST_F(EntityOffset, CornerArcsShrunkNearlyToPointsStillOffset)
{
    // The first attempt fails where the corner arcs, tangent to the sides,
    // shrink to 2.3e-5; easing them into slight corners gets through.
    const double w = 75.522260936073693, h = 63.541166709011328, r = 14.567568554802712;
    // Shorter than r by about 2.3e-5, so the straight sides keep their length while the corner
    // arcs almost disappear.
    const double d = -14.567545590047947;
    CTLXCurve rounded(1, kTestTolerance);
    rounded.BeginPolyline(r, 0.0);
    rounded.AppendVertex(w - r, 0.0);
    // The arguments are centre, radius, start angle and sweep. This corner runs from (w - r, 0) to
    // (w, r), and each later arc likewise begins where the preceding side ends; the last one
    // finishes at the starting point (r, 0).
    rounded.AppendArcSpan(w - r, r, r, -kPi / 2, kPi / 2, 1, false);
    rounded.AppendVertex(w, h - r);
    rounded.AppendArcSpan(w - r, h - r, r, 0.0, kPi / 2, 1, false);
    rounded.AppendVertex(r, h);
    rounded.AppendArcSpan(r, h - r, r, kPi / 2, kPi / 2, 1, false);
    rounded.AppendVertex(0.0, r);
    rounded.AppendArcSpan(r, r, r, kPi, kPi / 2, 1, false);
    ASSERT_EQ(rounded.OffsetInto(m_target, d, false), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    CTLXCurve& inner = *m_target.GetItem(0);
    EXPECT_TRUE(inner.IsClosed());
    const double iw = w + 2 * d, ih = h + 2 * d;
    // The slack is what the area changes by when the whole outline, 2 * (iw + ih) long, shifts
    // sideways by one tolerance.
    EXPECT_NEAR(inner.GetArea(), iw * ih, 2 * kTestTolerance * (iw + ih));
    EXPECT_NEAR(inner.GetLength(), 2 * (iw + ih), 2 * kTestTolerance);
}

TEST_F(EntityOffset, PolylineBelowTheDrawingToleranceGivesNothing)
{
    CTLXCurve tiny(1, kTestTolerance);
    tiny.BeginPolyline(0.0, 0.0);
    // The segment is only about 0.0022 long.
    tiny.AppendVertex(0.001, 0.002);
    EXPECT_EQ(tiny.OffsetInto(m_target, 1.0, false), 0);
    EXPECT_EQ(m_target.GetCount(), 0);
}

TEST_F(EntityOffset, LongestOffsetFailsWhenNothingComesOut)
{
    // A half circle offset towards its centre by more than its radius.
    CTLXCurve arc(1, kTestTolerance);
    arc.BeginPolyline(1.0, 0.0);
    arc.AppendArcSpan(0.0, 0.0, 1.0, 0.0, 3.14159265358979, 1, false);
    GK_CURVE* record = arc.GetGeometry(1);
    // The centre lies to the left of this counter-clockwise arc, so a negative distance moves
    // towards it, and 1 - 3 leaves no radius.
    EXPECT_EQ(arc.OffsetPolylineLongest(m_target, -3.0, record), 0);
    EXPECT_EQ(m_target.GetCount(), 0);
}

TEST_F(EntityOffset, LongestOffsetRejectsRecordsWithoutSpans)
{
    CTLXCurve point(1, kTestTolerance);
    // BeginPolyline alone leaves a single vertex and no span to offset. A null record is turned
    // down with the same 0.
    point.BeginPolyline(1.0, 1.0);
    EXPECT_EQ(point.OffsetPolylineLongest(m_target, 1.0, point.GetGeometry(1)), 0);
    EXPECT_EQ(point.OffsetPolylineLongest(m_target, 1.0, nullptr), 0);
}

TEST_F(EntityOffset, PositiveDistanceShrinksARegion)
{
    CTLXCurve region(1, kTestTolerance);
    MakeRectangle(region, 10.0, 10.0, true);
    // Regions take the opposite sign to polylines here: +1 moves each side inwards, so the 10 by
    // 10 square becomes 8 by 8.
    ASSERT_EQ(region.OffsetInto(m_target, 1.0, false), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    CTLXCurve& result = *m_target.GetItem(0);
    EXPECT_EQ(result.GetKind(), CTLXCurve::kRegion);
    EXPECT_NEAR(result.GetArea(), 64.0, 1e-6);
    EXPECT_EQ(result.GetLayer(), 2);
    EXPECT_EQ(result.GetColor(), 6);
    const auto* data = result.GetKindDataAs<CRegionData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_fillColor, 42);
    EXPECT_EQ(data->m_hatchStyle, 3);
}

TEST_F(EntityOffset, RegionThatVanishesAddsNothing)
{
    CTLXCurve region(1, kTestTolerance);
    MakeRectangle(region, 4.0, 10.0, true);
    // OffsetRegionContours shrinks on a negative distance, whereas OffsetInto below needs +2.5 for
    // the same effect. Taking 2.5 off both sides of a width of 4 leaves nothing, which is reported
    // as an empty list, not a null one.
    GK_LIST* sets = region.OffsetRegionContours(-2.5, 0);
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->count, 0);
    // The caller owns the list, and the callback frees each contour set in it, since the list
    // stores plain void pointers.
    gk_list_free(sets, [](void* set) { gk_contour_set_free(static_cast<GK_CONTOUR_SET*>(set)); });
    EXPECT_EQ(region.OffsetInto(m_target, 2.5, false), 0);
    EXPECT_EQ(m_target.GetCount(), 0);
}

// The curve library's status comes through: an offset that leaves nothing
// says whether the shape vanished or the work failed.
TEST_F(EntityOffset, StatusesArePassedOn)
{
    // The make function builds the entity. Its lambdas capture nothing, which is what lets them
    // convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*make)(CTLXCurve&);
        double distance;
        int added;
        GK_STATUS status;
    };
    const Case cases[] = {
        {"PolylineGrows", [](CTLXCurve& e) { MakeRectangle(e, 10.0, 10.0, false); }, 1.0, 1,
         GK_STATUS_DONE},
        {"NarrowRegionVanishes", [](CTLXCurve& e) { MakeRectangle(e, 4.0, 10.0, true); }, 2.5, 0,
         GK_STATUS_VANISHED},
        {"PolylineShrunkAway", [](CTLXCurve& e) { MakeRectangle(e, 4.0, 10.0, false); }, -2.5, 0,
         GK_STATUS_VANISHED},
        {"CircleShrunkAway",
         [](CTLXCurve& e) { e.MakeCircle(CPoint2D(0.0, 0.0), 5.0, nullptr); }, -5.0, 0,
         GK_STATUS_VANISHED},
        {"PolylineBelowTheTolerance",
         [](CTLXCurve& e) {
             e.BeginPolyline(0.0, 0.0);
             e.AppendVertex(0.001, 0.0);
         },
         1.0, 0, GK_STATUS_FAILED},
        {"NotFinite",
         [](CTLXCurve& e) {
             MakeRectangle(e, 10.0, 10.0, false);
             // Writes the bad coordinate straight into the stored vertex (10, 0), after the
             // rectangle has been built from finite values.
             static_cast<GK_PLINE*>(e.GetGeometry(1)->data)->vertices[1].y = std::nan("");
         },
         1.0, 0, GK_STATUS_NON_FINITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLXCurve entity(1);
        c.make(entity);
        // Preset so that a call which never writes the status leaves -1 behind for the comparison
        // below.
        GK_STATUS status = -1;
        // Clearing the target on each call keeps the results of one case out of the next.
        EXPECT_EQ(entity.OffsetInto(m_target, c.distance, true, &status), c.added);
        EXPECT_EQ(status, c.status) << gk_status_text(status);
    }
}

TEST_F(EntityOffset, RegionAsCurvesGivesPlainPolylines)
{
    CTLXCurve region(1, kTestTolerance);
    MakeRectangle(region, 10.0, 10.0, true);
    // Here +1 grows the region, opposite to OffsetInto, and the last argument selects the corner
    // style.
    ASSERT_EQ(region.OffsetRegionAsCurves(m_target, 1.0, 1), 1);
    ASSERT_EQ(m_target.GetCount(), 1);
    CTLXCurve& result = *m_target.GetItem(0);
    EXPECT_EQ(result.GetKind(), CTLXCurve::kPolyline);
    // Polygonal corners: the grown square keeps sharp corners.
    EXPECT_NEAR(result.GetArea(), 144.0, 1e-6);
}

TEST_F(EntityOffset, NonRegionsHaveNoRegionOffset)
{
    CTLXCurve rectangle(1, kTestTolerance);
    MakeRectangle(rectangle, 10.0, 10.0, false);
    EXPECT_EQ(rectangle.OffsetRegionInto(m_target, 1.0, 0), 0);
    EXPECT_EQ(rectangle.OffsetRegionAsCurves(m_target, 1.0, 0), 0);
    // A null list marks an entity that is not a region, which callers can tell apart from the
    // empty list of a region that vanished.
    EXPECT_EQ(rectangle.OffsetRegionContours(1.0, 0), nullptr);
}

TEST_F(EntityOffset, SmallArcPieceOfAContourBecomesStraight)
{
    // Radius 10, sweep 0.04: 0.4 long.
    CTLXCurve source(1, kTestTolerance);
    source.BeginPolyline(10.0, 0.0);
    // The arc is given by a point at half the sweep and its end point. It bulges only about 0.002
    // from its chord.
    const GK_POINT middle{10.0 * std::cos(0.02), 10.0 * std::sin(0.02)};
    const GK_POINT end{10.0 * std::cos(0.04), 10.0 * std::sin(0.04)};
    gk_pline_append_vertex_ex(source.GetGeometry(1), &middle, &end);
    GK_CONTOUR* contour = gk_contour_from_curve(nullptr, source.GetGeometry(1));
    ASSERT_NE(contour, nullptr);

    CTLXCurve result(2, kTestTolerance);
    EXPECT_EQ(CTLXCurve::SetFromContour(contour, result), 1);
    // The contour is gone before the checks run, so the result must hold geometry of its own.
    gk_contour_free(contour);
    EXPECT_EQ(result.GetKind(), CTLXCurve::kPolyline);
    ASSERT_EQ(result.GetSegmentCount(), 1);
    const auto* pline = static_cast<const GK_PLINE*>(result.GetGeometry(1)->data);
    EXPECT_FALSE(gk_pline_has_arcs(pline));
    ExpectEnds(result, 10.0, 0.0, end.x, end.y);
}

TEST_F(EntityOffset, ContourBackwardsGivesReversedPolyline)
{
    CTLXCurve source(1, kTestTolerance);
    source.BeginPolyline(0.0, 0.0);
    source.AppendVertex(5.0, 0.0);
    // Half a circle around (5, 5), from (5, 0) up to (5, 10), which becomes the start once the
    // contour is reversed.
    source.AppendArcSpan(5.0, 5.0, 5.0, -3.14159265358979 / 2.0, 3.14159265358979, 1, false);
    GK_CONTOUR* contour = gk_contour_from_curve(nullptr, source.GetGeometry(1));
    ASSERT_NE(contour, nullptr);
    gk_contour_reverse(contour);

    CTLXCurve result(2, kTestTolerance);
    CTLXCurve::SetFromContour(contour, result);
    gk_contour_free(contour);
    ExpectEnds(result, 5.0, 10.0, 0.0, 0.0);
    // Length 5 + 5 * pi, about 20.7, shows the arc survived; a straight chord in its place would
    // give 15.
    EXPECT_NEAR(result.GetLength(), 5.0 + 5.0 * 3.14159265358979, 1e-6);
}

} // namespace
