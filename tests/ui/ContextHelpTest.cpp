/*
 * Presses F1 over the controls of modal dialogs and property sheets and checks where the help
 * appears: as a text popup from the topic list, or as a request to the program's help, which
 * CHelpRecorder stores. The list is found through two global strings, set by the fixture and
 * emptied after each test. Since DoModal blocks, each test queues its action with OnNextModal
 * first, and the action ends by cancelling the window. Results are copied out to locals inside the
 * action and checked once the window is closed.
 */
#include "ui/ContextDialog.h"
#include "ui/ContextHelp.h"
#include "ui/ContextPropertyPage.h"
#include "ui/ContextPropertySheet.h"
#include "ui/InputValueDlg.h"
#include "ui/InputValueDlgIds.h"
#include "ui/ProgramResources.h"
#include "ui/UnitsDlg.h"
#include "ui/UnitsDlgIds.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "platform/StringTable.h"
#include "platform/widgets/ContextHelp.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/PropertyPage.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QTabBar>
#include "support/TestFolder.h"

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace {

using namespace std::string_literals;

// The program's help, recorded.
class CHelpRecorder : public CWinApp {
public:
    // Constructed by the fixture as the program's application object, so help requests end up in
    // requests as pairs of data and command.
    CHelpRecorder() : CWinApp("Context help test") {}
    void WinHelp(UINT data, UINT command) override { requests.push_back({data, command}); }
    std::vector<std::pair<UINT, UINT>> requests;
};

QWidget& Control(QWidget& window, UINT id)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id)
            return *child;
    }
    // The window is returned after the failure is noted, so the caller still gets a valid
    // reference and the modal action can run on to its cancel click.
    ADD_FAILURE() << "no control " << id;
    return window;
}

// F1 with the pointer over the control's centre (or the point in it) and
// the focus wherever the dialog put it.
void HelpOver(QWidget& control, QPoint at = {})
{
    // A null QPoint means the centre, so the exact corner (0, 0) cannot be asked for.
    const QPoint point = at.isNull() ? control.rect().center() : at;
    QTest::mouseMove(&control, point);
    // mouseMove sends the event to the widget, while setPos moves the cursor that code reading
    // QCursor::pos() sees; both must name the same point.
    QCursor::setPos(control.mapToGlobal(point));
    // The key goes to the focus widget, or to the control's window when nothing has the focus, so
    // the pointer and the key can be on different controls.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : control.window();
    QTest::keyClick(focus, Qt::Key_F1);
}

// An empty text takes the popup down. Tests call it between two F1 presses so that the second
// reading cannot return the first text.
void ClosePopup() { ShowTextPopup(CString(), CPoint{}); }

class ContextHelpTest : public WidgetTest {
protected:
    void SetUp() override
    {
        InitProgramResources();
        main.Attach(new QMainWindow, true);
        main.GetWidget()->resize(1000, 700);
        main.GetWidget()->show();
        // The pointer is to a member of the fixture, so TearDown clears it before main is
        // destroyed.
        app.m_pMainWnd = &main;
        UseTopicList(std::string(VELMORA_TEST_DATA_DIR) + "/../../res/HtmlHelp/cshelp/");
    }

    void TearDown() override
    {
        ClosePopup();
        // Discards actions that no window has used, which would otherwise run on the first dialog
        // of a later test.
        DropModalActions();
        app.m_pMainWnd = nullptr;
        // Both strings are global and would carry this test's folder into the next one.
        g_ContextHelpChmPath.Empty();
        g_ContextHelpTopicsFile.Empty();
    }

    // The folder must end in a slash, as it does in each call here.
    static void UseTopicList(const std::string& folder)
    {
        g_ContextHelpChmPath = folder.c_str();
        g_ContextHelpTopicsFile = "cshelp.txt";
    }

    // Writes the bytes as the topic list of a fresh help folder.
    void WriteTopicList(const std::string& bytes)
    {
        WriteBytes(folder / "cshelp.txt", bytes);
        UseTopicList(folder.path() + "/");
    }

    // Runs the value dialog (template 219) with the action on its window.
    static void WithValueDialog(const std::function<void(QWidget&)>& action)
    {
        CInputValueDlg dialog;
        dialog.m_strPrompt1 = "Line weight";
        dialog.m_strPrompt2 = "mm";
        // Queued before DoModal, which does not return until the cancel click ends the dialog. The
        // action is captured by value, so the queued function holds its own copy.
        OnNextModal([action](QWidget& window) {
            action(window);
            ClickControl(window, IDCANCEL);
        });
        dialog.DoModal();
    }

    CHelpRecorder app;
    CMDIFrameWnd main;
    TestFolder folder;
};

TEST_F(ContextHelpTest, HelpOverAControlShowsItsTopicFromTheList)
{
    CString shown;
    bool questionMark = false;
    WithValueDialog([&](QWidget& window) {
        questionMark = window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        HelpOver(Control(window, InputValueDlgIds::kValue));
        shown = ShownTextPopup();
    });
    EXPECT_TRUE(questionMark);
    EXPECT_EQ(shown, "Type the requested value. A comma or a point separates the decimals.");
    EXPECT_TRUE(app.requests.empty());
}

TEST_F(ContextHelpTest, PointerPositionNotFocusChoosesTheControl)
{
    CString shown;
    WithValueDialog([&](QWidget& window) {
        // The focus is on the value field and the pointer on the unit text, so the topic shown
        // tells which of the two was used.
        Control(window, InputValueDlgIds::kValue).setFocus();
        HelpOver(Control(window, InputValueDlgIds::kPrompt2));
        shown = ShownTextPopup();
    });
    EXPECT_EQ(shown, "The unit of the requested value.");
}

TEST_F(ContextHelpTest, HelpOverAControlBelow1000OpensTheDialogTopic)
{
    CString shown;
    WithValueDialog([&](QWidget& window) {
        HelpOver(Control(window, IDOK));
        shown = ShownTextPopup();
    });
    EXPECT_TRUE(shown.IsEmpty());
    ASSERT_EQ(app.requests.size(), 1u);
    // OK has an id below 1000 and gets no popup; the request names the dialog instead, 0x20000
    // plus its template. For template 219 that is 131072 + 219 = 131291.
    EXPECT_EQ(app.requests[0], std::make_pair(UINT(0x20000 + InputValueDlgIds::kTemplate), UINT(HELP_CONTEXT)));
}

TEST_F(ContextHelpTest, ControlLaterInTheChildListWinsWhereTwoOverlap)
{
    CDialUnitaMisura units;
    CUnitsDlg dialog(units);
    CString overRadio;
    CString overFrame;
    OnNextModal([&](QWidget& window) {
        // The radio button lies inside the frame, so the pointer is over both, and the one later
        // in the child list is taken.
        HelpOver(Control(window, UnitsDlgIds::kMm));
        overRadio = ShownTextPopup();
        ClosePopup();
        // Three pixels in from the lower left corner only the frame is under the pointer.
        HelpOver(Control(window, UnitsDlgIds::kFrame), QPoint(3, Control(window, UnitsDlgIds::kFrame).height() - 3));
        overFrame = ShownTextPopup();
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(overRadio, "Lengths are shown and typed in millimeters.");
    EXPECT_EQ(overFrame, "Choose the unit in which lengths are shown and typed in the program's windows.");
}

TEST_F(ContextHelpTest, MissingTopicListTurnsContextHelpOffAtTheFirstDialog)
{
    UseTopicList(folder.path() + "/");
    // Starts as true, the opposite of what is expected, so the check fails if the action never
    // runs.
    bool questionMark = true;
    CString shown;
    WithValueDialog([&](QWidget& window) {
        questionMark = window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        HelpOver(Control(window, InputValueDlgIds::kValue));
        shown = ShownTextPopup();
    });
    // The first dialog finds no list and empties the path, which switches context help off for the
    // dialogs after it; F1 then falls back to the dialog topic.
    EXPECT_TRUE(g_ContextHelpChmPath.IsEmpty());
    EXPECT_FALSE(questionMark);
    EXPECT_TRUE(shown.IsEmpty());
    ASSERT_EQ(app.requests.size(), 1u);
    EXPECT_EQ(app.requests[0].first, 0x20000u + InputValueDlgIds::kTemplate);

    // The list now exists, but the path is already empty, so the second dialog still has no
    // question mark.
    WriteBytes(folder / "cshelp.txt", ".topic 14353828\nToo late\n");
    WithValueDialog([&](QWidget& window) {
        questionMark = window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
    });
    EXPECT_FALSE(questionMark);
}

// The bytes are a std::string because some lists contain zero bytes, which would end a C string.
struct DamagedListCase {
    std::string bytes;
    const char* shown;
};

class DamagedTopicListTest : public ContextHelpTest, public ::testing::WithParamInterface<DamagedListCase> {};

// The fallback text of string 30000 stands in for a topic the list lacks.
TEST_P(DamagedTopicListTest, DamagedListShowsWhatItStillHoldsWithoutAnyMessage)
{
    static const StringRow kFallback[] = {{30000, "No help for this item."}};
    RegisterStrings(kFallback, 1);
    WriteTopicList(GetParam().bytes);
    CString shown;
    WithValueDialog([&](QWidget& window) {
        HelpOver(Control(window, InputValueDlgIds::kValue));
        shown = ShownTextPopup();
    });
    EXPECT_EQ(shown, GetParam().shown);
    // Even without a usable topic the fallback text is shown in the popup, and the program's help
    // is not called.
    EXPECT_TRUE(app.requests.empty());
}

// In order: an empty list; a megabyte of zero bytes; two stray bytes that keep the first line from
// starting with .topic; a topic number too large to hold, which is skipped, followed by a text
// whose zero byte is dropped; and a topic given twice, where the first, empty one counts. The s
// suffix keeps the text after the zero byte, which a plain literal would lose when converted.
INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedTopicListTest,
    ::testing::Values(DamagedListCase{"", "No help for this item."},
                      DamagedListCase{std::string(1 << 20, '\0'), "No help for this item."},
                      DamagedListCase{"\xff\xfe.topic 14353828\n\x01\x02", "No help for this item."},
                      DamagedListCase{".topic 99999999999999999999\nx\n.topic 14353828\nStill\0 here\n"s,
                                      "Still here"},
                      DamagedListCase{".topic 14353828\n\n\n.topic 14353828\nSecond\n", "No help for this item."}));

// A page made from the units form (its own buttons stay inside the page),
// in a sheet of caption 63270.
class CUnitsPage : public CContextPropertyPage {
public:
    CUnitsPage() : CContextPropertyPage(UnitsDlgIds::kTemplate, 0) {}
};

// Its caption id also serves as the number of the sheet's help topic.
class CHelpSheet : public CContextPropertySheet {
public:
    CHelpSheet() : CContextPropertySheet(kCaption, nullptr, 0) {}
    static constexpr UINT kCaption = 63270;
};

// A page of the units form without context help of its own.
class CPlainUnitsPage : public CPropertyPage {
public:
    CPlainUnitsPage() : CPropertyPage(UnitsDlgIds::kTemplate, 0) {}
};

TEST_F(ContextHelpTest, SheetShowsItsOwnQuestionMarkOnlyWithTheHelpFile)
{
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        if (present)
            WriteTopicList(".topic 12321\nApply the changes.\n");
        else
            UseTopicList(folder.path() + "/missing/");
        // The page has no context help, so a question mark can only come from the sheet.
        CPlainUnitsPage page;
        CHelpSheet sheet;
        sheet.AddPage(page);
        bool questionMark = false;
        bool visible = false;
        OnNextModal([&](QWidget& window) {
            questionMark = window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
            // Qt hides a window when its flags are changed, so the sheet must be visible again
            // after the question mark is set, and the main window must keep its own flags.
            visible = window.isVisible();
            // The units form has buttons of its own inside the page, so the search is limited to
            // the sheet's button box.
            ClickControl(*window.findChild<QDialogButtonBox*>(), IDCANCEL);
        });
        sheet.DoModal();
        EXPECT_EQ(questionMark, present);
        EXPECT_TRUE(visible);
        EXPECT_TRUE(main.GetWidget()->isVisible());
        EXPECT_FALSE(main.GetWidget()->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    }
}

TEST_F(ContextHelpTest, SheetAndPageHelp)
{
    WriteTopicList(".topic 12125458\nMillimeters.\n.topic 12321\nApply the changes.\n");
    CUnitsPage page;
    CHelpSheet sheet;
    sheet.AddPage(page);
    bool questionMark = false;
    CString overPageControl;
    CString overApply;
    CString overTabs;
    size_t requestsAfterTabs = 0;
    OnNextModal([&](QWidget& window) {
        questionMark = window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        HelpOver(Control(window, UnitsDlgIds::kMm));
        overPageControl = ShownTextPopup();
        ClosePopup();
        QWidget& buttons = *window.findChild<QDialogButtonBox*>();
        // With the focus on OK and the pointer on Apply, the Apply text shows that the pointer
        // decides.
        Control(buttons, IDOK).setFocus();
        HelpOver(Control(buttons, ID_APPLY_NOW));
        overApply = ShownTextPopup();
        ClosePopup();
        HelpOver(Control(buttons, IDOK));
        auto* tabs = window.findChild<QTabWidget*>();
        HelpOver(*tabs->tabBar(), tabs->tabBar()->rect().center());
        overTabs = ShownTextPopup();
        // Four F1 presses have been made by now. The first two show popups, and in all exactly one
        // request is made, for the sheet's caption: 131072 + 63270 = 194342.
        requestsAfterTabs = app.requests.size();
        ClickControl(buttons, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(questionMark);
    EXPECT_EQ(overPageControl, "Millimeters.");
    EXPECT_EQ(overApply, "Apply the changes.");
    EXPECT_TRUE(overTabs.IsEmpty());
    ASSERT_EQ(requestsAfterTabs, 1u);
    EXPECT_EQ(app.requests[0].first, 0x20000u + CHelpSheet::kCaption);
}

}  // namespace
