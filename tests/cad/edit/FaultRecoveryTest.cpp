// A C++ exception thrown by an edit midway: the drawing comes back as it
// was, the fault is reported once, the view is idle and the selection kept.

#include "DrawingCadHost.h"

#include "drawing/document/UndoStep.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Edits whose move fails after the given number of entities.
class CFailingMove : public CCadSelectionEdits {
public:
    using CCadSelectionEdits::CCadSelectionEdits;
    // Entities moved before the throw: with 50, the call for the 51st fails.
    int failAfter = 50;

    // Runs the real ChangeSelection, so the recovery tested is the one that ordinary edits get;
    // only the work per entity is replaced.
    bool MoveSelection(double dx, double dy) override
    {
        int moved = 0;
        ChangeSelection(
            CUndoStep::kMove,
            [&](CUndoStep& step) {
                step.m_a = dx;
                step.m_b = dy;
            },
            [&](CTLXCurve& entity, CUndoStep& step) {
                // Thrown before this entity is touched, while the earlier ones are already moved
                // and listed in the step.
                if (moved == failAfter)
                    throw std::runtime_error("entity refused the move");
                entity.MoveBy(dx, dy);
                step.AddObjectId(entity.GetId());
                ++moved;
            },
            62943, 62942);
        return true;
    }
};

class CFailingHost : public CDrawingCadHost {
public:
    // Works on the same drawing and transcript as the base's edits, which Edits() below passes
    // over.
    CFailingMove failing{drawing, view.Transcript()};
    std::vector<std::string> reports;

    CFailingHost()
    {
        // Keeps place and message as one string, so a test can compare both and count the reports.
        view.SetFaultReport([this](const char* place, const char* what) {
            reports.push_back(std::string(place) + "|" + what);
        });
    }
    ICadViewEdits& Edits() override { return failing; }
};

TEST(FaultRecovery, AMoveFailingHalfWayLeavesEveryEntityWhereItWas)
{
    CFailingHost host;
    for (int i = 0; i < 100; ++i)
        host.AddLine(i, 0, i, 1);
    host.Type("MOVE 10,10 20,20");
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Ends(*host.Curves().GetItem(i)), "(" + std::to_string(i) + ",0)-(" + std::to_string(i) + ",1)");
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
    EXPECT_EQ(host.Curves().CountSelected(), 100);
    ASSERT_EQ(host.reports.size(), 1u);
    // For a typed command the place includes the typed line.
    EXPECT_EQ(host.reports[0], "CViewCad::InterpretaComandoUtente - MOVE 10,10 20,20|entity refused the move");
    EXPECT_EQ(host.view.command, cadview::CMD_NONE);
    EXPECT_EQ(host.view.step, cadview::ST_NONE);
    EXPECT_EQ(host.view.Transcript().GetCurrentLine().str(), "Command: ");
    EXPECT_FALSE(host.Shows("Moved"));

    // The view goes on: the next move, whole, is one step.
    host.failing.failAfter = 1000;
    host.Type("MOVE 10,10 20,20");
    // From x 99 to 109 is one displacement of 10, so nothing of the failed move was left behind.
    EXPECT_EQ(Ends(*host.Curves().GetItem(99)), "(109,10)-(109,11)");
    EXPECT_TRUE(host.Shows("Moved 100 objects")) << host.Text();
    EXPECT_TRUE(host.drawing.GetUndoManager().CanUndo());
}

TEST(FaultRecovery, AFaultAtAClickedPointIsRecoveredToo)
{
    CFailingHost host;
    for (int i = 0; i < 3; ++i)
        host.AddLine(i, 0, i, 1);
    host.failing.failAfter = 1;
    host.Type("MOVE");
    host.view.clickActive = true;
    host.view.ProcessPointStep(0, 0, 100, 100, 0, false);
    // The second point completes the displacement and starts the move, so the fault arises inside
    // this call.
    host.view.ProcessPointStep(5, 5, 120, 80, 0, false);
    EXPECT_EQ(Ends(*host.Curves().GetItem(0)), "(0,0)-(0,1)");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0], "CViewCad::LButtonUp|entity refused the move");
    EXPECT_EQ(host.view.command, cadview::CMD_NONE);
    EXPECT_FALSE(host.drawing.GetUndoManager().CanUndo());
}

} // namespace
