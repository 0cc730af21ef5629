/*
 * Cuts small closed solids with a horizontal plane and judges each result by what a closed solid
 * must satisfy: edges that pair up, a known volume and known bounds. The source mesh sits in the
 * same list that receives the result, so a successful build takes it out and puts the cut parts
 * in. References to a result are therefore fetched after Build, and a second cut starts from a
 * newly added source. A failed build must leave the list and the source as they were.
 */
#include "view3d/ExternalSurfaceBuilder.h"

#include "AdmeshCheck.h"
#include "support/AllocationFailure.h"
#include "SolidFixtures.h"
#include "support/TestFolder.h"

#include "platform/Reporter.h"
#include "view3d/EdgeIndex.h"
#include "view3d/Geometry3D.h"
#include "view3d/StlExporter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds the signed volumes a . (b x c) / 6 of the tetrahedra between the origin and the facets.
// Facets turned away from the origin add and facets facing it subtract, so a closed mesh wound
// outward gives its volume wherever it lies. On an open mesh the sum would shift with the
// position, so it goes together with ExpectClosed.
double Volume(const CFacet3DArray& facets)
{
    double volume = 0;
    for (int i = 0; i < facets.GetSize(); ++i) {
        const CFacet3D& f = *facets.GetAt(i);
        volume += DotProduct(f.Corner(0), CrossProduct(f.Corner(1), f.Corner(2))) / 6;
    }
    return volume;
}

void ExpectClosed(CFacet3DArray& facets)
{
    CEdgeIndex index;
    index.Build(facets, CEdgeIndex::kEndPointKeys);
    // Starting at -1 shows that Check wrote the counts, as a count left untouched would fail the
    // comparison with 0.
    int open = -1, misoriented = -1, overshared = -1;
    EXPECT_TRUE(index.Check(open, misoriented, overshared));
    EXPECT_EQ(open, 0);
    EXPECT_EQ(misoriented, 0);
    EXPECT_EQ(overshared, 0);
}

// The list owns the cube; the returned pointer is good for as long as the cube stays in that list,
// so not after a successful Build into it.
CSolidMesh* AddNamedCube(CSolidMeshList& solids)
{
    CSolidMesh* cube = solids.AddNew();
    cube->m_name = "Wing";
    AddCube(cube->m_facets);
    return cube;
}

bool AllCornersAtY(const CFacet3D& facet, double y)
{
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(facet.Corner(c).y - y) > 1e-9)
            return false;
    }
    return true;
}

bool HasCorner(const CFacet3DArray& facets, const CPoint3D& p)
{
    for (int i = 0; i < facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (facets.GetAt(i)->Corner(c).ManhattanDistance(p) < 1e-9)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(ExternalSurfaceBuilder, CubeCutAndCappedIsOneClosedSolidAboveThePlane)
{
    TestFolder folder;
    CStlExporter exporter;
    CSolidMesh* cube = AddNamedCube(exporter.m_solids);
    CExternalSurfaceBuilder builder;
    // Keeps the part above y = 4, which is 10 x 10 x 6 = 600 in volume, and closes it with a cap.
    ASSERT_TRUE(builder.Build(*cube, 4, exporter.m_solids, true, true, 0));
    ASSERT_EQ(exporter.m_solids.GetSize(), 1);
    CFacet3DArray& facets = exporter.m_solids.GetAt(0)->m_facets;
    const CBox3D box = facets.GetBounds();
    EXPECT_DOUBLE_EQ(box.minY, 4.0);
    EXPECT_DOUBLE_EQ(box.maxY, 10.0);
    ExpectClosed(facets);
    EXPECT_NEAR(Volume(facets), 600.0, 1e-9);
    int caps = 0;
    for (int i = 0; i < facets.GetSize(); ++i) {
        // Side facets may touch the plane with one or two corners; a facet with all three on it
        // belongs to the cap. The solid lies above, so outward for the cap is -y.
        if (!AllCornersAtY(*facets.GetAt(i), 4))
            continue;
        ++caps;
        const CPoint3D n = facets.GetAt(i)->GetNormal();
        EXPECT_NEAR(n.x, 0, 1e-12);
        EXPECT_NEAR(n.y, -1, 1e-12);
        EXPECT_NEAR(n.z, 0, 1e-12);
    }
    // The exact number depends on how the cap is triangulated, but a four-sided outline needs at
    // least two triangles.
    EXPECT_GE(caps, 2);
    // The cap's outline runs through where the plane crosses the side faces' diagonals.
    EXPECT_TRUE(HasCorner(facets, {0, 4, 4}));
    EXPECT_TRUE(HasCorner(facets, {4, 4, 0}));

    ASSERT_TRUE(exporter.WriteFile((folder / "cut.stl").c_str(), StlLayout::Standard));
    ExpectOneClosedPart(folder / "cut.stl", facets.GetSize(), 600.0);
}

// The cube ends at y = 10, so a plane at 12 has nothing above it and the whole cube below it. Both
// builds succeed: an empty result is not a failure, and the untouched side keeps its name and its
// 12 facets.
TEST(ExternalSurfaceBuilder, PlaneMissingTheSolidKeepsACopyOrNothing)
{
    CSolidMeshList above;
    CExternalSurfaceBuilder builder;
    ASSERT_TRUE(builder.Build(*AddNamedCube(above), 12, above, true, true, 0));
    EXPECT_EQ(above.GetSize(), 0);

    CSolidMeshList below;
    ASSERT_TRUE(builder.Build(*AddNamedCube(below), 12, below, false, true, 0));
    ASSERT_EQ(below.GetSize(), 1);
    EXPECT_EQ(below.GetAt(0)->m_name, CString("Wing"));
    EXPECT_EQ(below.GetAt(0)->m_facets.GetSize(), 12);
}

// With the plane in the bottom face, that face's facets lie wholly on it. The full volume of 1000
// with no open edge shows that the bottom is there once, neither lost nor doubled.
TEST(ExternalSurfaceBuilder, PlaneThroughAFaceRebuildsItsCap)
{
    CSolidMeshList solids;
    CExternalSurfaceBuilder builder;
    ASSERT_TRUE(builder.Build(*AddNamedCube(solids), 0, solids, true, true, 0));
    ASSERT_EQ(solids.GetSize(), 1);
    CFacet3DArray& facets = solids.GetAt(0)->m_facets;
    ExpectClosed(facets);
    EXPECT_NEAR(Volume(facets), 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(facets.GetBounds().minY, 0.0);
}

TEST(ExternalSurfaceBuilder, CutThroughBothLegsOfAUSplitsByConnectivity)
{
    CSolidMeshList legs;
    CSolidMesh* u = legs.AddNew();
    AddUShape(u->m_facets);
    ExpectClosed(u->m_facets);
    CExternalSurfaceBuilder builder;
    ASSERT_TRUE(builder.Build(*u, 10, legs, false, true, 0));
    // Below y = 10 the two legs no longer touch, so one source becomes two solids of 10 x 10 x 10
    // each.
    ASSERT_EQ(legs.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ExpectClosed(legs.GetAt(i)->m_facets);
        EXPECT_NEAR(Volume(legs.GetAt(i)->m_facets), 1000.0, 1e-9);
        EXPECT_DOUBLE_EQ(legs.GetAt(i)->GetBounds().maxY, 10.0);
    }

    CSolidMeshList bridge;
    u = bridge.AddNew();
    AddUShape(u->m_facets);
    ASSERT_TRUE(builder.Build(*u, 10, bridge, true, true, 0));
    ASSERT_EQ(bridge.GetSize(), 1);
    ExpectClosed(bridge.GetAt(0)->m_facets);
    // Above the plane the bar of 30 x 10 x 10 still joins the two leg remainders of 10 x 10 x 10,
    // so this stays one solid of 5000.
    EXPECT_NEAR(Volume(bridge.GetAt(0)->m_facets), 30 * 10 * 10 + 2 * 10 * 10 * 10, 1e-9);
}

TEST(ExternalSurfaceBuilder, PlaneThroughACornerAndTheOppositeEdgeSplitsInTwo)
{
    // The plane y = 10 holds the edge from b to the top and crosses a-c in its
    // middle: two facets are cut from a corner to the opposite edge.
    CSolidMeshList solids;
    CSolidMesh* solid = solids.AddNew();
    const CPoint3D a(0, 0, 0), b(10, 10, 0), c(0, 20, 0), top(0, 10, 10);
    solid->m_facets.AddNew()->SetCorners(a, c, b);
    solid->m_facets.AddNew()->SetCorners(a, b, top);
    solid->m_facets.AddNew()->SetCorners(b, c, top);
    solid->m_facets.AddNew()->SetCorners(c, a, top);
    ExpectClosed(solid->m_facets);
    const double before = Volume(solid->m_facets);
    CExternalSurfaceBuilder builder;
    ASSERT_TRUE(builder.Build(*solid, 10, solids, true, true, 0));
    ASSERT_EQ(solids.GetSize(), 1);
    ExpectClosed(solids.GetAt(0)->m_facets);
    // The plane is a mirror plane of the solid: a and c lie 10 to either side of it, b and top on
    // it. Both halves are therefore equal, 1000 / 3 in all and half of that above.
    EXPECT_NEAR(Volume(solids.GetAt(0)->m_facets), before / 2, 1e-9);
}

// The offset of 5 pulls the cut edge down from y = 4 to y = -1 and puts the cap there. The walls
// add 10 x 10 x 5 = 500 to the 600 above the cut.
TEST(ExternalSurfaceBuilder, OffsetExtrudesTheCutBeforeCapping)
{
    CSolidMeshList solids;
    CExternalSurfaceBuilder builder;
    ASSERT_TRUE(builder.Build(*AddNamedCube(solids), 4, solids, true, true, 5));
    ASSERT_EQ(solids.GetSize(), 1);
    CFacet3DArray& facets = solids.GetAt(0)->m_facets;
    ExpectClosed(facets);
    EXPECT_DOUBLE_EQ(facets.GetBounds().minY, -1.0);
    EXPECT_NEAR(Volume(facets), 1100.0, 1e-9);
}

TEST(ExternalSurfaceBuilder, EmptySourceFailsAndChangesNothing)
{
    CSolidMeshList solids;
    CSolidMesh* empty = solids.AddNew();
    CExternalSurfaceBuilder builder;
    EXPECT_FALSE(builder.Build(*empty, 4, solids, true, true, 0));
    ASSERT_EQ(solids.GetSize(), 1);
    EXPECT_EQ(solids.GetAt(0), empty);
}

// Makes an allocation fail at ever later points of the build. Whatever the point, a build that
// returns false must leave the list, the cube and its facets alone and report exactly one message.
TEST(ExternalSurfaceBuilder, FailedAllocationLeavesTheListAsItWas)
{
    int failures = 0;
    // Steps of 7 sample the failure points to keep the run short; the upper bound stops the loop
    // should the failure fire at every n.
    for (long n = 1; n < 4000; n += 7) {
        CSolidMeshList solids;
        CSolidMesh* cube = AddNamedCube(solids);
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        CExternalSurfaceBuilder builder;
        bool built = false;
        {
            // Lives in a block of its own so that the injected failure is over before the
            // assertions below, which may allocate too.
            AllocationFailure failure(n);
            built = builder.Build(*cube, 4, solids, true, true, 0);
            // The build finished before reaching the chosen allocation, so larger values of n
            // would test nothing new.
            if (!AllocationFailure::Fired())
                break;
        }
        // A build may survive a failed allocation and still succeed; the source is then replaced
        // and the checks below do not apply.
        if (built)
            continue;
        ++failures;
        ASSERT_EQ(solids.GetSize(), 1);
        ASSERT_EQ(solids.GetAt(0), cube);
        ASSERT_EQ(cube->m_facets.GetSize(), 12);
        ASSERT_EQ(cube->m_facets.GetAt(0)->Corner(1).z, 10.0);
        ASSERT_EQ(reporter.messages.size(), 1u);
    }
    // Guards against a loop that passes without having seen a failing build.
    EXPECT_GT(failures, 10);
}
