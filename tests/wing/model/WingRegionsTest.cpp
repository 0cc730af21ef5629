#include "wing/model/WingRegions.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ProgramOptions.h"
#include "support/DistanceToSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The outline of the region as points no farther apart than the step.
std::vector<CPoint2D> OutlinePoints(CTLXCurve& region)
{
    constexpr double kStep = 0.02;
    std::vector<CPoint2D> points;
    CLineArcArray spans;
    region.GetSegmentList(spans, false, region.GetGeometry(1));
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& span = *spans.GetAt(i);
        const int pieces = std::max(1, static_cast<int>(std::ceil(span.GetLength() / kStep)));
        for (int k = 0; k < pieces; ++k) {
            const double s = static_cast<double>(k) / pieces;
            if (span.IsArc()) {
                const double a = span.m_startAngle + s * span.m_sweep;
                points.emplace_back(span.m_centreX + span.m_radius * std::cos(a),
                                    span.m_centreY + span.m_radius * std::sin(a));
            } else {
                points.emplace_back(span.m_startX + s * (span.m_endX - span.m_startX),
                                    span.m_startY + s * (span.m_endY - span.m_startY));
            }
        }
    }
    return points;
}

// The largest distance from a point of one outline to the closed polyline
// through the other's points.
double OneSidedDistance(const std::vector<CPoint2D>& from, const std::vector<CPoint2D>& to)
{
    double worst = 0.0;
    for (const CPoint2D& p : from) {
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < to.size(); ++i)
            best = std::min(best, DistanceToSegment(p, to[i], to[(i + 1) % to.size()]));
        worst = std::max(worst, best);
    }
    return worst;
}

// A region through the vertices, counter-clockwise when ccw.
void Polygon(CTLXCurve& region, const std::vector<CPoint2D>& vertices, bool ccw)
{
    CTLXCurve outline(-1);
    std::vector<CPoint2D> order = vertices;
    if (!ccw)
        std::reverse(order.begin(), order.end());
    outline.BeginPolyline(order[0].x, order[0].y);
    for (size_t i = 1; i < order.size(); ++i)
        outline.AppendVertex(order[i].x, order[i].y);
    outline.AppendVertex(order[0].x, order[0].y);
    ASSERT_TRUE(region.MakeRegionFromCurve(outline));
}

struct CornerCase
{
    const char* name;
    double angleDeg;  // the sharpest corner of the shape
    double radius;
    bool ccw;
};

// An outline made directly follows the library's within the drawing
// tolerance: its area and its distance both ways.
void ExpectFollowsTheLibrary(CTLXCurve& got, CTLXCurve& expected)
{
    const double tolerance = g_WingOptions.m_TollMM;
    EXPECT_NEAR(got.GetArea(), expected.GetArea(), tolerance * expected.GetLength());
    const std::vector<CPoint2D> pg = OutlinePoints(got);
    const std::vector<CPoint2D> pe = OutlinePoints(expected);
    EXPECT_LT(OneSidedDistance(pg, pe), tolerance);
    EXPECT_LT(OneSidedDistance(pe, pg), tolerance);
}

class GrownConvexOutline : public ::testing::TestWithParam<CornerCase>
{
};

// A convex shape with the corner angle at its apex, shaped like a hole's
// tapered end: inset, then grown back directly and through the library's
// offset. The two outlines agree within the drawing tolerance.
TEST_P(GrownConvexOutline, MatchesTheLibraryOffsetWithinTheDrawingTolerance)
{
    const CornerCase& c = GetParam();
    const double slope = std::tan(c.angleDeg * kPi / 360.0);
    const double length = std::min(20.0, 8.0 / slope);
    const double h = length * slope;
    CTLXCurve source(-1);
    Polygon(source,
            {{0, 0}, {length, -h}, {length + 8, 1 - h}, {length + 10, 0}, {length + 8, h - 1}, {length, h}},
            c.ccw);
    CTLXCurves inset;
    ASSERT_TRUE(AppendInset(source, c.radius, inset));
    CTLXCurve* core = LargestRegion(inset);
    ASSERT_NE(core, nullptr);
    CTLXCurves exact, direct;
    ASSERT_TRUE(AppendInset(*core, -c.radius, exact));
    ASSERT_TRUE(AppendGrownConvex(*core, c.radius, direct));
    ASSERT_EQ(exact.GetCount(), 1);
    ASSERT_EQ(direct.GetCount(), 1);
    CTLXCurve& a = *exact.GetItem(0);
    CTLXCurve& b = *direct.GetItem(0);
    ExpectFollowsTheLibrary(b, a);
    EXPECT_EQ(b.GetFillColor(), a.GetFillColor());
    // The grown outline stays inside the shape it was inset from.
    CTLXCurves beyond;
    CTLXCurves sourceList(1);
    sourceList.AddCurve(&source, false);
    beyond.AddListDifference(direct, sourceList);
    double spill = 0.0;
    for (int i = 0; i < beyond.GetCount(); ++i)
        spill += std::fabs(beyond.GetItem(i)->GetArea());
    EXPECT_LT(spill, g_WingOptions.m_TollMM * a.GetLength());
}

INSTANTIATE_TEST_SUITE_P(
    Corners, GrownConvexOutline,
    ::testing::Values(CornerCase{"Right1_5", 90.0, 1.5, true}, CornerCase{"Sharp20Radius1_5", 20.0, 1.5, true},
                      CornerCase{"Sharp35Radius1", 35.0, 1.0, true}, CornerCase{"Wide150Radius1_5", 150.0, 1.5, true},
                      CornerCase{"Wide170Radius0_4", 170.0, 0.4, true}, CornerCase{"Right3Clockwise", 90.0, 3.0, false},
                      CornerCase{"Sharp45Radius0_2Clockwise", 45.0, 0.2, false}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

// An outline that is not convex, or has a hole, goes through the library's
// offset: the same regions as growing with the negated inset.
TEST(GrownOutline, ConcaveOutlinesAndHolesTakeTheLibraryOffset)
{
    CTLXCurve notched(-1);
    Polygon(notched, {{0, 0}, {20, 0}, {20, 10}, {12, 10}, {10, 4}, {8, 10}, {0, 10}}, true);
    CTLXCurve ring(-1);
    {
        CTLXCurve outer(-1), inner(-1);
        Polygon(outer, {{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true);
        Polygon(inner, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, true);
        CTLXCurves outerList(1), innerList(1);
        outerList.AddCurve(&outer, false);
        innerList.AddCurve(&inner, false);
        CTLXCurves rings;
        rings.AddListDifference(outerList, innerList);
        ASSERT_EQ(rings.GetCount(), 1);
        ring.CopyFrom(*rings.GetItem(0));
        ASSERT_EQ(ring.GetRegionBoundaryCount(), 1);
    }
    for (CTLXCurve* region : {&notched, &ring}) {
        CTLXCurves refused;
        EXPECT_FALSE(AppendGrownConvex(*region, 1.0, refused));
        EXPECT_EQ(refused.GetCount(), 0);
        CTLXCurves library, grown;
        ASSERT_TRUE(AppendInset(*region, -1.0, library));
        ASSERT_TRUE(AppendOutset(*region, 1.0, grown));
        ASSERT_EQ(grown.GetCount(), library.GetCount());
        for (int i = 0; i < grown.GetCount(); ++i) {
            EXPECT_DOUBLE_EQ(grown.GetItem(i)->GetArea(), library.GetItem(i)->GetArea());
            EXPECT_EQ(grown.GetItem(i)->GetRegionBoundaryCount(), library.GetItem(i)->GetRegionBoundaryCount());
        }
    }
}

// A closed outline through the vertices, each span to the next vertex with
// its bulge (tan of a quarter of its sweep, positive counter-clockwise);
// walked the other way round when not ccw.
struct BulgeVertex
{
    double x, y, bulge;
};

void BulgedRegion(CTLXCurve& region, const std::vector<BulgeVertex>& vertices, bool ccw)
{
    CTLXCurve outline(-1);
    const size_t n = vertices.size();
    outline.BeginPolyline(vertices[0].x, vertices[0].y);
    for (size_t k = 1; k <= n; ++k) {
        if (ccw)
            outline.AppendVertexBulge(vertices[k % n].x, vertices[k % n].y, vertices[k - 1].bulge);
        else
            outline.AppendVertexBulge(vertices[n - k].x, vertices[n - k].y, -vertices[n - k].bulge);
    }
    ASSERT_TRUE(region.MakeRegionFromCurve(outline));
}

// A w x h rectangle with corners of the radius, from the origin.
std::vector<BulgeVertex> RoundedRectangle(double w, double h, double r)
{
    const double quarter = std::tan(kPi / 8.0);
    return {{r, 0, 0},     {w - r, 0, quarter}, {w, r, 0},     {w, h - r, quarter},
            {w - r, h, 0}, {r, h, quarter},     {0, h - r, 0}, {0, r, quarter}};
}

struct OffsetCase
{
    const char* name;
    std::vector<BulgeVertex> vertices;
    double distance;
    bool direct;  // made directly rather than by the library's offset
};

std::string CaseName(const ::testing::TestParamInfo<OffsetCase>& info)
{
    return info.param.name;
}

class ShrunkConvexOutline : public ::testing::TestWithParam<OffsetCase>
{
};

// The inset of a convex piece, made directly, follows the library's offset
// within the drawing tolerance; where a span vanishes or the outline is not
// convex the library's offset is used unchanged.
TEST_P(ShrunkConvexOutline, FollowsTheLibraryOffsetOrTakesIt)
{
    const OffsetCase& c = GetParam();
    for (bool ccw : {true, false}) {
        SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
        CTLXCurve source(-1);
        BulgedRegion(source, c.vertices, ccw);
        source.SetFillColor(5);
        CTLXCurves direct, library, inset;
        EXPECT_EQ(AppendShrunkConvex(source, c.distance, direct), c.direct);
        ASSERT_TRUE(source.OffsetRegionInto(library, -c.distance, 0));
        ASSERT_TRUE(AppendInset(source, c.distance, inset));
        ASSERT_EQ(library.GetCount(), 1);
        ASSERT_EQ(inset.GetCount(), 1);
        CTLXCurve& expected = *library.GetItem(0);
        CTLXCurve& got = *inset.GetItem(0);
        if (!c.direct) {
            EXPECT_EQ(direct.GetCount(), 0);
            EXPECT_DOUBLE_EQ(got.GetArea(), expected.GetArea());
            continue;
        }
        ASSERT_EQ(direct.GetCount(), 1);
        EXPECT_DOUBLE_EQ(direct.GetItem(0)->GetArea(), got.GetArea());
        EXPECT_EQ(got.GetArea() > 0.0, expected.GetArea() > 0.0);
        ExpectFollowsTheLibrary(got, expected);
        EXPECT_EQ(got.GetFillColor(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ShrunkConvexOutline,
    ::testing::Values(
        OffsetCase{"Hexagon", {{0, 0, 0}, {20, -4, 0}, {32, 3, 0}, {30, 14, 0}, {12, 18, 0}, {-3, 9, 0}}, 1.5, true},
        OffsetCase{"SharpTriangle", {{0, 0, 0}, {40, -3, 0}, {40, 3, 0}}, 0.8, true},
        OffsetCase{"RoundedRectangle", RoundedRectangle(30, 20, 3), 1.0, true},
        OffsetCase{"ArcsShrinkToHalfAMillimetre", RoundedRectangle(30, 20, 3), 2.5, true},
        // A semicircle on a chord: lines meet arcs at right angles.
        OffsetCase{"HalfDisc", {{0, 0, 0}, {20, 0, 1.0}}, 2.0, true},
        // Two arcs crossing at sharp corners.
        OffsetCase{"Lens", {{0, 0, 0.3}, {24, 0, 0.3}}, 1.2, true},
        // An airfoil-like nose: an arc met by two nearly tangent lines.
        OffsetCase{"NoseArc", {{0, -2, 0}, {30, -1.5, 0}, {30, 1.5, 0}, {0, 2, std::tan(kPi / 4.0 + 0.005)}}, 0.6,
                  true},
        OffsetCase{"ShortSpanBetweenShallowTurnsKept",
                  {{0, 0, 0}, {10, 0, 0}, {10.5, 0.04, 0}, {21, 1, 0}, {21, 15, 0}, {0, 15, 0}}, 2.0, true},
        // A bottom bent in a little and a top slightly hollow.
        OffsetCase{"NearlyConvex", {{0, 0, 0}, {15, 0.1, 0}, {30, 0, 0}, {30, 20, -0.005}, {0, 20, 0}}, 1.5, true},
        OffsetCase{"ShortChamferVanishes", {{0, 0, 0}, {19.5, 0, 0}, {20, 0.5, 0}, {20, 20, 0}, {0, 20, 0}}, 2.0,
                  true},
        OffsetCase{"ArcRadiusBelowTheDistance", RoundedRectangle(30, 20, 1), 2.0, true},
        OffsetCase{"NotchedIsNotConvex",
                  {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {12, 10, 0}, {10, 4, 0}, {8, 10, 0}, {0, 10, 0}}, 1.0, false}),
    CaseName);

class GrownNearlyConvexOutline : public ::testing::TestWithParam<OffsetCase>
{
};

// Corners turning back a little are grown directly, their spans joined
// where they cross; hollow arcs and real notches take the library's offset.
// Either way the outline follows the library's within the drawing tolerance.
TEST_P(GrownNearlyConvexOutline, FollowsTheLibraryOffsetOrTakesIt)
{
    const OffsetCase& c = GetParam();
    for (bool ccw : {true, false}) {
        SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
        CTLXCurve source(-1);
        BulgedRegion(source, c.vertices, ccw);
        CTLXCurves direct, library, grown;
        EXPECT_EQ(AppendGrownConvex(source, c.distance, direct), c.direct);
        ASSERT_TRUE(AppendInset(source, -c.distance, library));
        ASSERT_TRUE(AppendOutset(source, c.distance, grown));
        ASSERT_EQ(library.GetCount(), 1);
        ASSERT_EQ(grown.GetCount(), 1);
        CTLXCurve& expected = *library.GetItem(0);
        CTLXCurve& got = *grown.GetItem(0);
        if (!c.direct) {
            EXPECT_DOUBLE_EQ(got.GetArea(), expected.GetArea());
            continue;
        }
        ExpectFollowsTheLibrary(got, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, GrownNearlyConvexOutline,
    ::testing::Values(
        OffsetCase{"BentBottom", {{0, 0, 0}, {15, 0.1, 0}, {30, 0, 0}, {30, 20, 0}, {0, 20, 0}}, 1.5, true},
        OffsetCase{"KinkBesideAnArc",
                    {{3, 0, 0}, {15, 0.05, 0}, {27, 0, std::tan(kPi / 8.0)}, {30, 3, 0}, {30, 17, std::tan(kPi / 8.0)},
                     {27, 20, 0}, {3, 20, std::tan(kPi / 8.0)}, {0, 17, 0}, {0, 3, std::tan(kPi / 8.0)}},
                    2.0, true},
        OffsetCase{"HollowTop", {{0, 0, 0}, {30, 0, 0}, {30, 20, -0.005}, {0, 20, 0}}, 1.5, false},
        OffsetCase{"Notch", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {12, 10, 0}, {10, 4, 0}, {8, 10, 0}, {0, 10, 0}},
                    1.0, false}),
    CaseName);

// A piece thinner than twice the distance has no inset, shrunk directly or
// by the library's offset.
TEST(ShrunkConvexOutline, APieceThinnerThanTwiceTheDistanceVanishes)
{
    const std::vector<std::vector<BulgeVertex>> pieces = {
        {{0, 0, 0}, {30, 0, 0}, {30, 4, 0}, {0, 4, 0}}, RoundedRectangle(30, 4, 1.5), {{0, 0, 0.1}, {24, 0, 0.1}}};
    for (const std::vector<BulgeVertex>& vertices : pieces) {
        CTLXCurve source(-1);
        BulgedRegion(source, vertices, true);
        CTLXCurves direct, inset;
        EXPECT_FALSE(AppendShrunkConvex(source, 2.5, direct));
        EXPECT_FALSE(AppendInset(source, 2.5, inset));
        EXPECT_EQ(direct.GetCount(), 0);
        EXPECT_EQ(inset.GetCount(), 0);
    }
}

struct RoundingCase
{
    const char* name;
    std::vector<CPoint2D> vertices;
    double radius;
    double area;  // of the outline with its convex corners rounded
};

// Two right triangles of legs a and b: the inset is the triangle scaled
// about its incentre, and the opening is that grown by the radius.
double RoundedTriangleArea(double a, double b, double r)
{
    const double area = a * b / 2.0;
    const double perimeter = a + b + std::hypot(a, b);
    const double k = 1.0 - r / (2.0 * area / perimeter);
    return k * k * area + k * perimeter * r + kPi * r * r;
}

class RoundedCorners : public ::testing::TestWithParam<RoundingCase>
{
};

// Rounding a hole's corners insets the outline and grows the largest piece
// back by the same radius: each convex corner takes an arc of the radius,
// concave corners stay sharp, and the area is the exact filleted one.
TEST_P(RoundedCorners, InsetThenGrownGiveTheExactFilletedArea)
{
    const RoundingCase& c = GetParam();
    for (bool ccw : {true, false}) {
        CTLXCurve source(-1);
        Polygon(source, c.vertices, ccw);
        CTLXCurves inset;
        ASSERT_TRUE(AppendInset(source, c.radius, inset));
        CTLXCurve* core = LargestRegion(inset);
        ASSERT_NE(core, nullptr);
        CTLXCurves rounded;
        ASSERT_TRUE(AppendOutset(*core, c.radius, rounded));
        CTLXCurve* largest = LargestRegion(rounded);
        ASSERT_NE(largest, nullptr);
        EXPECT_NEAR(std::fabs(largest->GetArea()), c.area, 0.01) << ccw;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundedCorners,
    ::testing::Values(
        RoundingCase{"Hole30By20Radius2", {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, 2.0,
                     600.0 - (4.0 - kPi) * 4.0},
        RoundingCase{"RightTriangleRadius2", {{0, 0}, {30, 0}, {0, 20}}, 2.0, RoundedTriangleArea(30, 20, 2)},
        RoundingCase{"LShapeKeepsItsInnerCorner",
                     {{0, 0}, {30, 0}, {30, 10}, {12, 10}, {12, 25}, {0, 25}},
                     1.5, 30 * 10 + 12 * 15 - 5 * (1.0 - kPi / 4.0) * 1.5 * 1.5}),
    [](const ::testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

} // namespace
