// The editing words typed on a CAD view over a real drawing: each edit one
// undo step named in the Undo text, whole or nothing.

#include "DrawingCadHost.h"

#include "drawing/document/UndoStep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// One typed edit of a selected line: where the line goes and what is printed.
struct EditCase {
    // The whole command on one line, points and answers included, so no prompt is left waiting.
    const char* typed;
    double x1, y1, x2, y2;
    // Expected end points in the format of Ends.
    const char* after;
    const char* printed;
    // Checked three times: as the undo description, after "Cancelled: " and after "Redo: ".
    const char* undoText;
};

class TypedEdit : public testing::TestWithParam<EditCase> {};

TEST_P(TypedEdit, ChangesTheLineAsOneStepThatUndoesAndRedoes)
{
    const EditCase& c = GetParam();
    CDrawingCadHost host;
    CTLXCurve& line = host.AddLine(c.x1, c.y1, c.x2, c.y2);
    // Read before Type, which opens the drawing anew; later checks fetch the line again by its
    // index.
    const std::string before = Ends(line);
    host.Type(c.typed);
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), c.after) << host.Text();
    EXPECT_TRUE(host.Shows(c.printed)) << host.Text();
    EXPECT_EQ(host.drawing.GetUndoManager().GetUndoDescription().str(), c.undoText);
    // Still one entity: the line was changed in place, not replaced by a changed copy.
    EXPECT_EQ(host.Curves().GetCount(), 1);
    EXPECT_TRUE(host.Curves().GetItem(0)->IsSelected());

    host.Type("U");
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), before);
    EXPECT_TRUE(host.Shows(std::string("Cancelled: ") + c.undoText)) << host.Text();
    host.Type("REDO");
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), c.after);
    EXPECT_TRUE(host.Shows(std::string("Redo: ") + c.undoText)) << host.Text();
}

// MOVE takes the difference of its points, (10,10), so (10,0) goes to (20,10). ROTATE is in
// degrees, counterclockwise: (2,0) turns to (0,2). SCALE doubles the distance from the origin, and
// MIRROR across the y axis flips the sign of x. Its final N mirrors the line itself; Y, in the
// copy cases below, adds a mirrored copy.
INSTANTIATE_TEST_SUITE_P(
    Words, TypedEdit,
    testing::Values(EditCase{"MOVE 10,10 20,20", 0, 0, 10, 0, "(10,10)-(20,10)", "Moved 1 objects", "Moving 1 objects"},
                    EditCase{"ROTATE 0,0 90", 2, 0, 10, 0, "(0,2)-(0,10)", "Rotated 1 objects", "Rotating 1 objects"},
                    EditCase{"SCALE 0,0 2", 2, 0, 10, 0, "(4,0)-(20,0)", "Scaled 1 objects", "Scaling 1 objects"},
                    EditCase{"MIRROR 0,0 0,10 N", 2, 0, 10, 0, "(-2,0)-(-10,0)", "Mirrored 1 objects",
                             "Mirroring of 1 objects"}));

// An edit on copies: the original stays as it was and selected, one
// unselected copy is changed, and one undo removes only the copy.
struct CopyCase {
    const char* typed;
    // End points of the added copy; the original's are the same in each case.
    const char* copy;
    const char* printed;
    const char* undoText;
};

class TypedCopyEdit : public testing::TestWithParam<CopyCase> {};

TEST_P(TypedCopyEdit, AddsOneChangedUnselectedCopy)
{
    const CopyCase& c = GetParam();
    CDrawingCadHost host;
    host.AddLine(2, 0, 10, 0);
    host.Type(c.typed);
    // Stops the test here if no copy was made, as item 1 is read below.
    ASSERT_EQ(host.Curves().GetCount(), 2) << host.Text();
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), "(2,0)-(10,0)");
    EXPECT_TRUE(host.Curves().GetItem(0)->IsSelected());
    // The copy comes after the original in the list, so index 0 remains the original.
    EXPECT_EQ(Ends(*host.Curves().GetItem(1)), c.copy);
    EXPECT_FALSE(host.Curves().GetItem(1)->IsSelected());
    EXPECT_TRUE(host.Shows(c.printed)) << host.Text();
    EXPECT_EQ(host.drawing.GetUndoManager().GetUndoDescription().str(), c.undoText);

    host.Type("U");
    ASSERT_EQ(host.Curves().GetCount(), 1);
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), "(2,0)-(10,0)");
    // Undoing the copy must not cost the user the selection it was made from.
    EXPECT_TRUE(host.Curves().GetItem(0)->IsSelected());
}

// C before the angle or factor asks for a copy. COPY shifts by the difference of its points,
// (5,5): (2,0)-(10,0) gives (7,5)-(15,5).
INSTANTIATE_TEST_SUITE_P(
    Words, TypedCopyEdit,
    testing::Values(CopyCase{"ROTATE 0,0 C 90", "(0,2)-(0,10)", "Copied and rotated 1 objects",
                             "Copying and rotating 1 objects"},
                    CopyCase{"SCALE 0,0 C 2", "(4,0)-(20,0)", "Copied and scaled 1 objects",
                             "Copying and scaling 1 objects"},
                    CopyCase{"MIRROR 0,0 0,10 Y", "(-2,0)-(-10,0)", "Copied and mirrored 1 objects",
                             "Copying and mirroring 1 objects"},
                    CopyCase{"COPY 0,0 5,5", "(7,5)-(15,5)", "Copied 1 objects", "Copy of 1 objects"}));

TEST(SelectionEdits, AMoveSavedAndReadBackIsWhereItWasShown)
{
    CDrawingCadHost host;
    host.AddLine(0, 0, 10, 0);
    host.Type("MOVE 10,10 20,20");
    // The process id keeps test runs at the same time from writing to one another's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("moved-" + std::to_string(getpid()) + ".kv1")).string();
    ASSERT_EQ(host.drawing.SaveToFile(path.c_str(), false), 1);
    // A separate drawing, so the coordinates checked can only have come from the file.
    CCadDrawing reopened;
    ASSERT_EQ(reopened.LoadFromFile(path.c_str()), 1);
    // Removed before the checks below, so a failure in them leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(reopened.GetCurves()->GetCount(), 1);
    EXPECT_EQ(Ends(*reopened.GetCurves()->GetItem(0)), "(10,10)-(20,10)");
}

// ERASE asks before deleting more than 1,000 objects for good.
struct EraseCase {
    int count;
    bool asks;
    // Queued in every case, also where no question is expected; the message count tells whether it
    // was asked.
    Answer answer;
    // Whether U can bring the objects back afterwards.
    bool undoable;
};

class Erase : public testing::TestWithParam<EraseCase> {};

TEST_P(Erase, AsksAboveAThousandAndYesLeavesNoUndo)
{
    const EraseCase& c = GetParam();
    CDrawingCadHost host;
    for (int i = 0; i < c.count; ++i)
        host.AddLine(i, 0, i, 1);
    // Must be queued before the command, because the question comes up while ERASE runs.
    host.reporter.answers.push_back(c.answer);
    host.Type("ERASE");
    EXPECT_EQ(host.Curves().CountSelected(), 0);
    // Holds for the answer No as well: the objects are deleted either way, and the answer decides
    // only whether the undo step is kept.
    EXPECT_EQ(host.Curves().CountAll(), 0);
    EXPECT_TRUE(host.Shows("Deleted " + std::to_string(c.count) + " objects")) << host.Text();
    if (c.asks) {
        ASSERT_EQ(host.reporter.messages.size(), 1u);
        EXPECT_EQ(host.reporter.messages[0].text.str(),
                  "You just deleted " + std::to_string(c.count) +
                      " objects.\nWill you delete them definitively, missing so the 'Undo' option?");
    } else {
        EXPECT_TRUE(host.reporter.messages.empty());
    }
    EXPECT_EQ(host.drawing.GetUndoManager().CanUndo(), c.undoable);
    if (c.undoable) {
        host.Type("U");
        EXPECT_EQ(host.Curves().CountAll(), c.count) << host.Text();
    }
}

// 1000 is the largest count erased without a question, 1001 the smallest that asks. Yes gives up
// the undo; No keeps it.
INSTANTIATE_TEST_SUITE_P(Counts, Erase,
                         testing::Values(EraseCase{1000, false, Answer::Yes, true},
                                         EraseCase{1001, true, Answer::Yes, false},
                                         EraseCase{1001, true, Answer::No, true}));

TEST(SelectionEdits, AnExceptionMidwayPutsEveryEntityBackAndTakesNoStep)
{
    CDrawingCadHost host;
    for (int i = 0; i < 100; ++i)
        host.AddLine(i, 0, i, 1);
    int moved = 0;
    auto moveThenFail = [&](CTLXCurve& entity, CUndoStep& step) {
        // Throws at the 51st entity, when 50 have been moved and listed in the step, so there is
        // real work to put back.
        if (moved == 50)
            throw std::runtime_error("fault");
        entity.MoveBy(5, 5);
        step.AddObjectId(entity.GetId());
        ++moved;
    };
    auto parameters = [](CUndoStep& step) {
        step.m_a = 5;
        step.m_b = 5;
    };
    // ChangeSelection is called directly here, so nothing else would open the drawing and begin
    // its undo history after the lines.
    host.Open();
    // The exception passes through to the caller once the drawing is restored; ChangeSelection
    // does not swallow it.
    EXPECT_THROW(host.edits.ChangeSelection(CUndoStep::kMove, parameters, moveThenFail, 62943, 62942),
                 std::runtime_error);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Ends(*host.Curves().GetItem(i)),
                  "(" + std::to_string(i) + ",0)-(" + std::to_string(i) + ",1)");
    // Putting the entities back must also keep them selected, so the user can simply try again.
    EXPECT_EQ(host.Curves().CountSelected(), 100);
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
    EXPECT_FALSE(host.Shows("Moved"));
    // The entity lock is free again.
    EXPECT_TRUE(host.Curves().LockEntities().owns_lock());
}

TEST(SelectionEdits, AnExceptionAmongCopiesRemovesTheCopiesMade)
{
    CDrawingCadHost host;
    for (int i = 0; i < 10; ++i)
        host.AddLine(i, 0, i, 1);
    host.Open();
    int copied = 0;
    auto copyThenFail = [&](CTLXCurve& entity, CUndoStep&) {
        // Five copies exist when the sixth entity fails, so the drawing briefly holds 15 entities.
        if (copied == 5)
            throw std::runtime_error("fault");
        host.Curves().AddCopy(entity, nullptr, CTLXCurves::kKeepLayer);
        host.Curves().GetLast()->SetSelected(false, 0);
        ++copied;
    };
    // No parameters function is given. The copies are not listed in the step by the callback
    // either, yet they must be found and removed.
    EXPECT_THROW(host.edits.ChangeSelection(CUndoStep::kUnspecified, nullptr, copyThenFail, 63081, 63089),
                 std::runtime_error);
    EXPECT_EQ(host.Curves().GetCount(), 10);
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
}

TEST(SelectionEdits, AnEmptySelectionChangesNothingAndTakesNoStep)
{
    CDrawingCadHost host;
    // The line is there but unselected: an edit that took the whole drawing in place of an empty
    // selection would show.
    host.AddLine(0, 0, 10, 0, false);
    host.Open();
    // The unary plus turns each lambda into a plain function pointer, giving the list the single
    // element type that the loop needs.
    for (auto edit : {+[](ICadViewEdits& e) { e.MoveSelection(1, 1); },
                      +[](ICadViewEdits& e) { e.RotateSelection(CPoint2D(0, 0), 1.0, false); },
                      +[](ICadViewEdits& e) { e.ScaleSelection(CPoint2D(0, 0), 2.0, true); },
                      +[](ICadViewEdits& e) { e.MirrorSelection(CPoint2D(0, 0), CPoint2D(0, 1), false); },
                      +[](ICadViewEdits& e) { e.InsertCopies(1, 1); },
                      +[](ICadViewEdits& e) { e.DeleteSelection(); }})
        edit(host.edits);
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), "(0,0)-(10,0)");
    EXPECT_EQ(host.Curves().GetCount(), 1);
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
    // The setters return how many objects they changed.
    EXPECT_EQ(host.edits.SetLineColor(5), 0);
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
}

TEST(SelectionEdits, AColourChoiceRecoloursTheDifferingLinesAsOneStep)
{
    CDrawingCadHost host;
    // Three different colours, set before Open so that they belong to the opened drawing and not
    // to an undo step.
    host.AddLine(0, 0, 1, 0).SetColor(1);
    host.AddLine(0, 1, 1, 1).SetColor(3);
    host.AddLine(0, 2, 1, 2).SetColor(5);
    host.Open();
    // Only the lines coloured 1 and 3 count; the third already has colour 5 and is neither changed
    // nor counted.
    EXPECT_EQ(host.edits.SetLineColor(5), 2);
    EXPECT_TRUE(host.Shows("Modified Color in 2 objects")) << host.Text();
    EXPECT_EQ(host.drawing.GetUndoManager().GetUndoDescription().str(), "Modifying Color in 2 objects");
    // The edit was called directly, so no typed command has ended by itself; this returns the view
    // to its prompt before U is typed.
    host.view.EndCommand(false, true, false, true);
    host.Type("U");
    // Each line gets its own former colour back, so the step has to remember one colour per
    // entity.
    EXPECT_EQ(host.Curves().GetItem(0)->GetColor(), 1) << host.Text();
    EXPECT_EQ(host.Curves().GetItem(1)->GetColor(), 3);
    EXPECT_EQ(host.Curves().GetItem(2)->GetColor(), 5);
}

TEST(SelectionEdits, ALayerChoiceSkipsAndDeselectsObjectsOnLockedLayers)
{
    CDrawingCadHost host;
    CTLXLayers& layers = host.Curves().GetLayers();
    const int locked = layers.AddLayer(CTLXLayer("Locked"));
    const int target = layers.AddLayer(CTLXLayer("Target"));
    // Locked before the drawing is opened, so the lock is part of the document that the edit
    // meets.
    layers.GetLayer(locked).SetLock(1);
    host.AddLine(0, 0, 1, 0);
    host.AddLine(0, 1, 1, 1).SetLayer(static_cast<int16_t>(locked));
    host.Open();
    // Two objects are selected, but only the one on the unlocked layer is moved and counted.
    EXPECT_EQ(host.edits.SetLayer(static_cast<int16_t>(target)), 1);
    EXPECT_TRUE(host.Shows("1 of 2 objects skipped: their layer is locked")) << host.Text();
    EXPECT_TRUE(host.Shows("Modified Layer in 1 objects")) << host.Text();
    EXPECT_EQ(host.drawing.GetUndoManager().GetUndoDescription().str(), "Modifying Layer in 1 objects");
    EXPECT_EQ(host.Curves().GetItem(0)->GetLayer(), target);
    EXPECT_EQ(host.Curves().GetItem(1)->GetLayer(), locked);
    // The skipped object leaves the selection, so a following edit does not take it along.
    EXPECT_FALSE(host.Curves().GetItem(1)->IsSelected());
}

TEST(SelectionEdits, ATransparencyChoiceChangesOnlyRegions)
{
    CDrawingCadHost host;
    // A free-standing curve that only lends its shape: a 4 by 4 square whose last vertex repeats
    // the first, closing it.
    CTLXCurve outline(-1);
    outline.BeginPolyline(0, 0);
    for (const CPoint2D& p : {CPoint2D(4, 0), CPoint2D(4, 4), CPoint2D(0, 4), CPoint2D(0, 0)})
        outline.AppendVertex(p.x, p.y);
    CTLXCurve& region = *host.Curves().AddNew();
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    region.SetSelected(true, 0);
    // Selected together with the region, so a result of 1 shows that the line was passed over.
    host.AddLine(0, 0, 1, 0);
    host.Open();
    EXPECT_EQ(host.edits.SetFillTransparency(40), 1);
    EXPECT_EQ(host.Curves().GetItem(0)->GetFillTransparency(), 40);
    // A transparency change is reported under the word Color.
    EXPECT_TRUE(host.Shows("Modified Color in 1 objects")) << host.Text();
    host.view.EndCommand(false, true, false, true);
    host.Type("U");
    // The region's starting transparency is not fixed here; it is enough that the undo took the 40
    // away.
    EXPECT_NE(host.Curves().GetItem(0)->GetFillTransparency(), 40);
}

} // namespace
