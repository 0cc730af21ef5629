/*
 * Checks how facets become packed vertex and line blocks, and which of their edges are drawn.
 * Facets are filled in first, then a build call makes the block, and the tests read positions,
 * normals and colours back out of its raw bytes. CMesh3D blends normals over the edges of a box,
 * while CMeshInstance3D keeps flat faces and blends across shallow folds. The edge tests count
 * lines, since a box must show its 12 edges and none of the diagonals that split its faces into
 * triangles.
 */
#include "view3d/Mesh3D.h"
#include "view3d/MeshInstance3D.h"
#include "view3d/Polyline3D.h"

#include "view3d/EdgeIndex.h"

#include "BoxFacets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The first 24 bytes of a packed vertex, which both mesh types share. What follows them differs,
// so vertices are stepped by the stride passed in and not by the size of this struct.
struct Packed
{
    float x, y, z, nx, ny, nz;
};

Packed PackedAt(const std::vector<uint8_t>& block, int stride, int i)
{
    Packed v{};
    // Copied rather than read through a cast pointer, which the aliasing rules forbid for bytes
    // seen as floats.
    std::memcpy(&v, block.data() + static_cast<size_t>(i) * stride, sizeof v);
    return v;
}

uint32_t Uint32At(const std::vector<uint8_t>& block, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, block.data() + at, sizeof v);
    return v;
}

// Two unit facets sharing the edge along x, the second folded up by the angle.
void AddHinge(CFacet3DArray& facets, double degrees)
{
    const double a = degrees * 3.141592653589793 / 180;
    // The facets run along the shared edge in opposite directions, so their orientation agrees.
    // Their normals are (0, 0, -1) and (0, sin a, -cos a), which makes the angle between the
    // normals the fold angle itself.
    facets.AddNew()->SetCorners({0, 0, 0}, {1, 0, 0}, {0, -1, 0});
    facets.AddNew()->SetCorners({1, 0, 0}, {0, 0, 0}, {0, std::cos(a), std::sin(a)});
}

int CountLines(const CMeshInstance3D& instance)
{
    return instance.m_lineStarts.GetSize();
}

}  // namespace

TEST(Mesh3D, VertexBlockCarriesTheScaledColourOnEveryCorner)
{
    CMesh3D mesh;
    mesh.m_color = 0x000080FF;
    AddBoxFacets(mesh.m_facets, 1, 1, 1);
    ASSERT_TRUE(mesh.BuildVertexBlock(255));
    // A facet takes 84 bytes: three vertices of 28, each 24 of position and normal and 4 of
    // colour.
    ASSERT_EQ(mesh.VertexBlock().size(), 12u * 84u);
    for (size_t v = 0; v < 36; ++v) {
        const uint8_t* colour = mesh.VertexBlock().data() + v * 28 + 24;
        EXPECT_EQ(colour[0], 0x00) << v;
        EXPECT_EQ(colour[1], 0x59) << v;
        EXPECT_EQ(colour[2], 0xB2) << v;
        EXPECT_EQ(colour[3], 0xFF) << v;
    }
    // The low byte of m_color, 0xFF, ends up in bits 16 to 23 as 0xB2, and 0x80 becomes 0x59. 255
    // to 178 and 128 to 89 fit a factor of 0.7 rounded down. Reading the four bytes as this number
    // presumes a little-endian machine.
    EXPECT_EQ(Uint32At(mesh.VertexBlock(), 24), 0xFFB25900u);
}

TEST(Mesh3D, ABoxIsShadedSmoothlyAcrossItsEdges)
{
    CMesh3D mesh;
    AddBoxFacets(mesh.m_facets, 1, 1, 1);
    ASSERT_TRUE(mesh.BuildVertexBlock(255));
    for (int v = 0; v < 36; ++v) {
        const Packed p = PackedAt(mesh.VertexBlock(), CMesh3D::kVertexBytes, v);
        EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 1, 1e-6) << v;
        // Every corner is a box corner, where three faces meet: the normal
        // leans out of each face it lies on.
        EXPECT_GT(std::fabs(p.nx), 0.1) << v;
        EXPECT_GT(std::fabs(p.ny), 0.1) << v;
        EXPECT_GT(std::fabs(p.nz), 0.1) << v;
        // The checks on absolute values would also pass a normal pointing inwards; its dot product
        // with the direction from the box centre (0.5, 0.5, 0.5) tells the two apart.
        EXPECT_GT(p.nx * (p.x - 0.5f) + p.ny * (p.y - 0.5f) + p.nz * (p.z - 0.5f), 0) << v;
    }
}

TEST(Mesh3D, MeshWithoutFacetsBuildsNoBlockAndLinesArePacked)
{
    CMesh3D mesh;
    EXPECT_FALSE(mesh.BuildVertexBlock(255));
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_TRUE(mesh.GetBounds().IsEmpty());
    // Having no lines is a success with an empty block, whereas having no facets makes the vertex
    // build return false.
    EXPECT_TRUE(mesh.BuildLineBlock());
    EXPECT_TRUE(mesh.LineBlock().empty());
    mesh.m_lineStarts.AddXYZ(0, 0, 0);
    mesh.m_lineEnds.AddXYZ(1, 2, 3);
    ASSERT_TRUE(mesh.BuildLineBlock());
    // One line is two end points of three 4-byte floats.
    EXPECT_EQ(mesh.LineBlock().size(), 24u);
}

TEST(MeshInstance3D, ABoxInstanceKeepsFlatFacesAndShowsExactlyItsTwelveEdges)
{
    CFacet3DArray box;
    AddBoxFacets(box, 2, 3, 4);
    CMeshInstance3D instance;
    instance.m_color = 0x000080FF;
    instance.SetFacetsFrom(box);
    ASSERT_EQ(CountLines(instance), 12);
    for (int i = 0; i < 12; ++i) {
        const CPoint3D& s = *instance.m_lineStarts.GetAt(i);
        const CPoint3D& e = *instance.m_lineEnds.GetAt(i);
        // Each comparison adds 0 or 1: a box edge changes one coordinate, a face diagonal two.
        const int axesChanged = (std::fabs(s.x - e.x) > 0) + (std::fabs(s.y - e.y) > 0) +
                                (std::fabs(s.z - e.z) > 0);
        EXPECT_EQ(axesChanged, 1) << "a face diagonal became an edge line";
    }
    ASSERT_TRUE(instance.BuildVertexBlock(255));
    ASSERT_EQ(instance.VertexBlock().size(), 36u * 32u);
    for (int v = 0; v < 36; ++v) {
        const Packed p = PackedAt(instance.VertexBlock(), CMeshInstance3D::kVertexBytes, v);
        // A unit normal gives 1 here when it lies along an axis; one blended evenly over three
        // faces would give about 1.73.
        EXPECT_NEAR(std::fabs(p.nx) + std::fabs(p.ny) + std::fabs(p.nz), 1, 1e-6) << v;
        // The colour is halved here, 255 to 127 and 128 to 64. A second colour word at byte 28
        // brings the vertex to 32 bytes.
        EXPECT_EQ(Uint32At(instance.VertexBlock(), v * 32u + 24), 0xFF7F4000u);
        EXPECT_EQ(Uint32At(instance.VertexBlock(), v * 32u + 28), 0xFF333333u);
    }
}

TEST(MeshInstance3D, ShallowFoldsAreBlendedWithoutALineAndSteepOnesKeepTheirEdge)
{
    for (double degrees : {20.0, 60.0}) {
        CFacet3DArray facets;
        AddHinge(facets, degrees);
        // Tilted off the axes, so that no facet faces straight along one.
        CTransform3D tilt;
        tilt.RotateAxis(1, 2, 3, 0.3, false);
        facets.Transform(tilt);
        CMeshInstance3D instance;
        instance.SetFacetsFrom(facets);
        // The four outer edges, which belong to one facet each, must give no line in either case;
        // the one line at 60 degrees is the fold.
        EXPECT_EQ(CountLines(instance), degrees < 30 ? 0 : 1) << degrees;
        ASSERT_TRUE(instance.BuildVertexBlock(255));
        // Corner 0 of facet 0 lies on the shared edge; corner 2 does not.
        const Packed onEdge = PackedAt(instance.VertexBlock(), 32, 0);
        const Packed off = PackedAt(instance.VertexBlock(), 32, 2);
        // Weighted evenly, the blend at 20 degrees leans 10 degrees from the facet's own normal,
        // and cos 10 is about 0.985, well under the 0.999 asked for.
        const double dot = onEdge.nx * off.nx + onEdge.ny * off.ny + onEdge.nz * off.nz;
        if (degrees < 30)
            EXPECT_LT(dot, 0.999) << "the shared corner blends both normals";
        else
            EXPECT_NEAR(dot, 1, 1e-6) << "the facets keep their own normals";
    }
}

TEST(MeshInstance3D, AnInstanceOfASolidRebuiltWithAnotherCountDrawsItsOwnFacets)
{
    auto solid = std::make_shared<CFacet3DArray>();
    AddBoxFacets(*solid, 1, 1, 1);
    CMeshInstance3D instance;
    instance.SetFacetsFrom(solid);
    EXPECT_EQ(CountLines(instance), 12);
    solid->RemoveAll();
    AddBoxFacets(*solid, 5, 5, 5);
    // Leaves 11 facets where the instance was set up with 12. The instance must then turn from the
    // shared solid to its own facets, of which it has none, so there is no block to build.
    solid->RemoveAt(0);
    EXPECT_FALSE(instance.BuildVertexBlock(255));
    EXPECT_EQ(&instance.FacetSource(), &instance.OwnFacets());
    // Rebuilding has to clear the 12 lines found for the former box.
    instance.BuildEdges();
    EXPECT_EQ(CountLines(instance), 0);
}

TEST(Polyline3D, ABoxGivesItsTwelveEdgesAsCreasesAndNoFaceDiagonal)
{
    CFacet3DArray box;
    AddBoxFacets(box, 1, 1, 1);
    CPolyline3D object;
    // A leftover crease that the build has to clear; if it appended instead, the count would be
    // 13.
    object.m_creaseStarts.AddXYZ(9, 9, 9);
    object.m_creaseEnds.AddXYZ(9, 9, 9);
    object.BuildCreaseEdges(box);
    ASSERT_EQ(object.m_creaseStarts.GetSize(), 12);
    ASSERT_EQ(object.m_creaseEnds.GetSize(), 12);
    for (int i = 0; i < 12; ++i) {
        const CPoint3D& s = *object.m_creaseStarts.GetAt(i);
        const CPoint3D& e = *object.m_creaseEnds.GetAt(i);
        // The edges of the unit box measure 1, its face diagonals about 1.41.
        EXPECT_DOUBLE_EQ(s.Distance(e), 1) << i;
    }
}

TEST(Mesh3D, NonFiniteAndHugeCornersPackWithoutCrashing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CFacet3DArray facets;
    AddBoxFacets(facets, 1, 1, 1);
    facets.AddNew()->SetCorners({nan, 0, 0}, {1, nan, 0}, {0, 1, nan});
    facets.AddNew()->SetCorners({1e308, 0, 0}, {-1e308, 1e308, 0}, {0, inf, -inf});
    CMesh3D mesh;
    mesh.m_facets.CopyFrom(facets);
    EXPECT_TRUE(mesh.BuildVertexBlock(255));
    // Facet 13 is the huge one, behind the 12 of the box and the one with NaN. 1e308 is far beyond
    // the float range of about 3.4e38, so its x is expected to be infinite.
    Packed huge = PackedAt(mesh.VertexBlock(), CMesh3D::kVertexBytes, 13 * 3);
    EXPECT_TRUE(std::isinf(huge.x));
    CMeshInstance3D instance;
    instance.SetFacetsFrom(facets);
    EXPECT_TRUE(instance.BuildVertexBlock(255));
    CPolyline3D object;
    for (int i = 0; i < facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c)
            object.m_vertices.Add(facets.GetAt(i)->Corner(c));
    }
    EXPECT_TRUE(object.BuildVertexBlock(255));
    // Nothing is asserted about the creases; the call has to return with NaN and infinite corners
    // in its input.
    object.BuildCreaseEdges(facets);
}
