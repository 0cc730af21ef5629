// A command's commit on a CAD drawing of 100,000 lines: a push files one
// step that undoes and redoes, leaving without a push puts everything back.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoManager.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Runs a table of commands through CDrawingCommit on one large drawing and compares the whole
// drawing, written out as bytes, before and after. The fixture leaves one step to undo and one to
// redo, so a command that disturbs either list shows up. The commands other than draw record in
// the commit's step what they are about to change; the test then pushes, or lets the commit go out
// of scope. Tests that push command after command undo each one before the next, so all of them
// start from the same entities.
constexpr int kEntities = 100000;
// The entities the commands change: a few in the middle of the set.
constexpr int kFirstChanged = kEntities / 2;
// With 100,000 entities this covers indexes 50000 to 50007. The edit command also hands the count
// to SaveObject.
constexpr int kChanged = 8;

using Run = void (*)(CDrawingCommit&, CTLXCurves&);

// The type goes to the commit's constructor; the name serves as both trace label and undo
// description. Run is a plain function pointer, so the table's lambdas cannot capture anything.
struct Command {
    const char* name;
    int type;
    Run run;
};

template <typename Change>
void ForChanged(CTLXCurves& curves, Change change)
{
    for (int i = kFirstChanged; i < kFirstChanged + kChanged; ++i)
        change(*curves.GetItem(i));
}

const Command kCommands[] = {
    {"draw", CUndoStep::kUnspecified,
     [](CDrawingCommit&, CTLXCurves& curves) {
         // Twenty lines at x = 0 to 19, from y = 2 to 9, within the 0 to 10 that the fixture's
         // lines span.
         for (int i = 0; i < 20; ++i)
             curves.AddNew()->SetLine(CPoint2D(i, 2, 1), CPoint2D(i, 9, 1), CTLXCurve::kLine);
     }},
    {"edit", CUndoStep::kModify,
     [](CDrawingCommit& commit, CTLXCurves& curves) {
         // Each entity is saved before SetLine overwrites it. All eight go from x near 50000 to x
         // = 1 to 3, so the index has to drop them in one place and find them in another.
         ForChanged(curves, [&](CTLXCurve& e) {
             commit.Step().SaveObject(e, kChanged);
             e.SetLine(CPoint2D(1, 2, 1), CPoint2D(3, 4, 1), CTLXCurve::kLine);
         });
     }},
    {"erase", CUndoStep::kErase,
     [](CDrawingCommit& commit, CTLXCurves& curves) {
         ForChanged(curves, [&](CTLXCurve& e) {
             curves.EraseById(e.GetId(), commit.Step().GetEraseStamp(), commit.Step().GetErasedIds());
         });
     }},
    {"move", CUndoStep::kMove,
     [](CDrawingCommit& commit, CTLXCurves& curves) {
         // The step holds one offset for all its entities, so it must equal the arguments of
         // MoveBy below.
         commit.Step().m_a = 7;
         commit.Step().m_b = -3;
         ForChanged(curves, [&](CTLXCurve& e) {
             commit.Step().AddObjectId(e.GetId());
             e.MoveBy(7, -3);
         });
     }},
    {"colour", CUndoStep::kProperties,
     [](CDrawingCommit& commit, CTLXCurves& curves) {
         ForChanged(curves, [&](CTLXCurve& e) {
             // The old colour has to be read before SetColor, or the step would keep the new one.
             commit.Step().m_propertyChanges.AddColorChange(e.GetId(), e.GetColor());
             e.SetColor(4);
         });
     }},
    {"bridges", CUndoStep::kBridges,
     [](CDrawingCommit& commit, CTLXCurves& curves) {
         ForChanged(curves, [&](CTLXCurve& e) {
             // The pointer is used unchecked because SetUp has already called GetCamData(true) on
             // these same entities.
             CBridgeList& bridges = e.GetCamData(false)->m_bridges;
             commit.Step().AddObjectId(e.GetId());
             for (int i = 0; i < bridges.GetCount(); ++i) {
                 // Works on a copy: the owner's ID and the list's height are added to the record
                 // for the step, not to the live bridge.
                 CBridge before = bridges.GetAt(i);
                 before.m_ownerId = e.GetId();
                 before.m_height = bridges.m_height;
                 commit.Step().m_bridges.Add(before);
             }
             // Added after the loop, so the step records only the bridges that were there before
             // the command.
             bridges.AddBridge(CPoint2D(6, 0), 2.0, 0.5, -1);
         });
     }},
};

// What a rolled-back command must leave as it was.
struct DrawingState {
    std::vector<uint8_t> bytes;
    int undoCount = 0;
    int redoCount = 0;
    int sinceSave = 0;
    int sinceBackup = 0;

    // Compares every member, so a count that is off by one fails even when the bytes agree.
    bool operator==(const DrawingState&) const = default;
};

class DrawingCommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto curves = std::make_unique<CTLXCurves>();
        for (int i = 0; i < kEntities; ++i)
            curves->AddNew()->SetLine(CPoint2D(i, 0, 1), CPoint2D(i, 10, 1), CTLXCurve::kLine);
        // The bridge command's entities are CAM contours with a bridge each.
        ForChanged(*curves, [](CTLXCurve& e) { e.GetCamData(true)->m_bridges.AddBridge(CPoint2D(2, 0), 1.5, 0.8, -1); });
        // The drawing owns the set from here on; later code reaches it through Curves().
        drawing.SetCurves("", std::move(curves));
        // Something on both lists: a command, one undone, one pushed.
        for (int i = 0; i < 2; ++i) {
            CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
            Curves().AddNew()->SetLine(CPoint2D(0, 3, 1), CPoint2D(5, 3 + i, 1), CTLXCurve::kLine);
            commit.Push("Line");
        }
        // Takes back the second "Line", leaving the first to undo and the second to redo.
        drawing.Undo();
        // The commands stay inside these extents, which the file stores.
        Curves().RecalcExtents(false);
    }

    CTLXCurves& Curves() { return *drawing.GetCurves(); }

    std::vector<uint8_t> Bytes()
    {
        CMioMemFile file;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(drawing.Write(file, false), 1);
        return file.Data();
    }

    DrawingState State()
    {
        // Filled by position, so the order must follow DrawingState's fields; two swapped ints
        // would still compile.
        return {Bytes(), drawing.GetUndoManager().GetUndoCount(), drawing.GetUndoManager().GetRedoCount(),
                drawing.GetModificationsSinceSave(), drawing.GetModificationsSinceBackup()};
    }

    CCadDrawing drawing;
};

TEST_F(DrawingCommitTest, PushFilesOneStepThatUndoesAndRedoesTheCommand)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        const DrawingState before = State();
        {
            CDrawingCommit commit(drawing, c.type);
            c.run(commit, Curves());
            commit.Push(c.name);
        }
        const DrawingState after = State();
        // Without a visible change the undo comparison below would pass for a command that did
        // nothing.
        ASSERT_NE(after.bytes, before.bytes);
        EXPECT_EQ(after.undoCount, before.undoCount + 1);
        // A push empties the redo list, which held a step before every command here: the fixture's
        // at first, then the previous command's.
        EXPECT_EQ(after.redoCount, 0);
        EXPECT_EQ(after.sinceSave, before.sinceSave + 1);
        EXPECT_EQ(drawing.GetUndoManager().GetUndoDescription(), c.name);

        drawing.Undo();
        EXPECT_EQ(Bytes(), before.bytes);
        drawing.Redo();
        // The full state is compared, so a redo must also bring the undo, redo and modification
        // counts back to where the push left them.
        EXPECT_EQ(State(), after);
        if (State() != after) {
            auto x = State().bytes; auto y = after.bytes;
            printf("sizes %zu %zu\n", x.size(), y.size());
            for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) if (x[i] != y[i]) { printf("diff at %zu\n", i); }
            // Reads doubles at offsets 13, 21 and so on up to 53; memcpy is used because these are
            // not aligned for a double.
            for (size_t o = 13; o < 60; o += 8) { double a, b2; memcpy(&a, &x[o], 8); memcpy(&b2, &y[o], 8); printf("%zu %g %g\n", o, a, b2); }
        }
        drawing.Undo();
    }
}

// After each pushed command, and its undo and redo, the drawing's index
// finds what a scan of the entities finds where the commands worked; a
// move is filed without building the index again.
TEST_F(DrawingCommitTest, TheSpatialIndexFollowsEveryPushedCommand)
{
    const auto scan = [&](const CBoundingBox& query) {
        std::vector<int> found;
        for (int i = 0; i < Curves().GetCount(); ++i) {
            CBoundingBox box;
            Curves().GetItem(i)->GetExtents(box);
            // Boxes that merely touch count as overlapping. Indexes are collected in ascending
            // order, and the index's answer must have that order too.
            if (box.left <= query.right && query.left <= box.right && box.bottom <= query.top &&
                query.bottom <= box.top)
                found.push_back(i);
        }
        return found;
    };
    const auto matchesScan = [&] {
        std::vector<int> found;
        // Windows 9 wide: x = -1 to 8 for drawn and edited lines, 49996 to 50005 and 50004.5 to
        // 50013.5 for the changed entities before and after a move by 7.
        for (const double left : {-1.0, kFirstChanged - 4.0, kFirstChanged + 4.5}) {
            CBoundingBox query;
            query.SetFromCorners(left, -20.0, left + 9.0, 20.0);
            drawing.GetSpatialIndex().Query(query, found);
            if (found != scan(query))
                return false;
        }
        return true;
    };
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(matchesScan());
        {
            CDrawingCommit commit(drawing, c.type);
            c.run(commit, Curves());
            commit.Push(c.name);
        }
        EXPECT_TRUE(matchesScan());
        if (c.type == CUndoStep::kMove) {
            EXPECT_EQ(drawing.GetSpatialIndex().GetAsideCount(), kChanged);
        }
        drawing.Undo();
        EXPECT_TRUE(matchesScan());
        // Undo and redo of a move refile only the moved entities.
        if (c.type == CUndoStep::kMove) {
            // Still 8, not 16: moving the same entities back must not count them twice.
            EXPECT_EQ(drawing.GetSpatialIndex().GetAsideCount(), kChanged);
        }
        drawing.Redo();
        EXPECT_TRUE(matchesScan());
        if (c.type == CUndoStep::kMove) {
            EXPECT_EQ(drawing.GetSpatialIndex().GetAsideCount(), kChanged);
        }
        drawing.Undo();
    }
}

TEST_F(DrawingCommitTest, LeavingWithoutPushByReturnOrExceptionPutsEverythingBack)
{
    for (const bool throws : {false, true}) {
        for (const Command& c : kCommands) {
            SCOPED_TRACE(std::string(c.name) + (throws ? " thrown" : " returned"));
            const DrawingState before = State();
            // A lambda, so the commit is destroyed both on normal return and while the exception
            // unwinds.
            const auto cancelled = [&] {
                CDrawingCommit commit(drawing, c.type);
                c.run(commit, Curves());
                if (throws)
                    throw std::runtime_error("cancelled");
            };
            if (throws)
                EXPECT_THROW(cancelled(), std::runtime_error);
            else
                cancelled();
            EXPECT_EQ(State(), before);
        }
    }
    // The redo list the commands left alone still redoes.
    drawing.Redo();
    EXPECT_EQ(drawing.GetUndoManager().GetRedoCount(), 0);
    // The fixture's two "Line" entities are the only additions; none of the draw command's lines
    // remain.
    EXPECT_EQ(Curves().GetCount(), kEntities + 2);
}

TEST_F(DrawingCommitTest, ACommandPushedAfterARollBackUndoesToTheDrawingBeforeBoth)
{
    // Taken once, before the loop, so damage left by one command also fails the ones after it.
    const std::vector<uint8_t> before = Bytes();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        {
            // Rolled back at the closing brace, before the second commit opens on the same
            // entities.
            CDrawingCommit cancelled(drawing, c.type);
            c.run(cancelled, Curves());
        }
        {
            CDrawingCommit commit(drawing, c.type);
            c.run(commit, Curves());
            commit.Push(c.name);
        }
        drawing.Undo();
        EXPECT_EQ(Bytes(), before);
    }
}

TEST_F(DrawingCommitTest, APushOfNoChangeStillFilesAStepAndCountsAModification)
{
    const DrawingState before = State();
    {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        commit.Push("Nothing");
    }
    const DrawingState after = State();
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.undoCount, before.undoCount + 1);
    EXPECT_EQ(after.redoCount, 0);
    EXPECT_EQ(after.sinceSave, before.sinceSave + 1);
    EXPECT_EQ(after.sinceBackup, before.sinceBackup + 1);
}

}  // namespace
