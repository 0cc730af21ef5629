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
