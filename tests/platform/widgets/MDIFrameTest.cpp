/*
 * Tests a multiple-document frame with its documents, views, menus, tool bars, status bar and
 * recent files. The fixture registers a document template with the application, whose factories
 * make a CTestDocument, a child frame and a CTestView for each opened file. Handlers write a word
 * to g_heard, so a test sends command ids into the frame and reads off who answered and in which
 * order. Frame changes are partly finished by queued events, which is why ProcessEvents stands
 * between an action and its checks.
 */
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/ToolBar.h"
#include "platform/widgets/View.h"

#include "support/TestFolder.h"
#include "MenuClicks.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

constexpr UINT kFrameMenu = 9100;
constexpr UINT kDocumentMenu = 9200;
constexpr UINT kToolBar = 9300;

// Every command the test forms carry.
const CommandRow kCommands[] = {
    {ID_FILE_NEW, "NEW", 0, 0, 11},        {ID_FILE_OPEN, "OPEN", 0, 0, 11},       {ID_FILE_CLOSE, "CLOSE", 0, 0, 11},
    {ID_FILE_SAVE, "SAVE", 0, 0, 11},      {ID_FILE_SAVE_AS, "SAVEAS", 0, 0, 11},  {ID_FILE_MRU_FILE1, "RECENT", 0, 0, 11},
    {ID_APP_EXIT, "EXIT", 0, 0, 11},       {40001, "FIRST", 0, 0, 5},              {40002, "SECOND", 0, 0, 5},
    {40003, "THIRD", 0, 0, 5},             {40004, "", 0, 0, 7},                   {40005, "FIFTH", 0, 0, 5},
    {40010, "VIEW", 0, 0, 5},
};

// The first text holds the template's settings, split at line breaks. From it come the names of
// new documents, "TestDoc1" and "TestDoc2", and the extension .tst1 that decides which paths the
// template takes.
const StringRow kStrings[] = {{kDocumentMenu, "\nTestDoc\nTestDoc\nTest files\n.tst1"}, {59137, "CAP"}};

// Shared by all handlers below and emptied in SetUp, so no test sees the words of another.
std::vector<std::string> g_heard;
// The frame a view still knew when its window went.
const CMDIChildWnd* g_frameOfGoneView = nullptr;

// Its command 40001 is bound in the frame as well; the word heard tells which of the two came
// first.
class CTestDocument : public CDocument {
public:
    CTestDocument()
    {
        BindCommand(40001, "CTestDocument::OnFirst", [] { g_heard.push_back("document"); });
    }
    // No file is read: opening succeeds unless the path contains "bad". The tests can therefore
    // use paths that do not exist.
    bool OnOpenDocument(const char* path) override { return CString(path).Find("bad") < 0; }
};

class CTestView : public CView {
public:
    CTestView()
    {
        BindCommand(40010, "CTestView::OnViewCommand", [] { g_heard.push_back("view"); });
    }

protected:
    // Records the frame that the view can still reach at the moment its window is destroyed.
    void OnDestroy() override { g_frameOfGoneView = GetParentFrame(); }
};

// A window with a command of its own.
class CTestWindow : public CWnd {
public:
    // Its id is bound nowhere else here, so it is heard only while this window takes part in the
    // routing.
    CTestWindow() { BindCommand(40011, "CTestWindow::OnOwn", [] { g_heard.push_back("replacement"); }); }
};

class CTestFrame : public CMDIFrameWnd {
public:
    CTestFrame()
    {
        BindCommand(40001, "CTestFrame::OnFirst", [] { g_heard.push_back("frame"); });
        BindCommand(40002, "CTestFrame::OnSecond", [] { g_heard.push_back("frame second"); });
        // The value is read each time the item is updated, so a test changes checked and then has
        // the menu updated again.
        BindUpdate(40005, [this](CCmdUI& ui) { ui.SetCheck(checked); });
        Commands().AddTable(kCommands);
    }
    int checked = 1;
};

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Test program")
    {
        // The frame binds this id too and is asked first, so the tests expect "frame second" and
        // not "application".
        BindCommand(40002, "CTestApp::OnSecond", [] { g_heard.push_back("application"); });
        SetProfileName("velmoraWidgetsTest");
    }
};

class MDIFrameTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The strings have to be registered before the template and the frame are made.
        RegisterStrings(kStrings, std::size(kStrings));
        g_heard.clear();
        // The template keeps these factories and calls them for each document: the document, its
        // child frame and its view.
        app.AddDocTemplate(std::make_unique<CDocTemplate>(
            kDocumentMenu, [] { return std::make_unique<CTestDocument>(); },
            [] { return std::make_unique<CMDIChildWnd>(); }, [] { return std::make_unique<CTestView>(); }));
        ASSERT_TRUE(frame.LoadFrame(kFrameMenu));
        app.m_pMainWnd = &frame;
        frame.GetWidget()->resize(800, 600);
        frame.GetWidget()->show();
    }

    // Documents are closed while the frame still exists, and the events let queued deletions
    // finish. The pointer is cleared because frame is declared after app and so is destroyed
    // first, which would leave app with a dangling main window.
    void TearDown() override
    {
        app.CloseAllDocuments();
        ProcessEvents();
        app.m_pMainWnd = nullptr;
    }

    // The visible menu bar's menus, updated as when they open.
    std::vector<QMenu*> ShowMenus()
    {
        std::vector<QMenu*> menus;
        // A frame can hold several menu bars, one for itself and one for documents; the hidden
        // ones are skipped.
        for (QMenuBar* bar : frame.GetWidget()->findChildren<QMenuBar*>()) {
            if (!bar->isVisible())
                continue;
            for (QMenu* menu : bar->findChildren<QMenu*>()) {
                emit menu->aboutToShow();
                menus.push_back(menu);
            }
        }
        return menus;
    }

    // Updates all visible menus on each call, then returns the first action with this command id,
    // or null. A test that wants fresh check marks or enabling has to call it again.
    QAction* MenuAction(UINT id)
    {
        for (QMenu* menu : ShowMenus()) {
            for (QAction* action : menu->actions()) {
                if (action->property("ctrlId").toUInt() == id)
                    return action;
            }
        }
        return nullptr;
    }

    // The order of these members matters: the folder must exist before the variable points to it,
    // and the variable must be set before app is made, so that its profile lands in the test's own
    // folder. They are destroyed in reverse.
    TestFolder folder;
    ScopedEnv config{"XDG_CONFIG_HOME", folder.path()};
    CTestApp app;
    CTestFrame frame;
};

TEST_F(MDIFrameTest, FrameWithoutItsMenuIsNotMade)
{
    CMDIFrameWnd frameless;
    // No menu has this id, so loading fails and no window may be left behind.
    EXPECT_FALSE(frameless.LoadFrame(4711));
    EXPECT_FALSE(frameless.IsWindow());
}

TEST_F(MDIFrameTest, CommandsGoToTheFrameThenTheApplication)
{
    // No document is open yet, so the frame itself is the first to answer 40001.
    EXPECT_TRUE(frame.OnCmdMsg(40001));
    EXPECT_TRUE(frame.OnCmdMsg(40002));
    EXPECT_FALSE(frame.OnCmdMsg(40099));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"frame", "frame second"}));
}

TEST_F(MDIFrameTest, ActiveDocumentComesFirst)
{
    CDocument* document = app.OpenDocumentFile("/tmp/a.tst1");
    ASSERT_TRUE(document);
    ProcessEvents();
    // GetChildFrames lists the active frame first.
    ASSERT_EQ(frame.MDIGetActive(), frame.GetChildFrames().front());
    frame.OnCmdMsg(40001);
    frame.OnCmdMsg(40010);
    frame.OnCmdMsg(40002);
    // With a document open, 40001 goes to the document and no longer to the frame, 40010 to the
    // view, and 40002, which neither of them handles, still reaches the frame.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"document", "view", "frame second"}));
}

// A window shown in place of the view takes its place in the frame and its
// commands; the view comes back hidden and shown, not remade.
TEST_F(MDIFrameTest, AWindowInPlaceOfTheViewTakesItsCommandsUntilTheViewIsBack)
{
    ASSERT_TRUE(app.OpenDocumentFile("/tmp/a.tst1"));
    ProcessEvents();
    CMDIChildWnd& child = *frame.MDIGetActive();
    // The widget's address is kept so that the end of the test can show that the same view came
    // back and not a new one.
    QWidget* view = child.GetActiveView()->GetWidget();
    const QRect place = view->geometry();
    CTestWindow replacement;
    ASSERT_TRUE(replacement.CreateChild(&child, 0, CRect{0, 0, 10, 10}, false));
    child.ShowInPlaceOfView(replacement);
    ProcessEvents();
    EXPECT_EQ(child.GetViewReplacement(), &replacement);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(replacement.IsWindowVisible());
    EXPECT_EQ(replacement.GetWidget()->geometry(), place);
    for (const UINT id : {40001u, 40010u, 40011u})
        frame.OnCmdMsg(id);
    // The document is left out together with the view, so 40001 falls through to the frame. 40010
    // finds nobody, and 40011 is answered by the replacement.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"frame", "replacement"}));

    child.RestoreView();
    ProcessEvents();
    g_heard.clear();
    EXPECT_EQ(child.GetViewReplacement(), nullptr);
    EXPECT_FALSE(replacement.IsWindowVisible());
    EXPECT_EQ(child.GetActiveView()->GetWidget(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), place);
    for (const UINT id : {40001u, 40010u, 40011u})
        frame.OnCmdMsg(id);
    // The routing is turned round again: the document and the view answer, and 40011 finds nobody.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"document", "view"}));
}

// While the active frame shows a window in place of its view the menu bar and
// the toolbars are hidden, the status bar stays; another frame coming in and
// the view coming back show them again as they were, at their places.
TEST_F(MDIFrameTest, TheBarsHideWhileTheActiveFrameShowsAWindowInPlaceOfItsView)
{
    CToolBar shown;
    CToolBar hidden;
    CStatusBar status;
    ASSERT_TRUE(shown.Create(frame, kToolBar));
    ASSERT_TRUE(hidden.Create(frame, kToolBar));
    ASSERT_TRUE(status.Create(frame, 0xE801));
    // The kept state knows bars by their names.
    hidden.GetWidget()->setObjectName("hidden");
    frame.DockToolBar(shown, DockSide::top);
    frame.DockToolBar(hidden, DockSide::left);
    // This bar is hidden by the user's choice, so it must stay hidden when the others are shown
    // again.
    hidden.ShowWindow(SW_HIDE);
    ASSERT_TRUE(app.OpenDocumentFile("/tmp/a.tst1"));
    ASSERT_TRUE(app.OpenDocumentFile("/tmp/b.tst1"));
    ProcessEvents();
    CMDIChildWnd& previewing = *frame.MDIGetActive();
    // The file opened last is active and listed first, so the back of the list is the frame of the
    // first file.
    CMDIChildWnd& other = *frame.GetChildFrames().back();
    ASSERT_NE(&previewing, &other);
    QMenuBar* menu = ShownMenuBar(frame);
    ASSERT_TRUE(menu);
    const QRect barPlace = shown.GetWidget()->geometry();
    // Compares the bars with the state before the replacement: the same menu bar, and the tool bar
    // at its old place, not just visible. The status bar has to be visible in either state.
    const auto expectBars = [&](bool barsShown, const char* when) {
        EXPECT_EQ(ShownMenuBar(frame), barsShown ? menu : nullptr) << when;
        EXPECT_EQ(shown.IsWindowVisible(), barsShown) << when;
        EXPECT_FALSE(hidden.IsWindowVisible()) << when;
        EXPECT_TRUE(status.IsWindowVisible()) << when;
        if (barsShown) {
            EXPECT_EQ(shown.GetWidget()->geometry(), barPlace) << when;
        }
    };
    CTestWindow replacement;
    ASSERT_TRUE(replacement.CreateChild(&previewing, 0, CRect{0, 0, 10, 10}, false));
    previewing.ShowInPlaceOfView(replacement);
    ProcessEvents();
    expectBars(false, "in place of the view");
    // The kept bar state is the user's, not the preview's.
    frame.SaveBarState("Bars");
    expectBars(false, "after saving the bars");
    frame.MDIActivate(other);
    ProcessEvents();
    expectBars(true, "another frame active");
    frame.MDIActivate(previewing);
    ProcessEvents();
    expectBars(false, "back to the frame in place of its view");
    previewing.RestoreView();
    ProcessEvents();
    expectBars(true, "the view back");
    // The state was saved while the bars were out of sight. Loading it must still show them, which
    // fails if the temporary hiding was saved too.
    ASSERT_TRUE(frame.LoadBarState("Bars"));
    ProcessEvents();
    expectBars(true, "the saved bars loaded");
}

TEST_F(MDIFrameTest, UnhandledCommandsAreDisabledAndChecksFollowTheirUpdate)
{
    // 40001 has a handler in the frame, 40003 has none anywhere, and 40005 has an update that sets
    // its check mark.
    QAction* first = MenuAction(40001);
    QAction* unhandled = MenuAction(40003);
    QAction* checked = MenuAction(40005);
    ASSERT_TRUE(first && unhandled && checked);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_TRUE(checked->isChecked());
    frame.checked = 0;
    // Looking the action up again runs the update, which now reads 0.
    EXPECT_FALSE(MenuAction(40005)->isChecked());
}

TEST_F(MDIFrameTest, DocumentsGetFramesTitlesAndTheirMenu)
{
    CDocument* first = app.OpenDocumentFile(nullptr);
    EXPECT_EQ(first, nullptr);  // no template fits an empty path
    app.OnCmdMsg(ID_FILE_NEW);
    app.OnCmdMsg(ID_FILE_NEW);
    ProcessEvents();
    const auto frames = frame.GetChildFrames();
    ASSERT_EQ(frames.size(), 2u);
    // Names are numbered from 1 in the order of creation, while the frames are listed with the
    // active one first, so TestDoc2 stands at the front.
    EXPECT_EQ(frames.front()->GetActiveDocument()->GetTitle(), "TestDoc2");
    EXPECT_EQ(frames.back()->GetActiveDocument()->GetTitle(), "TestDoc1");
    EXPECT_EQ(frame.GetWindowText(), "Test program - TestDoc2");
    frame.MDIActivate(*frames.back());
    ProcessEvents();
    // Activating a frame moves it to the front of the list, and the main title follows it.
    EXPECT_EQ(frame.GetChildFrames().front(), frames.back());
    EXPECT_EQ(frame.GetWindowText(), "Test program - TestDoc1");
}

TEST_F(MDIFrameTest, DocumentThatCannotOpenLeavesNothing)
{
    EXPECT_EQ(app.OpenDocumentFile("/tmp/bad.tst1"), nullptr);
    ProcessEvents();
    // When opening is refused, neither a child frame nor a document in the template may remain.
    EXPECT_TRUE(frame.GetChildFrames().empty());
    EXPECT_TRUE(app.GetDocTemplates().front()->GetDocuments().empty());
    // The extension fits no template, so the document is not even made.
    EXPECT_EQ(app.OpenDocumentFile("/tmp/other.xyz"), nullptr);
}

TEST_F(MDIFrameTest, ClosingTheLastFrameClosesTheDocument)
{
    CDocument* document = app.OpenDocumentFile("/tmp/closing.tst1");
    ASSERT_TRUE(document);
    ProcessEvents();
    frame.GetChildFrames().front()->MDIClose();
    ProcessEvents();
    EXPECT_TRUE(frame.GetChildFrames().empty());
    // The document goes with its last frame, without a call to close it.
    EXPECT_TRUE(app.GetDocTemplates().front()->GetDocuments().empty());
}

TEST_F(MDIFrameTest, ViewWhoseFrameIsGoneNoLongerReachesIt)
{
    ASSERT_TRUE(app.OpenDocumentFile("/tmp/view.tst1"));
    ProcessEvents();
    CMDIChildWnd* child = frame.GetChildFrames().front();
    // Set to a real frame first, so that the null at the end can only come from the view's
    // OnDestroy having run and found no frame.
    g_frameOfGoneView = child;
    child->MDIClose();
    ProcessEvents();
    EXPECT_TRUE(frame.GetChildFrames().empty());
    EXPECT_EQ(g_frameOfGoneView, nullptr);
}

TEST_F(MDIFrameTest, ModifiedDocumentAsksBeforeClosing)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CDocument* document = app.OpenDocumentFile("/tmp/modified.tst1");
    document->SetModifiedFlag();
    // Scripted replies for the question. Cancel stops the whole operation and gives false; No goes
    // on without saving and gives true.
    reporter.answers = {Answer::Cancel};
    EXPECT_FALSE(app.SaveAllModified());
    reporter.answers = {Answer::No};
    EXPECT_TRUE(app.SaveAllModified());
    ASSERT_EQ(reporter.messages.size(), 2u);
    // The question shows the file's name without its folder.
    EXPECT_EQ(reporter.messages[0].text, "Save changes to modified.tst1?");
}

TEST_F(MDIFrameTest, OpenedFilesEnterTheRecentList)
{
    app.LoadStdProfileSettings(4);
    // The first path is opened twice. It must move back to the front instead of being listed
    // again, which leaves two entries.
    for (const char* path : {"/tmp/1.tst1", "/tmp/2.tst1", "/tmp/1.tst1"})
        app.OpenDocumentFile(path);
    CRecentFileList& recent = *app.GetRecentFileList();
    ASSERT_EQ(recent.GetSize(), 2);
    EXPECT_EQ(recent[0], "/tmp/1.tst1");
    EXPECT_EQ(recent[1], "/tmp/2.tst1");
    // Leaving writes the list to the profile. A second application object with the same profile
    // name then has to read both entries back.
    app.ExitInstance();
    CTestApp again;
    again.LoadStdProfileSettings(4);
    EXPECT_EQ(again.GetRecentFileList()->GetSize(), 2);
}

TEST_F(MDIFrameTest, ToolBarComesFromItsResourceAndTakesAControl)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame, kToolBar));
    EXPECT_EQ(bar.GetButtonCount(), 4);
    CComboBox combo;
    combo.Create(&bar, 0, CRect{0, 0, 100, 20});
    // The control takes the place of the button with this id, at a width of 120. An id that the
    // bar does not have is refused.
    EXPECT_TRUE(bar.ReplaceButton(40004, combo, 120));
    EXPECT_FALSE(bar.ReplaceButton(40077, combo, 120));
    ProcessEvents();
    EXPECT_EQ(bar.GetItemRect(40004).Width(), 120);
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    for (QAction* action : toolBar->actions()) {
        if (action->property("ctrlId").toUInt() == 40002)
            action->trigger();
    }
    // Triggering a button sends its command through the same routing as a menu item, here to the
    // frame.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"frame second"}));
    CToolBar missing;
    EXPECT_FALSE(missing.Create(frame, 4711));
}

TEST_F(MDIFrameTest, StatusPanesAreLaidOutFromTheLeft)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame, 0xE801));
    const UINT ids[] = {ID_SEPARATOR, 59137};
    bar.SetIndicators(ids, 2);
    bar.SetPaneInfo(1, 59137, SBPS_NORMAL, 60);
    ProcessEvents();
    const int width = bar.GetWidget()->width();
    CRect first;
    CRect second;
    bar.GetItemRect(0, first);
    bar.GetItemRect(1, second);
    EXPECT_EQ(first.left, 0);
    // The width given to SetPaneInfo is for the content; the pane's border is added on both sides
    // of it.
    EXPECT_EQ(second.Width(), 60 + 2 * CStatusBar::kPaneBorder);
    EXPECT_EQ(second.left, first.right + CStatusBar::kPaneGap);
    // The sized pane ends one gap before the right edge, so the separator pane takes the width
    // that is left over.
    EXPECT_EQ(second.right + CStatusBar::kPaneGap, width);
    EXPECT_EQ(bar.CommandToIndex(59137), 1);
    // The pane's first text comes from the string registered under its id. Index 2 lies past the
    // two panes and is refused.
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    EXPECT_FALSE(bar.SetPaneText(2, "x"));
}

}  // namespace
