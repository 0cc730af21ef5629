/*
 * Builds small polylines of each triangle kind and reads the resulting byte blocks back to check
 * positions, normals and colours. BuildVertexBlock bakes the normals and the colour into the
 * block, so the kind, flags and vertices have to be set before it runs. The helpers unpack one
 * vertex at a time from that block. Line blocks, the empty object and the materials are checked at
 * the end.
 */
#include "view3d/Polyline3D.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Mirrors one vertex of the block: six floats and a four-byte colour, 28 bytes in all. The
// static_assert below keeps it in step with kVertexBytes.
struct PackedVertex
{
    float x, y, z, nx, ny, nz;
    uint32_t colour;
};

PackedVertex VertexAt(const CPolyline3D& object, int i)
{
    // Copied out because the block is a plain byte buffer. The index is not checked, so i must be
    // below the vertex count.
    PackedVertex v{};
    std::memcpy(&v, object.VertexBlock().data() + i * CPolyline3D::kVertexBytes, sizeof v);
    return v;
}

void AddPoints(CPolyline3D& object, std::initializer_list<CPoint3D> points)
{
    for (const CPoint3D& p : points)
        object.m_vertices.Add(p);
}

void ExpectNormal(const PackedVertex& v, float nx, float ny, float nz)
{
    EXPECT_FLOAT_EQ(v.nx, nx);
    EXPECT_FLOAT_EQ(v.ny, ny);
    EXPECT_FLOAT_EQ(v.nz, nz);
}

}  // namespace

static_assert(sizeof(PackedVertex) == CPolyline3D::kVertexBytes);

TEST(Polyline3D, VertexBlockPacksPositionNormalAndScaledColour)
{
    CPolyline3D object;
    object.m_color = 0x000080FF;
    AddPoints(object, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    object.m_windingFlag = 1;
    ASSERT_TRUE(object.BuildVertexBlock(255));
    ASSERT_EQ(object.VertexBlock().size(), 3u * 28u);
    for (int i = 0; i < 3; ++i) {
        // The colour follows 24 bytes of floats, stored as blue, green, red, alpha. Each channel
        // is scaled by 0.7 and cut off: 255 gives 178 (B2), 128 gives 89 (59).
        const uint8_t* colour = object.VertexBlock().data() + i * 28 + 24;
        EXPECT_EQ(colour[0], 0x00);
        EXPECT_EQ(colour[1], 0x59);
        EXPECT_EQ(colour[2], 0xB2);
        EXPECT_EQ(colour[3], 0xFF);
        ExpectNormal(VertexAt(object, i), 0, 0, 1);
    }
    EXPECT_FLOAT_EQ(VertexAt(object, 1).x, 1.0f);
    EXPECT_FLOAT_EQ(VertexAt(object, 2).y, 1.0f);
}

TEST(Polyline3D, TriangleListLeavesTheVertexOfNoTriangleWithoutANormal)
{
    CPolyline3D object;
    // Two full triangles and one vertex left over. The second triangle's edges give (0,1,0) x
    // (0,0,1) = +x, which the clear flag turns into -x.
    AddPoints(object, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}});
    ASSERT_TRUE(object.BuildVertexBlock(255));
    ASSERT_EQ(object.VertexCount(), 7);
    ExpectNormal(VertexAt(object, 0), 0, 0, -1);  // winding flag clear turns the normal over
    ExpectNormal(VertexAt(object, 3), -1, 0, 0);
    ExpectNormal(VertexAt(object, 6), 0, 0, 0);
}

TEST(Polyline3D, StripShareOneNormalThatTheWindingFlagNegates)
{
    for (int winding : {0, 1}) {
        CPolyline3D object;
        object.m_kind = CPolyline3D::kTriangleStrip;
        object.m_windingFlag = winding;
        AddPoints(object, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        ASSERT_TRUE(object.BuildVertexBlock(255));
        // The edges of the first triangle give +z. A strip keeps that while the flag is clear and
        // negates it when set, the reverse of the triangle list above.
        const float z = winding ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i)
            ExpectNormal(VertexAt(object, i), 0, 0, z);
    }
}

TEST(Polyline3D, FanSkipsACollinearFirstTriple)
{
    CPolyline3D object;
    object.m_kind = CPolyline3D::kTriangleFan;
    // Vertices 0, 1, 2 lie on the x axis and have a zero cross product. Vertices 0, 2, 3 give
    // (2,0,0) x (2,1,0) = (0,0,2), so +z serves all four.
    AddPoints(object, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    ASSERT_TRUE(object.BuildVertexBlock(255));
    for (int i = 0; i < 4; ++i)
        ExpectNormal(VertexAt(object, i), 0, 0, 1);
}

TEST(Polyline3D, NormalStripGivesEachVertexItsTrianglesNormal)
{
    CPolyline3D object;
    object.m_kind = CPolyline3D::kNormalStrip;
    // A strip folded up along x = 1: its first two triangles face -z, the third +x.
    AddPoints(object, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}});
    ASSERT_TRUE(object.BuildVertexBlock(255));
    // Vertex 2 belongs to all three triangles but keeps the normal of the first, (0,1,0) x (1,0,0)
    // = -z. Triangle 1, 2, 3 runs the other way round and yields +z before it is turned.
    ExpectNormal(VertexAt(object, 2), 0, 0, -1);
    ExpectNormal(VertexAt(object, 0), 0, 0, -1);
    ExpectNormal(VertexAt(object, 1), 0, 0, -1);
    ExpectNormal(VertexAt(object, 3), 0, 0, -1);  // odd vertices are turned back into line
    ExpectNormal(VertexAt(object, 4), 1, 0, 0);
}

TEST(Polyline3D, FixedNormalFollowsTheWindingFlag)
{
    CPolyline3D object;
    object.m_fixedNormalFlag = 1;
    object.m_fixedNormal = {0, 1, 0};
    AddPoints(object, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(object.BuildVertexBlock(255));
    // The triangle's own normal would come out as +y here, so -y proves that the fixed normal was
    // used and negated.
    ExpectNormal(VertexAt(object, 0), 0, -1, 0);
    object.m_windingFlag = 1;
    ASSERT_TRUE(object.BuildVertexBlock(255));
    ExpectNormal(VertexAt(object, 2), 0, 1, 0);
}

TEST(Polyline3D, LineBlockHoldsTheCreaseLinesAndNoLinesIsNoBlock)
{
    CPolyline3D object;
    // Having no lines counts as success with an empty block, whereas BuildVertexBlock fails when
    // there are no vertices.
    EXPECT_TRUE(object.BuildLineBlock());
    EXPECT_TRUE(object.LineBlock().empty());
    object.m_creaseStarts.AddXYZ(1, 2, 3);
    object.m_creaseEnds.AddXYZ(4, 5, 6);
    ASSERT_TRUE(object.BuildLineBlock());
    ASSERT_EQ(object.LineBlock().size(), 24u);
    float values[6];
    std::memcpy(values, object.LineBlock().data(), sizeof values);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(values[i], float(i + 1));
}

TEST(Polyline3D, AnObjectWithoutVerticesBuildsNoBlockAndIsEmpty)
{
    CPolyline3D object;
    EXPECT_FALSE(object.BuildVertexBlock(255));
    EXPECT_TRUE(object.IsEmpty());
    EXPECT_TRUE(object.GetBounds().IsEmpty());
}

TEST(Polyline3D, MaterialsTakeTheColourScaled)
{
    CPolyline3D object;
    object.m_color = 0x00FF0000;  // blue
    object.InitMaterials();
    EXPECT_FLOAT_EQ(object.m_material.emissive[2], 0.7f);
    EXPECT_FLOAT_EQ(object.m_material.emissive[0], 0.0f);
    EXPECT_FLOAT_EQ(object.m_material.power, 25.0f);
    EXPECT_FLOAT_EQ(object.m_highlightMaterial.specular[0], 1.0f);
    // Lines stay black until m_colouredLines is set, and the change shows only after InitMaterials
    // has run again.
    EXPECT_FLOAT_EQ(object.m_lineMaterial.diffuse[2], 0.0f);
    object.m_colouredLines = 1;
    object.InitMaterials();
    EXPECT_FLOAT_EQ(object.m_lineMaterial.diffuse[2], 1.0f);
    EXPECT_FLOAT_EQ(object.m_lineMaterial.specular[2], 0.7f);
}
