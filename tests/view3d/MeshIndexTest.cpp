/*
 * Checks the lookup structures over a facet array and the repairs that restore a closed mesh.
 * Points become text keys rounded to a number of decimals taken from the model extent, so corners
 * that nearly agree meet under one key, and edges get keys that ignore direction. From these an
 * edge index finds neighbours and counts open, misoriented and over-shared edges. The repair tests
 * damage a small solid, confirm the damage with CheckOf, mend it and check again. An index
 * describes the facets it was built from, so it is built anew after each change.
 */
#include "view3d/EdgeIndex.h"
#include "view3d/Facet3DArray.h"
#include "view3d/SortedVertexTable.h"
#include "view3d/VertexIndex.h"

#include "AdmeshCheck.h"
#include "SolidFixtures.h"
#include "support/TestFolder.h"

#include "core/Point3DArray.h"
#include "view3d/Geometry3D.h"
#include "view3d/StlExporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Spans size along x and nothing along y and z, so that one side sets the extent.
CBox3D Extent(double size)
{
    return {0, size, 0, 0, 0, 0};
}

struct CheckCounts {
    // They start at -1, which no count can be, so a value that Check leaves unset would show.
    int open = -1, misoriented = -1, overshared = -1;
    bool closed = false;
};

CheckCounts CheckOf(CFacet3DArray& facets, CEdgeIndex::KeyMode mode = CEdgeIndex::kEndPointKeys)
{
    CEdgeIndex index;
    index.Build(facets, mode);
    CheckCounts counts;
    counts.closed = index.Check(counts.open, counts.misoriented, counts.overshared);
    return counts;
}

double SignedVolume(const CFacet3DArray& facets)
{
    // Sums the signed tetrahedra between the origin and each facet, a . (b x c) / 6. In a closed
    // mesh the parts outside the solid cancel out. The sum is positive when the facets face
    // outwards, so it tests orientation as well as size.
    double volume = 0;
    for (int i = 0; i < facets.GetSize(); ++i) {
        const CFacet3D& f = *facets.GetAt(i);
        volume += DotProduct(f.Corner(0), CrossProduct(f.Corner(1), f.Corner(2))) / 6;
    }
    return volume;
}

} // namespace

TEST(PointKey, DecimalsFollowTheModelExtentWithinBounds)
{
    // The values fit 12 minus the decimal logarithm of the extent rounded up, held between 0 and
    // 15: 250 has logarithm 2.4, rounded up to 3, which gives 9. 1e-20 would give 32 and stops at
    // 15, and 1e308 stops at 0. Zero, infinite and NaN extents, which have no usable logarithm,
    // get 12.
    const struct {
        double extent;
        int decimals;
    } cases[] = {
        {1000, 9}, {250, 9}, {0.5, 12}, {1, 12}, {1e-20, 15}, {1e308, 0}, {0, 12},
        {std::numeric_limits<double>::infinity(), 12}, {std::nan(""), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent);
        EXPECT_EQ(CPointKey::DecimalsFor(Extent(c.extent)), c.decimals);
    }
}

TEST(PointKey, KeysInAThousandMillimetreModel)
{
    CVertexIndex index;
    index.SetPrecision(Extent(1000));
    EXPECT_EQ(index.MakeKey({1.0, 0, 0}), "1.000000000,0.000000000,0.000000000");
    // The difference of 1e-13 is lost at nine decimals, so both points share a key; the 1e-6 on
    // the next line shows in the sixth decimal and must separate them.
    EXPECT_EQ(index.MakeKey({1.0000000000001, 0, 0}), index.MakeKey({1.0, 0, 0}));
    EXPECT_NE(index.MakeKey({1.000001, 0, 0}), index.MakeKey({1.0, 0, 0}));
    // -1e-10 rounds to minus zero, and -0.0 is one already. The key has to lose that sign, or one
    // point would have two keys.
    EXPECT_EQ(index.MakeKey({-1e-10, -0.0, 0}), index.MakeKey({0, 0, 0}));
    EXPECT_EQ(index.MakeKey({-10, 0, 0}), "-10.000000000,0.000000000,0.000000000");
}

TEST(PointKey, ZeroExtentModelsAndHugeValuesStillGetKeys)
{
    CFacet3DArray point;
    point.AddNew()->SetCorners({5, 5, 5}, {5, 5, 5}, {5, 5, 5});
    CVertexIndex vertices;
    vertices.Build(point);
    EXPECT_EQ(vertices.GetVertexCount(), 1);

    CFacet3DArray huge;
    // The x extent, 1e308 less -1e308, overflows to infinity, and one corner holds a NaN; the
    // three corners must still get three different keys.
    huge.AddNew()->SetCorners({-1e308, 0, 0}, {1e308, 0, 0}, {0, std::nan(""), 0});
    vertices.Build(huge);
    EXPECT_EQ(vertices.GetVertexCount(), 3);
    CEdgeIndex edges;
    edges.Build(huge, CEdgeIndex::kEndPointKeys);
    EXPECT_EQ(edges.GetEdgeCount(), 3);
}

TEST(VertexIndex, CubeCornersGatherOnEightVertices)
{
    CFacet3DArray cube;
    AddCube(cube);
    CVertexIndex index;
    index.Build(cube);
    EXPECT_EQ(index.GetVertexCount(), 8);
    const std::vector<uint32_t>* corners = index.Find({10, 10, 10});
    ASSERT_NE(corners, nullptr);
    // Each code names one facet corner lying at the point, so decoding it must lead back to those
    // coordinates.
    for (uint32_t code : *corners) {
        int facet = 0, corner = 0;
        SplitIndex15(code, facet, corner);
        EXPECT_EQ(cube.GetAt(facet)->Corner(corner).x, 10.0);
        EXPECT_EQ(cube.GetAt(facet)->Corner(corner).z, 10.0);
    }
    EXPECT_EQ(index.Find({10, 10, 11}), nullptr);
    // The code is facet * 15 + corner: 7 * 15 + 2 = 107. SplitIndex15 undoes it, as 107 / 15 is 7
    // with 2 left over.
    EXPECT_EQ(CVertexIndex::EncodeCorner(7, 2), 107u);
}

TEST(EdgeIndex, KeysDoNotDependOnTheEdgeDirection)
{
    CEdgeIndex index;
    CFacet3DArray facets;
    facets.AddNew()->SetCorners({0, 0, 0}, {0.005, 3, 0}, {0.001, 0.002, 0.003});
    for (auto mode : {CEdgeIndex::kEndPointKeys, CEdgeIndex::kMidpointKeys}) {
        index.Build(facets, mode);
        for (int c = 0; c < 3; ++c) {
            const CPoint3D& a = facets.GetAt(0)->Corner(c);
            const CPoint3D& b = facets.GetAt(0)->Corner((c + 1) % 3);
            EXPECT_EQ(index.MakeKey(a, b), index.MakeKey(b, a));
            // Edges are numbered in the order they are first met, so the side from corner c to the
            // next one is edge c; the third side wraps round to corner 0.
            EXPECT_EQ(index.FindEdge(a, b), c);
        }
    }
}

TEST(EdgeIndex, ClosedSolidsCheckCleanInBothKeyModes)
{
    for (auto mode : {CEdgeIndex::kEndPointKeys, CEdgeIndex::kMidpointKeys}) {
        CFacet3DArray tetrahedron;
        AddTetrahedron(tetrahedron);
        const CheckCounts t = CheckOf(tetrahedron, mode);
        EXPECT_TRUE(t.closed);
        EXPECT_EQ(t.open + t.misoriented + t.overshared, 0);
        CFacet3DArray cube;
        AddCube(cube);
        EXPECT_TRUE(CheckOf(cube, mode).closed);
    }
}

TEST(EdgeIndex, NeighboursAndOverSharedEdges)
{
    CFacet3DArray facets;
    facets.AddNew()->SetCorners({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
    facets.AddNew()->SetCorners({10, 0, 0}, {0, 0, 0}, {0, -10, 0});
    CEdgeIndex index;
    index.Build(facets, CEdgeIndex::kEndPointKeys);
    // -5 is neither a facet number nor the -1 that stands for no neighbour, so an output left
    // untouched would show.
    int at = -5;
    EXPECT_EQ(index.GetNeighbour({0, 0, 0}, {10, 0, 0}, facets.GetAt(0), at), facets.GetAt(1));
    EXPECT_EQ(at, 1);
    EXPECT_EQ(index.GetNeighbour({10, 0, 0}, {0, 0, 0}, facets.GetAt(1), at), facets.GetAt(0));
    EXPECT_EQ(at, 0);
    int corner = -5;
    EXPECT_EQ(index.GetNeighbourCorner({0, 0, 0}, {10, 0, 0}, facets.GetAt(0), corner), facets.GetAt(1));
    // Facet 1 runs along this edge from its corner 0 at (10, 0, 0), the reverse of the direction
    // asked for.
    EXPECT_EQ(corner, 0);
    EXPECT_EQ(index.GetNeighbour({0, 10, 0}, {0, 0, 0}, facets.GetAt(0), at), nullptr);
    EXPECT_EQ(index.GetNeighbour({7, 7, 7}, {0, 0, 0}, facets.GetAt(0), at), nullptr);
    EXPECT_EQ(at, -1);

    CPoint3DArray starts, ends;
    index.CollectOpenEdges(starts, ends);
    // Two facets have six sides; two of these are the shared edge, which leaves four open.
    ASSERT_EQ(starts.GetSize(), 4);

    facets.AddNew()->SetCorners({0, 0, 0}, {10, 0, 0}, {5, 0, 10});
    index.Build(facets, CEdgeIndex::kEndPointKeys);
    // With three facets on the edge there is no single facet across it, so none is returned.
    EXPECT_EQ(index.GetNeighbour({0, 0, 0}, {10, 0, 0}, facets.GetAt(0), at), nullptr);
    int open = 0, misoriented = 0, overshared = 0;
    EXPECT_FALSE(index.Check(open, misoriented, overshared));
    EXPECT_EQ(overshared, 1);
}

TEST(MeshRepair, TetrahedronWithOneFacetTurnedOverIsTurnedBack)
{
    CFacet3DArray facets;
    AddTetrahedron(facets);
    // Copied before the flip, it shows that facet 3 itself was turned back, not the other three
    // turned to match it.
    const CPoint3D p1 = facets.GetAt(3)->Corner(1);
    facets.GetAt(3)->Flip();
    const CheckCounts before = CheckOf(facets);
    // Each edge of the flipped facet still has two users, but they now run the same way: three
    // misoriented edges and none open.
    EXPECT_EQ(before.misoriented, 3);
    EXPECT_EQ(before.open, 0);
    ASSERT_TRUE(facets.MakeClosed());
    EXPECT_EQ(facets.GetSize(), 4);
    EXPECT_EQ(facets.GetAt(3)->Corner(1).x, p1.x);
    EXPECT_EQ(facets.GetAt(3)->Corner(1).y, p1.y);
    EXPECT_TRUE(CheckOf(facets).closed);
}

TEST(MeshRepair, CubeMissingAFaceIsClosedWithTwoFacetsFacingOut)
{
    TestFolder folder;
    CStlExporter exporter;
    CSolidMesh* solid = exporter.m_solids.AddNew();
    CFacet3DArray& facets = solid->m_facets;
    AddCube(facets);
    // Removed from the back, so that the first removal does not shift the facet meant by the
    // second.
    facets.RemoveAt(11);
    facets.RemoveAt(10);
    // The two facets made up one square face. Its four sides are left with one user each, while
    // the diagonal between them goes with the pair.
    EXPECT_EQ(CheckOf(facets).open, 4);
    ASSERT_TRUE(facets.MakeClosed());
    EXPECT_EQ(facets.GetSize(), 12);
    const CheckCounts after = CheckOf(facets);
    EXPECT_TRUE(after.closed);
    EXPECT_EQ(after.open + after.misoriented + after.overshared, 0);
    // The cube has sides of 10, so the volume is 1000; new facets facing inwards would lower the
    // sum.
    EXPECT_NEAR(SignedVolume(facets), 1000.0, 1e-9);

    ASSERT_TRUE(exporter.WriteFile((folder / "mended.stl").c_str(), StlLayout::Standard));
    ExpectOneClosedPart(folder / "mended.stl", 12, 1000.0);
}

TEST(MeshRepair, ClosedMeshesAndHopelessOnesEndAtOnce)
{
    CFacet3DArray cube;
    AddCube(cube);
    EXPECT_TRUE(cube.MakeClosed());
    EXPECT_EQ(cube.GetSize(), 12);

    // Every edge claimed by three facets: nothing to chain, nothing to turn.
    CFacet3DArray shared;
    for (int i = 0; i < 3; ++i)
        shared.AddNew()->SetCorners({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
    EXPECT_FALSE(shared.MakeClosed());
    EXPECT_EQ(shared.GetSize(), 3);

    CFacet3DArray empty;
    EXPECT_TRUE(empty.MakeClosed());
}

TEST(MeshRepair, SliverIsFlippedIntoItsNeighbour)
{
    // o lies on the line from a to b, so the facet a, b, o has no area. Swapping the shared edge
    // a-b for o-t leaves triangles over a-o and o-b, with areas 4 * 5 / 2 = 10 and 6 * 5 / 2 = 15,
    // together the 25 of the former neighbour.
    const CPoint3D a(0, 0, 0), b(10, 0, 0), o(4, 0, 0), t(5, 5, 0);
    CFacet3DArray facets;
    facets.AddNew()->SetCorners(b, a, t);
    facets.AddNew()->SetCorners(a, b, o);
    EXPECT_EQ(facets.CountSlivers(), 1);
    ASSERT_TRUE(facets.FixSlivers());
    EXPECT_EQ(facets.CountSlivers(), 0);
    double area = 0;
    for (int i = 0; i < 2; ++i) {
        const CFacet3D& f = *facets.GetAt(i);
        // The neighbour b, a, t faces down, and both new facets must keep facing that way.
        EXPECT_EQ(f.GetNormal().z, -1.0);
        EXPECT_FALSE(f.IsBad());
        area += VectorLength(CrossProduct({f.Corner(1).x - f.Corner(0).x, f.Corner(1).y - f.Corner(0).y, 0},
                                          {f.Corner(2).x - f.Corner(0).x, f.Corner(2).y - f.Corner(0).y, 0})) /
                2;
    }
    EXPECT_DOUBLE_EQ(area, 25.0);
}

TEST(MeshRepair, SliverWithAnOpenLongEdgeStays)
{
    CFacet3DArray facets;
    // The three points are on one line, and no facet lies across the long edge to swap it with, so
    // the sliver is left in place and not deleted.
    facets.AddNew()->SetCorners({0, 0, 0}, {10, 0, 0}, {4, 0, 0});
    EXPECT_FALSE(facets.FixSlivers());
    EXPECT_EQ(facets.CountSlivers(), 1);
}

TEST(SortedVertexTable, ComparesWithinTolerance)
{
    // The tolerance lies between 0.000009 and 0.00002: the first difference counts as equal, the
    // second decides the order.
    EXPECT_EQ(CompareVertices({0, 0, 0}, {0.000009, 0, 0}), 0);
    EXPECT_EQ(CompareVertices({0.00002, 0, 0}, {0, 0, 0}), 1);
    EXPECT_EQ(CompareVertices({0, 0, 0}, {0, 0, 1}), -1);

    CSortedVertexTable table;
    // 1.000001 matches the stored 1.0 and the second 3.0 the first, so five inserts leave three
    // entries in rising order. The point that came first keeps its exact value.
    for (double x : {5.0, 1.0, 3.0, 1.000001, 3.0})
        table.Insert({{x, 0, 0}, {}, {7}});
    ASSERT_EQ(table.GetSize(), 3);
    EXPECT_EQ(table.GetAt(0).point.x, 1.0);
    EXPECT_EQ(table.GetAt(2).point.x, 5.0);
    EXPECT_TRUE(table.GetAt(1).indices.empty());
    bool found = false;
    EXPECT_EQ(table.Find({3.000001, 0, 0}, found), 1);
    EXPECT_TRUE(found);
    // On a miss the result is the place where the point would go: 4 belongs before the 5 at
    // position 2, so the flag has to be read to tell a hit from a miss.
    EXPECT_EQ(table.Find({4, 0, 0}, found), 2);
    EXPECT_FALSE(found);
}
