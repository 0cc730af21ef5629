/*
 * Checks how entities get into a collection, as single copies, restored copies with their old ids,
 * bulk copies from another collection, or entries of a view. The tests build lines in source,
 * bring them into target and compare ids, layers and styles. Layers, line types and hatch styles
 * are stored as table indexes, so a bulk copy has to translate them by name. CopyCurvesFromTest
 * therefore gives both collections tables with the same names at different indexes. A view has no
 * styles to translate and owns nothing it was merely handed.
 */
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveProperties.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The layer number is set as given, and some tests pass one beyond the table on purpose. Callers
// hold the returned reference while adding more lines, so the collection must not move its curves
// in memory.
CTLXCurve& AddLine(CTLXCurves& curves, double x, int16_t layer = 0)
{
    CTLXCurve& curve = *curves.AddNew();
    curve.SetLine(CPoint2D(x, 0, 1), CPoint2D(x + 10, 0, 1), CTLXCurve::kLine);
    curve.SetLayer(layer);
    return curve;
}

// Lists the ids in storage order, so a comparison checks both which entities are present and where
// they stand.
std::vector<int32_t> Ids(const CTLXCurves& curves)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < curves.GetCount(); ++i)
        ids.push_back(curves.GetItem(i)->GetId());
    return ids;
}

// Layer numbers from two collections cannot be compared, so the tests compare the names they stand
// for.
std::string LayerNameOf(const CTLXCurves& curves, const CTLXCurve& curve)
{
    return curves.GetLayerName(curve.GetLayer()).str();
}

// Index 0 exists from the start, so the first layer added here gets 1 and the next one 2.
int AddLayer(CTLXCurves& curves, const char* name)
{
    return curves.GetLayers().AddLayer(CTLXLayer(name));
}

class CollectionCopyTest : public ::testing::Test {
protected:
    CRecordingReporter reporter;
    // Built from reporter, which therefore has to be declared above it.
    CScopedReporter scoped{reporter};
    CTLXCurves source;
    CTLXCurves target;
};

TEST_F(CollectionCopyTest, AddCopyPlacesTheCopyByItsLayerCode)
{
    AddLayer(target, "A");
    AddLayer(target, "B");
    target.GetLayers().SetCurrent(2);
    struct Case { int entityLayer; int code; int expected; };
    // A code from 0 up is a layer index of the target, and the two named codes pick the entity's
    // own layer or the current one. Whatever falls outside the table of three layers ends on layer
    // 0.
    const Case cases[] = {
        {1, CTLXCurves::kKeepLayer, 1},
        {9, CTLXCurves::kKeepLayer, 0},     // the kept layer is not in this table
        {1, CTLXCurves::kCurrentLayer, 2},
        {1, 0, 0},
        {0, 2, 2},
        {0, 3, 0},                          // one past the table
        {0, 40, 0},
        {0, -5, 0},
    };
    for (const Case& c : cases) {
        const CTLXCurve& entity = AddLine(source, 0, static_cast<int16_t>(c.entityLayer));
        // GetNextId returns the last id handed out, so the copy gets that value plus one.
        const int32_t nextId = target.GetNextId() + 1;
        const int index = target.AddCopy(entity, nullptr, c.code);
        ASSERT_EQ(index, target.GetCount() - 1);
        const CTLXCurve& copy = *target.GetItem(index);
        EXPECT_EQ(copy.GetLayer(), c.expected) << "layer " << c.entityLayer << " code " << c.code;
        EXPECT_EQ(copy.GetId(), nextId);
        EXPECT_EQ(copy.GetKind(), CTLXCurve::kLine);
    }
}

TEST_F(CollectionCopyTest, AddCopyWithPropertiesTakesTheirValuesButNotTheirLayer)
{
    CTLXCurve& entity = AddLine(source, 0);
    entity.SetColor(3);
    CCurveProperties properties;
    properties.color = 5;
    properties.lineType = 2;
    properties.lineWeight = 30;
    properties.lineTypeScale = 2.5f;
    AddLayer(target, "A");
    target.GetLayers().SetCurrent(1);
    // With properties given, AddCopy still places the copy by its layer code: it lands on layer 0
    // although layer 1 is current. AddNew with the same properties uses the current layer, as the
    // end of the test shows.
    const CTLXCurve& copy = *target.GetItem(target.AddCopy(entity, &properties, CTLXCurves::kKeepLayer));
    EXPECT_EQ(copy.GetColor(), 5);
    EXPECT_EQ(copy.GetLineType(), 2);
    EXPECT_EQ(copy.GetLineWeight(), 30);
    EXPECT_FLOAT_EQ(copy.GetLineTypeScale(), 2.5f);
    EXPECT_EQ(copy.GetLayer(), 0);

    const CTLXCurve& plain = *target.GetItem(target.AddCopy(entity, nullptr, CTLXCurves::kKeepLayer));
    EXPECT_EQ(plain.GetColor(), 3);
    EXPECT_EQ(target.AddNew(&properties)->GetLayer(), 1);
}

TEST_F(CollectionCopyTest, InsertWithSameIdKeepsTheIdAtItsSortedPlace)
{
    for (double x : {0.0, 1.0, 2.0, 3.0})
        AddLine(target, x);
    const CTLXCurve& second = *target.GetItem(1);
    CTLXCurve saved(second.GetId());
    // CopyFrom leaves the id from the constructor alone. That is how saved keeps id 2 here, and
    // how far keeps 40 below.
    saved.CopyFrom(second);
    saved.SetLayer(0);
    // Removing ids 2 and 4 leaves a gap in the middle, so the restored entity has to go between 1
    // and 3 rather than at the end.
    target.RemoveById(2);
    target.RemoveById(4);
    ASSERT_EQ(Ids(target), (std::vector<int32_t>{1, 3}));

    EXPECT_EQ(target.InsertWithSameId(saved), 1);
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(target.IndexOfId(2), 1);
    EXPECT_EQ(target.FindById(2)->GetKind(), CTLXCurve::kLine);

    // A higher id than any handed out: later entities continue after it.
    CTLXCurve far(40);
    far.CopyFrom(saved);
    EXPECT_EQ(target.InsertWithSameId(far), 3);
    EXPECT_EQ(target.AddNew()->GetId(), 41);

    // An id present already: the copy goes before it.
    EXPECT_EQ(target.InsertWithSameId(saved), 1);
    // The repeated id 2 shows that InsertWithSameId does not refuse duplicates. The entity with id
    // 41 came from AddNew above.
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1, 2, 2, 3, 40, 41}));
}

TEST_F(CollectionCopyTest, AddCopiesKeepingIdsRestoresListedEntitiesInIdOrder)
{
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
        AddLine(source, x, 0);
    AddLine(target, 0);
    AddLayer(target, "Current");
    target.GetLayers().SetCurrent(1);
    // Id 3 is taken in the target before the restore. After an id is set by hand, ResetNextId
    // brings the counter back in line with the ids held.
    target.GetItem(0)->SetId(3);
    target.ResetNextId();

    // The list is unsorted, names 2 twice and asks for 9, which the source does not have. The
    // duplicate and the unknown id add nothing, and the rest is merged around the existing 3.
    target.AddCopiesKeepingIds(source, {5, 2, 2, 9, 1});
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1, 2, 3, 5}));
    // Restored entities go to the target's current layer, not to layer 0 where they were in the
    // source.
    EXPECT_EQ(target.FindById(5)->GetLayer(), 1);
    EXPECT_EQ(target.FindById(3)->GetLayer(), 0);  // not touched
    EXPECT_EQ(target.GetNextId(), 5);
}

TEST_F(CollectionCopyTest, NewCurveAndInsertCopyAtTakeTheNextId)
{
    AddLine(target, 0);
    AddLine(target, 1);
    // NewCurve puts the entity at the front but still gives it the next id, so the ids are no
    // longer ascending.
    CTLXCurve* first = target.NewCurve();
    EXPECT_EQ(target.GetItem(0), first);
    EXPECT_EQ(first->GetId(), 3);
    // The entity copied belongs to the same collection that is being inserted into. Its copy goes
    // in at index 2 and pushes id 2 back.
    target.InsertCopyAt(2, *target.GetItem(1));
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{3, 1, 4, 2}));
    EXPECT_EQ(target.GetItem(2)->GetKind(), CTLXCurve::kLine);
    // An index past the end appends.
    target.InsertCopyAt(99, *target.GetItem(1));
    EXPECT_EQ(target.GetLast()->GetId(), 5);
}

TEST_F(CollectionCopyTest, AddCurveRecordMakesAPolylineWithTheValues)
{
    AddLine(source, 0);
    // The record is built from the geometry of a line, yet the new entity is a polyline. The
    // geometry is copied, so the two entities do not share it.
    const int index = target.AddCurveRecord(0, 4, -3, 25, 0.5f, source.GetItem(0)->GetGeometry(1));
    const CTLXCurve& made = *target.GetItem(index);
    EXPECT_EQ(made.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(made.GetColor(), 4);
    EXPECT_EQ(made.GetLineType(), -3);
    EXPECT_EQ(made.GetLineWeight(), 25);
    EXPECT_NE(target.GetItem(index)->GetGeometry(1), source.GetItem(0)->GetGeometry(1));
    // Missing geometry is accepted, and colour 300 is out of range and becomes 7.
    EXPECT_EQ(target.GetItem(target.AddCurveRecord(0, 300, -1, -1, 1.0f, nullptr))->GetColor(), 7);
}

// --- Copies from another collection --------------------------------------------------------

class CopyCurvesFromTest : public CollectionCopyTest {
protected:
    void SetUp() override
    {
        // "Dash" and "Dot" are 0 and 1 here, while the target has "Dot" at 0. "Ribs" is layer 1
        // here and 2 in the target. An index copied without translation therefore shows up as a
        // wrong name.
        source.GetLineTypes().Add(CLineType("Dash"));
        source.GetLineTypes().Add(CLineType("Dot"));
        AddLayer(source, "Ribs");
        AddLayer(source, "Cut");
        source.GetLayers().GetItem(2)->m_lineType = 1;  // "Dot"
        CHatchPattern pattern;
        pattern.m_name = "Brick";
        source.GetHatchStyles().Add(pattern);

        AddLayer(target, "Other");
        AddLayer(target, "Ribs");
        target.GetLineTypes().Add(CLineType("Dot"));
    }
};

TEST_F(CopyCurvesFromTest, LayersLineTypesAndHatchStylesFollowTheirNames)
{
    CTLXCurve& onRibs = AddLine(source, 0, 1);
    onRibs.SetLineType(0);  // "Dash"
    CTLXCurve& onCut = AddLine(source, 1, 2);
    onCut.SetLineType(1);   // "Dot"
    AddLine(source, 2, 7);  // past the table: the last layer, "Cut"
    // The cam data remembers a layer and a line type as indexes of the source, here "Ribs" and
    // "Dash". They need the same translation as the entity's own.
    onCut.GetCamData(true)->m_savedLayer = 1;
    onCut.GetCamData(true)->m_savedLineType = 0;

    EXPECT_EQ(target.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kKeepLayer, false), 3);
    ASSERT_EQ(target.GetCount(), 3);
    const CTLXCurve& ribs = *target.GetItem(0);
    const CTLXCurve& cut = *target.GetItem(1);
    EXPECT_EQ(LayerNameOf(target, ribs), "Ribs");
    EXPECT_EQ(ribs.GetLayer(), 2);
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(ribs.GetLineType())->m_name), "Dash");
    EXPECT_EQ(LayerNameOf(target, cut), "Cut");
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(cut.GetLineType())->m_name), "Dot");
    EXPECT_EQ(cut.GetLineType(), 0);  // the target's own "Dot"
    EXPECT_EQ(LayerNameOf(target, *target.GetItem(2)), "Cut");
    // The imported layer brought its line type along.
    const CTLXLayer& cutLayer = *target.GetLayers().GetItem(cut.GetLayer());
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(cutLayer.m_lineType)->m_name), "Dot");
    const CCurveCamData& cam = *target.GetItem(1)->GetCamData(false);
    EXPECT_EQ(std::string(target.GetLayerName(cam.m_savedLayer)), "Ribs");
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(cam.m_savedLineType)->m_name), "Dash");
    // Layer 0, "Other", "Ribs" and "Cut" make four, although two entities were on "Cut".
    EXPECT_EQ(target.GetLayers().GetCount(), 4);  // "Cut" added once
}

TEST_F(CopyCurvesFromTest, RegionHatchStylesAreImportedByName)
{
    CTLXCurve& region = AddLine(source, 0);
    auto data = std::make_unique<CRegionData>();
    data->m_hatchStyle = 0;
    region.SetKindData(std::move(data));
    // Taking the geometry out and putting it straight back changes just the kind, which turns the
    // line into a region.
    region.SetGeometry(region.DetachGeometry(), false, CTLXCurve::kRegion);
    target.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kKeepLayer, false);
    const auto* copied = target.GetItem(0)->GetKindDataAs<CRegionData>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(std::string(target.GetHatchStyles().GetAt(copied->m_hatchStyle)->m_name), "Brick");
}

TEST_F(CopyCurvesFromTest, SelectedOnlyAndErasedEntitiesAreLeftOut)
{
    AddLine(source, 0).SetSelected(true, 1);
    AddLine(source, 1);
    AddLine(source, 2).SetEraseStamp(4);
    CTLXCurve& erasedSelected = AddLine(source, 3);
    erasedSelected.SetSelected(true, 1);
    erasedSelected.SetEraseStamp(2);
    // One of the two selected entities is erased, so one is copied. The second call takes the two
    // live ones whatever their selection, which gives three copies in all.
    EXPECT_EQ(target.CopyCurvesFrom(source, true, nullptr, CTLXCurves::kKeepLayer, false), 1);
    EXPECT_EQ(target.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kKeepLayer, false), 2);
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1, 2, 3}));
    for (int i = 0; i < target.GetCount(); ++i)
        EXPECT_FALSE(target.GetItem(i)->IsErased());
}

TEST_F(CopyCurvesFromTest, PropertiesAndLayerCodesChooseTheReceivingLayer)
{
    AddLine(source, 0, 2).SetLineType(0);
    target.GetLayers().SetCurrent(1);
    CCurveProperties properties;
    properties.lineType = -3;
    // In a bulk copy, properties send the entity to the current layer even with kKeepLayer, unlike
    // AddCopy.
    target.CopyCurvesFrom(source, false, &properties, CTLXCurves::kKeepLayer, false);
    target.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kCurrentLayer, false);
    // The 2 is an index in the target's table, so the copy lands on "Ribs" although the entity was
    // on "Cut".
    target.CopyCurvesFrom(source, false, nullptr, 2, false);
    ASSERT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.GetItem(0)->GetLayer(), 1);
    EXPECT_EQ(target.GetItem(0)->GetLineType(), -3);
    EXPECT_EQ(target.GetItem(1)->GetLayer(), 1);
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(target.GetItem(1)->GetLineType())->m_name), "Dash");
    EXPECT_EQ(target.GetItem(2)->GetLayer(), 2);
}

TEST_F(CopyCurvesFromTest, LayersThatRefuseAdditionsSkipTheirEntitiesWithOneMessage)
{
    source.GetLayers().GetItem(1)->m_add = 0;  // "Ribs"
    AddLine(source, 0, 1);
    AddLine(source, 1, 1);
    AddLine(source, 2, 0);
    // The last argument makes the layers' add flags count. With kKeepLayer the flag of the source
    // layer decides: two entities sit on "Ribs" and one gets through. The refusals are reported
    // together in one message.
    EXPECT_EQ(target.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kKeepLayer, true), 1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(std::string(reporter.messages[0].text), "2 objects of 3 not copied cause Layer status");
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Info);

    // The current layer receives with properties: its own add flag counts.
    reporter.messages.clear();
    target.GetLayers().GetItem(0)->m_add = 0;
    CCurveProperties properties;
    EXPECT_EQ(target.CopyCurvesFrom(source, false, &properties, CTLXCurves::kKeepLayer, true), 0);
    EXPECT_EQ(std::string(reporter.messages.at(0).text), "3 objects of 3 not copied cause Layer status");
    reporter.messages.clear();
    // With the check off, the closed layer receives all three and nothing is reported.
    EXPECT_EQ(target.CopyCurvesFrom(source, false, &properties, CTLXCurves::kKeepLayer, false), 3);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CopyCurvesFromTest, CopyFromReplacesEntitiesWithNewIdsAndTakesTheUnits)
{
    AddLine(target, 50);
    AddLine(source, 0, 2).SetId(17);
    source.SetUnits("inch", "in", 25.4);
    source.SetLineTypeScale(3.0);
    // CopyFrom drops what the target held and numbers from 1 again, so neither the old line nor id
    // 17 remains.
    target.CopyFrom(source);
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1}));
    EXPECT_EQ(LayerNameOf(target, *target.GetItem(0)), "Cut");
    EXPECT_TRUE(target.IsInch());
    EXPECT_EQ(std::string(target.GetUnitShortName()), "in");
    EXPECT_DOUBLE_EQ(target.GetLineTypeScale(), 3.0);
}

TEST_F(CopyCurvesFromTest, CopyAllFromKeepsIdsLayersAndLineTypesOfLiveEntities)
{
    AddLine(source, 0, 2).SetLineType(1);
    AddLine(source, 1).SetEraseStamp(3);
    AddLine(source, 2);
    target.CopyAllFrom(source);
    // The erased entity had id 2. It is left out and the gap stays, because the remaining ids are
    // kept. The next new entity continues with 4.
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(LayerNameOf(target, *target.GetItem(0)), "Cut");
    EXPECT_EQ(std::string(target.GetLineTypes().GetAt(target.GetItem(0)->GetLineType())->m_name), "Dot");
    EXPECT_EQ(target.AddNew()->GetId(), 4);
}

// --- Views ------------------------------------------------------------------------------

TEST_F(CollectionCopyTest, AViewHoldsUpToItsCapacityWithoutOwning)
{
    for (double x : {0.0, 1.0, 2.0})
        AddLine(source, x);
    {
        // A capacity given to the constructor makes the collection a view. AddCurve with false
        // stores the caller's pointer, with true a copy, and returns -1 once the capacity is used
        // up.
        CTLXCurves view(2);
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetCapacity(), 2);
        EXPECT_EQ(view.AddCurve(source.GetItem(0), false), 0);
        EXPECT_EQ(view.AddCurve(source.GetItem(1), true), 1);
        EXPECT_EQ(view.AddCurve(source.GetItem(2), false), -1);
        EXPECT_EQ(view.GetCount(), 2);
        EXPECT_EQ(view.GetItem(0), source.GetItem(0));
        EXPECT_NE(view.GetItem(1), source.GetItem(1));
        EXPECT_EQ(view.GetItem(1)->GetKind(), CTLXCurve::kLine);
        EXPECT_EQ(view.CountAll(), 2);
        view.RemoveAt(0);
        EXPECT_EQ(view.GetCount(), 1);
    }
    // The view let go of what it held without deleting it.
    EXPECT_EQ(source.GetCount(), 3);
    EXPECT_EQ(source.GetItem(0)->GetKind(), CTLXCurve::kLine);
    // A collection that owns its entities refuses a borrowed pointer, which would otherwise end up
    // with two owners.
    EXPECT_EQ(target.AddCurve(source.GetItem(0), false), -1);
    EXPECT_EQ(target.GetCount(), 0);
}

TEST_F(CollectionCopyTest, CopiesFromAViewLoseTheirStylesAndLeaveBlocksOut)
{
    CTLXCurve& styled = AddLine(source, 0, 0);
    styled.SetLineType(0);
    AddLayer(source, "A");
    styled.SetLayer(1);
    CTLXCurve& block = AddLine(source, 1);
    // Only the kind changes to a block, and the entity has no definition. That is enough for the
    // copy from the view to leave it out.
    block.SetGeometry(block.DetachGeometry(), false, CTLXCurve::kBlock);
    CTLXCurves view(4);
    view.AddCurve(&styled, false);
    view.AddCurve(&block, false);
    AddLayer(target, "B");
    EXPECT_EQ(target.CopyCurvesFrom(view, false, nullptr, CTLXCurves::kKeepLayer, false), 1);
    // Layer 1 and line type 0 cannot be looked up by name through a view, so the copy falls back
    // to layer 0 and line type -1.
    EXPECT_EQ(target.GetItem(0)->GetLayer(), 0);
    EXPECT_EQ(target.GetItem(0)->GetLineType(), -1);
    // A view does not accept copies in bulk, so nothing is added.
    EXPECT_EQ(view.CopyCurvesFrom(source, false, nullptr, CTLXCurves::kKeepLayer, false), 0);
}

} // namespace
