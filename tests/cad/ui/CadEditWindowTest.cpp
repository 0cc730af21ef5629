// Editing in the CAD window with real keys and menu clicks: the Undo and
// Redo items name the step, the clipboard items follow the selection and
// the clipboard file, and a copy in one window pastes in another.

#include "CadShellFixture.h"

#include "cad/ViewCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "drawing/document/CurvesClipboardFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MenuClicks.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "app/MainFrameCommands.h"
#include "cad/ui/CadWindowCommands.h"
#include "support/TestFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Drives CAD windows through typed command words, menu clicks and key presses, then checks the
// outcome in the drawing's curves, the text transcript and the menu items. The tests first
// establish a known selection, run a step, and compare coordinates or object counts taken
// beforehand. Menu items are looked up again after a change, because the lookup is what brings
// their text and enabled state up to date. The derived fixture adds a one-line drawing and Ctrl
// key presses for the tests that need an active window.
class CadEditWindowTest : public CadShellTest {
protected:
    static std::string Transcript(CViewCadWindow& window) { return window.Model().Transcript().GetText().str(); }

    QAction* EditItem(UINT id) const { return MenuItem("Edit", id); }
};

TEST_F(CadEditWindowTest, TheUndoAndRedoItemsNameTheMoveTheyReplay)
{
    CViewCadWindow* window = OpenSample("walk.dxf");
    ASSERT_TRUE(window);
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    ASSERT_GT(curves.GetCount(), 0);
    QAction* undo = EditItem(ID_CAD_UNDO);
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled());
    // Qt keeps the shortcut in the item's text after a tab, so the comparisons include it.
    EXPECT_EQ(undo->text(), "Undo\tCtrl+Z");

    Type(*window, "AI_SELALL");
    const int selected = window->CountSelected();
    ASSERT_GT(selected, 0);
    CPoint2D before;
    // Picks a selected plain line whose start point can be followed. The index is kept and the
    // entity fetched again after each step, so the test counts on move, undo and redo keeping the
    // order of the curves.
    const int first = [&] {
        for (int i = 0; i < curves.GetCount(); ++i)
            if (curves.GetItem(i)->IsSelected() && curves.GetItem(i)->GetKind() == CTLXCurve::kLine)
                return i;
        return -1;
    }();
    // Stops here when no selected line was found, before -1 is used as an index.
    ASSERT_GE(first, 0);
    curves.GetItem(first)->GetEndPointRec(0, before);
    // The two points are a base and a destination, so the shift is their difference, (10,10): a
    // line starting at (3,4) would then start at (13,14).
    Type(*window, "MOVE 10,10 20,20");
    // The step's description says "Moving", while the transcript line for the finished command
    // says "Moved". The Undo and Redo items and their transcript lines all reuse the first form.
    const std::string moving = "Moving " + std::to_string(selected) + " objects";
    EXPECT_NE(Transcript(*window).find("Moved " + std::to_string(selected) + " objects"), std::string::npos)
        << Transcript(*window);
    CPoint2D after;
    curves.GetItem(first)->GetEndPointRec(0, after);
    EXPECT_NEAR(after.x - before.x, 10, 1e-9);
    EXPECT_NEAR(after.y - before.y, 10, 1e-9);
    undo = EditItem(ID_CAD_UNDO);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "Undo: " + moving + "\tCtrl+Z");

    // Clicked by its current text, since the caption now includes the step's name.
    ClickMenuItem(*app->GetMainFrame(), "Edit", undo->text());
    curves.GetItem(first)->GetEndPointRec(0, after);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NE(Transcript(*window).find("Cancelled: " + moving), std::string::npos) << Transcript(*window);
    QAction* redo = EditItem(ID_CAD_REDO);
    ASSERT_TRUE(redo);
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text().toStdString(), "Redo: " + moving + "\tCtrl+Y");
    ClickMenuItem(*app->GetMainFrame(), "Edit", redo->text());
    EXPECT_NE(Transcript(*window).find("Redo: " + moving), std::string::npos) << Transcript(*window);
    curves.GetItem(first)->GetEndPointRec(0, after);
    EXPECT_NEAR(after.x - before.x, 10, 1e-9);
}

TEST_F(CadEditWindowTest, ClipboardItemsFollowTheSelectionAndACopyPastesInAnotherWindow)
{
    CViewCadWindow* source = OpenSample("source.dxf");
    ASSERT_TRUE(source);
    Type(*source, "AI_SELNONE");
    // The copy and cut items are grey for want of a selection, the paste items for want of
    // clipboard contents. The test therefore relies on no usable clipboard file being present when
    // it starts.
    for (UINT id : {ID_CAD_COPY_CLIP, ID_CAD_CUT_CLIP, ID_CAD_COPY_BASE, ID_CAD_PASTE_CLIP, ID_CAD_PASTE_ORIGINAL}) {
        QAction* item = EditItem(id);
        ASSERT_TRUE(item) << id;
        EXPECT_FALSE(item->isEnabled()) << id;
    }
    Type(*source, "AI_SELALL");
    for (UINT id : {ID_CAD_COPY_CLIP, ID_CAD_CUT_CLIP, ID_CAD_COPY_BASE})
        EXPECT_TRUE(EditItem(id)->isEnabled()) << id;
    // Counted before the copy, so that the same number can be expected in both transcripts and in
    // the target's undo description.
    const int copied = source->CountSelected();
    ClickMenuItem(*app->GetMainFrame(), "Edit", "Copy");
    EXPECT_NE(Transcript(*source).find("Copied " + std::to_string(copied) + " objects"), std::string::npos);
    EXPECT_TRUE(EditItem(ID_CAD_PASTE_ORIGINAL)->isEnabled());

    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* target = ActiveWindow();
    // Were the new window not active, the paste would land in the source and the extents would be
    // compared with themselves.
    ASSERT_TRUE(target && target != source);
    EXPECT_TRUE(EditItem(ID_CAD_PASTE_ORIGINAL)->isEnabled());
    ClickMenuItem(*app->GetMainFrame(), "Edit", "Paste to Original Coordinates");
    EXPECT_NE(Transcript(*target).find("Pasted " + std::to_string(copied) + " objects"), std::string::npos)
        << Transcript(*target);
    CBoundingBox from;
    CBoundingBox to;
    // The extents can match because the whole source was selected and the target was new: an
    // object left out, or one already there, could change the box.
    source->GetDrawing().GetExtents(from);
    target->GetDrawing().GetExtents(to);
    EXPECT_NEAR(to.left, from.left, 1e-6);
    EXPECT_NEAR(to.bottom, from.bottom, 1e-6);
    EXPECT_NEAR(to.right, from.right, 1e-6);
    EXPECT_NEAR(to.top, from.top, 1e-6);
    EXPECT_EQ(target->GetDrawing().GetUndoManager().GetUndoDescription().str(),
              "Pasting of " + std::to_string(copied) + " objects");

    // The file gone or damaged behind the program's back: Paste goes grey.
    const std::string file = CCurvesClipboardFile::GetClipboardMapFileName().str();
    // The good contents are kept so that the file can be put back after both failures.
    const std::string bytes = ReadBytes(file);
    fs::remove(file);
    EXPECT_FALSE(EditItem(ID_CAD_PASTE_CLIP)->isEnabled());
    // Overwrites the first two bytes and keeps the length, so the item has to judge the contents
    // and not just the file's presence or size.
    WriteBytes(file, "\x01\x02" + bytes.substr(2));
    EXPECT_FALSE(EditItem(ID_CAD_PASTE_CLIP)->isEnabled());
    // With the same bytes back the item is enabled again, so an earlier refusal must not be
    // remembered.
    WriteBytes(file, bytes);
    EXPECT_TRUE(EditItem(ID_CAD_PASTE_CLIP)->isEnabled());
}

TEST_F(CadEditWindowTest, MakeObjectsLayerCurrentTakesTheFirstSelectedEntitysLayer)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto curves = std::make_unique<CTLXCurves>();
    const int other = curves->GetLayers().AddLayer(CTLXLayer("Ribs"));
    ASSERT_GT(other, 0);
    CTLXCurve& line = *curves->AddNew();
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    line.SetLayer(static_cast<int16_t>(other));
    // Ownership passes to the drawing and the local pointer is null afterwards, so later checks
    // reach the curves through the window.
    window->GetDrawing().SetCurves("", std::move(curves));
    // Without this precondition the last check could pass even if the menu click did nothing.
    ASSERT_NE(window->GetDrawing().GetCurves()->GetLayers().GetCurrentIndex(), other);
    ASSERT_TRUE(ShownMenuBar(*app->GetMainFrame()));
    auto item = [&] { return MenuItem("Format", ID_CAD_LAYER_OF_OBJECT); };
    ASSERT_TRUE(item());
    EXPECT_FALSE(item()->isEnabled());
    Type(*window, "AI_SELALL");
    EXPECT_TRUE(item()->isEnabled());
    ClickMenuItem(*app->GetMainFrame(), "Format", "Make Object's layer current");
    EXPECT_EQ(window->GetDrawing().GetCurves()->GetLayers().GetCurrentIndex(), other);
}


class CadEditKeysTest : public CadEditWindowTest {
protected:
    // A new drawing holding the line (0,0)-(10,0), selected, with the
    // main window active so that its keys reach the command line.
    CViewCadWindow* NewWindowWithLine()
    {
        auto curves = std::make_unique<CTLXCurves>();
        curves->AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
        // A null result stands for either failure, no window or a main window that did not become
        // active, so callers need one check.
        CViewCadWindow* window = NewDrawingWith(std::move(curves));
        if (!window)
            return nullptr;
        Type(*window, "AI_SELALL");
        QWidget* main = app->GetMainFrame()->GetWidget();
        main->activateWindow();
        // Activation is a request that the window system answers later, hence the wait before keys
        // are sent.
        return QTest::qWaitForWindowActive(main) ? window : nullptr;
    }
    static void Press(CViewCadWindow& window, Qt::Key key)
    {
        // Control is added to the given key, which goes straight to the edit panel's widget.
        QTest::keyClick(window.GetEditPanel()->GetWidget(), key, Qt::ControlModifier);
        ProcessEvents();
    }
    static double StartX(CViewCadWindow& window)
    {
        // Reads the first curve, so the drawing must not be empty. For the fixture's line the
        // value is 0 when untouched and 10 after a move by (10,10).
        CPoint2D start;
        window.GetDrawing().GetCurves()->GetItem(0)->GetEndPointRec(0, start);
        return start.x;
    }
};

TEST_F(CadEditKeysTest, CtrlZAndCtrlYUndoAndRedoAMove)
{
    CViewCadWindow* window = NewWindowWithLine();
    ASSERT_TRUE(window);
    Type(*window, "MOVE 10,10 20,20");
    // Must hold before the undo: if the move had not run, the start would already be 0 and the
    // undo check would prove nothing.
    ASSERT_DOUBLE_EQ(StartX(*window), 10);
    Press(*window, Qt::Key_Z);
    EXPECT_DOUBLE_EQ(StartX(*window), 0);
    EXPECT_NE(Transcript(*window).find("Cancelled: Moving 1 objects"), std::string::npos) << Transcript(*window);
    Press(*window, Qt::Key_Y);
    EXPECT_DOUBLE_EQ(StartX(*window), 10);
    EXPECT_NE(Transcript(*window).find("Redo: Moving 1 objects"), std::string::npos) << Transcript(*window);
}

// The clipboard keys run the curves clipboard's commands, not the command
// line's text paste.
TEST_F(CadEditKeysTest, CtrlCCtrlXAndCtrlVRunTheCurvesClipboardCommands)
{
    CViewCadWindow* window = NewWindowWithLine();
    ASSERT_TRUE(window);
    // Bait for the paste below: if Ctrl+V took the text route, this word would show up in the
    // transcript as "ZOOM".
    QGuiApplication::clipboard()->setText("zoom");
    Press(*window, Qt::Key_C);
    EXPECT_NE(Transcript(*window).find("Copied 1 objects"), std::string::npos) << Transcript(*window);
    // Works on the selection that Ctrl+C left in place; after the cut nothing is selected.
    Press(*window, Qt::Key_X);
    EXPECT_NE(Transcript(*window).find("Cut 1 objects"), std::string::npos) << Transcript(*window);
    EXPECT_EQ(window->CountSelected(), 0);
    Press(*window, Qt::Key_V);
    ASSERT_TRUE(app->GetMainFrame()->Commands().LastCommand());
    EXPECT_STREQ(app->GetMainFrame()->Commands().LastCommand()->word, "PASTECLIP");
    EXPECT_EQ(Transcript(*window).find("ZOOM"), std::string::npos) << Transcript(*window);
}

TEST_F(CadEditKeysTest, PasteTextAppendsTheClipboardsFirstLineUpperCased)
{
    CViewCadWindow* window = NewWindowWithLine();
    ASSERT_TRUE(window);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The system clipboard outlives a single test, so text left by an earlier one would enable the
    // item.
    clipboard.clear();
    ASSERT_FALSE(ClipboardHasText());
    QAction* item = EditItem(ID_CAD_PASTE_TEXT);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());

    // Two lines with different endings: just "move 1,1" may reach the command line, and "erase"
    // must neither appear nor run.
    clipboard.setText("move 1,1\r\nerase\n");
    EXPECT_TRUE(ClipboardHasText());
    // The clipboard text is read back unchanged; trimming to one line and upper-casing belong to
    // the paste command.
    EXPECT_EQ(GetClipboardText().str(), "move 1,1\r\nerase\n");
    item = EditItem(ID_CAD_PASTE_TEXT);
    ASSERT_TRUE(item->isEnabled());
    ClickMenuItem(*app->GetMainFrame(), "Edit", "Paste text to command line");
    // Compares the last 8 characters, the length of "MOVE 1,1", so nothing may follow the pasted
    // text, not even a line break.
    EXPECT_EQ(window->Model().Transcript().GetText().str().substr(Transcript(*window).size() - 8), "MOVE 1,1")
        << Transcript(*window);
    // The pasted text waits for Return, so the line has not moved yet.
    EXPECT_DOUBLE_EQ(StartX(*window), 0);
    // The leading space separates the points and completes "MOVE 1,1 2,1". The shift is (1,0),
    // which takes the start from 0 to 1.
    QTest::keyClicks(window->GetEditPanel()->GetWidget(), " 2,1");
    QTest::keyClick(window->GetEditPanel()->GetWidget(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(StartX(*window), 1);
}

}  // namespace
