// Undo and redo of a CAD drawing's commands, through the drawing's own entry
// points as the views use them, and the manager's list rules.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoManager.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Gives each test a fresh drawing with an empty set of curves and the base step that the undo list
// rests on. Entities are passed around by id, because undo and redo may take them out of the set
// or put a copy in their place, which would leave a pointer from before dangling.
class UndoTest : public ::testing::Test
{
protected:
    void SetUp() override { drawing.SetCurves("", nullptr); }

    CTLXCurves& Curves() { return *drawing.GetCurves(); }

    CTLXCurve* AddLine(double x)
    {
        CTLXCurve* line = Curves().AddNew();
        line->SetLine(CPoint2D(x, 0, 1), CPoint2D(x + 10, 0, 1), CTLXCurve::kLine);
        return line;
    }

    // One command drawing a line: a step that selects no kind of change.
    int32_t DrawLine(double x)
    {
        // The commit opens a step when it is made and Push files it in the undo list. A commit
        // that goes out of scope without Push is cancelled and adds no step.
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        // The line is added while the commit is open, so the step can tell that it is new.
        const int32_t id = AddLine(x)->GetId();
        commit.Push("Line");
        return id;
    }

    CPoint2D Start(int32_t id)
    {
        // The entity must be in the set: the result of the search is used without a check.
        CPoint2D point;
        Curves().FindById(id)->GetEndPointRec(0, point);
        return point;
    }

    int LiveCount()
    {
        // Erased entities stay in the set with a stamp and are included in GetCount. A test of
        // erasing therefore counts those that are not erased.
        int live = 0;
        for (int i = 0; i < Curves().GetCount(); ++i)
            live += Curves().GetItem(i)->IsErased() ? 0 : 1;
        return live;
    }

    CCadDrawing drawing;
};

TEST_F(UndoTest, DrawnEntitiesGoOnUndoAndComeBackWithTheirIds)
{
    const int32_t first = DrawLine(0);
    const int32_t second = DrawLine(20);
    ASSERT_TRUE(drawing.GetUndoManager().CanUndo());

    // Undoing a drawing command takes the new entity out of the set altogether, unlike undoing an
    // erase, which just changes a stamp. Hence the count drops to 1.
    drawing.Undo();
    EXPECT_EQ(Curves().GetCount(), 1);
    EXPECT_NE(Curves().FindById(first), nullptr);
    EXPECT_EQ(Curves().FindById(second), nullptr);

    drawing.Redo();
    ASSERT_EQ(Curves().GetCount(), 2);
    // The id must be the same as before, because later steps in the redo list refer to their
    // entities by it.
    ASSERT_NE(Curves().FindById(second), nullptr);
    EXPECT_DOUBLE_EQ(Start(second).x, 20.0);

    // Two commands were drawn, so two undos reach the base step, the empty drawing. CanUndo has to
    // turn false there.
    drawing.Undo();
    drawing.Undo();
    EXPECT_EQ(Curves().GetCount(), 0);
    EXPECT_FALSE(drawing.GetUndoManager().CanUndo()) << "the base step is never undone";
}

TEST_F(UndoTest, UndoRemovesTheCommandsEntitiesEvenWhenTheFirstNewIdIsGone)
{
    DrawLine(0);
    CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
    const int32_t gone = AddLine(10)->GetId();
    const int32_t kept = AddLine(20)->GetId();
    // The first entity the command created is gone again before the step is closed. A step that
    // looked for its new entities starting from that id would find nothing and leave the second
    // line in the drawing.
    Curves().RemoveById(gone);
    commit.Push("Lines");
    ASSERT_NE(Curves().FindById(kept), nullptr);

    drawing.Undo();
    EXPECT_EQ(Curves().FindById(kept), nullptr);
    EXPECT_EQ(Curves().GetCount(), 1);
}

// One geometric command: apply changes the entity, record writes the same numbers into the step.
// Both are plain function pointers, so the lambdas in the table cannot capture anything.
struct TransformCase {
    const char* name;
    int type;
    void (*apply)(CTLXCurve&);
    void (*record)(CUndoStep&);
};

TEST_F(UndoTest, GeometricCommandsReplayByTheirParameters)
{
    // These steps keep parameters and ids instead of copies, so undo has to work out the inverse.
    // The start (5, 0) shows it: the move takes it to (8, 4) and back by (-3, -4), the scaling
    // about (2, 0) by 2.5 takes it to (9.5, 0) and back by 1 / 2.5.
    const TransformCase cases[] = {
        {"move", CUndoStep::kMove, [](CTLXCurve& e) { e.MoveBy(3, 4); },
         [](CUndoStep& s) { s.m_a = 3; s.m_b = 4; }},
        {"rotate", CUndoStep::kRotate, [](CTLXCurve& e) { e.Rotate(CPoint2D(1, 1), 0.7); },
         [](CUndoStep& s) { s.m_pointA = CPoint2D(1, 1); s.m_a = 0.7; }},
        {"scale", CUndoStep::kScale, [](CTLXCurve& e) { e.Scale(CPoint2D(2, 0), 2.5); },
         [](CUndoStep& s) { s.m_pointA = CPoint2D(2, 0); s.m_a = 2.5; }},
        {"mirror", CUndoStep::kMirror, [](CTLXCurve& e) { e.Mirror(CPoint2D(0, 5), CPoint2D(10, 8)); },
         [](CUndoStep& s) { s.m_pointA = CPoint2D(0, 5); s.m_pointB = CPoint2D(10, 8); }},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = DrawLine(5);
        const CPoint2D before = Start(id);

        {
            CDrawingCommit commit(drawing, c.type);
            // Parameters and id go into the step before Push closes it. If record and apply had
            // different numbers, undo would not lead back to the start.
            c.record(commit.Step());
            commit.Step().AddObjectId(id);
            c.apply(*Curves().FindById(id));
            commit.Push(c.name);
        }
        const CPoint2D after = Start(id);

        drawing.Undo();
        // Compared with a tolerance, since the inverse is calculated and may differ from the old
        // coordinates in the last digits.
        EXPECT_NEAR(Start(id).x, before.x, 1e-9);
        EXPECT_NEAR(Start(id).y, before.y, 1e-9);
        drawing.Redo();
        EXPECT_NEAR(Start(id).x, after.x, 1e-9);
        EXPECT_NEAR(Start(id).y, after.y, 1e-9);
    }
}

TEST_F(UndoTest, EraseTogglesTheStepsStamp)
{
    const int32_t id = DrawLine(0);
    Curves().FindById(id)->SetSelected(true, 1);
    // Selecting the erase kind prepares the step's stamp; EraseSelected then gives that stamp to
    // the selected line and returns how many it erased.
    CDrawingCommit commit(drawing, CUndoStep::kErase);
    ASSERT_EQ(drawing.EraseSelected(false), 1);
    // Read before Push, while the step can still be reached through the commit.
    const int16_t stamp = commit.Step().GetEraseStamp();
    commit.Push("Erase");
    ASSERT_GT(stamp, 0);

    // The pointer stays good through undo and redo here, because an erased entity remains in the
    // set. A positive stamp means erased; undo negates it, which makes the line live again but
    // still recognisable to redo.
    CTLXCurve* line = Curves().FindById(id);
    EXPECT_EQ(line->GetEraseStamp(), stamp);
    drawing.Undo();
    EXPECT_EQ(line->GetEraseStamp(), -stamp);
    drawing.Redo();
    EXPECT_EQ(line->GetEraseStamp(), stamp);
}

TEST_F(UndoTest, EachEraseCommandTakesTheNextDeleteSequence)
{
    const int32_t a = DrawLine(0);
    const int32_t b = DrawLine(20);
    // An id that is not in the set erases nothing and returns 0.
    EXPECT_EQ(drawing.EraseByObjectId(12345), 0) << "no entity, no stamp";
    int16_t first = 0;
    {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        drawing.EraseByObjectId(a);
        // The step was opened without a kind and gets its stamp from the erase itself. The value
        // is kept to compare it with that of the next command.
        first = commit.Step().GetEraseStamp();
        commit.Push("Erase");
    }
    CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
    drawing.EraseAtIndex(Curves().IndexOfId(b));
    // Different stamps are what keeps the two erasures apart: with the same one, undoing the
    // second would bring back the first line as well.
    EXPECT_EQ(commit.Step().GetEraseStamp(), first + 1);
    commit.Push("Erase");
    EXPECT_EQ(LiveCount(), 0);

    // Undoes the second command alone. Its stamp is on b, so b returns while a, with the lower
    // stamp, remains erased.
    drawing.Undo();
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_FALSE(Curves().FindById(b)->IsErased());
    EXPECT_TRUE(Curves().FindById(a)->IsErased());
}

// Selecting delete-type kinds in turn on the current step takes a new delete
// sequence number each time, up to the last one a stored stamp can hold.
void RunDeleteSequenceToItsEnd(CDrawingObject& drawing)
{
    // The value above this one is reserved for entities that were replaced, so the sequence must
    // stop short of it.
    constexpr int kLast = CTLXCurve::kEraseStampReplaced - 1;
    bool erase = false;
    while (drawing.GetDeleteSequence() < kLast) {
        // The two kinds take turns because the current step is reused after a cancelled commit,
        // and it is the change of kind that draws a new number. Nothing is pushed, so the undo
        // list does not grow.
        CDrawingCommit cancelled(drawing, erase ? CUndoStep::kErase : CUndoStep::kModifyFreshStamp);
        erase = !erase;
    }
}

// A command erasing one entity.
void EraseEntity(CDrawingObject& drawing, int32_t id)
{
    CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
    drawing.EraseByObjectId(id);
    commit.Push("Erase");
}

TEST_F(UndoTest, AnEraseAfterTheLastDeleteSequenceLeavesOlderErasuresAlone)
{
    const int32_t old = DrawLine(0);
    const int32_t erased = DrawLine(20);
    EraseEntity(drawing, old);
    // From here no higher number is left, and the next erase has to get along without repeating
    // the stamp that the old line still carries.
    RunDeleteSequenceToItsEnd(drawing);

    EraseEntity(drawing, erased);
    drawing.Undo();
    EXPECT_FALSE(Curves().FindById(erased)->IsErased());
    EXPECT_TRUE(Curves().FindById(old)->IsErased()) << "erased long before, not by this step";
    drawing.Redo();
    EXPECT_TRUE(Curves().FindById(erased)->IsErased());
    // The step before still undoes its own erase.
    drawing.Undo();
    // The second of the two undos reaches the step that erased the old line. It must still find
    // its line, even if stamps were given out anew in between.
    drawing.Undo();
    EXPECT_FALSE(Curves().FindById(old)->IsErased());
}

TEST_F(UndoTest, CopiesKeptBeforeTheDeleteSequenceRanOutStayApartFromNewErasures)
{
    // One step draws the lines: the history stays short.
    int32_t kept = 0;
    // Thirty lines to erase one after the other later, enough for the new stamps to pass the
    // fifth, which the kept line's copy holds.
    std::vector<int32_t> fresh;
    {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        kept = AddLine(0)->GetId();
        for (int i = 0; i < 30; ++i)
            fresh.push_back(AddLine(20.0 * (i + 1))->GetId());
        commit.Push("Lines");
    }
    // The kept line is erased with the fifth stamp and brought back; an edit
    // then keeps its copy, which carries that stamp.
    for (int i = 0; i < 4; ++i)
        CDrawingCommit cancelled(drawing, i % 2 ? CUndoStep::kErase : CUndoStep::kModifyFreshStamp);
    // Four numbers were used up by the cancelled commits, so this erase gets 5. The undo after it
    // turns the stamp into -5, and with that value the line is copied by SaveObject below.
    EraseEntity(drawing, kept);
    drawing.Undo();
    {
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        commit.Step().SaveObject(*Curves().FindById(kept), 1);
        Curves().FindById(kept)->SetColor(3);
        commit.Push("Colour");
    }

    RunDeleteSequenceToItsEnd(drawing);
    { CDrawingCommit cancelled(drawing, CUndoStep::kErase); }
    // Puts the saved copy back in the drawing, together with whatever stamp it holds. The colour
    // -1 shows that it is the copy and not the edited line.
    drawing.Undo();
    ASSERT_EQ(Curves().FindById(kept)->GetColor(), -1);
    // The stamps given out from here on run through the copy's old one.
    for (int32_t id : fresh) {
        // Erase, undo and redo run the new stamp through both signs. If the copy had kept its -5,
        // the redo of a new step with stamp 5 would match it too and erase the kept line.
        EraseEntity(drawing, id);
        drawing.Undo();
        drawing.Redo();
        ASSERT_TRUE(Curves().FindById(id)->IsErased());
        ASSERT_FALSE(Curves().FindById(kept)->IsErased()) << "after erasing " << id;
    }
}

TEST_F(UndoTest, ModifiedEntitiesGetTheirSavedCopiesBack)
{
    const int32_t id = DrawLine(0);
    CTLXCurve* line = Curves().FindById(id);
    {
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        // Called before the change: the copy is the state that undo brings back.
        commit.Step().SaveObject(*line, 1);
        line->SetLine(CPoint2D(7, 7, 1), CPoint2D(9, 9, 1), CTLXCurve::kLine);
        line->SetColor(3);
        // The same command changes it again: the oldest copy is the one undo restores.
        commit.Step().SaveObject(*line, 1);
        line->SetColor(5);
        commit.Push("Edit");
    }

    drawing.Undo();
    // Looked up again, since undo replaces the contents from a copy and the old pointer need not
    // be the entity in the set any more.
    line = Curves().FindById(id);
    EXPECT_DOUBLE_EQ(Start(id).x, 0.0);
    EXPECT_EQ(line->GetColor(), -1);
    drawing.Redo();
    // Nobody saved the final state by hand. Redo must still reach the end of the command, the
    // second colour 5, and not the 3 that the second copy holds.
    EXPECT_DOUBLE_EQ(Start(id).x, 7.0);
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 5);
}

TEST_F(UndoTest, AStepWhoseEntityIsGoneReplaysNothing)
{
    const int32_t id = DrawLine(0);
    {
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        commit.Step().SaveObject(*Curves().FindById(id), 1);
        Curves().FindById(id)->SetColor(3);
        commit.Push("Colour");
    }
    // Removed outside any command, so no step knows of it and the one above still refers to the
    // id.
    Curves().RemoveById(id);
    // The only entity now, in the place where the missing one was. A replay that went by position
    // instead of id would change this line.
    const int32_t other = AddLine(50)->GetId();

    drawing.Undo();
    EXPECT_EQ(Curves().FindById(id), nullptr);
    EXPECT_DOUBLE_EQ(Start(other).x, 50.0);
    drawing.Redo();
    EXPECT_DOUBLE_EQ(Start(other).x, 50.0);
}

TEST_F(UndoTest, PropertyUndoRestoresTheValueBeforeTheCommand)
{
    const int32_t id = DrawLine(0);
    CTLXCurve* line = Curves().FindById(id);
    // Set without a step of its own. It is the value the next command has to record as the one
    // before.
    line->SetColor(2);
    {
        CDrawingCommit commit(drawing, CUndoStep::kProperties);
        CUndoStep& step = commit.Step();
        step.m_propertyChanges.AddColorChange(id, line->GetColor());
        line->SetColor(4);
        // The second entry for the same entity records 4, a value from the middle of the command.
        // Undo must end at the 2 of the first entry and redo at 6, which was never recorded here.
        step.m_propertyChanges.AddColorChange(id, line->GetColor());
        line->SetColor(6);
        commit.Push("Colour");
    }

    drawing.Undo();
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 2);
    drawing.Redo();
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 6);
}

TEST_F(UndoTest, PropertyRedoGivesEachEntityItsOwnNewValues)
{
    const int32_t a = DrawLine(0);
    const int32_t b = DrawLine(20);
    const int16_t ribs = static_cast<int16_t>(Curves().GetLayers().AddLayer(CTLXLayer("Ribs")));
    // Property steps set values on the entities in place, so these references are used on through
    // undo and redo.
    CTLXCurve& lineA = *Curves().FindById(a);
    CTLXCurve& lineB = *Curves().FindById(b);
    // One command moves A to another layer and recolours B.
    {
        CDrawingCommit commit(drawing, CUndoStep::kProperties);
        CUndoStep& step = commit.Step();
        // A change is recorded with the old value, so the call has to come before the setter.
        step.m_propertyChanges.AddLayerChange(a, lineA.GetLayer());
        lineA.SetLayer(ribs);
        step.m_propertyChanges.AddColorChange(b, lineB.GetColor());
        lineB.SetColor(5);
        commit.Push("Properties");
    }

    drawing.Undo();
    EXPECT_EQ(lineA.GetLayer(), 0);
    EXPECT_EQ(lineB.GetColor(), -1);
    drawing.Redo();
    EXPECT_EQ(lineA.GetLayer(), ribs);
    // The step holds a layer change for one line and a colour change for the other. Redo must not
    // spread either over both: A keeps its colour and B its layer.
    EXPECT_EQ(lineA.GetColor(), -1);
    EXPECT_EQ(lineB.GetLayer(), 0);
    EXPECT_EQ(lineB.GetColor(), 5);
}

// Owner states are never streamed: the live entity keeps its own through
// undo and redo of its edits, and the others go on sharing the default.
TEST_F(UndoTest, OwnerStatesStayWithTheirEntitiesThroughUndoAndRedo)
{
    const int32_t a = DrawLine(0);
    const int32_t b = DrawLine(20);
    // Asking for the state through a non-const entity gives it one of its own, which can then be
    // written to without touching the others.
    CTLXCurve::OwnerState& own = Curves().FindById(a)->GetOwnerState();
    own.linkWords[1] = 6;
    own.linkWords[2] = 2;
    own.name = "spar 2";
    // Read through a const reference on purpose: non-const access would give b a state of its own
    // and spoil the comparison of addresses below.
    const CTLXCurve::OwnerState* shared = &std::as_const(*Curves().FindById(b)).GetOwnerState();
    const int16_t ribs = static_cast<int16_t>(Curves().GetLayers().AddLayer(CTLXLayer("Ribs")));
    {
        CDrawingCommit commit(drawing, CUndoStep::kProperties);
        CUndoStep& step = commit.Step();
        step.m_propertyChanges.AddColorChange(a, Curves().FindById(a)->GetColor());
        Curves().FindById(a)->SetColor(3);
        step.m_propertyChanges.AddLayerChange(b, Curves().FindById(b)->GetLayer());
        Curves().FindById(b)->SetLayer(ribs);
        commit.Push("Properties");
    }
    {
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        commit.Step().SaveObject(*Curves().FindById(a), 1);
        commit.Step().SaveObject(*Curves().FindById(b), 1);
        // Both lines were saved first, so undo and redo read both back from copies. Those do not
        // hold the owner state, which has to survive on the live entity.
        Curves().FindById(a)->SetLine(CPoint2D(5, 5, 1), CPoint2D(8, 5, 1), CTLXCurve::kLine);
        Curves().FindById(b)->SetLine(CPoint2D(5, 9, 1), CPoint2D(8, 9, 1), CTLXCurve::kLine);
        commit.Push("Edit");
    }

    // Run after each undo and redo with the colour and start that A should have at that point;
    // everything about the owner states is expected to be the same all four times.
    const auto expectStates = [&](const char* when, int16_t colourOfA, double startOfA) {
        SCOPED_TRACE(when);
        const CTLXCurve& lineA = *Curves().FindById(a);
        const CTLXCurve& lineB = *Curves().FindById(b);
        EXPECT_EQ(lineA.GetColor(), colourOfA);
        EXPECT_DOUBLE_EQ(Start(a).x, startOfA);
        // The search goes by link words 1 and 2, set to 6 and 2 above, and must lead to the entity
        // that is in the set now.
        EXPECT_EQ(Curves().FindByOwner(6, 2), &lineA);
        EXPECT_STREQ(lineA.GetOwnerState().name, "spar 2");
        // Compares addresses, not contents: b must still use the shared default and must not have
        // been given a copy with equal values.
        EXPECT_EQ(&lineB.GetOwnerState(), shared);
        EXPECT_EQ(lineB.GetOwnerState().linkWords[1], -1);
        EXPECT_STREQ(lineB.GetOwnerState().name, "");
    };
    drawing.Undo();
    expectStates("edit undone", 3, 0.0);
    drawing.Undo();
    expectStates("properties undone", -1, 0.0);
    drawing.Redo();
    expectStates("properties redone", 3, 0.0);
    drawing.Redo();
    expectStates("edit redone", 3, 5.0);
}

TEST_F(UndoTest, UndoNeverGivesBackALineTypeThatIsGone)
{
    // The two ways a step can bring back an old line type: with a whole saved copy, or with a
    // single recorded property. Both have to check the index they restore.
    struct Case {
        const char* name;
        int type;
        void (*record)(CUndoStep&, CTLXCurve&);
    } cases[] = {
        {"copy read back", CUndoStep::kModify, [](CUndoStep& s, CTLXCurve& e) { s.SaveObject(e, 1); }},
        {"property restored", CUndoStep::kProperties,
         [](CUndoStep& s, CTLXCurve& e) { s.m_propertyChanges.AddChange(e.GetId()).m_lineType = e.GetLineType(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = DrawLine(0);
        const int16_t dashed = static_cast<int16_t>(Curves().GetLineTypes().Add(CLineType("Dashed")));
        CTLXCurve& line = *Curves().FindById(id);
        line.SetLineType(dashed);
        {
            CDrawingCommit commit(drawing, c.type);
            // Recorded while the line still has the dashed type, so the step holds an index whose
            // entry loses its name further down.
            c.record(commit.Step(), line);
            line.SetLineType(-1);
            commit.Push("Line type");
        }
        // The line type leaves the drawing; its slot stays, nameless.
        Curves().GetLineTypes().ClearName(dashed);

        drawing.Undo();
        // The slot still exists, so the index alone looks valid. The expected -1 shows that a
        // nameless entry counts as gone.
        EXPECT_EQ(Curves().FindById(id)->GetLineType(), -1);
    }
}

TEST_F(UndoTest, BridgeEditsSwapTheBridgeLists)
{
    const int32_t id = DrawLine(0);
    CCurveCamData* cam = Curves().FindById(id)->GetCamData(true);
    cam->m_bridges.AddBridge(CPoint2D(2, 0), 1.5, 0.8, -1);

    {
        CDrawingCommit commit(drawing, CUndoStep::kBridges);
        CUndoStep& step = commit.Step();
        step.AddObjectId(id);
        // The step keeps copies of the bridges as they were. The height belongs to the list and
        // not to the single bridge, so it is copied in for undo to restore, and the owner id tells
        // which entity the bridge goes back to.
        CBridge before = cam->m_bridges.GetAt(0);
        before.m_ownerId = id;
        before.m_height = cam->m_bridges.m_height;
        step.m_bridges.Add(before);
        // Added after the copy was taken, so the step has one bridge and the entity two. Undo
        // exchanges them, and redo exchanges them back.
        cam->m_bridges.AddBridge(CPoint2D(6, 0), 2.0, 0.8, -1);
        commit.Push("Bridges");
    }

    drawing.Undo();
    // The CAM record is the same object throughout; undo changes the list inside it, so the
    // pointer from the start can be used.
    ASSERT_EQ(cam->m_bridges.GetCount(), 1);
    EXPECT_DOUBLE_EQ(cam->m_bridges.GetAt(0).m_position.x, 2.0);
    EXPECT_DOUBLE_EQ(cam->m_bridges.m_height, 0.8);
    drawing.Redo();
    ASSERT_EQ(cam->m_bridges.GetCount(), 2);
    EXPECT_DOUBLE_EQ(cam->m_bridges.GetAt(1).m_position.x, 6.0);
}

TEST_F(UndoTest, DepthLimitsTheStepsThatCanBeUndone)
{
    drawing.GetUndoManager().SetMaxDepth(3);
    // Five commands with a depth of 3: the two oldest drop out of reach. Three undos are possible,
    // and the first two lines stay in the drawing.
    for (int i = 0; i < 5; ++i) {
        DrawLine(i * 20.0);
        // Sets the text of the step just pushed, the one that would be undone next.
        drawing.GetUndoManager().SetUndoDescription("Drew a line");
    }
    int undone = 0;
    while (drawing.GetUndoManager().CanUndo()) {
        EXPECT_EQ(drawing.GetUndoManager().GetUndoDescription(), "Drew a line");
        drawing.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(Curves().GetCount(), 2);
    // With nothing left to undo the description is empty, while the step undone last can still be
    // named for redo.
    EXPECT_EQ(drawing.GetUndoManager().GetUndoDescription(), "");
    EXPECT_EQ(drawing.GetUndoManager().GetRedoDescription(), "Drew a line");
}

TEST_F(UndoTest, LoweringTheDepthEmptiesBothLists)
{
    DrawLine(0);
    DrawLine(20);
    drawing.Undo();
    // Called with one step in each list, so that both can be seen to be emptied. The drawing
    // itself is not changed.
    drawing.GetUndoManager().SetMaxDepth(5);
    EXPECT_FALSE(drawing.GetUndoManager().CanUndo());
    EXPECT_FALSE(drawing.GetUndoManager().CanRedo());
    // With the lists empty there is no state to return to. This step becomes the new base, and the
    // one after it is the first that can be undone.
    DrawLine(40);
    EXPECT_FALSE(drawing.GetUndoManager().CanUndo()) << "the first new step is the base";
    DrawLine(60);
    EXPECT_TRUE(drawing.GetUndoManager().CanUndo());
}

TEST_F(UndoTest, ANewCommandAfterUndoEmptiesTheRedoList)
{
    DrawLine(0);
    DrawLine(20);
    drawing.Undo();
    ASSERT_TRUE(drawing.GetUndoManager().CanRedo());
    // The undone line would have been redone on top of a drawing that no longer matches it, so a
    // new command gives up the redo steps.
    DrawLine(40);
    EXPECT_FALSE(drawing.GetUndoManager().CanRedo());
}

TEST_F(UndoTest, CompressedStepsStillReplay)
{
    // Enough entities per step that the slots pack into archives.
    std::vector<int32_t> firstIds;
    for (int step = 0; step < 4; ++step) {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        for (int i = 0; i < 50; ++i) {
            const int32_t id = AddLine(step * 1000.0 + i)->GetId();
            if (i == 0)
                firstIds.push_back(id);
        }
        commit.Push("Lines");
    }
    // Three of the four steps go back, which leaves the 50 lines of the first; two redos add 100
    // again.
    drawing.Undo();
    drawing.Undo();
    drawing.Undo();
    EXPECT_EQ(Curves().GetCount(), 50);
    drawing.Redo();
    drawing.Redo();
    ASSERT_EQ(Curves().GetCount(), 150);
    // The third step drew its first line at 2 * 1000 + 0. Finding it under its old id shows that
    // ids and coordinates came through the packing.
    EXPECT_DOUBLE_EQ(Start(firstIds[2]).x, 2000.0);
}

TEST_F(UndoTest, DrawingClosedWhileItsStepsAreCompressedEndsTheWorker)
{
    // Closing and compressing run at the same time, so a single round could miss a bad moment;
    // several rounds make it more likely to show.
    for (int round = 0; round < 10; ++round) {
        auto closing = std::make_unique<CCadDrawing>();
        closing->SetCurves("", nullptr);
        for (int step = 0; step < 6; ++step) {
            CDrawingCommit commit(*closing, CUndoStep::kUnspecified);
            for (int i = 0; i < 200; ++i)
                closing->GetCurves()->AddNew()->SetLine(CPoint2D(i, step, 1), CPoint2D(i, step + 1, 1),
                                                        CTLXCurve::kLine);
            commit.Push("Lines");
        }
        // Closes the drawing straight after the last Push, when steps may still be being
        // compressed. There is nothing to compare: the test passes if this returns and the drawing
        // goes down without a crash.
        closing.reset();
    }
}

TEST_F(UndoTest, ChangesWithoutNewEntitiesAreUndoneFromTheSnapshotBefore)
{
    // Two commands of no kind that add nothing: each closes with a snapshot
    // of the whole set, and undoing the second restores the first's.
    const int32_t id = DrawLine(0);
    for (const int16_t color : {int16_t{3}, int16_t{5}}) {
        // No kind and no new entity, so the step has neither parameters nor ids to go by, and a
        // snapshot is all it can keep. Undoing the second command gives 3, the state the first one
        // closed with.
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        Curves().FindById(id)->SetColor(color);
        commit.Push("Colour");
    }

    drawing.Undo();
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 3);
    drawing.Redo();
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 5);
}

TEST_F(UndoTest, SnapshotOnlyStepRightAfterAMoveIsRefusedAndChangesNothing)
{
    // A move records only its offset; the change after it, of no kind and
    // adding nothing, keeps only the set as it is afterwards. Nothing holds
    // the state between them, so that change cannot be undone.
    const int32_t id = DrawLine(0);
    {
        CDrawingCommit commit(drawing, CUndoStep::kMove);
        // The step holds the offset (3, 0) and the id, not the line itself.
        commit.Step().m_a = 3;
        commit.Step().AddObjectId(id);
        Curves().FindById(id)->MoveBy(3, 0);
        commit.Push("Move");
    }
    {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        Curves().FindById(id)->SetColor(3);
        // The step is a proper one and goes into the list. That it cannot be undone depends on the
        // step before it, not on its own contents.
        ASSERT_TRUE(commit.Step().IsValid());
        commit.Push("Colour");
    }
    // Taken before the refused undo, to show that it does not count as a change either.
    const int modifications = drawing.GetModificationsSinceSave();

    EXPECT_FALSE(drawing.GetUndoManager().CanUndo());
    EXPECT_EQ(drawing.GetUndoManager().GetUndoDescription(), "");
    // Called in spite of CanUndo being false, as a view might do. Colour, position, redo list and
    // counter must all stay as they are.
    drawing.Undo();
    EXPECT_EQ(Curves().FindById(id)->GetColor(), 3);
    EXPECT_DOUBLE_EQ(Start(id).x, 3.0);
    EXPECT_FALSE(drawing.GetUndoManager().CanRedo());
    EXPECT_EQ(drawing.GetModificationsSinceSave(), modifications);
    // Base, line, move and colour: the refused step is still in the list and was not thrown away
    // by the attempt.
    EXPECT_EQ(drawing.GetUndoManager().GetUndoCount(), 4);
}

TEST_F(UndoTest, ModificationCountersFollowCommitsUndosAndRedos)
{
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 0);
    DrawLine(0);
    DrawLine(20);
    // The counter goes up by one for a commit, down by one for an undo and up again for a redo, so
    // it returns to the same number with the same state of the drawing.
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 2);
    drawing.Undo();
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
    drawing.Redo();
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 2);
}

TEST(CamUndoTest, ToolpathChangesKeepTheListAndReplay)
{
    CCamDrawing drawing;
    drawing.SetCurves("", nullptr);
    // Two commits, so that one can be undone and has another of its kind before it. The toolpath
    // list is empty in both, and replaying must cope with that and leave it empty.
    for (int i = 0; i < 2; ++i) {
        CDrawingCommit commit(drawing, CUndoStep::kToolpaths);
        commit.Push("Toolpaths");
    }
    ASSERT_TRUE(drawing.GetUndoManager().CanUndo());
    drawing.Undo();
    drawing.Redo();
    EXPECT_EQ(drawing.GetToolpaths().GetCount(), 0);
}

}  // namespace
