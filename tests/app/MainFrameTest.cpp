/*
 * Drives the running main window and checks its tabs, bars, combo boxes, status panes, hand-overs
 * and failing commands. MainFrameTest adds two helpers to the running program: one opens a small
 * file as a drawing, the other sends a path from a second thread while this thread keeps the
 * window alive. Checks usually follow a round of event processing, because the window may update
 * itself later than the call that changed it. The tests of file names and default layouts call
 * plain functions and need no window.
 */
#include "app/ControlStatusBar.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "ui/WindowHelpers.h"
#include "drawing/styles/ColorPalette.h"
#include "core/ActionLog.h"
#include "core/Globals.h"
#include "platform/HandOverChannel.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/SystemMetrics.h"

#include "ShellFixture.h"
#include "TestDocuments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>

#include <future>
#include <stdexcept>
#include <sys/stat.h>

namespace {

class MainFrameTest : public RunningShellTest {
protected:
    // The file holds only a placeholder text, which is enough for a document to open. The result
    // is returned unchecked, after pending events have run, so tabs and titles can be read right
    // away.
    CDocument* OpenDrawing(const char* name)
    {
        const std::string path = (m_root / name).string();
        WriteBytes(path, "drawing");
        CDocument* document = app->OpenDocumentFile(path.c_str());
        ProcessEvents();
        return document;
    }

    // Hands a path over from another thread while this one serves the window.
    bool HandOver(const std::string& path)
    {
        // The async policy forces a real thread. A deferred call would run only inside get(), and
        // wait_for would never report it ready. The path is captured by value, so the thread has
        // its own copy.
        auto sent = std::async(std::launch::async, [path] { return SendHandOver(CVelmoraApp::kProfileName, path); });
        QElapsedTimer clock;
        clock.start();
        // The wait of 0 ms only asks for the state; the time goes into processing events, up to 20
        // ms a turn. After 8 seconds the loop gives up, and get() below then blocks until the
        // sender returns.
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && clock.elapsed() < 8000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ProcessEvents();
        return sent.get();
    }
};

TEST_F(MainFrameTest, TabBarShowsFromTheSecondDocumentOn)
{
    CMdiTabBar& tabs = frame->GetTabBar();
    OpenDrawing("one.kv1");
    EXPECT_FALSE(tabs.IsWindowVisible());
    CDocument* second = OpenDrawing("two.kv1");
    ASSERT_TRUE(tabs.IsWindowVisible());
    ASSERT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetItemText(0), "one.kv1");
    EXPECT_EQ(tabs.GetItemText(1), "two.kv1");
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // The new name must reach the tab of this document alone, at the same index.
    second->SetPathName((m_root / "renamed.kv1").string().c_str(), false);
    ProcessEvents();
    EXPECT_EQ(tabs.GetItemText(1), "renamed.kv1");
    EXPECT_EQ(tabs.GetItemText(0), "one.kv1");
    second->OnCloseDocument();
    ProcessEvents();
    frame->OnUpdateFrameTitle(true);
    EXPECT_EQ(tabs.GetItemCount(), 1);
    EXPECT_FALSE(tabs.IsWindowVisible());
}

TEST_F(MainFrameTest, ChoosingATabActivatesItsDocument)
{
    OpenDrawing("one.kv1");
    OpenDrawing("two.kv1");
    CMdiTabBar& tabs = frame->GetTabBar();
    auto* bar = qobject_cast<QTabBar*>(tabs.GetWidget());
    ASSERT_TRUE(bar);
    // The second drawing is current at index 1, so 0 is a real change; QTabBar emits
    // currentChanged only then. Setting the index on the Qt widget tests the way from tab to
    // document.
    bar->setCurrentIndex(0);
    ProcessEvents();
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument()->GetTitle(), "one.kv1");
    EXPECT_EQ(frame->GetWindowText(), "Velmora QE 3.07 - one.kv1");
}

TEST_F(MainFrameTest, BarVisibilityModes)
{
    // Visibility and the remembered state are separate. Mode 1 shows the bar and remembers it as
    // shown, 0 hides it and remembers that, and -3 hides it but leaves the remembered state alone.
    // Modes 7 and -2 both bring back a bar that is remembered as shown.
    struct Step {
        int mode;
        bool visible;
        int remembered;
    };
    // Each step from bar 278 hidden and remembered shown.
    const Step steps[] = {{1, true, 1}, {0, false, 0}, {-3, false, 1}, {7, true, 1}, {-2, true, 1}};
    for (const Step& step : steps) {
        // These two calls restore the same starting point, so no step depends on the one before.
        SetToolbarShown(278, 1);
        frame->SetBarVisibility(278, -3, false);
        frame->SetBarVisibility(278, step.mode, false);
        EXPECT_EQ(frame->GetBar(278)->IsWindowVisible(), step.visible) << step.mode;
        EXPECT_EQ(IsToolbarShown(278), step.remembered) << step.mode;
    }
    frame->SetBarVisibility(278, 1, false);
    // After mode 2 the bar is still visible although 0 is remembered, so the two states can
    // differ.
    frame->SetBarVisibility(278, 2, false);
    EXPECT_TRUE(frame->GetBar(278)->IsWindowVisible());
    EXPECT_EQ(IsToolbarShown(278), 0);
    // Mode -1 turns the remembered state round and the bar follows it. Here 0 becomes 1 and the
    // visible bar stays; the next call makes it 0 and hides the bar. Had it gone by visibility,
    // this first call would have hidden it.
    frame->SetBarVisibility(278, -1, false);
    EXPECT_TRUE(frame->GetBar(278)->IsWindowVisible());
    EXPECT_EQ(IsToolbarShown(278), 1);
    frame->SetBarVisibility(278, -1, false);
    EXPECT_FALSE(frame->GetBar(278)->IsWindowVisible());
    EXPECT_EQ(IsToolbarShown(278), 0);
}

TEST_F(MainFrameTest, ClosingTheLastDocumentBringsTheMainBarBack)
{
    CDocument* document = OpenDrawing("one.kv1");
    frame->HideAllBars();
    frame->SetBarVisibility(278, 1, true);
    document->OnCloseDocument();
    ProcessEvents();
    // Runs the idle update by hand before the bars are checked: with no document left, bar 128 has
    // to be back and 278 gone, even though 278 was the one shown.
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->GetBar(128)->IsWindowVisible());
    EXPECT_FALSE(frame->GetBar(278)->IsWindowVisible());
}

TEST_F(MainFrameTest, FormatBarsCarryTheirCombos)
{
    // The layer and colour boxes are narrower on screens less than 1024 pixels wide: 200 and 100
    // instead of 250 and 120. The two hatch boxes keep their widths.
    const bool narrow = GetSystemMetrics(SM_CXSCREEN) < 1024;
    const int layer = narrow ? 200 : 250;
    const int color = narrow ? 100 : 120;
    EXPECT_EQ(frame->GetBar(325)->GetItemRect(ID_LAYER_COMBO).Width(), layer);
    EXPECT_EQ(frame->GetBar(325)->GetItemRect(ID_COLOR_COMBO).Width(), color);
    EXPECT_EQ(frame->GetBar(325)->GetItemRect(ID_HATCH_COLOR).Width(), 120);
    EXPECT_EQ(frame->GetBar(325)->GetItemRect(ID_HATCH_TRANSPARENCY).Width(), 80);
    EXPECT_EQ(frame->GetBar(134)->GetItemRect(ID_LAYER_COMBO).Width(), layer);
    // The opened list has its own width of 300, more than the closed box has on either kind of
    // screen.
    EXPECT_EQ(frame->GetCadLayerCombo().GetDroppedWidth(), 300);
}

TEST_F(MainFrameTest, HatchColourBoxHoldsTheFillColourRows)
{
    CComboBoxSuper& hatch = frame->GetHatchColorCombo();
    // ByBoundary, the standard colours 1 to 9 with their swatches, more colours.
    ASSERT_EQ(hatch.GetCount(), 11);
    EXPECT_EQ(hatch.GetLBText(0), "  ByBoundary");
    EXPECT_EQ(hatch.GetItemValue(0), -1);
    EXPECT_EQ(hatch.GetItemRecord(0)->image, -1);
    // The colour number equals the row, but its swatch is one lower, because the first row has no
    // picture: row 9 holds colour 9 and image 8, the last of the nine.
    for (int row = 1; row <= 9; ++row) {
        EXPECT_EQ(hatch.GetItemValue(row), row);
        EXPECT_EQ(hatch.GetItemRecord(row)->image, row - 1);
    }
    EXPECT_EQ(hatch.GetLBText(1), "  " + CColorPalette::GetColorName(1));
    EXPECT_EQ(hatch.GetItemValue(10), -4);
    EXPECT_EQ(hatch.GetImageList().GetImageCount(), 9);
}

TEST_F(MainFrameTest, LineColourBoxHoldsTheLineColourRowsBeforeAnyDrawingIsOpen)
{
    // With no child frame, the rows cannot have come from an open drawing.
    ASSERT_TRUE(frame->GetChildFrames().empty());
    CComboBoxSuper& line = frame->GetCadColorCombo();
    // ByLayer in colour 7, ByBlock, the standard colours 1 to 9, more colours.
    ASSERT_EQ(line.GetCount(), 12);
    EXPECT_EQ(line.GetItemValue(0), -1);
    // Swatches count from 0, so colour 7 has image 6.
    EXPECT_EQ(line.GetItemRecord(0)->image, 6);
    EXPECT_EQ(line.GetItemValue(1), -2);
    // Two rows stand before the standard colours, so row 2 holds colour 1 and row 10 holds colour
    // 9.
    for (int row = 2; row <= 10; ++row)
        EXPECT_EQ(line.GetItemValue(row), row - 1);
    EXPECT_EQ(line.GetItemValue(11), -4);
    EXPECT_EQ(line.GetImageList().GetImageCount(), 9);
}

TEST_F(MainFrameTest, BarPlacesAreKeptBetweenRuns)
{
    EXPECT_TRUE(frame->IsFirstLayout());
    // The first session is ended completely, so the second can know the bar places only from what
    // was stored.
    app->GetMainFrame()->DestroyWindow();
    app->ExitInstance();
    app.reset();
    ProcessEvents();
    ASSERT_TRUE(Start());
    // Asked through app again, because the window of the first session was destroyed above.
    EXPECT_FALSE(app->GetMainFrame()->IsFirstLayout());
}

TEST_F(MainFrameTest, HandedOverDrawingOpensAndBringsTheWindowForward)
{
    const std::string path = (m_root / "handed.kv1").string();
    WriteBytes(path, "drawing");
    ASSERT_TRUE(HandOver(path));
    // An assertion, because the next line reads through the active child window.
    ASSERT_EQ(frame->GetChildFrames().size(), 1u);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument()->GetPathName(), path.c_str());
}

TEST_F(MainFrameTest, HandedOverPathsThatAreNoDrawingFilesOpenNothing)
{
    // The pipe has a drawing's extension but is no regular file. Opening one for reading normally
    // blocks until a writer comes, which would freeze the window.
    const std::string fifo = (m_root / "pipe.kv1").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/null"), fifo, (m_root / "missing.kv1").string(),
                                    std::string("relative.kv1"), (m_root / "text.txt").string()})
        EXPECT_TRUE(HandOver(path)) << path;
    // A text of 1 << 20, or 1,048,576, characters is refused, and here the sender is told so.
    EXPECT_FALSE(HandOver(std::string(1 << 20, 'a')));
    EXPECT_TRUE(frame->GetChildFrames().empty());
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(reporter.messages.empty());
}

struct ExtensionCase {
    const char* path;
    bool drawing;
};

class DrawingFileNameTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DrawingFileNameTest, ByExtension)
{
    EXPECT_EQ(IsDrawingFileName(GetParam().path), GetParam().drawing) << GetParam().path;
}

// Upper and lower case count the same. Only the end of the last path part decides, so a folder
// named a.kv1 and a name ending in .kv1.txt do not make a drawing.
INSTANTIATE_TEST_SUITE_P(Names, DrawingFileNameTest,
                         ::testing::Values(ExtensionCase{"/a/b.kv1", true}, ExtensionCase{"/a/b.KV2", true},
                                           ExtensionCase{"/a/b.dxf", true}, ExtensionCase{"/a/b.kv3", false},
                                           ExtensionCase{"/a.kv1/b", false}, ExtensionCase{"/a/b", false},
                                           ExtensionCase{"/a/b.kv1.txt", false}));

TEST(DefaultLayout, ChosenByScreenHeight)
{
    // Each layout begins at its own height: 1024 and more gives L1024, 768 to 1023 gives L768, and
    // anything lower gives L600.
    EXPECT_STREQ(DefaultLayoutName(1024), "L1024");
    EXPECT_STREQ(DefaultLayoutName(1200), "L1024");
    EXPECT_STREQ(DefaultLayoutName(1023), "L768");
    EXPECT_STREQ(DefaultLayoutName(768), "L768");
    EXPECT_STREQ(DefaultLayoutName(767), "L600");
}

class StatusBarTest : public MainFrameTest {};

TEST_F(StatusBarTest, PanesCannotRepeatAndTheLastStays)
{
    CControlStatusBar& bar = frame->GetStatusBar();
    // The bar starts with one pane at index 0, so index 1 adds at the end.
    EXPECT_TRUE(bar.InsertPane(5001, 1));
    EXPECT_FALSE(bar.InsertPane(5001, 1));
    // A position past the end or below 0 is refused, not moved into range.
    EXPECT_FALSE(bar.InsertPane(5002, 5));
    EXPECT_FALSE(bar.InsertPane(5002, -1));
    EXPECT_TRUE(bar.RemovePane(5001));
    EXPECT_FALSE(bar.RemovePane(5001));
    // This is the only pane left, and the bar keeps it.
    EXPECT_FALSE(bar.RemovePane(bar.GetItemID(0)));
    EXPECT_EQ(bar.GetCount(), 1);
}

TEST_F(StatusBarTest, ControlOfARemovedPaneIsHiddenAndLivesOn)
{
    CControlStatusBar& bar = frame->GetStatusBar();
    ASSERT_TRUE(bar.InsertPane(5001, 1));
    CControlStatusBar::PaneInfo info;
    // The pane's data is read, changed and written back, so the other values stay as they were.
    ASSERT_TRUE(bar.GetPaneInfoText(1, info));
    info.width = 150;
    bar.SetPaneInfoText(1, info);
    // The box belongs to this test, and the bar only places, enables and hides it.
    CComboBox combo;
    combo.Create(&bar, 5001, CRect{0, 0, 10, 10});
    // No pane has the id 5999, so there is no place for the control.
    EXPECT_FALSE(bar.AddPaneControl(combo, 5999, false));
    ASSERT_TRUE(bar.AddPaneControl(combo, 5001, false));
    CRect pane;
    bar.GetItemRect(1, pane);
    CRect placed;
    // This rectangle is in screen coordinates and the pane's is in those of the bar, so the corner
    // is converted before the two are compared.
    combo.GetWindowRect(placed);
    CPoint origin{placed.left, placed.top};
    bar.ScreenToClient(origin);
    EXPECT_EQ(origin.x, pane.left + 2);
    // The pane is 3 * 2 wider than its text width, and the control leaves 2 free on each side: 150
    // + 6 - 4 = 152.
    EXPECT_EQ(placed.Width(), 150 + 3 * 2 - 4);
    info.style = SBPS_DISABLED;
    bar.SetPaneInfoText(1, info);
    EXPECT_FALSE(combo.IsWindowEnabled());
    frame->RemoveExtraStatusPanes();
    EXPECT_EQ(bar.GetCount(), 1);
    EXPECT_TRUE(combo.IsWindow());
    EXPECT_FALSE(combo.IsWindowVisible());
}

// Binds a command on a real CMainFrame: its protected binder is reached through a member pointer
// taken in a derived scope, never through a downcast to a type the frame is not.
struct CommandBinder : CMainFrame {
    static void Bind(CMainFrame& target, UINT id, const char* place, std::function<void()> handler)
    {
        // Naming the member through the derived struct satisfies the rule for protected access;
        // calling target.BindCommand directly would not compile here. The pointer's type names
        // CCmdTarget, so it can be applied to any CMainFrame.
        void (CCmdTarget::*bind)(UINT, const char*, std::function<void()>) = &CommandBinder::BindCommand;
        (target.*bind)(id, place, std::move(handler));
    }
};

class CommandFaultTest : public MainFrameTest {};

TEST_F(CommandFaultTest, ExceptionInACommandIsLoggedAndReportedOnceAndTheWindowGoesOn)
{
    g_ActionLog.clear();
    // One answer for each expected message: Ok to the problem, No to the question about an email.
    reporter.answers = {Answer::Ok, Answer::No};
    CommandBinder::Bind(*frame, 40999, "CMainFrame::OnBroken",
                        [] { throw std::runtime_error("vector too long"); });
    // A command that throws still counts as handled.
    EXPECT_TRUE(frame->OnCmdMsg(40999));
    // The place is logged twice, followed by the text of the exception; the size is asserted
    // before the entries are read.
    ASSERT_EQ(g_ActionLog.size(), 3u);
    EXPECT_EQ(g_ActionLog[0], "CMainFrame::OnBroken");
    EXPECT_EQ(g_ActionLog[1], "CMainFrame::OnBroken");
    EXPECT_EQ(g_ActionLog[2], "vector too long");
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_NE(reporter.messages[0].text.Find("execution problem"), -1);
    EXPECT_NE(reporter.messages[1].text.Find("sending an email"), -1);
    // The same failure again brings no further message, so the count stays at 2.
    frame->OnCmdMsg(40999);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(frame->IsWindowVisible());
}

}  // namespace
