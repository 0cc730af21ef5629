// Corners that are not finite or near the limits of double, and meshes of
// nothing but shared edges, end every operation with an answer: no hang,
// no crash.

#include "SolidFixtures.h"

#include "platform/Reporter.h"
#include "view3d/EdgeIndex.h"
#include "view3d/ExternalSurfaceBuilder.h"
#include "view3d/ExternalSurfaceSection.h"
#include "view3d/Loop3DList.h"
#include "view3d/SolidMeshList.h"
#include "view3d/VertexIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 1e308 is finite, but doubling or squaring it overflows to infinity, so it gets past a finite
// check on the input and can still upset later arithmetic.
const double kBadValues[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e308, -1e308};

} // namespace

TEST(BadMeshInput, CubesWithABadCornerAreCutSectionedAndRepairedWithoutHarm)
{
    for (double bad : kBadValues) {
        // A new cube is built for each value and corner, so one bad coordinate is tested at a
        // time.
        for (int corner = 0; corner < 3; ++corner) {
            SCOPED_TRACE(::testing::Message() << bad << " at corner " << corner);
            CRecordingReporter reporter;
            // Declared after the reporter it refers to, so it is destroyed first.
            CScopedReporter scope(reporter);

            CSolidMeshList solids;
            CSolidMesh* cube = solids.AddNew();
            AddCube(cube->m_facets);
            CPoint3D p = cube->m_facets.GetAt(3)->Corner(corner);
            p.y = bad;
            cube->m_facets.GetAt(3)->SetCorner(corner, p);

            CLoop3DList loops;
            CExternalSurfaceSection section;
            section.Build(*cube, {0, 5, 0}, loops, true);
            EXPECT_LE(loops.GetCount(), 2);

            CFacet3DArray repaired;
            repaired.Append(cube->m_facets);
            // No result is checked for the repairs or the vertex index; returning at all is the
            // requirement.
            repaired.MakeClosed();
            repaired.FixSlivers();
            CVertexIndex vertices;
            vertices.Build(repaired);

            CExternalSurfaceBuilder builder;
            builder.Build(*cube, 4, solids, true, true, 0);
            // The list already holds the cube, so the builder may add at most one solid.
            EXPECT_LE(solids.GetSize(), 2);
        }
    }
}

TEST(BadMeshInput, AllOverSharedMeshesAndEmptySolidsEndAtOnce)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CFacet3DArray shared;
    // Five pairs of one triangle in both windings put ten facets on each of its three edges, where
    // a closed mesh has two. That is why the index counts 3 overshared edges.
    for (int i = 0; i < 5; ++i) {
        shared.AddNew()->SetCorners({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
        shared.AddNew()->SetCorners({0, 0, 0}, {0, 10, 0}, {10, 0, 0});
    }
    EXPECT_FALSE(shared.MakeClosed());
    CEdgeIndex index;
    index.Build(shared, CEdgeIndex::kMidpointKeys);
    int open = 0, misoriented = 0, overshared = 0;
    EXPECT_FALSE(index.Check(open, misoriented, overshared));
    EXPECT_EQ(overshared, 3);

    CSolidMeshList solids;
    CSolidMesh* source = solids.AddNew();
    source->m_facets.Append(shared);
    CExternalSurfaceBuilder builder;
    EXPECT_TRUE(builder.Build(*source, 5, solids, true, true, 0));

    CSolidMesh empty;
    CLoop3DList loops;
    CExternalSurfaceSection section;
    // An empty solid has no section, which counts as failure, while fixing slivers in an empty
    // array succeeds because there is nothing to fix.
    EXPECT_FALSE(section.Build(empty, {0, 0, 0}, loops, true));
    CFacet3DArray nothing;
    EXPECT_TRUE(nothing.FixSlivers());
}
