/*
 * Covers the polyline list: order and indices of new objects, the united bounds, and which objects
 * survive the clean-up before writing. An object counts as filled when it has vertices or an
 * already built vertex block.
 */
#include "view3d/Polyline3DList.h"

#include <gtest/gtest.h>

TEST(Polyline3DList, NewObjectsAreUnnamedAndKeepTheirOrder)
{
    CPolyline3DList list;
    CPolyline3D* first = list.AddNew();
    CPolyline3D* second = list.AddNew();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), first);
    EXPECT_EQ(list.GetAt(1), second);
    EXPECT_EQ(first->m_name, CString("Unnamed"));
    EXPECT_EQ(list.GetAt(2), nullptr);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetAt(0), second);
}

TEST(Polyline3DList, BoundsUniteTheObjectsVertices)
{
    CPolyline3DList list;
    list.AddNew()->m_vertices.AddXYZ(1, 2, 3);
    // Has no vertices and must not add the origin to the box, which would pull minY from 2 down to
    // 0.
    list.AddNew();
    CPolyline3D* far = list.AddNew();
    far->m_vertices.AddXYZ(-1, 5, 4);
    far->m_vertices.AddXYZ(0, 6, 7);
    const CBox3D box = list.GetBounds();
    EXPECT_DOUBLE_EQ(box.minX, -1);
    EXPECT_DOUBLE_EQ(box.maxX, 1);
    EXPECT_DOUBLE_EQ(box.minY, 2);
    EXPECT_DOUBLE_EQ(box.maxZ, 7);
}

TEST(Polyline3DList, PrepareForWriteDropsObjectsWithoutVerticesOrBlock)
{
    CPolyline3DList list;
    list.AddNew()->m_name = "empty";
    CPolyline3D* blockOnly = list.AddNew();
    blockOnly->m_vertices.AddXYZ(1, 0, 0);
    ASSERT_TRUE(blockOnly->BuildVertexBlock(255));
    // Only the packed block is left, which is enough for the object to be kept.
    blockOnly->m_vertices.RemoveAll();
    list.AddNew()->m_vertices.AddXYZ(0, 0, 0);
    list.PrepareForWrite();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), blockOnly);
}
