#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<GK_VERTEX> VerticesOf(const GK_CURVE* record)
{
    return GetPolylineVertices(record);
}

using Curve = std::unique_ptr<CTLXCurve>;

Curve Rect(double x0, double y0, double x1, double y1)
{
    auto r = std::make_unique<CTLXCurve>(-1);
    shapes::Rectangle(*r, x0, y0, x1, y1);
    return r;
}

Curve Poly(const std::vector<CPoint2D>& points)
{
    auto p = std::make_unique<CTLXCurve>(-1);
    shapes::Polyline(*p, points);
    return p;
}

void MakeRegion(CTLXCurve& region, const Curve& outline, const std::vector<Curve>& holes = {})
{
    std::vector<const CTLXCurve*> pointers;
    for (const Curve& h : holes)
        pointers.push_back(h.get());
    shapes::Region(region, *outline, pointers);
}

// The plate (0,0)-(20,20) with a triangular hole and a square hole.
class RegionVertices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Curve> holes;
        holes.push_back(Poly({{2, 2}, {8, 2}, {2, 8}, {2, 2}}));
        holes.push_back(Rect(12, 12, 16, 16));
        MakeRegion(region, Rect(0, 0, 20, 20), holes);
    }

    size_t OutlineVertices() { return VerticesOf(region.GetGeometry(1)).size(); }
    size_t HoleVertices(int i) { return VerticesOf(region.GetRegionBoundary(i)->GetGeometry(1)).size(); }
    static void ExpectClosed(const GK_CURVE* record)
    {
        const std::vector<GK_VERTEX> v = VerticesOf(record);
        ASSERT_GE(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v.front().x, v.back().x);
        EXPECT_DOUBLE_EQ(v.front().y, v.back().y);
    }

    CTLXCurve region{1};
};

TEST_F(RegionVertices, RunningIndicesCoverOutlineThenHoles)
{
    struct Case
    {
        int index;
        bool found;
        int boundary;
        int start;
    };
    // Outline 4 spans (vertices 0-4), triangle 3 (5-7), square 4 (8-11).
    const Case vertexCases[] = {{0, true, -1, 0}, {4, true, -1, 0}, {5, true, 0, 4},  {7, true, 0, 4},
                                {8, true, 1, 7},  {11, true, 1, 7}, {12, false, 0, 0}, {-1, false, 0, 0}};
    for (const Case& c : vertexCases) {
        CTLXCurve::RegionBoundaryRef where;
        ASSERT_EQ(region.LocateRegionVertex(c.index, where), c.found) << c.index;
        if (!c.found)
            continue;
        EXPECT_EQ(where.boundary, c.boundary) << c.index;
        EXPECT_EQ(where.start, c.start) << c.index;
        EXPECT_EQ(where.geometry, c.boundary < 0 ? region.GetGeometry(1)
                                                 : region.GetRegionBoundary(c.boundary)->GetGeometry(1));
    }
    // Spans: outline 0-3, triangle 4-6, square 7-10.
    const Case spanCases[] = {{0, true, -1, 0}, {3, true, -1, 0}, {4, true, 0, 4},
                              {6, true, 0, 4},  {7, true, 1, 7},  {10, true, 1, 7}, {11, false, 0, 0}};
    for (const Case& c : spanCases) {
        CTLXCurve::RegionBoundaryRef where;
        ASSERT_EQ(region.GetRegionBoundaryInfo(c.index, where), c.found) << c.index;
        if (c.found) {
            EXPECT_EQ(where.boundary, c.boundary) << c.index;
            EXPECT_EQ(where.start, c.start) << c.index;
        }
    }
    CTLXCurve line(2);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 1), CTLXCurve::kLine);
    CTLXCurve::RegionBoundaryRef where;
    EXPECT_FALSE(line.LocateRegionVertex(0, where));
}

TEST_F(RegionVertices, RemovedEndVerticesKeepEachBoundaryClosed)
{
    ASSERT_EQ(region.ValidateRegion(), 1);
    // The outline's first vertex: the closing one follows the new first.
    // The edge (0,20)-(20,0) leaves the triangle outside: removed, and
    // reported as no longer valid.
    ASSERT_EQ(region.RemoveRegionVertex(0, true), 0);
    EXPECT_EQ(OutlineVertices(), 4u);
    ExpectClosed(region.GetGeometry(1));
    EXPECT_DOUBLE_EQ(VerticesOf(region.GetGeometry(1)).front().x, 20.0);
    // The square's last (closing) vertex: after the outline's 3 spans and
    // the triangle's 3, its 4th.
    ASSERT_EQ(region.RemoveRegionVertex(10, false), 1);
    EXPECT_EQ(HoleVertices(1), 4u);
    ExpectClosed(region.GetRegionBoundary(1)->GetGeometry(1));
    EXPECT_EQ(region.RemoveRegionVertex(99, false), 0);
}

TEST_F(RegionVertices, ValidationAnswersForTheEditedRegion)
{
    // Taking a corner of the triangle leaves two spans over each other: no area.
    EXPECT_EQ(region.RemoveRegionVertex(5, true), 0);
    EXPECT_EQ(HoleVertices(0), 3u);
}

TEST_F(RegionVertices, InsertedVertexSplitsTheSpan)
{
    // Into span 1 of the square hole, (16,12)-(16,16).
    ASSERT_EQ(region.MoveRegionVertex(17, 14, 1, 1, true), 1);
    const std::vector<GK_VERTEX> v = VerticesOf(region.GetRegionBoundary(1)->GetGeometry(1));
    ASSERT_EQ(v.size(), 6u);
    EXPECT_DOUBLE_EQ(v[2].x, 17.0);
    EXPECT_DOUBLE_EQ(v[2].y, 14.0);
    // A hole index out of range means the outline; a point outside it that
    // pulls the outline across the square hole is put in but reported.
    EXPECT_EQ(region.MoveRegionVertex(14, 14, 7, 1, true), 0);
    EXPECT_EQ(OutlineVertices(), 6u);
    // Past the closing vertex nothing is put in.
    EXPECT_EQ(region.MoveRegionVertex(1, 1, -1, 5, false), 0);
}

TEST(RegionValidation, AreasAndTheirFaults)
{
    const Curve outline = Rect(0, 0, 10, 10);
    struct Case
    {
        const char* name;
        std::vector<Curve> holes;
        int valid;
    };
    std::vector<Case> cases;
    cases.push_back({"no holes", {}, 1});
    cases.push_back({"two separate holes", {}, 1});
    cases.back().holes.push_back(Rect(1, 1, 3, 3));
    cases.back().holes.push_back(Rect(5, 5, 8, 8));
    cases.push_back({"hole across the outline", {}, 0});
    cases.back().holes.push_back(Rect(8, 4, 12, 6));
    cases.push_back({"hole outside", {}, 0});
    cases.back().holes.push_back(Rect(20, 20, 22, 22));
    cases.push_back({"hole in a hole", {}, 0});
    cases.back().holes.push_back(Rect(1, 1, 9, 9));
    cases.back().holes.push_back(Rect(3, 3, 4, 4));
    cases.push_back({"crossing holes", {}, 0});
    cases.back().holes.push_back(Rect(1, 1, 5, 5));
    cases.back().holes.push_back(Rect(4, 4, 8, 8));
    cases.push_back({"hole without area", {}, 0});
    cases.back().holes.push_back(Poly({{2, 2}, {6, 2}, {2, 2}}));
    for (const Case& c : cases) {
        CTLXCurve region(1);
        MakeRegion(region, outline, c.holes);
        EXPECT_EQ(region.ValidateRegion(), c.valid) << c.name;
        EXPECT_EQ(region.GetKind(), CTLXCurve::kRegion) << c.name;
    }

    // An outline crossing itself twice.
    CTLXCurve twisted(1);
    MakeRegion(twisted, Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, -5}, {0, 0}}));
    EXPECT_EQ(twisted.ValidateRegion(), 0);
    CTLXCurve polyline(2);
    shapes::Rectangle(polyline, 0, 0, 1, 1);
    EXPECT_EQ(polyline.ValidateRegion(), 0);
}

TEST(RegionValidation, HolesSortByArea)
{
    std::vector<Curve> holes;
    holes.push_back(Rect(1, 1, 3, 3));      // area 4
    holes.push_back(Rect(10, 10, 11, 11));  // 1
    holes.push_back(Rect(20, 20, 23, 23));  // 9
    CTLXCurve region(1);
    MakeRegion(region, Rect(0, 0, 30, 30), holes);
    auto areas = [&] {
        std::vector<double> a;
        for (int i = 0; i < region.GetRegionBoundaryCount(); ++i)
            a.push_back(CurveSignedArea(region.GetRegionBoundary(i)->GetGeometry(1), true));
        return a;
    };
    region.SortRegionBoundaries(false);
    EXPECT_EQ(areas(), (std::vector<double>{1, 4, 9}));
    region.SortRegionBoundaries(true);
    EXPECT_EQ(areas(), (std::vector<double>{9, 4, 1}));
}

// Vertex commands on regions: tried on a copy, applied only when the
// region stays an area.
TEST_F(RegionVertices, VertexCommandsKeepTheRegionValid)
{
    ASSERT_EQ(region.CanRemoveVertex(), 1);
    // Without the corner (20,20) the outline's edge (20,0)-(0,20) runs
    // through the square hole: refused, nothing moves.
    EXPECT_EQ(region.RemoveVertex(2), 0);
    EXPECT_EQ(OutlineVertices(), 5u);
    // A corner of the square hole: a triangle is still an area.
    ASSERT_EQ(region.RemoveVertex(9), 1);
    EXPECT_EQ(HoleVertices(1), 4u);

    ASSERT_EQ(region.CanAddVertex(), 1);
    // On a vertex of the triangle: nothing.
    EXPECT_EQ(region.AddVertexAtPoint(CPoint2D(8, 2)), 0);
    // Beside the triangle's bottom edge: into the hole.
    ASSERT_EQ(region.AddVertexAtPoint(CPoint2D(5, 1.5)), 1);
    EXPECT_EQ(HoleVertices(0), 5u);
    // Beside the outline's right edge: into the outline.
    ASSERT_EQ(region.AddVertexAtPoint(CPoint2D(21, 10)), 1);
    EXPECT_EQ(OutlineVertices(), 6u);
    EXPECT_EQ(region.ValidateRegion(), 1);
}

TEST(RegionValidation, AVertexThatWouldCutAHoleIsRefused)
{
    std::vector<Curve> holes;
    holes.push_back(Poly({{9, 0.5}, {11, 5}, {7, 5}, {9, 0.5}}));
    CTLXCurve region(1);
    MakeRegion(region, Rect(0, 0, 20, 10), holes);
    // Nearest the bottom edge; the dented edge passes above the wedge's tip.
    EXPECT_EQ(region.AddVertexAtPoint(CPoint2D(14, 0.9)), 0);
    EXPECT_EQ(VerticesOf(region.GetGeometry(1)).size(), 5u);
    ASSERT_EQ(region.AddVertexAtPoint(CPoint2D(14, 0.2)), 1);
    EXPECT_EQ(VerticesOf(region.GetGeometry(1)).size(), 6u);
}

TEST(RegionValidation, SmallRegionsCannotLoseVertices)
{
    CTLXCurve region(1);
    MakeRegion(region, Poly({{0, 0}, {10, 0}, {0, 10}, {0, 0}}));
    EXPECT_EQ(region.CanRemoveVertex(), 0);
    EXPECT_EQ(region.RemoveVertex(1), 0);
}

}  // namespace
