/*
 * Checks that the command tables, the .ui menus and toolbars under res/ and the typed command
 * words agree with each other. A window kind pairs its tables with its resource folder. The tests
 * load the forms, turn their actions into records of place, id and key, and look ids and words up
 * in the tables, where one row is the right answer, none means a command nobody answers and two an
 * ambiguous one. The shortcut test at the end works on the started program instead, and starts it
 * twice because the shortcut file has to be in place before the second start.
 */
#include "app/MainFrameCommands.h"
#include "cad/ui/CadWindowCommands.h"
#include "core/CommandCategory.h"
#include "core/Globals.h"
#include "platform/StringTable.h"
#include "platform/widgets/CommandActions.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/RecentFileList.h"

#include "platform/widgets/WidgetTestSupport.h"
#include "ShellFixture.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// VELMORA_TEST_DATA_DIR has to be a string literal, because the path is put together by joining
// adjacent literals.
const fs::path kResources = VELMORA_TEST_DATA_DIR "/../../res";

// The command tables a window of each kind resolves through, its own first,
// and the folder of res/ holding the menus and toolbars it shows. The CAD and
// CAM windows bring theirs, with the main window's after them.
struct WindowKind {
    const char* name;
    // RowsOf searches all of these, so an id or word held by two tables of one kind counts as a
    // duplicate and not as an override.
    std::vector<CommandTable> tables;
    const char* resources;
};

const std::vector<WindowKind>& WindowKinds()
{
    // Static, so the references that MainWindow() and CadWindow() hand out, and the row pointers
    // taken from the tables, outlive the call.
    static const std::vector<WindowKind> kinds = {
        {"main window", {MainFrameCommands()}, "app"},
        {"CAD window", {CadWindowCommands(), MainFrameCommands()}, "cad"},
    };
    return kinds;
}

// MainWindow() and CadWindow() pick their kind by its place in the list, so a new kind belongs
// after these two.
const WindowKind& MainWindow() { return WindowKinds().front(); }
const WindowKind& CadWindow() { return WindowKinds()[1]; }

// The rows of the kind's tables holding the id (or the word).
std::vector<const CommandRow*> RowsOf(const WindowKind& kind, UINT id, const std::string& word = "")
{
    // Collects every match instead of stopping at the first, so that callers can tell a missing
    // row from a double one by the size.
    std::vector<const CommandRow*> rows;
    for (const CommandTable& table : kind.tables) {
        for (const CommandRow& row : table) {
            // A word that is not empty takes over the search and the id is ignored, which is why
            // searches by word pass 0. Rows without a word cannot be found by word, as an empty
            // word means a search by id.
            if (word.empty() ? row.id == id : row.word == word)
                rows.push_back(&row);
        }
    }
    return rows;
}

// Every action with a command id of the menus and toolbars a window kind
// shows (a dialog's own menu answers that dialog), with the key it is bound
// to.
struct ResourceAction {
    std::string where;
    UINT id;
    QKeySequence key;
};

// Keeps the actions in their order and starts the place with the file name, then a space, then the
// text in quotes. The toolbar test cuts at that first space to get the file name back.
std::vector<ResourceAction> ActionsOf(const std::string& where, const QList<QAction*>& actions)
{
    std::vector<ResourceAction> found;
    for (const QAction* action : actions) {
        // An id of 0 means the action has no command, as with separators, and such actions are
        // left out.
        if (const UINT id = ActionCommandId(action))
            found.push_back({where + " '" + action->text().toStdString() + "'", id, action->shortcut()});
    }
    return found;
}

// Finds the forms by walking the window's folder, so a .ui file added there is tested without
// being listed here.
std::vector<ResourceAction> ResourceActions(const WindowKind& window, FormKind kind)
{
    const char* folder = kind == FormKind::menu ? "menus" : "toolbars";
    std::vector<ResourceAction> found;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / window.resources)) {
        // The folder directly above the file decides its kind; forms in other folders, such as
        // those of dialogs, are passed over.
        if (entry.path().parent_path().filename() != folder || entry.path().extension() != ".ui")
            continue;
        // stoul stops at the first character that is no digit, so "278-Cad1.ui" gives 278. A name
        // that does not start with a number makes it throw and fails the test.
        const UINT id = UINT(std::stoul(entry.path().filename().string()));
        const std::string where = entry.path().filename().string();
        if (kind == FormKind::menu) {
            std::unique_ptr<QMenuBar> bar(LoadMenuBar(id));
            // An expectation and not an assertion: a menu that does not load is reported by its
            // file name and the walk goes on with the next one.
            EXPECT_TRUE(bar) << where;
            if (bar) {
                // findChildren goes down through all levels, so the items of submenus are
                // included.
                const auto actions = ActionsOf(where, bar->findChildren<QAction*>());
                found.insert(found.end(), actions.begin(), actions.end());
            }
        } else {
            // A bare widget is enough to take the bar's actions; the records are copied out before
            // it is destroyed at the end of the block.
            QWidget host;
            EXPECT_TRUE(LoadToolBarActions(id, host)) << where;
            const auto actions = ActionsOf(where, host.actions());
            found.insert(found.end(), actions.begin(), actions.end());
        }
    }
    return found;
}

// The menu as it shows the program's longest recent-file list.
std::vector<ResourceAction> FullRecentFileMenu()
{
    std::unique_ptr<QMenuBar> bar(LoadMenuBar(128));
    // Filled to its limit, so that the ids from ID_FILE_MRU_FILE1 up to kRecentFiles - 1 above it
    // can all turn up in the menu.
    CRecentFileList recent(ID_FILE_MRU_FILE1, kRecentFiles);
    for (int i = kRecentFiles; i > 0; --i)
        recent.Add(CString::Formatted("/home/user/drawing%d.kv1", i));
    std::vector<ResourceAction> found;
    // The list is offered to each menu in turn, and all their actions are kept, not just the
    // recent files. The caller picks those out by their id range.
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        recent.UpdateMenu(*menu);
        const auto actions = ActionsOf("with a full recent-file list", menu->actions());
        found.insert(found.end(), actions.begin(), actions.end());
    }
    return found;
}

class CommandTablesTest : public WidgetTest {};

// Looks each row's own id up again: a single hit is the row itself, a second one is a clash inside
// a table or between the tables of the kind.
TEST_F(CommandTablesTest, EachWindowKindKnowsEveryIdAndWordOnce)
{
    static const std::regex word("[A-Z][A-Z0-9_]*");
    for (const WindowKind& kind : WindowKinds()) {
        std::set<std::string> words;
        for (const CommandTable& table : kind.tables) {
            for (const CommandRow& row : table) {
                EXPECT_EQ(RowsOf(kind, row.id).size(), 1u) << kind.name << ": id " << row.id;
                EXPECT_TRUE(HasResString(row.textId)) << kind.name << ": " << row.id << " has no text";
                // Both ends are excluded, so a row's category lies strictly between kCategoryMacro
                // and kCategoryCount.
                EXPECT_GT(row.category, kCategoryMacro) << row.id << ": Macro holds the user commands";
                EXPECT_LT(row.category, kCategoryCount) << row.id;
                // A row may go without a word, as a command that cannot be typed; several such
                // rows are no duplicates of each other.
                if (*row.word == '\0')
                    continue;
                EXPECT_TRUE(std::regex_match(row.word, word)) << row.word;
                // insert reports false in second when the word is already there. The set is new
                // for each window kind, so two kinds may share a word.
                EXPECT_TRUE(words.insert(row.word).second) << kind.name << ": " << row.word << " twice";
            }
        }
    }
}

// Every menu item can be typed, echoed on the command line and repeated.
TEST_F(CommandTablesTest, EveryMenuItemHasOneRowWithAWord)
{
    const std::vector<ResourceAction> full = FullRecentFileMenu();
    // Counts the ids in the half-open range of recent-file commands. A smaller count would mean
    // that the check below misses some of them.
    const auto recent = std::count_if(full.begin(), full.end(), [](const ResourceAction& item) {
        return item.id >= ID_FILE_MRU_FILE1 && item.id < ID_FILE_MRU_FILE1 + kRecentFiles;
    });
    EXPECT_EQ(recent, kRecentFiles);
    for (const WindowKind& kind : WindowKinds()) {
        std::vector<ResourceAction> items = ResourceActions(kind, FormKind::menu);
        EXPECT_FALSE(items.empty()) << kind.name;
        // The forms on disk hold no filled recent-file list, so its items are added to those of
        // both window kinds.
        items.insert(items.end(), full.begin(), full.end());
        for (const ResourceAction& item : items) {
            const auto rows = RowsOf(kind, item.id);
            // Must stop the test on failure, as the next line reads the first row.
            ASSERT_EQ(rows.size(), 1u) << kind.name << ": " << item.where << " " << item.id;
            EXPECT_STRNE(rows.front()->word, "") << item.where;
        }
    }
}

// The main window makes every bar; a CAD window's bars answer through its tables.
TEST_F(CommandTablesTest, EveryToolbarButtonHasOneRow)
{
    // These bars are checked against the CAD window's tables in whichever folder they are found;
    // other bars are checked against the kind whose folder holds them.
    const std::set<std::string> cadBars = {"278-Cad1.ui", "294-Modify.ui", "295-Snap.ui", "325-Format.ui"};
    for (const WindowKind& kind : WindowKinds()) {
        for (const ResourceAction& button : ResourceActions(kind, FormKind::toolbar)) {
            const std::string file = button.where.substr(0, button.where.find(' '));
            const WindowKind& shownIn = cadBars.count(file) ? CadWindow() : kind;
            EXPECT_EQ(RowsOf(shownIn, button.id).size(), 1u) << button.where << " " << button.id;
        }
    }
}

// Gathers the keys of both window kinds, menus and toolbars into one map, so a key may not mean
// one command in one window and another elsewhere.
TEST_F(CommandTablesTest, NoKeyRunsTwoCommands)
{
    std::vector<ResourceAction> actions;
    for (const WindowKind& kind : WindowKinds()) {
        for (const FormKind form : {FormKind::menu, FormKind::toolbar}) {
            const std::vector<ResourceAction> found = ResourceActions(kind, form);
            actions.insert(actions.end(), found.begin(), found.end());
        }
    }
    std::map<QString, UINT> keys;
    for (const ResourceAction& action : actions) {
        if (action.key.isEmpty())
            continue;
        // emplace keeps the first id seen for a key. If a key came with 33238 and then with 33238
        // again, as for a menu item and its button, that passes; 33238 and then 33148 fails.
        const auto [it, first] = keys.emplace(action.key.toString(), action.id);
        EXPECT_TRUE(first || it->second == action.id) << action.where << ": " << action.key.toString().toStdString();
    }
}

// "CadComm.cmd" lists the typed words of the CAD window: its table holds
// each in the category the list gives, no other window takes them, and none
// is listed twice.
TEST_F(CommandTablesTest, CommandListWordsAreTheCadWindows)
{
    std::ifstream file(kResources / "CadComm.cmd");
    ASSERT_TRUE(file);
    // A line is a quoted word, a quoted text and two whole numbers. The second number, group 3, is
    // the category. The optional \r is there because getline removes just the \n of a Windows line
    // end.
    static const std::regex line("\"([^\"]*)\",\"[^\"]*\",(-?[0-9]+),(-?[0-9]+)\r?");
    std::set<std::string> words;
    std::string text;
    while (std::getline(file, text)) {
        std::smatch match;
        // The whole line has to match, so an empty line in the middle of the file also ends the
        // test.
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        const std::string word = match[1];
        const int category = std::stoi(match[3]);
        EXPECT_TRUE(words.insert(word).second) << word << " twice";
        EXPECT_GT(category, kCategoryMacro) << word;
        EXPECT_LT(category, kCategoryCount) << word;
        // Searches the main window's table alone, where the word must be missing; the CAD window's
        // search below covers both tables.
        EXPECT_TRUE(RowsOf(MainWindow(), 0, word).empty()) << word << " is the CAD window's";
        const auto rows = RowsOf(CadWindow(), 0, word);
        ASSERT_EQ(rows.size(), 1u) << word;
        EXPECT_EQ(rows.front()->category, category) << word;
    }
    EXPECT_FALSE(words.empty());
}

// The CAD window's menu commands that run a command word carry that word,
// and its own commands their ids; the command words no menu item runs have
// rows of their own.
TEST_F(CommandTablesTest, TheCadWindowHoldsItsMenuCommandsAndWords)
{
    // Pairs the id a menu item sends with the word its row must carry, so a row whose word changes
    // is caught even when the id still resolves.
    const std::pair<UINT, const char*> menuWords[] = {
        {33147, "AI_SELNONE"}, {33149, "AI_SELINV"},  {33148, "AI_SELALL"},       {33823, "AI_SELALL_AL"},
        {33260, "AI_SELLAST"}, {33152, "U"},          {33227, "REDO"},            {33235, "CUTCLIP"},
        {33233, "COPYCLIP"},   {33234, "PASTECLIP"},  {33571, "PASTEORIG"},       {33236, "COPYBASE"},
        {33238, "COPY"},       {33150, "ERASE"},      {33239, "MIRROR"},          {33586, "WPOLYGON"},
        {33811, "CPOLYGON"},   {33688, "REGEN"},      {33848, "MOVE"},            {33857, "ROTATE"},
        {33862, "SCALE"},      {33894, "DIST"},       {33896, "AREA"},            {33895, "ID"},
        {33976, "MOVE_UCS_ORIGIN"}, {34046, "LAYOUT"}, {34061, "OPTIONS"},        {34071, "PROPERTY"},
        {33788, "ENDP"},       {33159, "MID"},        {33165, "NEA"},             {33158, "VER"},
        {33166, "NON"},        {33810, "LWEIGHT_T"},  {33742, "COLOR"},           {33749, "LAYER"},
    };
    for (const auto& [id, word] : menuWords) {
        const auto rows = RowsOf(CadWindow(), id);
        ASSERT_EQ(rows.size(), 1u) << id;
        EXPECT_STREQ(rows.front()->word, word) << id;
    }
    // For these ids just the existence of a single row is checked; what word it carries, if any,
    // is left open.
    const UINT viewCommands[] = {32807, 32808, 32810, 32817, 33198, 33142, 33682, 33794, 33683, 33143, 33156,
                                 33206, 33202, 33818, 33819, 33820, 34042, 34045, 57607, 57609, 33757, 33758,
                                 33210, 33211, 33882, 33756, 33175, 33192, 33176, 33193, 33196, 33197, 33194,
                                 33195, 33174, 33153, 33154, 57670, 32859, 57606, 33155, 33208, 34073};
    for (const UINT id : viewCommands)
        EXPECT_EQ(RowsOf(CadWindow(), id).size(), 1u) << id;
    // These are looked up by word, since no menu item gives an id to start from.
    for (const char* word : {"HELP", "SELMODE0", "SELMODE1", "SNAP", "GRID", "ORTHO", "POLAR", "SMART_POLAR",
                             "ZOOM", "FULL_UNDO_SCRIPT"})
        EXPECT_EQ(RowsOf(CadWindow(), 0, word).size(), 1u) << word;
}

using ShortcutFileTest = ShellTest;

// The user's shortcut file ("key","command word") runs its words in the main
// window; a key that names none is told once and does nothing.
TEST_F(ShortcutFileTest, KeysRunTheirWordsInTheMainWindow)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    // The first start is there to learn the settings folder. The path is copied now and the
    // program ended, because the file has to be written before the start that reads it.
    const std::string keys = g_SettingsFolder.str() + "CadKeys.acc";
    app->ExitInstance();
    app.reset();
    // Three cases in one file: a key with a main window word, a key name that does not exist, and
    // a real key whose word belongs to the CAD window.
    WriteBytes(keys, "\"Ctrl+U\",\"UNITS\"\r\n\"K1\",\"ABOUT\"\r\n\"F6\",\"MOVE\"\r\n");
    ASSERT_TRUE(Start());
    // One message for the whole file. It counts K1 alone, as F6 is a real key even though its word
    // does nothing here.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "The shortcut file '" + keys +
                                             "' names keys that do not exist (1, the first 'K1'); they do nothing.");
    QWidget* window = app->GetMainFrame()->GetWidget();
    // Qt delivers shortcuts to the active window, so the key clicks below would be lost without
    // this wait.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QString shown;
    // Set up before the key click, because the modal dialog holds up the test until something
    // closes it. The title is saved for checking after the dialog has gone.
    OnNextModal([&shown](QWidget& dialog) {
        shown = dialog.windowTitle();
        ClickControl(dialog, IDCANCEL);
    });
    QTest::keyClick(window, Qt::Key_U, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(shown, "Select the unit of measurement for Raster");
    ASSERT_TRUE(app->GetMainFrame()->Commands().LastCommand());
    EXPECT_STREQ(app->GetMainFrame()->Commands().LastCommand()->word, "UNITS");
    QTest::keyClick(window, Qt::Key_F6);
    ProcessEvents();
    // F6 names MOVE, which the main window does not take, so the last command is still the one
    // from Ctrl+U.
    EXPECT_STREQ(app->GetMainFrame()->Commands().LastCommand()->word, "UNITS");
}

}  // namespace
