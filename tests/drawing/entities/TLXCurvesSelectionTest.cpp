#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurvesSelection.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SelectionTest : public ::testing::Test {
protected:
    CTLXCurve& Add(int16_t kind, int16_t layer = 0, bool selected = false, int16_t eraseStamp = 0)
    {
        CTLXCurve& curve = *curves.AddNew();
        curve.SetLine(CPoint2D(0, 0, 1), CPoint2D(10, 0, 1), CTLXCurve::kLine);
        curve.SetGeometry(curve.DetachGeometry(), false, kind);
        curve.SetLayer(layer);
        curve.SetSelected(selected, 1);
        curve.SetEraseStamp(eraseStamp);
        return curve;
    }

    std::vector<bool> Selection() const
    {
        std::vector<bool> selected;
        for (int i = 0; i < curves.GetCount(); ++i)
            selected.push_back(curves.GetItem(i)->IsSelected());
        return selected;
    }

    CTLXCurves curves;
};

TEST_F(SelectionTest, CountsTakeLiveEntitiesOnly)
{
    Add(CTLXCurve::kLine, 0, true);
    Add(CTLXCurve::kLine);
    Add(CTLXCurve::kLine, 0, true, 3);  // erased
    Add(CTLXCurve::kCircle, 0, true);
    Add(CTLXCurve::kText, 0, true);
    Add(CTLXCurve::kPrintArea, 0, true);
    Add(CTLXCurve::kNone, 0, true);

    struct Case { const char* what; int got; int expected; };
    const Case cases[] = {
        {"all", curves.CountAll(), 5},
        {"selected", curves.CountSelected(), 3},
        {"selected lines", curves.CountSelectedOfKind(CTLXCurve::kLine), 1},
        {"lines", curves.CountOfKind(CTLXCurve::kLine), 2},
        {"selected print areas", curves.CountSelectedOfKind(CTLXCurve::kPrintArea), 1},
        {"selected lines and circles", curves.CountSelectedInFilter(0x1u | 0x10u), 2},
        {"selected texts", curves.CountSelectedInFilter(0x1000u), 1},
        {"lines and circles", curves.CountInFilter(0x1u | 0x10u), 3},
        {"nothing", curves.CountInFilter(0), 0},
        {"bridges", curves.CountSelectedBridges(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(curves.GetFirstSelected(), curves.GetItem(0));
}

TEST_F(SelectionTest, DeselectByKindAndByFilter)
{
    Add(CTLXCurve::kLine, 0, true);
    Add(CTLXCurve::kCircle, 0, true);
    Add(CTLXCurve::kArc, 0, true);
    Add(CTLXCurve::kLine);
    curves.DeselectOutsideFilter(0x1u | 0x10u);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, false, false}));
    curves.DeselectOtherKinds(CTLXCurve::kCircle);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(curves.GetFirstSelected(), curves.GetItem(1));
}

TEST_F(SelectionTest, SelectionFilterDropsEntitiesOnOffUnselectableOrMissingLayers)
{
    CTLXLayers& layers = curves.GetLayers();
    for (const char* name : {"Off", "Locked", "NoSelect"})
        layers.AddLayer(CTLXLayer(name));
    layers.GetItem(1)->m_on = 0;
    layers.GetItem(2)->m_lock = 1;
    layers.GetItem(3)->m_select = 0;
    Add(CTLXCurve::kLine, 0, true);
    Add(CTLXCurve::kLine, 1, true);
    Add(CTLXCurve::kLine, 2, true);   // locked layers stay selectable
    Add(CTLXCurve::kLine, 3, true);
    Add(CTLXCurve::kLine, 9, true);   // no such layer
    Add(CTLXCurve::kLine, -1, true);
    Add(CTLXCurve::kCircle, 0, true);
    curves.SetKindFilter(0x1u);

    EXPECT_TRUE(curves.ApplySelectionFilter());
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true, false, false, false, false}));
    // Deselected with mode 1: no grips, nothing dragged left behind.
    EXPECT_FALSE(curves.GetItem(1)->GetFlags() & CTLXCurve::kGrips);
    EXPECT_FALSE(curves.ApplySelectionFilter());
}

TEST_F(SelectionTest, DeleteSelectedLeavesPrintAreasUnlessAsked)
{
    Add(CTLXCurve::kLine, 0, true);
    Add(CTLXCurve::kPrintArea, 0, true);
    Add(CTLXCurve::kLine);
    Add(CTLXCurve::kLine, 0, true, 2);  // erased: not selected any more
    EXPECT_EQ(curves.DeleteSelected(false), 1);
    EXPECT_EQ(curves.GetCount(), 3);
    EXPECT_EQ(curves.DeleteSelected(true), 1);
    ASSERT_EQ(curves.GetCount(), 2);
    EXPECT_EQ(curves.GetItem(0)->GetId(), 3);
}

TEST_F(SelectionTest, SetAllGeometryChangedSetsAndClearsEveryEntity)
{
    Add(CTLXCurve::kLine);
    Add(CTLXCurve::kCircle, 0, false, 4);
    curves.SetAllGeometryChanged(false);
    EXPECT_FALSE(curves.GetItem(0)->IsGeometryChanged());
    EXPECT_FALSE(curves.GetItem(1)->IsGeometryChanged());
    curves.SetAllGeometryChanged(true);
    EXPECT_TRUE(curves.GetItem(0)->IsGeometryChanged());
    EXPECT_TRUE(curves.GetItem(1)->IsGeometryChanged());
}

// --- Layers ---------------------------------------------------------------------------

TEST_F(SelectionTest, LayerOfFlagsRefusesTheHighBitAndIndicesPastTheTable)
{
    curves.GetLayers().AddLayer(CTLXLayer("A"));
    struct Case { uint16_t word; int expected; };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, -1}, Case{0x8000u, -1}, Case{0x8001u, -1},
                          Case{0xFFFFu, -1}}) {
        const CTLXLayer* layer = curves.GetLayerOfFlags(c.word);
        EXPECT_EQ(layer, c.expected < 0 ? nullptr : curves.GetLayers().GetItem(c.expected)) << c.word;
    }
    EXPECT_EQ(curves.GetCurveLayer(Add(CTLXCurve::kLine, 1)), curves.GetLayers().GetItem(1));
    EXPECT_EQ(curves.GetCurveLayer(Add(CTLXCurve::kLine, -2)), nullptr);
}

TEST_F(SelectionTest, MarkUsedLayersCountsLiveEntitiesAndMovesStrayOnesToLayerZero)
{
    CTLXLayers& layers = curves.GetLayers();
    layers.AddLayer(CTLXLayer("A"));
    layers.AddLayer(CTLXLayer("Gone"));
    layers.DeleteLayer(2);
    layers.GetItem(0)->m_useCount = 9;
    Add(CTLXCurve::kLine, 1);
    Add(CTLXCurve::kLine, 1);
    Add(CTLXCurve::kLine, 1, false, 5);   // erased: neither counted nor moved
    CTLXCurve& onDeleted = Add(CTLXCurve::kLine, 2);
    CTLXCurve& pastTable = Add(CTLXCurve::kLine, 12);
    auto& defs = dynamic_cast<CBlockDefArray&>(curves.GetItemTable());
    CBlockDef& def = *defs.Add(curves, "Door");
    def.m_name = "Door";
    CTLXCurve& inDef = *def.GetCurves().AddNew();
    inDef.SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
    inDef.SetLayer(1);

    curves.MarkUsedLayers(false);
    EXPECT_EQ(layers.GetItem(0)->m_useCount, 9);
    EXPECT_EQ(layers.GetItem(1)->m_useCount, 2);
    EXPECT_EQ(onDeleted.GetLayer(), 0);
    EXPECT_EQ(pastTable.GetLayer(), 0);
    EXPECT_EQ(curves.GetItem(2)->GetLayer(), 1);

    curves.MarkUsedLayers(true);
    EXPECT_EQ(layers.GetItem(0)->m_useCount, 2);  // the two moved there
    EXPECT_EQ(layers.GetItem(1)->m_useCount, 3);  // with the definition's line
    EXPECT_EQ(layers.GetItem(2)->m_useCount, 0);
}

TEST_F(SelectionTest, CountUsedLayersCountsStrayEntitiesOnLayerZeroAndMovesNone)
{
    CTLXLayers& layers = curves.GetLayers();
    layers.AddLayer(CTLXLayer("A"));
    layers.AddLayer(CTLXLayer("Gone"));
    layers.DeleteLayer(2);
    Add(CTLXCurve::kLine, 1);
    CTLXCurve& onDeleted = Add(CTLXCurve::kLine, 2);
    CTLXCurve& pastTable = Add(CTLXCurve::kLine, 12);
    layers.GetItem(1)->m_useCount = 7;

    curves.CountUsedLayers(true);
    EXPECT_EQ(layers.GetItem(0)->m_useCount, 2);
    EXPECT_EQ(layers.GetItem(1)->m_useCount, 1);
    EXPECT_EQ(onDeleted.GetLayer(), 2);
    EXPECT_EQ(pastTable.GetLayer(), 12);
}

// --- Picking selections ----------------------------------------------------------------

// A selected entity erased by an undoable delete keeps its state through
// an inversion, so undoing the delete does not bring it back selected.
TEST_F(SelectionTest, InvertSelectionLeavesErasedEntitiesAndPrintAreas)
{
    Add(CTLXCurve::kLine, 0, true);
    Add(CTLXCurve::kLine);
    CTLXCurve& erased = Add(CTLXCurve::kLine, 0, false, 3);
    Add(CTLXCurve::kPrintArea);
    InvertSelection(curves);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false, false}));
    erased.SetEraseStamp(0);  // undone
    EXPECT_FALSE(erased.IsSelected());
    EXPECT_TRUE(curves.GetItem(1)->GetFlags() & CTLXCurve::kGrips);
}

TEST_F(SelectionTest, SelectLayerIgnoresLayerStateWhenSelecting)
{
    curves.GetLayers().AddLayer(CTLXLayer("NoSelect"));
    curves.GetLayers().GetItem(1)->m_select = 0;
    Add(CTLXCurve::kLine, 1);
    Add(CTLXCurve::kLine, 0);
    Add(CTLXCurve::kPrintArea, 1);
    SelectLayer(curves, 1, true, 1);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false}));
    curves.SelectAll(true, 1);  // the unselectable layer is left out
    curves.SelectAll(false, 1);
    curves.SelectAll(true, 1);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    SelectLayer(curves, 0, false, 0);  // deselecting reaches every layer
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
}

class BoxSelectionTest : public SelectionTest {
protected:
    CTLXCurve& Segment(double x0, double y0, double x1, double y1)
    {
        CTLXCurve& curve = *curves.AddNew();
        curve.SetLine(CPoint2D(x0, y0), CPoint2D(x1, y1), CTLXCurve::kLine);
        return curve;
    }
    CBoundingBox Box(double x0, double y0, double x1, double y1)
    {
        CBoundingBox box;
        box.SetFromCorners(x0, y0, x1, y1);
        return box;
    }
};

TEST_F(BoxSelectionTest, WindowAndCrossingAtAnExactCorner)
{
    Segment(0, 0, 10, 10);      // its corner (10, 10) is the box's corner
    Segment(10, 10, 20, 20);    // touches the box's corner from outside
    Segment(-5, 5, 30, 5);      // crosses the box
    CTLXCurve& around = *curves.AddNew();
    around.BeginPolyline(-50, -50);
    for (const CPoint2D& p : {CPoint2D(50, -50), CPoint2D(50, 50), CPoint2D(-50, 50), CPoint2D(-50, -50)})
        around.AppendVertex(p.x, p.y);

    SelectInBox(curves, Box(0, 0, 10, 10), true, false, 1);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}));
    curves.SelectAll(false, 0);
    SelectInBox(curves, Box(0, 0, 10, 10), false, false, 1);
    // The polyline around the box holds it without touching its edges.
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, true, false}));
    SelectInBox(curves, Box(0, 0, 10, 10), false, true, 1);  // toggled back
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BoxSelectionTest, UnboundedLinesOnlyCrossABox)
{
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(100, 100), CPoint2D(101, 100), CTLXCurve::kConstructionLine);
    SelectInBox(curves, Box(-1, -1, 1, 1), true, false, 1);
    SelectInBox(curves, Box(-1, -1, 1, 1), false, false, 1);
    EXPECT_FALSE(line.IsSelected());
    SelectInBox(curves, Box(-1, 99, 1, 101), false, false, 1);
    EXPECT_TRUE(line.IsSelected());
}

TEST_F(BoxSelectionTest, AtMostTenEntitiesShowGrips)
{
    for (int count : {10, 11}) {
        curves.RemoveAll();
        for (int i = 0; i < count; ++i)
            Segment(i, 0, i + 0.5, 1);
        SelectInBox(curves, Box(-1, -1, 20, 2), true, false, 1);
        EXPECT_EQ(curves.CountSelected(), count);
        int withGrips = 0;
        for (int i = 0; i < curves.GetCount(); ++i)
            withGrips += curves.GetItem(i)->IsGripSelected() ? 1 : 0;
        EXPECT_EQ(withGrips, count == 10 ? 10 : 0) << count;
    }
}

TEST_F(BoxSelectionTest, KindFilterAndLockedSelectionReachBoxes)
{
    Segment(0, 0, 1, 1);
    CTLXCurve& circle = *curves.AddNew();
    circle.SetCircle(0.5, 0.5, 0.2);
    curves.SetKindFilter(0x1);
    SelectInBox(curves, Box(-1, -1, 2, 2), true, false, 1);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false}));
    SetSelectionMode(curves, 0);
    EXPECT_FALSE(curves.GetItem(0)->GetFlags() & CTLXCurve::kGrips);
    EXPECT_TRUE(curves.GetItem(0)->IsSelected());
}

TEST_F(BoxSelectionTest, AMillionEntitiesInOneWindowShowNoGrips)
{
    for (int i = 0; i < 1000000; ++i)
        Segment(i % 1000, i / 1000, i % 1000 + 0.5, i / 1000 + 0.5);
    curves.GetItem(7)->SetEraseStamp(1);
    SelectInBox(curves, Box(-1, -1, 1001, 1001), true, false, 1);
    EXPECT_EQ(curves.CountSelected(), 999999);
    EXPECT_FALSE(curves.GetItem(0)->GetFlags() & CTLXCurve::kGrips);
    EXPECT_FALSE(curves.GetItem(7)->IsSelected());
}

// Bridges inside the window are selected, edges included; bridges outside
// keep their selection; entities whose extents miss the window and erased
// ones are left alone.
TEST_F(BoxSelectionTest, BridgesInAWindow)
{
    const auto withBridges = [this](double x0, const std::vector<CPoint2D>& bridges) -> CBridgeList& {
        CTLXCurve& curve = Segment(x0, 0, x0 + 10, 0);
        CBridgeList& list = curve.GetCamData(true)->m_bridges;
        for (const CPoint2D& p : bridges)
            list.AddBridge(p, 1.0, 1.0, -1);
        return list;
    };
    CBridgeList& first = withBridges(0, {CPoint2D(2, 0), CPoint2D(5, 0), CPoint2D(9, 0)});
    first.SelectBridge(2, false);
    CBridgeList& missed = withBridges(20, {CPoint2D(5, 0)});  // a bridge in the window, its entity not
    CBridgeList& erased = withBridges(0, {CPoint2D(5, 0)});
    curves.GetItem(2)->SetEraseStamp(1);
    SelectBridgesInWindow(curves, CPoint2D(6, 1), CPoint2D(5, -1));  // corners in any order
    EXPECT_FALSE(first.GetAt(0).m_selected);
    EXPECT_TRUE(first.GetAt(1).m_selected);  // on the window's edge
    EXPECT_TRUE(first.GetAt(2).m_selected);  // kept
    EXPECT_FALSE(missed.GetAt(0).m_selected);
    EXPECT_FALSE(erased.GetAt(0).m_selected);
    EXPECT_EQ(first.CountSelected(), 2);
}

} // namespace
