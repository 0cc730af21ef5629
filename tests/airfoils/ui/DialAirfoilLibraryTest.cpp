/*
 * Runs the library dialog on real files in a test folder and checks the list, the messages, the
 * saved settings and the files left behind. Run queues an action that works on the open window by
 * clicks, keys and menu commands. File choices and nested dialogs are queued from inside that
 * action, just before the command that opens them, and answers to questions are likewise put into
 * reporter beforehand. Tests that fill a library through the fixture close the shared connection
 * before the dialog runs, and reopen it afterwards if they need to look inside.
 */
#include "airfoils/ui/DialAirfoilLibrary.h"
#include "airfoils/ui/DialAirfoilFilterIds.h"
#include "airfoils/ui/DialAirfoilLibraryIds.h"

#include "airfoils/AirfoilLibrarySchema.h"
#include "core/IniFile.h"
#include "platform/widgets/CommandActions.h"

#include "AirfoilDialogsFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace DialAirfoilLibraryIds;

// Marks a file read-only, also for root (the immutable flag); false when
// the file can still be written.
bool MakeReadOnly(const std::string& path, bool readOnly)
{
    namespace fs = std::filesystem;
    // Gives up quietly if the file cannot be opened or the file system or the user's rights do not
    // allow the flag. The outcome is judged only by the write attempt at the end of the function.
    const auto setImmutable = [&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags are read first and just one bit is changed, so the file's other attributes
            // survive.
            flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    };
    // The order matters: an immutable file refuses a change of permissions, so the flag has to go
    // before they are restored, and may be set only after they have been reduced.
    if (!readOnly)
        setImmutable();
    // Replaces the whole mode, giving 0400 or 0600, and throws if that fails.
    fs::permissions(path, fs::perms::owner_read | (readOnly ? fs::perms::none : fs::perms::owner_write));
    if (readOnly)
        setImmutable();
    // Root ignores the mode bits, so only a real attempt to open for writing tells whether the
    // file is protected. Without O_TRUNC the attempt leaves the content alone.
    const int writer = ::open(path.c_str(), O_WRONLY);
    if (writer >= 0)
        ::close(writer);
    return writer < 0;
}

// Reads the file unchanged for a byte by byte comparison; a file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// MenuAction compares these numbers with the command id of each menu action, so they must equal
// the ids used by the dialog's menu.
constexpr UINT kChangeLibrary = 32821;
constexpr UINT kDefaultLibrary = 32822;
constexpr UINT kImportDat = 32901;
constexpr UINT kAdjustOnImport = 32924;

class DialAirfoilLibraryTest : public AirfoilDialogTest {
protected:
    // Runs the dialog modally with the action on its window; Exit ends it
    // unless the action ended it.
    int Run(CDialAirfoilLibrary& dialog, std::function<void(QWidget&)> action)
    {
        // A failed ASSERT inside the action returns only from the action, so the window is still
        // closed here and DoModal does not wait forever. The visibility check avoids a second
        // click when the action has already pressed OK.
        OnNextModal([action = std::move(action)](QWidget& window) {
            action(window);
            if (window.isVisible())
                ClickControl(window, IDCANCEL);
        });
        return dialog.DoModal();
    }

    // Writes a small outline that runs from the trailing edge over the top to the nose and back
    // below, under the given title. The title, not the file name, is what an import uses as the
    // airfoil's name.
    std::string WriteDat(const char* file, const char* title)
    {
        const std::string path = folder / file;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a dialog can read it.
        std::ofstream(path) << title << "\n1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n";
        return path;
    }

    // The list made over its placeholder, which keeps the id hidden.
    static QAbstractItemView& ListView(QWidget& window)
    {
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            if (WidgetControlId(view) == kList)
                return *view;
        }
        // ASSERT macros work only in functions that return void, so the failure is recorded this
        // way.
        ADD_FAILURE() << "no list";
        return *window.findChild<QAbstractItemView*>();
    }

    // Gives the first column from top to bottom, so comparisons check the sort order along with
    // the names.
    static std::vector<std::string> Listed(QWidget& window)
    {
        QAbstractItemView& view = ListView(window);
        std::vector<std::string> names;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            names.push_back(view.model()->index(row, 0).data().toString().toStdString());
        return names;
    }

    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the view itself. Pass ControlModifier to add a row to the selection.
    static void ClickRow(QWidget& window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QAbstractItemView& view = ListView(window);
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Also finds hidden actions, which lets a test tell an entry that is hidden from one that does
    // not exist. Returns null without a menu bar or a match.
    static QAction* MenuAction(QWidget& window, UINT id)
    {
        QMenuBar* bar = window.findChild<QMenuBar*>();
        if (!bar)
            return nullptr;
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (ActionCommandId(action) == id)
                return action;
        }
        return nullptr;
    }

    // trigger() runs the command before it returns, including any modal dialog it opens, so
    // AnswerFileDialog has to be called first.
    static void Choose(QWidget& window, UINT id)
    {
        QAction* action = MenuAction(window, id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }

    // Answers the next file dialog with the files of the folder, typed as the user types them.
    void AnswerFileDialog(const std::vector<std::string>& names)
    {
        // The path and the names are captured by value because the lambda runs after this function
        // has returned.
        const std::string folderPath = folder.path();
        OnNextModal([folderPath, names](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(folderPath));
            // This is the object name of the edit in Qt's own file dialog, so the lookup depends
            // on that dialog being used and not the platform's.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            QString typed;
            // Several names are typed in quotes with spaces between, as in "a.dat" "b.dat"
            // "c.dat"; a single name is typed bare. trimmed() below drops the last space.
            for (const std::string& name : names)
                typed += (names.size() > 1 ? "\"" + QString::fromStdString(name) + "\" " : QString::fromStdString(name));
            edit->setText(typed.trimmed());
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
};

// The two modes are checked on the same library: browsing hides OK and the dat choice, while
// selecting shows both but keeps OK disabled until a row is chosen.
TEST_F(DialAirfoilLibraryTest, BrowseModeHidesOkAndTheDatChoiceAndCancelReadsExit)
{
    Store("NACA 0012");
    CloseAirfoilDatabase();
    CDialAirfoilLibrary browse(false);
    Run(browse, [](QWidget& window) {
        EXPECT_FALSE(Control(window, IDOK).isVisible());
        EXPECT_FALSE(Control(window, kSelectDatFile).isVisible());
        EXPECT_EQ(TextOf(window, IDCANCEL), "Exit");
        ASSERT_NE(MenuAction(window, kSelectDatFile), nullptr);
        EXPECT_FALSE(MenuAction(window, kSelectDatFile)->isVisible());
        EXPECT_EQ(Listed(window), std::vector<std::string>{"NACA 0012"});
        EXPECT_EQ(TextOf(window, kCount), "1 airfoils in list");
        // The menu bar pushed the controls down and the dialog grew with them.
        EXPECT_LE(RectIn(window, kFilterByParameters).bottom(), window.height());
        EXPECT_LE(RectIn(window, kHelp).bottom(), window.height());
    });
    CDialAirfoilLibrary select(true);
    Run(select, [](QWidget& window) {
        EXPECT_TRUE(Control(window, IDOK).isVisible());
        EXPECT_FALSE(Control(window, IDOK).isEnabled());
        EXPECT_EQ(TextOf(window, IDCANCEL), "&Cancel");
        EXPECT_TRUE(MenuAction(window, kSelectDatFile)->isVisible());
    });
}

TEST_F(DialAirfoilLibraryTest, SelectModeOkHandsTheChosenAirfoilToTheCaller)
{
    Store("Alpha", 5, 5, 8.0);
    Store("Beta", 5, 5, 14.0);
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(true);
    CProfilo chosen;
    // The dialog is given a pointer and fills the airfoil when OK is pressed, so chosen must live
    // until Run returns.
    dialog.SetCallerAirfoil(&chosen);
    const int result = Run(dialog, [](QWidget& window) {
        // The list is sorted by name, so row 1 is Beta; its thickness of 14 sets it apart from
        // Alpha's 8.
        ClickRow(window, 1);
        EXPECT_TRUE(Control(window, IDOK).isEnabled());
        EXPECT_EQ(TextOf(window, kMeasures).rfind("Max thickness 14.00% at 50.0% of the chord\nMax camber  0.00%", 0),
                  0u)
            << TextOf(window, kMeasures);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen.m_name, "Beta");
    EXPECT_EQ(chosen.m_upper.GetSize(), 5);
    EXPECT_NEAR(chosen.m_maxThickness, 14.0, 1e-9);
    // The dialog closed its connection and saved where it was.
    EXPECT_EQ(GetAirfoilDatabase(), nullptr);
    EXPECT_EQ(SettingsSection("ArchivioCurvane").size(), 5u);
}

TEST_F(DialAirfoilLibraryTest, AnOldVersionLibraryOpensEmptyAndTheDefaultLibraryFillsTheList)
{
    Store("Kept");
    CloseAirfoilDatabase();
    // The block destroys the database object, and with it the connection, before the dialog opens
    // the same file.
    const std::string old = folder / "old.db";
    {
        CDatabase database;
        database.OpenFile(old.c_str(), CDatabase::FileMode::CreateIfMissing);
        CreateAirfoilTables(database);
        // The tables are otherwise complete, so the version 2.1 is the only thing that marks this
        // library as old.
        database.ExecuteSQL("UPDATE [Variabili] SET [Valore] = ? WHERE [Nome] = ?", {"2.1", "VersioneDB"});
    }
    CIniFile().WriteString("ArchivioCurvane", "LibreriaAttuale", old.c_str());
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [this](QWidget& window) {
        // An old library gives an empty list without any message; the user gets out of it by
        // choosing another library.
        EXPECT_TRUE(Listed(window).empty());
        EXPECT_TRUE(reporter.messages.empty());
        Choose(window, kDefaultLibrary);
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
        EXPECT_EQ(TextOf(window, kCurrentLibrary), GetDefaultLibraryPath().str());
    });
}

TEST_F(DialAirfoilLibraryTest, ALibraryPathTheDriverCannotTakeIsRefusedAndTheCurrentOneStays)
{
    Store("Kept");
    CloseAirfoilDatabase();
    const std::string bad = folder / "a;b.db";
    // The content is no library either, yet the message expected below is "cannot be opened" and
    // not the "NOT a valid Airfoils Library" of junk.db. The text therefore tells the two refusals
    // apart.
    std::ofstream(bad) << "not a library";
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [&](QWidget& window) {
        AnswerFileDialog({"a;b.db"});
        Choose(window, kChangeLibrary);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find("cannot be opened"), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(TextOf(window, kCurrentLibrary), GetDefaultLibraryPath().str());
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
    });
}

TEST_F(DialAirfoilLibraryTest, AnAccessLibraryIsImportedOnlyWhenTheUserAgrees)
{
    Store("Kept");
    CloseAirfoilDatabase();
    std::ofstream(folder / "old.mdb") << "an Access file";
    // The answer is queued now because the question comes up inside Choose, which does not return
    // until it has been answered.
    reporter.answers = {Answer::No};
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [&](QWidget& window) {
        AnswerFileDialog({"old.mdb"});
        Choose(window, kChangeLibrary);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
        // The question has to name old.db, the library the import would create beside old.mdb;
        // after No that file must not exist.
        EXPECT_NE(reporter.messages[0].text.Find("old.db"), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(TextOf(window, kCurrentLibrary), GetDefaultLibraryPath().str());
    });
    EXPECT_FALSE(std::filesystem::exists(folder / "old.db"));
}

TEST_F(DialAirfoilLibraryTest, NotALibraryIsRefusedWithTheWarning)
{
    CloseAirfoilDatabase();
    std::ofstream(folder / "junk.db") << "not a library";
    // Called for its effect: it opens the default library, so the dialog has a valid one to stay
    // with when junk.db is refused.
    Library();
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [&](QWidget& window) {
        AnswerFileDialog({"junk.db"});
        Choose(window, kChangeLibrary);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, "The selected file is NOT a valid Airfoils Library");
        EXPECT_EQ(TextOf(window, kCurrentLibrary), GetDefaultLibraryPath().str());
    });
}

// A library that cannot be written still lists; an import or a delete says
// it failed and the file stays as it was.
TEST_F(DialAirfoilLibraryTest, AReadOnlyLibraryListsAndRefusesChangesWithAMessage)
{
    Store("Kept");
    CloseAirfoilDatabase();
    const std::string library = GetDefaultLibraryPath().str();
    WriteDat("one.dat", "Single");
    const bool readOnly = MakeReadOnly(library, true);
    const std::string before = Bytes(library);
    // Without the protection the test would prove nothing, so it is skipped, after the file has
    // been made writable again for the clean-up.
    if (!readOnly) {
        MakeReadOnly(library, false);
        GTEST_SKIP() << "the library file cannot be made read-only here";
    }
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [&](QWidget& window) {
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
        // Anything reported while opening is dropped, so that index 0 below is the first message
        // of the import.
        reporter.messages.clear();
        AnswerFileDialog({"one.dat"});
        Choose(window, kImportDat);
        ASSERT_FALSE(reporter.messages.empty());
        EXPECT_NE(reporter.messages[0].text.Find("readonly"), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
        reporter.messages.clear();
        reporter.answers = {Answer::Yes};
        ClickRow(window, 0);
        QTest::keyClick(&ListView(window), Qt::Key_Delete);
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
        // Message 0 is the question whether to delete and message 1 the failure that follows the
        // Yes.
        ASSERT_GE(reporter.messages.size(), 2u);
        EXPECT_NE(reporter.messages[1].text.Find("readonly"), -1) << reporter.messages[1].text.c_str();
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
    });
    EXPECT_EQ(Bytes(library), before);
    // Must run, or the immutable flag would stop the test folder from being deleted. Failed
    // ASSERTs in the action do not skip it, as they leave only that lambda.
    MakeReadOnly(library, false);
}

// The library file or its whole folder goes away under the open dialog:
// nothing crashes, and nothing half-written is left where it was.
TEST_F(DialAirfoilLibraryTest, ALibraryThatVanishesWhileOpenLeavesNoHalfWrittenFile)
{
    // The first round removes just the library file, the second the folder around it, where even
    // creating a new file must fail.
    for (const bool wholeFolder : {false, true}) {
        const std::filesystem::path stick = folder / (wholeFolder ? "stick" : "disk");
        std::filesystem::create_directories(stick);
        g_AirfoilLibraryFolder = (stick.string() + "/").c_str();
        CIniFile().WriteString("ArchivioCurvane", "LibreriaAttuale", GetDefaultLibraryPath().c_str());
        Store("Kept");
        CloseAirfoilDatabase();
        const std::string library = GetDefaultLibraryPath().str();
        WriteDat("one.dat", "Single");
        CDialAirfoilLibrary dialog(false);
        Run(dialog, [&](QWidget& window) {
            EXPECT_EQ(Listed(window), std::vector<std::string>{"Kept"});
            // On Linux an open file can be removed; the dialog's connection keeps its handle while
            // the name is already gone.
            std::filesystem::remove_all(wholeFolder ? stick : std::filesystem::path(library));
            reporter.messages.clear();
            AnswerFileDialog({"one.dat"});
            Choose(window, kImportDat);
            EXPECT_FALSE(reporter.messages.empty()) << wholeFolder;
            reporter.answers = {Answer::Yes};
            // Nothing is checked after the delete: the point is that the click and the key are
            // survived, whatever the list still shows.
            ClickRow(window, 0);
            QTest::keyClick(&ListView(window), Qt::Key_Delete);
        });
        CloseAirfoilDatabase();
        // Two outcomes are accepted: no file at all, or one that passes as a valid library.
        if (std::filesystem::exists(library)) {
            EXPECT_EQ(IsValidAirfoilLibrary(library.c_str()), 1) << wholeFolder;
        }
        reporter.messages.clear();
    }
}

TEST_F(DialAirfoilLibraryTest, OneImportedFileIsSelectedUnderItsNameAndThreeSelectNone)
{
    Library();
    CloseAirfoilDatabase();
    WriteDat("one.dat", "Single");
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        WriteDat(name, (std::string("Many ") + name).c_str());
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [&](QWidget& window) {
        AnswerFileDialog({"one.dat"});
        Choose(window, kImportDat);
        // A single import puts the airfoil's name into the name filter, which is why the list
        // shrinks to that one entry.
        EXPECT_EQ(TextOf(window, kNameFilter), "Single");
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Single"});
        EXPECT_TRUE(Control(window, kPreview).isEnabled());
        // The reader's own message for one file.
        ASSERT_FALSE(reporter.messages.empty());
        // Only the last message is compared, so others may come before it.
        EXPECT_EQ(reporter.messages.back().text, "Airfoil added to database as 'Single'");
        reporter.messages.clear();

        AnswerFileDialog({"a.dat", "b.dat", "c.dat"});
        Choose(window, kImportDat);
        EXPECT_FALSE(Control(window, kPreview).isEnabled());
        ASSERT_EQ(reporter.messages.size(), 1u);
        // Find must return 0, meaning the text starts with the summary; more text may follow, and
        // -1 would mean it is absent.
        EXPECT_EQ(reporter.messages[0].text.Find("3 airfoils added, 0 added with minor errors, 0 refused"), 0)
            << reporter.messages[0].text.c_str();
    });
    CProfilo airfoil;
    ASSERT_EQ(OpenAirfoilDatabase(GetDefaultLibraryPath()), 1);
    EXPECT_EQ(airfoil.LoadByName("Many b.dat", true, *GetAirfoilDatabase()), 1);
}

TEST_F(DialAirfoilLibraryTest, DeleteAsksOnceAndRemovesEverySelectedAirfoilWithItsCoordinates)
{
    for (const char* name : {"A", "B", "C"})
        Store(name);
    CloseAirfoilDatabase();
    reporter.answers = {Answer::Yes};
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [this](QWidget& window) {
        ClickRow(window, 0);
        // Ctrl adds the third row to the first, leaving B between them unselected, so a delete
        // that took the whole range would be noticed.
        ClickRow(window, 2, Qt::ControlModifier);
        QTest::keyClick(&ListView(window), Qt::Key_Delete);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, "Are you sure you want to delete the selected airfoil?");
        EXPECT_EQ(Listed(window), std::vector<std::string>{"B"});
        EXPECT_EQ(TextOf(window, kCount), "1 airfoils in list");
    });
    ASSERT_EQ(OpenAirfoilDatabase(GetDefaultLibraryPath()), 1);
    const auto rows = GetAirfoilDatabase()->Query("SELECT COUNT(*) FROM [Coordinate]");
    ASSERT_TRUE(rows->MoveNext());
    // The three airfoils are stored alike, so the 6 rows left are B's own; if the points of A and
    // C had stayed behind, the count would be 18.
    EXPECT_EQ(rows->GetInt(0), 6);
}

TEST_F(DialAirfoilLibraryTest, SortingIsByNameOrByAge)
{
    // The storing order differs from the alphabetical one, so the two sort orders cannot be
    // confused; by age the oldest comes first.
    for (const char* name : {"delta", "Alpha", "charlie", "bravo"})
        Store(name);
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [](QWidget& window) {
        EXPECT_EQ(Listed(window), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
        auto& sort = static_cast<QComboBox&>(Control(window, kSortOrder));
        // Uses the keyboard so that the dialog receives the change as it would from a user.
        sort.setFocus();
        QTest::keyClick(&sort, Qt::Key_Down);
        EXPECT_EQ(Listed(window), (std::vector<std::string>{"delta", "Alpha", "charlie", "bravo"}));
    });
    EXPECT_EQ(SettingsSection("ArchivioCurvane").at("Ordine"), "1");
}

TEST_F(DialAirfoilLibraryTest, ParameterFilterListsTheLibraryOfTheChosenEntry)
{
    for (const int code : {1, 3, 7})
        Library().ExecuteSQL("INSERT INTO [Librerie] ([Codice], [Nome]) VALUES (?, ?)", {code, "imported"});
    Store("Own");
    // The last argument is the code of the library the airfoil belongs to; "Own" is stored without
    // one.
    Store("From three", 3, 3, 10.0, 3);
    Store("From seven", 3, 3, 10.0, 7);
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [](QWidget& window) {
        // Queued inside the outer action, when the library dialog is already open, so it applies
        // to the filter window opened by the click below.
        OnNextModal([](QWidget& filter) {
            auto& library = static_cast<QComboBox&>(Control(filter, DialAirfoilFilterIds::kLibrary));
            library.setFocus();
            // Three fixed entries come first, at indexes 0 to 2, then N.1, N.3 and N.7 at 3, 4 and
            // 5, so five steps down from the top reach N.7. The setting stores that index, 5, and
            // not the library code 7.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(&library, Qt::Key_Down);
            EXPECT_EQ(library.currentText().toStdString(), "the airfoils of the library N.7");
            ClickControl(filter, IDOK);
        });
        ClickControl(window, kFilterByParameters);
        EXPECT_EQ(Listed(window), std::vector<std::string>{"From seven"});
    });
    EXPECT_EQ(SettingsSection("ArchivioCurvane").at("TipoUltimoFiltraggioApplicato"), "2");
    EXPECT_EQ(SettingsSection("FiltraggioAvanzato").at("Libreria"), "5");
}

TEST_F(DialAirfoilLibraryTest, AdjustOnImportIsACheckedMenuItemKeptInTheSettings)
{
    Library();
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [](QWidget& window) { Choose(window, kAdjustOnImport); });
    // The option starts switched on, so choosing it once stores 0.
    EXPECT_EQ(SettingsSection("ArchivioCurvane").at("Normalizza"), "0");
}

TEST_F(DialAirfoilLibraryTest, TheSelectedAirfoilIsDrawnAcrossItsFrame)
{
    Store("Lens", 41, 41, 10.0);
    CloseAirfoilDatabase();
    CDialAirfoilLibrary dialog(false);
    Run(dialog, [](QWidget& window) {
        const QRect control = RectIn(window, kDrawing);
        // Leaves out a border one pixel wide. For a control 202 pixels wide the frame is 200, and
        // the chord runs from 5 to 195 pixels inside it.
        const QRect frame = control.adjusted(1, 1, -1, -1);
        const int ym = frame.top() + frame.height() / 2;
        QImage picture = Picture(window);
        // Taken before a row is selected, this shows that the dark pixel found later at the same
        // place comes from the drawing.
        EXPECT_EQ(picture.pixel(frame.left() + 5, ym), qRgb(255, 255, 255));
        ClickRow(window, 0);
        picture = Picture(window);
        // The lambda refers to picture and does not copy it, so it reads the image taken after the
        // click.
        const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 80; };
        EXPECT_TRUE(dark(frame.left() + 5, ym));
        EXPECT_TRUE(dark(frame.left() + 5 + (frame.width() - 10), ym));
        // Two pixels in still lies within the margin of five, so the outline must not reach it.
        EXPECT_FALSE(dark(frame.left() + 2, ym));
    });
}

}  // namespace
