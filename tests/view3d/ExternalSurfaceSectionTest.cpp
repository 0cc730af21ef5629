/*
 * Cuts meshes with a horizontal plane through a given point and checks the outlines that come back
 * as chained loops. A closed loop repeats its first point at the end, so its size is one more than
 * its number of distinct points. The expected sizes follow from that: one segment for each facet
 * crossed, plus one point.
 */
#include "view3d/ExternalSurfaceSection.h"

#include "SolidFixtures.h"

#include "view3d/Loop3DList.h"
#include "view3d/SolidMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool HasPoint(const CLoop3D& loop, double x, double y, double z)
{
    for (int i = 0; i < loop.GetSize(); ++i) {
        if (loop.GetAt(i)->ManhattanDistance({x, y, z}) < 1e-9)
            return true;
    }
    return false;
}

// Needs a loop with at least one point. The tolerance of 1e-7 allows for the two ends having been
// computed from different facets.
bool IsClosedLoop(const CLoop3D& loop)
{
    return loop.GetAt(0)->ManhattanDistance(*loop.GetAt(loop.GetSize() - 1)) < 1e-7;
}

} // namespace

TEST(ExternalSurfaceSection, CubeCutHalfwayGivesOneLoopThroughTheFaceDiagonals)
{
    CSolidMesh cube;
    AddCube(cube.m_facets);
    CLoop3DList loops;
    CExternalSurfaceSection section;
    ASSERT_TRUE(section.Build(cube, {0, 5, 0}, loops, true));
    ASSERT_EQ(loops.GetCount(), 1);
    const CLoop3D& loop = *loops.GetAt(0);
    // The plane crosses the two facets of each of the four side faces, which gives 8 segments: 4
    // points on upright edges, 4 on diagonals, and the first one again.
    ASSERT_EQ(loop.GetSize(), 9);
    EXPECT_TRUE(IsClosedLoop(loop));
    for (int i = 0; i < loop.GetSize(); ++i)
        EXPECT_NEAR(loop.GetAt(i)->y, 5.0, 1e-12);
    for (const auto& corner : {CPoint3D(0, 5, 0), CPoint3D(10, 5, 0), CPoint3D(10, 5, 10), CPoint3D(0, 5, 10)})
        EXPECT_TRUE(HasPoint(loop, corner.x, corner.y, corner.z));
    // Where the plane crosses the diagonals of the four side faces.
    EXPECT_TRUE(HasPoint(loop, 0, 5, 5));
    EXPECT_TRUE(HasPoint(loop, 10, 5, 5));
    EXPECT_TRUE(HasPoint(loop, 5, 5, 0));
    EXPECT_TRUE(HasPoint(loop, 5, 5, 10));
    // The cube is not changed.
    EXPECT_EQ(cube.m_facets.GetSize(), 12);
}

TEST(ExternalSurfaceSection, PlaneMissingTheSolidGivesNothing)
{
    CSolidMesh cube;
    AddCube(cube.m_facets);
    CLoop3DList loops;
    // A loop left from before shows that Build empties the list even when it returns false.
    loops.AddNew()->AddXYZ(1, 2, 3);
    CExternalSurfaceSection section;
    EXPECT_FALSE(section.Build(cube, {0, 12, 0}, loops, true));
    EXPECT_EQ(loops.GetCount(), 0);
    CSolidMesh empty;
    EXPECT_FALSE(section.Build(empty, {0, 5, 0}, loops, true));
}

TEST(ExternalSurfaceSection, PlaneThroughTheTopFaceGivesItsOutline)
{
    CSolidMesh cube;
    AddCube(cube.m_facets);
    CLoop3DList loops;
    CExternalSurfaceSection section;
    ASSERT_TRUE(section.Build(cube, {0, 10, 0}, loops, true));
    ASSERT_EQ(loops.GetCount(), 1);
    // Four corners and the repeated first one. The diagonal shared by the two top facets also lies
    // in the plane but is no part of the outline.
    EXPECT_EQ(loops.GetAt(0)->GetSize(), 5);
    EXPECT_TRUE(IsClosedLoop(*loops.GetAt(0)));
}

TEST(ExternalSurfaceSection, TwoBodiesGiveTwoLoopsInFacetOrder)
{
    CSolidMesh bodies;
    // The box at x = 20 to 30 goes in first, so its loop must come first although it lies further
    // along x.
    AddBox(bodies.m_facets, {20, 0, 0}, {10, 10, 10});
    AddBox(bodies.m_facets, {0, 0, 0}, {10, 10, 10});
    CLoop3DList loops;
    CExternalSurfaceSection section;
    ASSERT_TRUE(section.Build(bodies, {0, 5, 0}, loops, true));
    ASSERT_EQ(loops.GetCount(), 2);
    EXPECT_GE(loops.GetAt(0)->GetAt(0)->x, 20.0);
    EXPECT_LE(loops.GetAt(1)->GetAt(0)->x, 10.0);
    EXPECT_TRUE(IsClosedLoop(*loops.GetAt(0)));
    EXPECT_TRUE(IsClosedLoop(*loops.GetAt(1)));
}

TEST(ExternalSurfaceSection, GapsLeaveTheLoopOpen)
{
    CSolidMesh open;
    AddCube(open.m_facets);
    open.m_facets.RemoveAt(0);   // one facet of the x = 0 face
    CLoop3DList loops;
    CExternalSurfaceSection section;
    ASSERT_TRUE(section.Build(open, {0, 5, 0}, loops, true));
    ASSERT_EQ(loops.GetCount(), 1);
    // Seven of the eight segments remain; chained end to end they have 8 points, and the first and
    // last stay apart.
    EXPECT_EQ(loops.GetAt(0)->GetSize(), 8);
    EXPECT_FALSE(IsClosedLoop(*loops.GetAt(0)));
}
