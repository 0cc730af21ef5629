/*
 * Checks that bridges on a region snap to the nearest boundary and remember which one it was. They
 * are stored in the region's CAM data, with m_tag -1 for the outline and the hole's index
 * otherwise. Adding, moving and picking take a free point, and moving and picking deal in
 * positions in that bridge list.
 */
#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/RegionBridges.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 region with a 20 x 20 hole at (10, 10) and CAM data.
class RegionBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTLXCurve outline(-1);
        shapes::Rectangle(outline, 0, 0, 100, 100);
        CTLXCurve hole(-1);
        shapes::Rectangle(hole, 10, 10, 30, 30);
        shapes::Region(region, outline, {&hole});
        // Passing true creates the CAM data. Bridges can't be added without it, as the last test
        // shows.
        region.GetCamData(true);
    }
    // Call this only while the CAM data exists, since the pointer is used without a check.
    CBridgeList& Bridges() { return region.GetCamData(false)->m_bridges; }

    CTLXCurve region{1};
};

TEST_F(RegionBridgeTest, BridgesKeepTheBoundaryTheyWereFoundOn)
{
    // The hole's left edge x = 10 is 2 away, so the bridge lands there; the next point is 2 from
    // the outline's right edge.
    ASSERT_EQ(AddRegionBridge(region, CPoint2D(12, 20), 3.0, 2.0), 1);  // near the hole
    ASSERT_EQ(AddRegionBridge(region, CPoint2D(98, 50), 3.0, 2.0), 1);  // near the outline
    ASSERT_EQ(Bridges().GetCount(), 2);
    EXPECT_EQ(Bridges().GetAt(0).m_tag, 0);
    EXPECT_NEAR(Bridges().GetAt(0).m_position.x, 10, 1e-9);
    EXPECT_EQ(Bridges().GetAt(1).m_tag, -1);
    EXPECT_NEAR(Bridges().GetAt(1).m_position.x, 100, 1e-9);
    EXPECT_DOUBLE_EQ(Bridges().m_height, 2.0);

    // Moved next to the outline, then back to the hole.
    ASSERT_EQ(MoveRegionBridge(region, CPoint2D(50, 1), 0), 1);
    EXPECT_EQ(Bridges().GetAt(0).m_tag, -1);
    EXPECT_NEAR(Bridges().GetAt(0).m_position.y, 0, 1e-9);
    ASSERT_EQ(MoveRegionBridge(region, CPoint2D(29, 20), 0), 1);
    EXPECT_EQ(Bridges().GetAt(0).m_tag, 0);
    EXPECT_FALSE(Bridges().GetAt(0).m_placed);
}

TEST_F(RegionBridgeTest, PickingAndRefusals)
{
    AddRegionBridge(region, CPoint2D(50, 1), 3.0, 2.0);
    AddRegionBridge(region, CPoint2D(99, 50), 3.0, 2.0);
    // The nearest bridge is at (100, 50), 10 away and beyond the limit of 5. A limit of 0 switches
    // the distance check off.
    EXPECT_EQ(PickRegionBridge(region, CPoint2D(90, 50), 5.0, true, false), -1);  // too far
    EXPECT_EQ(PickRegionBridge(region, CPoint2D(90, 50), 0.0, true, false), 1);   // no limit
    EXPECT_TRUE(Bridges().GetAt(1).m_selected);
    PickRegionBridge(region, CPoint2D(99, 49), 5.0, true, true);  // Shift toggles it off
    EXPECT_FALSE(Bridges().GetAt(1).m_selected);

    // Two bridges exist, so 2 is just past the end.
    EXPECT_EQ(MoveRegionBridge(region, CPoint2D(0, 0), 2), 0);
    EXPECT_EQ(MoveRegionBridge(region, CPoint2D(0, 0), -1), 0);

    CTLXCurve polyline(2);
    shapes::Rectangle(polyline, 0, 0, 1, 1);
    // With CAM data present, the refusal comes from the curve not being a region.
    polyline.GetCamData(true);
    EXPECT_EQ(AddRegionBridge(polyline, CPoint2D(0, 0), 1, 1), 0);
    EXPECT_EQ(polyline.GetCamData(false)->m_bridges.GetCount(), 0);
    region.DeleteCamData(false);
    EXPECT_EQ(AddRegionBridge(region, CPoint2D(0, 0), 1, 1), 0);
    EXPECT_EQ(PickRegionBridge(region, CPoint2D(0, 0), 0, true, false), -1);
}

} // namespace
