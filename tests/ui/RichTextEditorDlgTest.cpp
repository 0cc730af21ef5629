/*
 * Drives the rich text editor dialog with simulated mouse clicks and key presses, then checks the
 * RTF bytes it hands back. A test gives Edit a block and a lambda of steps; Edit queues the steps,
 * runs the dialog modally and returns the resulting block, which is compared byte for byte or
 * parsed again with ReadRtf. Questions and errors raised on the way land in the fixture's
 * reporter, whose answers have to be set before the dialog asks. Steps for a nested dialog must be
 * queued before the click on the menu item that opens it, because that click returns only once the
 * nested dialog has closed. The last test works on a CTer control directly, without the dialog.
 */
#include "ui/RichTextEditorDlg.h"
#include "ui/Ter.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"
#include "platform/RtfConverter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/CommandActions.h"

#include "ControlsFixture.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Two paragraphs: "plain bold red" with one bold and one red word, then a centred one. The closing
// \par ends the second paragraph without opening a third, so AllText gives "plain bold
// red|centred|". The size \fs24 is in half-points, that is 12 points, which the zoom test relies
// on.
const std::string kFormatted =
    R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red255\green0\blue0;}\f0\fs24 plain {\b bold} )"
    R"({\cf1 red}\par\pard\qc centred\par})";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Parses a block so that tests can compare content instead of RTF spelling, which may differ once
// the editor has written the block anew. A parse fault fails the test but does not stop it,
// because a function that returns a value cannot use ASSERT.
RtfDocument DocumentOf(const std::vector<uint8_t>& block)
{
    RtfDocument document;
    EXPECT_EQ(ReadRtf(std::string(block.begin(), block.end()), document), RtfFault::None);
    return document;
}

// Flattens a document for comparison. Runs are joined without a mark, so a change in how the text
// is split into runs goes unnoticed here; tests that care about formatting look at the runs
// themselves.
std::string AllText(const RtfDocument& document)
{
    std::string text;
    for (const RtfParagraph& p : document.paragraphs) {
        for (const RtfRun& run : p.runs)
            text += run.text;
        // The bar comes after each paragraph, not between them, so an empty paragraph still shows:
        // "a", empty, "b" gives "a||b|".
        text += '|';
    }
    return text;
}

// Fixture for the dialog tests. Each test gets a settings profile of its own for the process, and
// the helpers find menu items and buttons by command id, so a test doesn't depend on captions or
// positions inside a menu.
class RichTextEditorTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        app.SetProfileName(m_profile.c_str());
    }

    void TearDown() override
    {
        // Steps queued for a dialog that never opened are discarded here, so they cannot run in a
        // later test.
        DropModalActions();
        // The profile name is the same for the tests of one process, so the settings file has to
        // go, or recent files written by one test would show up in the next.
        std::filesystem::remove(CSettingsStore(m_profile.c_str()).GetFilePath().c_str());
        ControlsTest::TearDown();
    }

    // Runs the dialog on the block with the steps; what goes back to the caller.
    std::vector<uint8_t> Edit(const std::vector<uint8_t>& block, std::function<void(QWidget&)> steps)
    {
        CRichTextEditorDlg dialog;
        dialog.SetContent(block);
        // Has to be queued before DoModal, which blocks until the window closes. Steps that leave
        // the window open are followed by Escape, which ends the modal loop; steps that already
        // closed it through the File menu get no extra key. A test whose steps changed the text
        // must therefore expect the question that Escape brings.
        OnNextModal([steps](QWidget& window) {
            steps(window);
            if (window.isVisible())
                QTest::keyClick(&Editor(window), Qt::Key_Escape);
        });
        // The result is IDCANCEL even when the document was accepted, so the return code cannot
        // tell the outcomes apart; only the content handed back does.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return dialog.FreeContent();
    }

    // Returns the first QTextEdit found in the window and dereferences it, so the window passed in
    // must be the editor's own, not a nested dialog.
    static QTextEdit& Editor(QWidget& window) { return *window.findChild<QTextEdit*>(); }

    // Depth-first search through the menu and its sub-menus; null when no item carries the id. The
    // item found may belong to a sub-menu, which matters to callers that want to click it.
    static QAction* FindItem(QMenu& menu, UINT id)
    {
        for (QAction* action : menu.actions()) {
            if (ActionCommandId(action) == id)
                return action;
            if (action->menu())
                if (QAction* inner = FindItem(*action->menu(), id))
                    return inner;
        }
        return nullptr;
    }

    // Opens the popup with the mouse; the menu shown, its items updated.
    static QMenu& OpenMenu(QWidget& window, const char* title)
    {
        auto* bar = window.findChild<QMenuBar*>();
        for (QAction* top : bar->actions()) {
            // The title is compared without its mnemonic mark, so "&File" matches "File". The
            // removal works on a temporary copy and leaves the menu unchanged.
            if (top->menu() && top->menu()->title().remove('&') == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
                // The popup may appear only after events have been processed, so the click is
                // followed by a wait of up to two seconds; item positions are of use once it is
                // shown.
                EXPECT_TRUE(QTest::qWaitFor([&] { return top->menu()->isVisible(); }, 2000)) << title;
                return *top->menu();
            }
        }
        QStringList titles;
        for (QAction* top : bar->actions())
            titles << top->text() + "/" + (top->menu() ? top->menu()->title() : "-");
        // No title matched: the titles present go into the failure text, and another menu is
        // returned because the reference needs an object to refer to.
        ADD_FAILURE() << "no menu " << title << " in " << titles.join(',').toStdString();
        return *bar->findChild<QMenu*>();
    }

    // Opens the popup and clicks the item. When the item opens a modal dialog, the call returns
    // after that dialog has closed. A failed ASSERT leaves only this helper, so the caller's later
    // steps still run.
    static void ChooseItem(QWidget& window, const char* title, UINT id)
    {
        QMenu& menu = OpenMenu(window, title);
        QAction* item = FindItem(menu, id);
        ASSERT_NE(item, nullptr) << id;
        // FindItem also looks into sub-menus, but actionGeometry gives a usable place only for the
        // menu's own actions; a nested item would send the click to the wrong spot.
        ASSERT_TRUE(menu.actions().contains(item)) << "an item of the popup itself, not of a sub-menu";
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    }

    // Looks through the toolbars for the first action with the id and clicks the widget that shows
    // it, so the button itself is exercised and not merely its action.
    static void ClickButton(QWidget& window, UINT id)
    {
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (ActionCommandId(action) == id) {
                    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
                    return;
                }
        ADD_FAILURE() << "no button " << id;
    }

    // Types at the caret. In a freshly loaded document the caret stands at the start, so "new "
    // ends up before "plain".
    static void Type(QWidget& window, const char* text) { QTest::keyClicks(&Editor(window), text); }

    // The process id keeps test processes that run at the same time off each other's settings
    // file. The saved RTF and PDF files in the temporary directory take their names from it too.
    std::string m_profile = "RichTextEditorTest-" + std::to_string(getpid());
};

// Moving the caret with End must not count as a change. The comparison is on raw bytes, so a block
// that was parsed and written again with the same meaning but other spelling would fail.
TEST_F(RichTextEditorTest, EscapeAfterNoChangeAsksNothingAndGivesBackTheCallersBytes)
{
    const std::vector<uint8_t> given = Bytes(kFormatted);
    const std::vector<uint8_t> back = Edit(given, [](QWidget& window) {
        EXPECT_EQ(Editor(window).toPlainText().toStdString(), "plain bold red\ncentred");
        QTest::keyClick(&Editor(window), Qt::Key_End);
    });
    EXPECT_EQ(back, given);
    EXPECT_TRUE(reporter.messages.empty());
}

// After a change Esc asks; No keeps the caller's bytes, Yes takes the document.
TEST_F(RichTextEditorTest, EscapeAfterAChangeAsksAndTheAnswerDecides)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // The reporter lives through both rounds, so the first round's question has to be cleared
        // for the count of one to hold in the second.
        reporter.messages.clear();
        reporter.answers = {answer};
        const std::vector<uint8_t> given = Bytes(kFormatted);
        const std::vector<uint8_t> back = Edit(given, [](QWidget& window) { Type(window, "new "); });
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, "Do you confirm the modifications?");
        if (answer == Answer::No) {
            EXPECT_EQ(back, given);
        } else {
            // An accepted document is written anew, so it is parsed and compared by content; the
            // centred second paragraph shows that formatting away from the edit survives.
            const RtfDocument document = DocumentOf(back);
            EXPECT_EQ(AllText(document), "new plain bold red|centred|");
            EXPECT_EQ(document.paragraphs[1].align, RtfAlign::Centre);
        }
    }
}

// Command 53613 fixes the document that a later 34070 gives back. "kept " is typed before it and
// stays; " lost" is typed after it and is dropped. Leaving through 34070 asks no question,
// although the text has changed since.
TEST_F(RichTextEditorTest, EndOfFileThenCancelGivesBackTheDocumentAsAtEndOfFile)
{
    const std::vector<uint8_t> back = Edit(Bytes(kFormatted), [](QWidget& window) {
        Type(window, "kept ");
        ChooseItem(window, "Other", 53613);
        Type(window, " lost");
        ChooseItem(window, "File", 34070);
    });
    EXPECT_EQ(AllText(DocumentOf(back)), "kept plain bold red|centred|");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(RichTextEditorTest, SaveAsKeepsTheChangedStateAndTheEditorsOwnRecentFiles)
{
    CSettingsStore store(m_profile.c_str());
    // Plants an entry in the ordinary recent file section before the editor runs. It must neither
    // appear in the editor's File menu nor be overwritten by the editor's own entry, which goes to
    // kRecentFileSection.
    store.WriteProfileString("Recent File List", "File1", "/drawings/wing.kv1");
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / (m_profile + ".rtf");
    reporter.answers = {Answer::No};
    const std::vector<uint8_t> given = Bytes(kFormatted);
    const std::vector<uint8_t> back = Edit(given, [&](QWidget& window) {
        Type(window, "x");
        // Queued ahead of the click on 57604, which opens the file dialog and blocks until Return
        // closes it.
        OnNextModal([&](QWidget& files) {
            auto* name = files.findChild<QLineEdit*>();
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(saved.string()));
            QTest::keyClick(name, Qt::Key_Return);
        });
        ChooseItem(window, "File", 57604);
        // The menu is opened again in the same session, so the new entry has to be listed at once
        // and not just after a restart.
        QMenu& file = OpenMenu(window, "File");
        QStringList texts;
        for (QAction* action : file.actions())
            texts << action->text();
        EXPECT_TRUE(texts.join(' ').contains(QString::fromStdString(saved.filename().string()))) << texts.join(',').toStdString();
        EXPECT_FALSE(texts.join(' ').contains("wing.kv1"));
        file.close();
    });
    EXPECT_EQ(reporter.messages.size(), 1u) << "Esc after Save as still asks";
    // Saving to a file does not hand the text to the caller: with No as the answer the caller gets
    // the original bytes, while the saved file holds "xplain bold red".
    EXPECT_EQ(back, given);
    // A new store object is created for each check, so the values come from what was stored and
    // not from the object that wrote them above.
    EXPECT_EQ(CSettingsStore(m_profile.c_str()).GetProfileString("Recent File List", "File1"), "/drawings/wing.kv1");
    EXPECT_EQ(CSettingsStore(m_profile.c_str()).GetProfileString(CRichTextEditorDlg::kRecentFileSection, "File1"),
              saved.string().c_str());
    std::ifstream in(saved, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(AllText(DocumentOf(Bytes(written))), "xplain bold red|centred|");
    std::filesystem::remove(saved);
}

// Deleting the whole text and accepting gives zero bytes, not an RTF shell without text, so a
// caller can test for "no text" with empty().
TEST_F(RichTextEditorTest, AnAcceptedEmptyDocumentLeavesNoBlock)
{
    const std::vector<uint8_t> back = Edit(Bytes(kFormatted), [](QWidget& window) {
        QTest::keyClick(&Editor(window), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&Editor(window), Qt::Key_Delete);
        ChooseItem(window, "File", 34069);
    });
    EXPECT_TRUE(back.empty());
}

TEST_F(RichTextEditorTest, AWordMadeBoldOnTheToolbarIsBoldInTheBlock)
{
    const std::vector<uint8_t> back = Edit({}, [](QWidget& window) {
        Type(window, "thin thick");
        // The caret is at the end after typing, so Ctrl+Shift+Left selects just "thick". The space
        // before it stays outside the selection, which is why the first run is "thin " with the
        // space and not bold.
        QTest::keyClick(&Editor(window), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        ClickButton(window, 53648);
        ChooseItem(window, "File", 34069);
    });
    const RtfDocument document = DocumentOf(back);
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[0].text, "thin ");
    EXPECT_FALSE(document.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "thick");
    EXPECT_TRUE(document.paragraphs[0].runs[1].format.bold);
}

// Checks the enabled state of items while their popup is open. Item 53648 has to be enabled in the
// same Font menu where 53687 is disabled, so a menu that is greyed out as a whole would fail.
TEST_F(RichTextEditorTest, CommandsWithoutAnEquivalentAreDisabled)
{
    Edit(Bytes(kFormatted), [](QWidget& window) {
        QMenu& insert = OpenMenu(window, "Insert");
        for (const UINT id : {53632u, 53693u, 53718u, 53726u})
            EXPECT_FALSE(FindItem(insert, id)->isEnabled()) << id;
        EXPECT_FALSE(insert.actions().front()->isEnabled()) << "the breaks' sub-menu follows its first item";
        insert.close();
        QMenu& font = OpenMenu(window, "Font");
        EXPECT_TRUE(FindItem(font, 53648)->isEnabled());
        EXPECT_FALSE(FindItem(font, 53687)->isEnabled());
        font.close();
    });
}

// A damaged block is named, loads nothing and stays the caller's.
TEST_F(RichTextEditorTest, DamagedBlocksAreToldAndKept)
{
    // Three kinds of damage: groups that are never closed, a \bin that announces 99999 bytes where
    // hardly any follow, and 10000 groups nested inside the outer one, which the reader must
    // refuse without exhausting the stack.
    for (const std::string& damaged : {std::string(R"({\rtf1 {\b cut)"), std::string(R"({\rtf1 {\pict\bin99999 x}})"),
                                       "{\\rtf1 " + std::string(10000, '{') + std::string(10000, '}') + "}"}) {
        reporter.messages.clear();
        const std::vector<uint8_t> back = Edit(Bytes(damaged), [](QWidget& window) {
            EXPECT_TRUE(Editor(window).toPlainText().isEmpty());
        });
        EXPECT_EQ(back, Bytes(damaged));
        // Exactly one message means the error was told on loading and that Escape asked nothing: a
        // failed load must not count as a change.
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    }
}

// The picture cannot be kept in the accepted document, so 34069 asks first. No returns to the open
// editor, and leaving with 34070 then gives back the original bytes, picture included. Yes writes
// "text" alone.
TEST_F(RichTextEditorTest, AcceptingWarnsBeforeDroppingPictures)
{
    const std::vector<uint8_t> given = Bytes(R"({\rtf1 text{\pict\pngblip 8950}})");
    reporter.answers = {Answer::No};
    std::vector<uint8_t> back = Edit(given, [](QWidget& window) {
        ChooseItem(window, "File", 34069);
        EXPECT_TRUE(window.isVisible()) << "No keeps the editor open";
        ChooseItem(window, "File", 34070);
    });
    EXPECT_EQ(back, given);
    ASSERT_EQ(reporter.messages.size(), 1u);
    reporter.answers = {Answer::Yes};
    back = Edit(given, [](QWidget& window) { ChooseItem(window, "File", 34069); });
    EXPECT_EQ(AllText(DocumentOf(back)), "text|");
    // Reading the new block reports nothing dropped, so accepting it a second time has no picture
    // left to warn about.
    EXPECT_FALSE(DocumentOf(back).droppedObjects);
}

TEST_F(RichTextEditorTest, ZoomScalesTheViewNotTheBlock)
{
    const std::vector<uint8_t> back = Edit(Bytes(kFormatted), [](QWidget& window) {
        QComboBox* zoom = nullptr;
        // The box is recognised by its current text, so this search works only before the zoom is
        // changed.
        for (QComboBox* box : window.findChildren<QComboBox*>())
            if (box->currentText() == "100%")
                zoom = box;
        ASSERT_NE(zoom, nullptr);
        zoom->showPopup();
        // Row 6 is the 10% entry, as the check after the click confirms. The popup has to be shown
        // first so that the row has a place to click.
        const QModelIndex row = zoom->model()->index(6, 0);
        QWidget* list = zoom->view()->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, zoom->view()->visualRect(row).center());
        EXPECT_EQ(zoom->currentText(), "10%");
        // At 10% the 12-point text becomes 1.2 points in the view, hence the limit of 2. The
        // view's character formats carry the scaled size, so accepting has to bring it back to 12,
        // which the final comparison of paragraphs checks.
        EXPECT_LT(Editor(window).textCursor().charFormat().fontPointSize(), 2.0);
        ChooseItem(window, "File", 34069);
    });
    EXPECT_EQ(DocumentOf(back).paragraphs, DocumentOf(Bytes(kFormatted)).paragraphs);
}

// The search and replace dialogs of the Other menu, used with the mouse.
class RichTextSearchTest : public RichTextEditorTest {
protected:
    static void Click(QWidget& dialog, const char* button)
    {
        auto* target = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Selects the old text first so that typing replaces it; a field can then be filled several
    // times within one dialog.
    static void Fill(QWidget& dialog, const char* field, const char* text)
    {
        auto* box = dialog.findChild<QLineEdit*>(field);
        ASSERT_NE(box, nullptr) << field;
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    static void Tick(QWidget& dialog, const char* box)
    {
        auto* target = dialog.findChild<QCheckBox*>(box);
        ASSERT_NE(target, nullptr) << box;
        // A check box reacts to clicks on its indicator and label, while the widget may be wider
        // than both. A point 6 pixels from the left edge hits the indicator where the centre could
        // miss.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }

    static QString News(QWidget& dialog) { return dialog.findChild<QLabel*>("news")->text(); }

    // Start and end positions in the document, in ascending order whichever way the selection was
    // made; the end lies one past the last character.
    static std::pair<int, int> Selection(QWidget& window)
    {
        const QTextCursor cursor = Editor(window).textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
};

TEST_F(RichTextSearchTest, SearchSelectsTheWordAndSearchForwardAndBackwardFindTheOthers)
{
    Edit({}, [this](QWidget& window) {
        // The three matches of "rib" lie at 0 to 3, 9 to 12 and 17 to 20. Ctrl+Home puts the caret
        // at 0, so the first search finds the match right there.
        Type(window, "rib spar rib cap rib");
        QTest::keyClick(&Editor(window), Qt::Key_Home, Qt::ControlModifier);
        QMenu& other = OpenMenu(window, "Other");
        EXPECT_FALSE(FindItem(other, 53634)->isEnabled()) << "nothing searched yet";
        other.close();
        OnNextModal([&](QWidget& search) {
            EXPECT_EQ(search.findChild<QLineEdit*>("replaceWith")->isVisible(), false);
            Fill(search, "findWhat", "rib");
            Click(search, "findNext");
            EXPECT_EQ(Selection(window), std::make_pair(0, 3));
            Click(search, "findNext");
            EXPECT_EQ(Selection(window), std::make_pair(9, 12));
            Fill(search, "findWhat", "wing");
            Click(search, "findNext");
            EXPECT_EQ(News(search), "\"wing\" was not found.");
            EXPECT_EQ(Selection(window), std::make_pair(9, 12)) << "a miss moves nothing";
            // The word is typed back without a search before the dialog closes. The later forward
            // and backward commands look for "rib" and not for "wing", so the field's text at
            // closing is what they use.
            Fill(search, "findWhat", "rib");
            QTest::keyClick(&search, Qt::Key_Escape);
        });
        ChooseItem(window, "Other", 53633);
        ChooseItem(window, "Other", 53634);
        EXPECT_EQ(Selection(window), std::make_pair(17, 20));
        ChooseItem(window, "Other", 53635);
        EXPECT_EQ(Selection(window), std::make_pair(9, 12));
        // From the match at 9 the first command reaches 17 and the second finds nothing more. With
        // no dialog open, that miss goes to the reporter instead of the news label.
        ChooseItem(window, "Other", 53634);
        ChooseItem(window, "Other", 53634);
        EXPECT_EQ(Selection(window), std::make_pair(17, 20)) << "past the last match nothing moves";
    });
    ASSERT_EQ(reporter.messages.size(), 2u) << "the miss after the last one is told, then Esc asks";
    EXPECT_EQ(reporter.messages[0].text, "\"rib\" was not found.");
}

// Runs the four combinations of the two options on "rib ribbon Rib". Ignoring case and word limits
// gives 3 replacements; matching case leaves out "Rib", whole words leave out "ribbon", and both
// together leave just the first word.
TEST_F(RichTextSearchTest, ReplaceAllHonoursCaseAndWholeWordsAndUndoesInOneStep)
{
    const struct {
        bool matchCase, wholeWord;
        const char* text;
        const char* replaced;
    } cases[] = {
        {false, false, "spar sparbon spar|", "3 replaced."},
        {true, false, "spar sparbon Rib|", "2 replaced."},
        {false, true, "spar ribbon spar|", "2 replaced."},
        {true, true, "spar ribbon Rib|", "1 replaced."},
    };
    for (const auto& c : cases) {
        reporter.answers = {Answer::Yes};
        const std::vector<uint8_t> back = Edit({}, [&](QWidget& window) {
            // Typing leaves the caret at the end of the text, so the counts also show that
            // replacing covers what stands before the caret.
            Type(window, "rib ribbon Rib");
            OnNextModal([&](QWidget& replace) {
                Fill(replace, "findWhat", "rib");
                Fill(replace, "replaceWith", "spar");
                if (c.matchCase)
                    Tick(replace, "matchCase");
                if (c.wholeWord)
                    Tick(replace, "wholeWord");
                Click(replace, "replaceAll");
                EXPECT_EQ(News(replace), c.replaced);
                QTest::keyClick(&replace, Qt::Key_Escape);
            });
            ChooseItem(window, "Other", 53636);
            // Kept before the undo, as the text that the redo has to restore. The redo also
            // matters for the result: the document accepted by the final Yes must hold the
            // replacements.
            const QString replaced = Editor(window).toPlainText();
            QTest::keyClick(&Editor(window), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Editor(window).toPlainText(), "rib ribbon Rib") << "one undo takes back every replacement";
            QTest::keyClick(&Editor(window), Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(Editor(window).toPlainText(), replaced);
        });
        EXPECT_EQ(AllText(DocumentOf(back)), c.text) << c.matchCase << c.wholeWord;
    }
}

TEST_F(RichTextSearchTest, ReplaceChangesTheFoundMatchAndMovesToTheNext)
{
    reporter.answers = {Answer::Yes};
    const std::vector<uint8_t> back = Edit({}, [](QWidget& window) {
        Type(window, "rib spar rib");
        QTest::keyClick(&Editor(window), Qt::Key_Home, Qt::ControlModifier);
        OnNextModal([&](QWidget& replace) {
            Fill(replace, "findWhat", "rib");
            Fill(replace, "replaceWith", "cap");
            Click(replace, "replace");
            EXPECT_EQ(Selection(window), std::make_pair(0, 3)) << "the first press only finds";
            // The second press changes the match selected by the first and then selects the next
            // one. "cap" is as long as "rib", so the next match is still at 9 to 12; it is only
            // selected, and the result keeps its "rib".
            Click(replace, "replace");
            EXPECT_EQ(Selection(window), std::make_pair(9, 12));
            QTest::keyClick(&replace, Qt::Key_Escape);
        });
        ChooseItem(window, "Other", 53636);
    });
    EXPECT_EQ(AllText(DocumentOf(back)), "cap spar rib|");
}

// Converts the PDF with the pdftotext tool into a text file beside it, reads that and removes it.
// The caller has to make sure the tool is installed, since a failed command fails the test.
std::string PdfText(const std::filesystem::path& pdf)
{
    const std::filesystem::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(text);
    std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(text);
    return read;
}

// Printing to a PDF file through the print dialog, read back as text.
TEST_F(RichTextEditorTest, PrintWritesTheDocumentsWordsToThePdf)
{
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / (m_profile + ".pdf");
    Edit(Bytes(kFormatted), [&](QWidget& window) {
        QMenu& file = OpenMenu(window, "File");
        for (const UINT id : {32798u, 53643u, 53717u})
            EXPECT_TRUE(FindItem(file, id)->isEnabled()) << id;
        file.close();
        OnNextModal([&](QWidget& print) {
            auto* printers = print.findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            // The list is opened only when the PDF entry is not yet the current one. If the entry
            // is missing, findText gives -1 and the ASSERT stops these steps before a click is
            // made on no row.
            if (const int row = printers->findText("Print to File (PDF)"); row != printers->currentIndex()) {
                ASSERT_GE(row, 0);
                printers->showPopup();
                const QModelIndex index = printers->model()->index(row, 0);
                QTest::mouseClick(printers->view()->viewport(), Qt::LeftButton, {},
                                  printers->view()->visualRect(index).center());
            }
            auto* name = print.findChild<QLineEdit*>("filename");
            ASSERT_NE(name, nullptr);
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(pdf.string()));
            for (QPushButton* button : print.findChildren<QPushButton*>())
                if (button->text() == "&Print")
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        ChooseItem(window, "File", 53643);
    });
    // These two checks come before the search for pdftotext, so they count even on a machine where
    // the rest is skipped.
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    if (std::system("command -v pdftotext >/dev/null") != 0) {
        // GTEST_SKIP returns from the test at once, so the PDF is removed before it.
        std::filesystem::remove(pdf);
        GTEST_SKIP() << "reading the PDF back needs pdftotext (poppler-utils)";
    }
    const std::string text = PdfText(pdf);
    // The paragraphs are searched separately, since the extracted text has line breaks and layout
    // spaces between them.
    EXPECT_NE(text.find("plain bold red"), std::string::npos) << text;
    EXPECT_NE(text.find("centred"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

// The preview shows the document's page; page set-up opens on the same printer.
TEST_F(RichTextEditorTest, PreviewAndPageSetupOpenFromTheFileMenu)
{
    Edit(Bytes(kFormatted), [](QWidget& window) {
        OnNextModal([](QWidget& preview) {
            EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&preview), nullptr);
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            // The preview lays out its pages after it is shown, so the count is awaited; two short
            // paragraphs must fit on one page.
            EXPECT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() == 1; }, 2000));
            QTest::keyClick(&preview, Qt::Key_Escape);
        });
        ChooseItem(window, "File", 53717);
        OnNextModal([](QWidget& setup) {
            EXPECT_NE(qobject_cast<QPageSetupDialog*>(&setup), nullptr);
            QTest::keyClick(&setup, Qt::Key_Escape);
        });
        ChooseItem(window, "File", 32798);
        EXPECT_TRUE(window.isVisible());
    });
}

class TerTest : public ControlsTest {};

// Sends a control's content through an archive and back into a second control. The expected text
// comes from GetContents and not from kFormatted, because the control may spell the same document
// differently.
TEST_F(TerTest, SerializeWritesTheLengthAndTheBytes)
{
    QWidget host;
    CWnd parent;
    parent.Attach(&host, false);
    CTer ter;
    ASSERT_TRUE(ter.Create(&parent, 1004, CRect{0, 0, 200, 100}));
    ASSERT_EQ(ter.SetContents(Bytes(kFormatted)), RtfFault::None);
    CMemFile file;
    {
        // The archive has a block of its own so that it is finished before the file length is
        // read.
        CArchive out(file, CArchive::store);
        ter.Serialize(out);
    }
    const std::string rtf = ter.GetContents();
    // Four bytes of length come before the RTF itself, so a text of 100 bytes takes 104 in the
    // file.
    ASSERT_EQ(file.GetLength(), 4 + rtf.size());
    // Writing left the position at the end of the file; loading has to start at the length.
    file.SeekToBegin();
    CTer again;
    ASSERT_TRUE(again.Create(&parent, 1005, CRect{0, 0, 200, 100}));
    {
        CArchive in(file, CArchive::load);
        again.Serialize(in);
    }
    EXPECT_EQ(again.GetContents(), rtf);

    CTer empty;
    ASSERT_TRUE(empty.Create(&parent, 1006, CRect{0, 0, 200, 100}));
    // The slot starts with old bytes to show that an empty control clears it instead of leaving it
    // as it was.
    std::vector<uint8_t> slot = Bytes("old");
    empty.TakeContents(slot);
    EXPECT_TRUE(slot.empty());
    EXPECT_EQ(empty.Command(kRtcCut), 0) << "nothing selected: unavailable";
    EXPECT_EQ(empty.Command(693), 0);
}

}  // namespace
