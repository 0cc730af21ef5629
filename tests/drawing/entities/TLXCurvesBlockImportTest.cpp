/*
 * Checks how block references and their definitions travel between CTLXCurves collections by
 * single copies, whole copies, snapshots, views and merges. DrawingWithDoor builds a small source
 * drawing. Two tests copy from it, destroy it and then pass each copied reference to WalkAndSave,
 * which uses it, saves the drawing and reads it back, so nothing may still depend on the source.
 * The merge tests call MergeBlockDef directly and look at the definition table of the target.
 * Layers are mostly compared by name, because an index has a meaning only in its own collection's
 * table.
 */
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/SymbolLibrary.h"

#include "BlockTestHelpers.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string LayerNameOf(const CTLXCurves& curves, const CTLXCurve& curve)
{
    return curves.GetLayerName(curve.GetLayer()).str();
}

class BlockImportTest : public ::testing::Test {
protected:
    // Declared before scoped, which is constructed from it: members are built in declaration order
    // and destroyed in reverse.
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
};

// Everything a drawing does with a reference when it draws, picks and saves it.
void WalkAndSave(CTLXCurves& drawing, CTLXCurve& reference)
{
    // A failed ASSERT in this helper returns from the helper only, and the calling test goes on.
    ASSERT_NE(reference.GetBlockDef(), nullptr);
    CPoint2D corner(10, 5, 1);
    reference.GetInsertTransform().TransformPoint(corner);
    reference.GetInsertPoint();
    reference.SetSelected(true, 1);
    drawing.SelectAll(false, 0);
    CTLXCurves& expansion = *reference.GetBlockExpansion();
    // Copies the first curve of the definition into the expansion, so the definition has to hold
    // at least one curve.
    expansion.AddNew()->CopyFrom(*reference.GetBlockDef()->GetCurves().GetItem(0));
    expansion.GetLayers();
    expansion.RecalcExtents(false);
    reference.RebuildBlockOutline();
    drawing.MarkUsedLayers(true);
    drawing.RegenerateAll();
    CMioMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    file.SeekToBegin();
    CTLXCurves reread;
    ASSERT_TRUE(reread.Load(file, StreamPurpose::DiskImage));
    ASSERT_EQ(reread.GetCount(), drawing.GetCount());
    // The last entity can stand for the reference because the drawings passed in hold nothing but
    // references to "Door".
    CTLXCurve& readBack = *reread.GetLast();
    ASSERT_NE(readBack.GetBlockDef(), nullptr);
    EXPECT_EQ(std::string(readBack.GetBlockName()), "Door");
    EXPECT_EQ(reread.GetLayerName(readBack.GetBlockDef()->GetCurves().GetItem(0)->GetLayer()).str(), "Frames");
}

// A drawing with a definition "Door" on layer "Frames" and one reference to it.
std::unique_ptr<CTLXCurves> DrawingWithDoor()
{
    auto drawing = std::make_unique<CTLXCurves>();
    // "Spare" goes in first, which puts "Frames" at index 2. A copied layer number therefore need
    // not fit the table of another drawing.
    drawing->GetLayers().AddLayer(CTLXLayer("Spare"));
    drawing->GetLayers().AddLayer(CTLXLayer("Frames"));
    CBlockDef& door = AddDefinition(*drawing, "Door");
    door.GetCurves().GetItem(0)->SetLayer(2);
    CTLXCurve& reference = AddReference(*drawing, *drawing, "Door");
    reference.SetLayer(2);
    // The reference carries attributes in a collection of its own. Their layer numbers have to be
    // translated on import just like those of the curves in the definition.
    auto* block = reference.GetKindDataAs<CCurveBlockData>();
    CTLXCurve& attribute = *block->m_attributes->AddNew();
    attribute.SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 1, 1), CTLXCurve::kLine);
    attribute.SetLayer(2);
    return drawing;
}

TEST_F(BlockImportTest, AReferenceCopiedIntoAnotherDrawingOutlivesItsSource)
{
    auto first = DrawingWithDoor();
    CTLXCurves second;
    // The definition arrives twice, once with this single copy and once with the copy of the whole
    // collection. The second import must find "Door" by name and reuse it, which leaves two
    // references and one definition.
    second.AddCopy(*first->GetLast(), nullptr, CTLXCurves::kKeepLayer);
    second.CopyCurvesFrom(*first, false, nullptr, CTLXCurves::kKeepLayer, false);
    CTLXCurves view(4);
    view.AddCurve(first->GetLast(), true);
    // From here on the source is gone. A pointer still leading to its definition, tables or
    // attributes would be dangling in the checks below.
    first.reset();

    ASSERT_EQ(second.GetCount(), 2);
    for (int i = 0; i < second.GetCount(); ++i) {
        CTLXCurve& copy = *second.GetItem(i);
        EXPECT_EQ(copy.GetBlockDef(), BlockTable(second).FindByName("Door"));
        auto* block = copy.GetKindDataAs<CCurveBlockData>();
        // The attributes must resolve their layers through the receiving drawing, so their table
        // owner has to be second.
        EXPECT_EQ(&block->m_attributes->GetTableOwner(), &second);
        EXPECT_EQ(LayerNameOf(second, *block->m_attributes->GetItem(0)), "Frames");
        WalkAndSave(second, copy);
    }
    EXPECT_EQ(BlockTable(second).GetSize(), 1);
    // A view finds its definitions through its table owner, and the copied reference must point to
    // the entry found there.
    EXPECT_EQ(view.GetItem(0)->GetBlockDef(), BlockTable(view.GetTableOwner()).FindByName("Door"));
}

TEST_F(BlockImportTest, SnapshotsAndWholeCopiesBindTheirReferencesToThemselves)
{
    auto first = DrawingWithDoor();
    std::unique_ptr<CTLXCurves> snapshot = first->MakeSnapshot();
    CTLXCurves all;
    all.CopyAllFrom(*first);
    // Both copies are made before the source goes, and each must then find "Door" in its own
    // table.
    first.reset();
    for (CTLXCurves* copy : {snapshot.get(), &all}) {
        ASSERT_EQ(copy->GetCount(), 1);
        EXPECT_EQ(copy->GetLast()->GetBlockDef(), BlockTable(*copy).FindByName("Door"));
        WalkAndSave(*copy, *copy->GetLast());
    }
}

TEST_F(BlockImportTest, MergeModesKeepOrReplaceADefinitionOfTheSameName)
{
    struct Case { int mode; int depth; bool replaced; };
    // Mode 0 keeps the existing definition and mode 2 replaces it, at both depths tried. Mode 1
    // replaces at depth 0 and keeps at depth 1.
    const Case cases[] = {{0, 0, false}, {0, 3, false}, {1, 0, true}, {1, 1, false}, {2, 0, true}, {2, 4, true}};
    for (const Case& c : cases) {
        CTLXCurves source;
        CBlockDef& def = AddDefinition(source, "Door");
        // The source definition now has two curves against one in the target, so the curve count
        // afterwards tells which of them survived.
        def.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
        CTLXCurves target;
        // The different case is deliberate: "DOOR" and "Door" count as one name, so the table
        // still has one entry after the merge.
        AddDefinition(target, "DOOR");
        EXPECT_EQ(target.MergeBlockDef(def, c.depth, c.mode), 1);
        ASSERT_EQ(BlockTable(target).GetSize(), 1);
        EXPECT_EQ(BlockTable(target).FindByName("Door")->GetCurves().GetCount(), c.replaced ? 2 : 1)
            << "mode " << c.mode << " depth " << c.depth;
    }
}

TEST_F(BlockImportTest, MergedDefinitionsBringLayersStylesNestedDefinitionsAndTheirUnitRatio)
{
    CTLXCurves source;
    source.GetLayers().AddLayer(CTLXLayer("Hinges"));
    source.GetLineTypes().Add(CLineType("Dash"));
    // AddDefinition gives one line plus one reference for each nested name, three curves here.
    // "Missing" has no definition, so its reference is dropped and two remain.
    CBlockDef& door = AddDefinition(source, "Door", {"Hinge", "Missing"});
    door.m_unitFactor = 25.4;
    door.GetCurves().GetItem(0)->SetLayer(1);
    door.GetCurves().GetItem(0)->SetLineType(0);
    AddDefinition(source, "Hinge", {"Pin"}).GetCurves().GetItem(0)->SetLayer(7);  // past the table
    AddDefinition(source, "Pin");

    CTLXCurves target;
    // The merged definition stores the ratio of the two unit factors: 25.4 / 10.0 = 2.54.
    target.SetUnits("centimetre", "cm", 10.0);
    ASSERT_EQ(target.MergeBlockDef(door, 0, 0), 1);
    CBlockDefArray& defs = BlockTable(target);
    ASSERT_EQ(defs.GetSize(), 3);
    const CBlockDef& merged = *defs.FindByName("Door");
    EXPECT_NEAR(merged.m_unitsRatio, 2.54, 1e-12);
    ASSERT_EQ(merged.GetCurves().GetCount(), 2);  // the reference to "Missing" is gone
    const CTLXCurve& line = *merged.GetCurves().GetItem(0);
    EXPECT_EQ(LayerNameOf(target, line), "Hinges");
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(line.GetLineType())->m_name), "Dash");
    const CTLXCurve& hinge = *merged.GetCurves().GetItem(1);
    EXPECT_EQ(hinge.GetBlockDef(), defs.FindByName("Hinge"));
    // Layer 7 has no entry in the source table, so the curve falls back to layer 0.
    EXPECT_EQ(defs.FindByName("Hinge")->GetCurves().GetItem(0)->GetLayer(), 0);
    EXPECT_NE(defs.FindByName("Pin"), nullptr);
    EXPECT_EQ(defs.FindByName("Missing"), nullptr);
}

TEST_F(BlockImportTest, NestingDeeperThanFiftyLevelsEndsTheMerge)
{
    // Depth 50 builds B0 to B50, which is 51 definitions nested through 50 references, and still
    // merges. One more level makes MergeBlockDef return 0.
    for (int depth : {50, 51}) {
        CTLXCurves source;
        for (int i = 0; i <= depth; ++i) {
            const std::string name = "B" + std::to_string(i);
            if (i < depth)
                AddDefinition(source, name, {"B" + std::to_string(i + 1)});
            else
                AddDefinition(source, name);
        }
        CTLXCurves target;
        EXPECT_EQ(target.MergeBlockDef(*BlockTable(source).FindByName("B0"), 0, 0), depth <= 50 ? 1 : 0)
            << depth << " levels";
    }
}

TEST_F(BlockImportTest, ADefinitionContainingItselfMergesOnce)
{
    CTLXCurves source;
    CBlockDef& loop = AddDefinition(source, "Loop", {"Loop"});
    for (int mode : {0, 2}) {
        CTLXCurves target;
        // The merge must stop at the reference back to "Loop" instead of following it endlessly.
        // The result keeps both its line and that reference, hence two curves.
        EXPECT_EQ(target.MergeBlockDef(loop, 0, mode), 1);
        ASSERT_EQ(BlockTable(target).GetSize(), 1);
        EXPECT_EQ(BlockTable(target).FindByName("Loop")->GetCurves().GetCount(), 2);
        // Merging again meets the definition already in the target, and succeeds both when it is
        // kept and when it is replaced.
        EXPECT_EQ(target.MergeBlockDef(loop, 0, mode), 1);
    }
}

// What a reference shows is built again from its definition as it is now.
TEST_F(BlockImportTest, RegenerationRebuildsTheExpansions)
{
    auto drawing = DrawingWithDoor();
    CTLXCurve& reference = *drawing->GetLast();
    // A stray curve that the definition does not have. It must vanish on regeneration, which
    // brings the count back to 1.
    reference.GetBlockExpansion()->AddNew();
    BlockTable(*drawing).FindByName("Door")->GetCurves().GetItem(0)->SetLine(CPoint2D(0, 0, 1), CPoint2D(30, 0, 1),
                                                                            CTLXCurve::kLine);
    CTLXCurve& line = *drawing->AddNew();
    line.SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
    line.FillGripPoints([](CPointArray& points) { points.AddXY(1, 2, 1); });
    // The plain line counts too, so the result is 2. Its stored grip points are dropped at the
    // same time.
    EXPECT_EQ(drawing->RegenerateAll(), 2);
    ASSERT_EQ(reference.GetBlockExpansion()->GetCount(), 1);
    CPoint2D end;
    ASSERT_TRUE(reference.GetBlockExpansion()->GetItem(0)->GetEndPointRec(1, end));
    EXPECT_DOUBLE_EQ(end.x, 30.0);
    // The extents of the reference itself must follow the new line length, not just the expansion.
    EXPECT_DOUBLE_EQ(reference.GetGeometry(1)->box.xmax, 30.0);
    EXPECT_EQ(line.GetGripPoints().GetSize(), 0);
}

TEST_F(BlockImportTest, LabelledPointsCollectTheProgramsSymbolsOncePerName)
{
    CSymbol bolt;
    bolt.m_name = "Bolt";
    g_SymbolLibrary.Add(bolt);
    CTLXCurves drawing;
    // "Bolt" and "bolt" lead to one entry because case is ignored, and "Nut" adds nothing because
    // the program's library has no such symbol.
    for (const char* label : {"Bolt", "bolt", "Nut"}) {
        CTLXCurve::PointRecord point;
        point.style = 1;
        point.label = label;
        drawing.AddNew()->SetPoint(point);
    }
    CTLXCurve::PointRecord plain;
    plain.label = "Bolt";
    drawing.AddNew()->SetPoint(plain);
    CSymbolLibrary library;
    CSymbol old;
    old.m_name = "Old";
    // Collecting replaces the contents of the library passed in, so "Old" must be gone afterwards.
    library.Add(old);
    drawing.CollectLabelledPoints(library);
    ASSERT_EQ(library.GetSize(), 1);
    EXPECT_EQ(std::string(library.GetAt(0)->m_name), "Bolt");
    // Here the library being filled is also the one searched for symbols. Its entry must survive
    // the replacement.
    drawing.CollectLabelledPoints(g_SymbolLibrary);
    EXPECT_EQ(g_SymbolLibrary.GetSize(), 1);
    // The library is global, so it is emptied to keep "Bolt" out of later tests.
    g_SymbolLibrary.RemoveAll();
}

} // namespace
