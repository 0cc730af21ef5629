#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CollectionTest : public ::testing::Test {
protected:
    CTLXCurve* AddLine(double x)
    {
        CTLXCurve* curve = curves.AddNew();
        curve->SetLineRecord(x, 0, x + 10, 0);
        curve->SetGeometry(curve->GetGeometry(1), false, CTLXCurve::kLine);
        return curve;
    }

    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
    CTLXCurves curves;
};

TEST_F(CollectionTest, BinarySearchGivesIndexOrInsertionPoint)
{
    for (int32_t id : {2, 4, 6})
        curves.AddNew()->SetId(id);
    struct Case { int32_t id; bool found; int index; };
    for (const Case& c : {Case{4, true, 1}, Case{5, false, 2}, Case{1, false, 0}, Case{7, false, 3}, Case{2, true, 0}}) {
        bool found = !c.found;
        EXPECT_EQ(curves.FindIndexById(c.id, found), c.index) << c.id;
        EXPECT_EQ(found, c.found) << c.id;
    }
    EXPECT_EQ(curves.IndexOfId(5), -1);
    curves.ResetNextId();
    EXPECT_EQ(curves.AddNew()->GetId(), 7);
}

TEST_F(CollectionTest, EraseUndoRedoAndPurge)
{
    CTLXCurve* line = AddLine(0);
    CTLXCurve* other = AddLine(20);
    line->SetSelected(true, 1);
    std::vector<int32_t> restored;
    EXPECT_EQ(curves.EraseSelected(5, restored, false), 1);
    EXPECT_EQ(line->GetEraseStamp(), 5);
    EXPECT_FALSE(line->IsSelected());
    EXPECT_EQ(curves.CountAll(), 1);

    EXPECT_EQ(curves.ToggleErased(5, restored), 1);   // undo
    EXPECT_EQ(line->GetEraseStamp(), -5);
    EXPECT_EQ(curves.ToggleErased(-5, restored), 1);  // redo
    EXPECT_EQ(line->GetEraseStamp(), 5);
    curves.ToggleErased(5, restored);
    EXPECT_EQ(curves.PurgeErased(), 0);
    EXPECT_EQ(line->GetEraseStamp(), 0);
    EXPECT_EQ(curves.GetCount(), 2);

    // Erasing a restored entity again hands its id back for the next undo.
    line->SetEraseStamp(-3);
    EXPECT_EQ(curves.EraseById(line->GetId(), 9, restored), 1);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0], line->GetId());
    EXPECT_EQ(line->GetEraseStamp(), 3);
    EXPECT_EQ(curves.ToggleErased(9, restored), 1);
    EXPECT_EQ(line->GetEraseStamp(), -3);

    line->SetEraseStamp(4);
    EXPECT_EQ(curves.PurgeErased(), 1);
    ASSERT_EQ(curves.GetCount(), 1);
    EXPECT_EQ(curves.GetItem(0), other);
}

TEST_F(CollectionTest, RemovingKeepsIdOrderAndRemoveAllResetsTables)
{
    AddLine(0);
    const int32_t middle = AddLine(5)->GetId();
    AddLine(9);
    curves.RemoveById(middle);
    EXPECT_EQ(curves.GetCount(), 2);
    EXPECT_EQ(curves.FindById(middle), nullptr);
    curves.RemoveLast();
    EXPECT_EQ(curves.GetCount(), 1);

    curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
    curves.GetLayers().SetCurrent(1);
    curves.RemoveAll();
    EXPECT_EQ(curves.GetCount(), 0);
    EXPECT_EQ(curves.GetLayers().GetCount(), 1);
    EXPECT_EQ(curves.GetLayers().GetCurrentIndex(), 0);
    EXPECT_EQ(curves.AddNew()->GetId(), 1);
}

TEST_F(CollectionTest, SharingCollectionSeesTheOwnersTables)
{
    CTLXCurves shared(curves);
    EXPECT_TRUE(shared.SharesTables());
    EXPECT_EQ(&shared.GetLayers(), &curves.GetLayers());
    EXPECT_EQ(&shared.GetTableOwner(), &curves);
    EXPECT_EQ(std::string(shared.GetLayerName(0)), "0");
    EXPECT_TRUE(shared.GetLayerName(1).IsEmpty());
    EXPECT_TRUE(shared.GetLayerName(-1).IsEmpty());
}

TEST_F(CollectionTest, ExtentsSkipErasedAndKeepPrintAreasApart)
{
    AddLine(0);
    AddLine(100)->SetEraseStamp(1);
    const CBoundingBox box = curves.GetExtents(false);
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.right, 10.0);
}

TEST(CollectionUnits, InchConversions)
{
    CTLXCurves curves;
    EXPECT_FALSE(curves.IsInch());
    curves.SetUnits("inch", "in", 25.4);
    EXPECT_TRUE(curves.IsInch());
    EXPECT_DOUBLE_EQ(curves.ToUnitValue(10.0), 10.0 / 25.4);
    EXPECT_DOUBLE_EQ(curves.FromUnitValue(1.0, 2.0), 12.7);
    EXPECT_DOUBLE_EQ(MmToDrawingUnits(10.0, true), 0.3937007874015748);
    EXPECT_DOUBLE_EQ(DrawingUnitsToMm(2.0, true), 50.8);
    EXPECT_DOUBLE_EQ(MmToDrawingUnits(10.0, false), 10.0);
}

} // namespace
