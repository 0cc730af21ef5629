#include "view3d/CutFacet3D.h"

#include "view3d/Loop3DList.h"

#include <gtest/gtest.h>

namespace {

CCutFacet3D Triangle()
{
    return CCutFacet3D({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
}

} // namespace

TEST(CutFacet3D, CutSegmentsThatAreNoCutAreRefused)
{
    const struct {
        CPoint3D a, b;
        bool accepted;
    } cases[] = {
        {{0, 2, 0}, {2, 0, 0}, true},    // across the corner at the origin
        {{0, 0, 0}, {10, 0, 0}, false},  // an edge of the facet
        {{2, 0, 0}, {6, 0, 0}, false},   // a piece of one edge
        {{0, 0, 0}, {5, 5, 0}, true},    // from a corner to the opposite edge
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        CCutFacet3D facet = Triangle();
        EXPECT_EQ(facet.AddCutSegment(cases[i].a, cases[i].b, true), cases[i].accepted);
        EXPECT_EQ(facet.GetCutSegmentCount(), cases[i].accepted ? 2 : 0);
    }
    CCutFacet3D facet = Triangle();
    ASSERT_TRUE(facet.AddCutSegment({0, 2, 0}, {2, 0, 0}, true));
    EXPECT_FALSE(facet.AddCutSegment({0, 2, 0}, {2, 0, 0}, true));
    EXPECT_EQ(facet.GetCutSegmentCount(), 2);
    // A zero-length segment on an edge is kept one way only.
    CCutFacet3D point = Triangle();
    ASSERT_TRUE(point.AddCutSegment({4, 0, 0}, {4, 0, 0}, true));
    EXPECT_EQ(point.GetCutSegmentCount(), 1);
}

TEST(CutFacet3D, StraightCutChainsIntoATriangleAndAQuadrilateral)
{
    CCutFacet3D facet = Triangle();
    ASSERT_TRUE(facet.AddCutSegment({0, 4, 0}, {6, 4, 0}, true));
    facet.SplitOutline();
    EXPECT_EQ(facet.GetOutlineEdgeCount(), 5);
    facet.RemoveNullSegments();
    facet.BuildGraph();
    EXPECT_EQ(facet.GetGraphEdgeCount(), 7);
    CLoop3DList loops;
    EXPECT_EQ(facet.ChainLoops(loops, true), 2);
    EXPECT_EQ(facet.ChainLoops(loops, false), 0);
    ASSERT_EQ(loops.GetCount(), 2);
    int sizes = loops.GetAt(0)->GetSize() * 10 + loops.GetAt(1)->GetSize();
    EXPECT_TRUE(sizes == 54 || sizes == 45) << sizes;
    // Both pieces run the facet's way.
    for (int l = 0; l < 2; ++l) {
        CPoint3D n;
        ASSERT_TRUE(loops.GetAt(l)->GetNormal(n));
        EXPECT_GT(n.z, 0.99);
    }
    EXPECT_NEAR(loops.GetAt(0)->GetAbsArea() + loops.GetAt(1)->GetAbsArea(), 50.0, 1e-9);
}
