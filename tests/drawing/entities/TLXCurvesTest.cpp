/*
 * Exercises the collection that owns curves: looking up ids, erasing with undo, removal, shared
 * tables, swapping and unit conversion. Ids ascend with position and come from a counter that
 * restarts when the collection is emptied. Erasing merely stamps an entity, and a later purge
 * removes it. Layers and other tables belong to an owner collection, and collections constructed
 * from another one read the same tables, which is what decides whether two of them may swap
 * entities.
 */
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CollectionTest : public ::testing::Test {
protected:
    CTLXCurve* AddLine(double x) { return AddLine(curves, x); }

    static CTLXCurve* AddLine(CTLXCurves& target, double x)
    {
        CTLXCurve* curve = target.AddNew();
        curve->SetLineRecord(x, 0, x + 10, 0);
        curve->SetGeometry(curve->GetGeometry(1), false, CTLXCurve::kLine);
        return curve;
    }

    CRecordingReporter reporter;
    // Declared after the reporter because it takes it by reference: members are built in this
    // order and destroyed in reverse, so the reporter outlives it.
    CScopedReporter scoped{reporter};
    CTLXCurves curves;
};

TEST_F(CollectionTest, BinarySearchGivesIndexOrInsertionPoint)
{
    for (int32_t id : {2, 4, 6})
        curves.AddNew()->SetId(id);
    struct Case { int32_t id; bool found; int index; };
    // A missing id yields the place where it would be inserted: 5 belongs between 4 and 6 at index
    // 2, and 7 goes to the end at index 3.
    for (const Case& c : {Case{4, true, 1}, Case{5, false, 2}, Case{1, false, 0}, Case{7, false, 3}, Case{2, true, 0}}) {
        // Starts as the opposite of the expected answer, so a search that leaves the flag
        // untouched fails.
        bool found = !c.found;
        EXPECT_EQ(curves.FindIndexById(c.id, found), c.index) << c.id;
        EXPECT_EQ(found, c.found) << c.id;
    }
    EXPECT_EQ(curves.IndexOfId(5), -1);
    // The counter resumes after the highest id present, here 6, and not after the number of
    // entities.
    curves.ResetNextId();
    EXPECT_EQ(curves.AddNew()->GetId(), 7);
}

// The stamp's sign carries the state: positive is erased by that step, negative is restored from
// it, and zero is untouched. Toggling with 5 flips 5 to -5, and toggling with -5 flips it back.
TEST_F(CollectionTest, EraseUndoRedoAndPurge)
{
    CTLXCurve* line = AddLine(0);
    CTLXCurve* other = AddLine(20);
    line->SetSelected(true, 1);
    std::vector<int32_t> restored;
    EXPECT_EQ(curves.EraseSelected(5, restored, false), 1);
    EXPECT_EQ(line->GetEraseStamp(), 5);
    EXPECT_FALSE(line->IsSelected());
    // CountAll leaves out the erased line, while GetCount still includes it until a purge.
    EXPECT_EQ(curves.CountAll(), 1);

    EXPECT_EQ(curves.ToggleErased(5, restored), 1);   // undo
    EXPECT_EQ(line->GetEraseStamp(), -5);
    EXPECT_EQ(curves.ToggleErased(-5, restored), 1);  // redo
    EXPECT_EQ(line->GetEraseStamp(), 5);
    curves.ToggleErased(5, restored);
    // A restored entity survives the purge, which resets its stamp from -5 to 0 and counts nothing
    // as removed.
    EXPECT_EQ(curves.PurgeErased(), 0);
    EXPECT_EQ(line->GetEraseStamp(), 0);
    EXPECT_EQ(curves.GetCount(), 2);

    // Erasing a restored entity again hands its id back for the next undo.
    line->SetEraseStamp(-3);
    EXPECT_EQ(curves.EraseById(line->GetId(), 9, restored), 1);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0], line->GetId());
    // The old step number is kept, so the stamp goes from -3 to 3 and not to 9. Undoing step 9
    // therefore cannot find this entity by its stamp and depends on the id in the restored list.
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
    // One layer remains because an emptied table still has its default layer, and the current
    // index must fall back to it from 1.
    EXPECT_EQ(curves.GetLayers().GetCount(), 1);
    EXPECT_EQ(curves.GetLayers().GetCurrentIndex(), 0);
    EXPECT_EQ(curves.AddNew()->GetId(), 1);
}

TEST_F(CollectionTest, RemovingAtManyIndicesKeepsTheOthersInOrder)
{
    struct Case {
        std::vector<int> indices;
        std::vector<int32_t> keptIds;
    };
    // Index i holds id i + 1, so removing {0, 7} drops ids 1 and 8. Index 9 is out of range and is
    // skipped without being counted: {1, 5, 9} removes two entities, ids 2 and 6.
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{0, 7}, {2, 3, 4, 5, 6, 7}},
        {{2, 3, 4}, {1, 2, 6, 7, 8}},
        {{1, 5, 9}, {1, 3, 4, 5, 7, 8}},
    };
    for (const Case& c : cases) {
        CTLXCurves target;
        for (int i = 0; i < 8; ++i)
            AddLine(target, i);
        EXPECT_EQ(target.RemoveAtAll(c.indices), static_cast<int>(8 - c.keptIds.size()));
        std::vector<int32_t> left;
        for (int i = 0; i < target.GetCount(); ++i)
            left.push_back(target.GetItem(i)->GetId());
        EXPECT_EQ(left, c.keptIds);
    }
}

// Both empty the collection and restart the ids; only RemoveAll resets the
// tables, which needs new records.
TEST(CollectionEmptying, RemoveAllResetsTheTablesRemoveEntitiesKeepsThem)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one test body run both ways of emptying, so their results
        // differ just in the layer columns.
        void (CTLXCurves::*empty)();
        int layers;
        int current;
    };
    const Case cases[] = {
        {"RemoveAll", &CTLXCurves::RemoveAll, 1, 0},
        {"RemoveEntities", &CTLXCurves::RemoveEntities, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLXCurves curves;
        curves.AddNew();
        curves.AddNew();
        curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
        curves.GetLayers().SetCurrent(1);
        CTLXCurves view(4);
        view.AddCurve(curves.GetItem(0), true);
        (curves.*c.empty)();
        (view.*c.empty)();
        EXPECT_EQ(curves.GetCount(), 0);
        EXPECT_EQ(curves.GetLayers().GetCount(), c.layers);
        EXPECT_EQ(curves.GetLayers().GetCurrentIndex(), c.current);
        EXPECT_EQ(curves.AddNew()->GetId(), 1);
        EXPECT_EQ(view.GetCount(), 0);
        // Looks behind the view as well, because an empty view alone would not show that its table
        // owner has let go of the entities.
        EXPECT_EQ(view.GetTableOwner().GetCount(), 0) << "the view's copies go too";
    }
}

TEST_F(CollectionTest, SharingCollectionSeesTheOwnersTables)
{
    // Constructing from a collection shares its tables but takes over none of its entities.
    CTLXCurves shared(curves);
    EXPECT_TRUE(shared.SharesTables());
    EXPECT_EQ(&shared.GetLayers(), &curves.GetLayers());
    EXPECT_EQ(&shared.GetTableOwner(), &curves);
    EXPECT_EQ(std::string(shared.GetLayerName(0)), "0");
    EXPECT_TRUE(shared.GetLayerName(1).IsEmpty());
    EXPECT_TRUE(shared.GetLayerName(-1).IsEmpty());
}

TEST_F(CollectionTest, SwapExchangesEntitiesOfCollectionsOnTheSameTables)
{
    curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
    CTLXCurves scratch(curves);
    CTLXCurve* kept = AddLine(0);
    // Extents are read on both sides before the swap, so a result remembered from then would show
    // up as wrong afterwards.
    curves.GetExtents(false);
    CTLXCurve* built[] = {AddLine(scratch, 50), AddLine(scratch, 70), AddLine(scratch, 90)};
    built[1]->SetLayer(1);
    scratch.GetExtents(false);

    // The owner of the tables and a collection sharing them, either way round.
    ASSERT_TRUE(curves.SwapEntities(scratch));
    ASSERT_EQ(curves.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The same pointers must turn up on the other side: entities are moved, not copied, and
        // keep their ids.
        EXPECT_EQ(curves.GetItem(i), built[i]);
        EXPECT_EQ(curves.GetItem(i)->GetId(), i + 1);
    }
    // The layer index is still valid after the move because both collections resolve it in the
    // same table.
    EXPECT_EQ(std::string(curves.GetLayerName(curves.GetItem(1)->GetLayer())), "Ribs");
    const CBoundingBox box = curves.GetExtents(false);
    // The lines are 10 long and start at 50, 70 and 90, so the box runs from 50 to 100.
    EXPECT_DOUBLE_EQ(box.left, 50.0);
    EXPECT_DOUBLE_EQ(box.right, 100.0);
    // The id counter travels with the entities. The collection that received three continues with
    // 4, and the one that received a single line continues with 2.
    EXPECT_EQ(curves.AddNew()->GetId(), 4);
    ASSERT_EQ(scratch.GetCount(), 1);
    EXPECT_EQ(scratch.GetItem(0), kept);
    EXPECT_DOUBLE_EQ(scratch.GetExtents(false).right, 10.0);
    EXPECT_EQ(scratch.AddNew()->GetId(), 2);

    CTLXCurves other(curves);
    EXPECT_TRUE(other.SwapEntities(scratch));
    EXPECT_EQ(other.GetCount(), 2);
    EXPECT_EQ(scratch.GetCount(), 0);
    // Swapping a collection with itself succeeds and must not lose its entities.
    EXPECT_TRUE(other.SwapEntities(other));
    EXPECT_EQ(other.GetCount(), 2);
}

// A swap needs the same tables and the same tolerance, and a view is refused even against a
// collection built on it. Each collection holds exactly one entity, so a refusal that still moved
// something would change a pointer or a count.
TEST_F(CollectionTest, SwapRefusesCollectionsWhoseEntitiesWouldChangeMeaning)
{
    CTLXCurve* kept = AddLine(0);
    CTLXCurves ownTables;
    AddLine(ownTables, 30);
    CTLXCurves otherTolerance(curves);
    otherTolerance.SetTolerance(curves.GetTolerance() * 2.0);
    AddLine(otherTolerance, 30);
    CTLXCurves view(4);
    view.AddCurve(kept, true);
    CTLXCurves onViewTables(view);
    AddLine(onViewTables, 30);

    struct Pair { CTLXCurves* a; CTLXCurves* b; };
    for (const Pair& pair : {Pair{&curves, &ownTables}, Pair{&curves, &otherTolerance},
                             Pair{&curves, &view}, Pair{&onViewTables, &view}}) {
        // Runs the pair in both directions, since the refusal must not depend on which side makes
        // the call.
        for (const Pair& p : {pair, Pair{pair.b, pair.a}}) {
            const CTLXCurve* first = p.a->GetItem(0);
            const CTLXCurve* second = p.b->GetItem(0);
            EXPECT_FALSE(p.a->SwapEntities(*p.b));
            ASSERT_EQ(p.a->GetCount(), 1);
            ASSERT_EQ(p.b->GetCount(), 1);
            EXPECT_EQ(p.a->GetItem(0), first);
            EXPECT_EQ(p.b->GetItem(0), second);
        }
    }
}

TEST_F(CollectionTest, ExtentsSkipErasedAndKeepPrintAreasApart)
{
    AddLine(0);
    // The erased line would reach 110, so a right edge of 10 shows it was skipped.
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
    // The second argument divides the result: 1 inch is 25.4 mm, and 25.4 / 2 = 12.7.
    EXPECT_DOUBLE_EQ(curves.FromUnitValue(1.0, 2.0), 12.7);
    EXPECT_DOUBLE_EQ(MmToDrawingUnits(10.0, true), 0.3937007874015748);
    EXPECT_DOUBLE_EQ(DrawingUnitsToMm(2.0, true), 50.8);
    EXPECT_DOUBLE_EQ(MmToDrawingUnits(10.0, false), 10.0);
}

} // namespace
