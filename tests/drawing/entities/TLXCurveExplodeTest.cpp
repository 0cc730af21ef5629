/*
 * Checks how an entity is broken into simpler ones. Explode puts the pieces into a target list and
 * returns 1, but for a circle it first changes the entity itself into a polyline and returns 0, so
 * a second call is needed to get pieces. ExplodeToLines goes straight to line pieces and leaves
 * the circle as it is. Kinds with no built-in way to explode can be given one through
 * SetExplodeHandler.
 */
#include "drawing/entities/BlockDef.h"
#include "drawing/entities/ExplodeHandlers.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoRecorder.h"

#include "BlockTestHelpers.h"
#include "CurveTestHelpers.h"
#include "EntityShapes.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Notes the entity's kind at the moment of saving. If the entity were saved after it had been
// changed, the list would hold the new kind, so the order of saving and changing can be checked.
class RecordingUndo : public CUndoRecorder
{
public:
    RecordingUndo() : CUndoRecorder(3) {}
    void SaveObject(CTLXCurve& entity, int32_t index) override
    {
        savedKinds.push_back(entity.GetKind());
        slots.push_back(index);
    }
    std::vector<int> savedKinds;
    std::vector<int32_t> slots;
};

TEST(Explode, PolylineGivesLinesAndArcsWithItsLookAndDropsZeroSpans)
{
    CTLXCurve poly(1);
    poly.BeginPolyline(0, 0);
    poly.AppendVertex(10, 0);
    // AppendVertex drops a point that repeats the end, so the fast append is used to get the
    // zero-length span stored. The outline then has five spans and must give four pieces.
    poly.AppendVertexFast(10, 0);  // a zero-length span
    poly.AppendVertex(10, 10);
    poly.AppendArcSpan(5, 10, 5, 0.0, kPi, 1, false);  // to (0, 10)
    poly.AppendVertex(0, 0);
    poly.SetColor(5);
    poly.SetLineType(2);
    poly.SetLayer(0);
    CTLXCurves target;
    ASSERT_EQ(poly.Explode(target, nullptr, 0), 1);
    ASSERT_EQ(target.GetCount(), 4);
    int lines = 0, arcs = 0;
    for (int i = 0; i < target.GetCount(); ++i) {
        CTLXCurve& piece = *target.GetItem(i);
        lines += piece.GetKind() == CTLXCurve::kLine;
        arcs += piece.GetKind() == CTLXCurve::kArc;
        EXPECT_EQ(piece.GetColor(), 5);
        EXPECT_EQ(piece.GetLineType(), 2);
    }
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(arcs, 1);
    // The pieces follow the order of the spans. With the zero span dropped, the two lines are
    // items 0 and 1 and the arc is item 2.
    CTLXCurve& arc = *target.GetItem(2);
    ExpectEnds(arc, {10, 10}, {0, 10});
    EXPECT_NEAR(arc.GetLength(), 5 * kPi, 1e-9);
}

TEST(Explode, CircleBecomesAPolylineInPlaceThenItsChords)
{
    CTLXCurve circle(7);
    circle.SetCircle(0, 0, 10);
    RecordingUndo undo;
    CTLXCurves target;
    // The return value 0 doesn't mean that nothing happened: the target stays empty, but the
    // circle has become a polyline with the same id. A caller has to look at the kind to notice.
    EXPECT_EQ(circle.Explode(target, &undo, 4), 0);
    EXPECT_EQ(target.GetCount(), 0);
    EXPECT_EQ(circle.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(circle.GetId(), 7);
    ASSERT_EQ(undo.savedKinds.size(), 1u);
    EXPECT_EQ(undo.savedKinds[0], CTLXCurve::kCircle);
    EXPECT_EQ(undo.slots[0], 4);
    EXPECT_TRUE(circle.IsClosed());
    // The approximation is slightly shorter or longer than the true 20 pi, hence the wide
    // tolerance.
    EXPECT_NEAR(circle.GetLength(), 20 * kPi, 0.1);
    EXPECT_EQ(circle.Explode(target, nullptr, 0), 1);
    EXPECT_GT(target.GetCount(), 8);
}

TEST(Explode, RegionGivesItsOutlineAndHoles)
{
    CTLXCurve outline(-1), hole(-1);
    shapes::Rectangle(outline, 0, 0, 10, 20);
    shapes::CirclePolyline(hole, 5, 10, 2);
    CTLXCurve region(1);
    shapes::Region(region, outline, {&hole});
    CTLXCurves target;
    ASSERT_EQ(region.Explode(target, nullptr, 0), 1);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetItem(0)->GetKind(), CTLXCurve::kPolyline);
    // The outline comes first and the holes follow. Both are whole polylines with positive areas,
    // 200 and 4 pi, not one net area.
    EXPECT_NEAR(target.GetItem(0)->GetArea(), 200.0, 1e-9);
    EXPECT_NEAR(target.GetItem(1)->GetArea(), 4 * kPi, 1e-6);
}

TEST(Explode, KindsWithoutPiecesAndTheHandlerHook)
{
    CTLXCurve point(1);
    point.SetPoint(PointAt(1, 2));
    EXPECT_EQ(point.CanExplode(), 0);
    CTLXCurves target;
    EXPECT_EQ(point.Explode(target, nullptr, 0), 0);
    CTLXCurve plainLine(2);
    plainLine.SetLine({0, 0}, {1, 0}, CTLXCurve::kLine);
    EXPECT_EQ(plainLine.Explode(target, nullptr, 0), 0);  // no dashes to give

    CTLXCurve dimension(3);
    shapes::Polyline(dimension, {{0, 0}, {10, 0}});
    // Gives an ordinary polyline the dimension kind, so the refusals that follow depend on the
    // kind and not on the shape.
    dimension.SetGeometry(dimension.DetachGeometry(), false, CTLXCurve::kDimLinear);
    EXPECT_EQ(dimension.CanExplode(), 0);
    CTLXCurves lines;
    EXPECT_EQ(dimension.ExplodeToLines(lines, false), 0);
    // The handler is registered for the kind, not for this entity. While it is set, CanExplode
    // changes to 1 and Explode passes on the pieces that it adds to the target.
    SetExplodeHandler(CTLXCurve::kDimLinear,
                      [](CTLXCurve&, CTLXCurves& into, CUndoRecorder*, int32_t) {
                          into.AddNew()->SetLine({0, 0}, {5, 5}, CTLXCurve::kLine);
                          return 1;
                      });
    EXPECT_EQ(dimension.CanExplode(), 1);
    EXPECT_EQ(dimension.Explode(target, nullptr, 0), 1);
    EXPECT_EQ(target.GetCount(), 1);
    // The handler outlives the entity and has to be removed, or it would affect later tests. The
    // checks since it was set are EXPECTs, so a failure among them still reaches this line.
    SetExplodeHandler(CTLXCurve::kDimLinear, nullptr);
    EXPECT_EQ(dimension.CanExplode(), 0);
}

TEST(ExplodeToLines, CircleGivesTheChordsOfItsApproximation)
{
    CTLXCurve circle(1);
    circle.SetCircle(0, 0, 10);
    circle.SetLineType(4);
    CTLXCurves target;
    ASSERT_EQ(circle.ExplodeToLines(target, false), 1);
    EXPECT_GT(target.GetCount(), 8);
    double length = 0.0;
    for (int i = 0; i < target.GetCount(); ++i) {
        CTLXCurve& piece = *target.GetItem(i);
        ASSERT_EQ(piece.GetKind(), CTLXCurve::kLine);
        // The chords don't take over the circle's line type 4; each of them gets -3.
        EXPECT_EQ(piece.GetLineType(), -3);
        length += piece.GetLength();
    }
    EXPECT_NEAR(length, 20 * kPi, 0.1);
    EXPECT_EQ(circle.GetKind(), CTLXCurve::kCircle);  // the entity itself stays

    CTLXCurve region(2), outline(-1);
    shapes::Rectangle(outline, 0, 0, 3, 3);
    shapes::Region(region, outline);
    CTLXCurves fromRegion;
    ASSERT_EQ(region.ExplodeToLines(fromRegion, true), 1);
    // A square region of side 3 gives its four sides directly, without the step through an outline
    // polyline that Explode returns.
    EXPECT_EQ(fromRegion.GetCount(), 4);
}

TEST(Explode, BlockReferencesGiveTheirContentsUnlessTheDefinitionForbidsIt)
{
    CTLXCurves drawing;
    CBlockDef& def = AddDefinition(drawing, "Tab");
    CTLXCurve& reference = AddReference(drawing, drawing, "Tab");
    ASSERT_EQ(reference.CanExplode(), 1);
    CTLXCurves target(drawing);
    ASSERT_EQ(reference.Explode(target, nullptr, 0), 1);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetItem(0)->GetKind(), CTLXCurve::kLine);
    // The definition is looked at when CanExplode is called, so clearing the flag also affects a
    // reference that already exists.
    def.m_explodable = 0;
    EXPECT_EQ(reference.CanExplode(), 0);
    // No definition has this name, so the reference has no contents to give and CanExplode must
    // answer 0 instead of failing on the lookup.
    CTLXCurve& missing = AddReference(drawing, drawing, "NoSuchBlock");
    EXPECT_EQ(missing.CanExplode(), 0);
}

}  // namespace
