/*
 * Starts the whole program as far as its event loop for a fresh user and checks what the start
 * leaves behind: folders, settings, language, main window and recorded messages. Damaged or
 * unusual files are put in place before Start, because InitInstance reads them. A test that starts
 * twice ends the first program with ExitInstance and reset before it goes on. The language file
 * tests at the end load string files without starting the program.
 */
#include "app/LanguageDlg.h"
#include "app/LanguageStrings.h"
#include "app/MainFrame.h"

#include "ShellFixture.h"
#include "ui/ShellGlobals.h"
#include "core/Globals.h"
#include "platform/InstanceLock.h"
#include "platform/StringTable.h"
#include "platform/widgets/ComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

using StartUpShellTest = ShellTest;

TEST_F(StartUpShellTest, FreshUserIsAskedTheLanguageOnceAndGetsEveryFolder)
{
    bool asked = false;
    // Queued before Start, since the language dialog opens inside it. Row 1 of the combo box is
    // what ends up as code 1 in the settings.
    OnNextModal([&asked](QWidget& window) {
        asked = window.windowTitle() == "Language";
        window.findChild<QComboBox*>()->setCurrentIndex(1);
        ClickControl(window, IDOK);
    });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(asked);
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileInt("Impostazioni", "CodLingua", -1), 1);
    for (const char* folder : {"Temp", "TempProject", "Projects", "OutlineTemplates", "Images", "AirfoilLibrary",
                               "LinePatterns", "HatchStyles", "TextStyles", "DimensionStyles", "Symbols"})
        EXPECT_TRUE(fs::is_directory(g_DocumentsFolder.str() + folder)) << folder;
    for (const char* folder : {"Pics", "UserCommands", "Raster"})
        EXPECT_TRUE(fs::is_directory(g_SettingsFolder.str() + folder)) << folder;
    for (const char* file : {"Velmora.uni", "PSize.ini", "CadComm.cmd"})
        EXPECT_TRUE(fs::is_regular_file(g_SettingsFolder.str() + file)) << file;
    EXPECT_TRUE(fs::is_directory(g_SharedFolder.str()));
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileString("Installazione", "Path"), g_InstallFolder);
    EXPECT_TRUE(reporter.messages.empty());

    app->ExitInstance();
    app.reset();
    ProcessEvents();
    // A trap for a second question: should a dialog appear, the test fails and the window is
    // closed, so that Start cannot hang. If it is not used, the tear-down drops it.
    OnNextModal([](QWidget& window) { ADD_FAILURE() << "asked again: " << window.windowTitle().toStdString(); window.close(); });
    ASSERT_TRUE(Start());
    ProcessEvents();
    EXPECT_EQ(app->GetLanguageCode(), 1);
}

TEST_F(StartUpShellTest, CommandFileIsReplacedAtEveryStartTheOthersKept)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    const std::string settings = g_SettingsFolder.str();
    const std::string installed = ReadBytes(g_InstallFolder.str() + "CadComm.cmd");
    app->ExitInstance();
    app.reset();
    // All three files get the user's content between the starts. Only CadComm.cmd must be back to
    // the installed bytes, so edits to it do not last, while units and paper sizes belong to the
    // user.
    WriteBytes(settings + "CadComm.cmd", "\"EDITED\",\"\",0,1\r\n");
    WriteBytes(settings + "Velmora.uni", "\"mine\",\"m\",1,1\r\n");
    WriteBytes(settings + "PSize.ini", "\"Mine\",100,100,1\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadBytes(settings + "CadComm.cmd"), installed);
    EXPECT_EQ(ReadBytes(settings + "Velmora.uni"), "\"mine\",\"m\",1,1\r\n");
    EXPECT_EQ(ReadBytes(settings + "PSize.ini"), "\"Mine\",100,100,1\r\n");
}

TEST_F(StartUpShellTest, SecondInstanceIsToldAndEnds)
{
    ChooseLanguage(1);
    // The test holds the lock under the program's own profile name and so plays the running
    // instance. Start must then return false after one message.
    CInstanceLock running;
    ASSERT_EQ(running.Acquire(CVelmoraApp::kProfileName), CInstanceLock::Result::acquired);
    EXPECT_FALSE(Start());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "An instance of this application is already running!");
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Info);
}

TEST_F(StartUpShellTest, LanguageCodeOutsideTheTableStartsInEnglishWithoutHelpFiles)
{
    // No row belongs to code 7. The start goes on with English texts, while suffix, date format
    // and help path stay empty.
    ChooseLanguage(7);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->GetLanguageSuffix(), "");
    EXPECT_TRUE(g_DateFormat.IsEmpty());
    EXPECT_TRUE(g_ContextHelpChmPath.IsEmpty());
    EXPECT_EQ(LoadResString(64406), "An instance of this application is already running!");
}

TEST_F(StartUpShellTest, LanguageRowChoosesHelpFilesAndDateFormat)
{
    ChooseLanguage(3);
    ASSERT_TRUE(Start());
    // The row's suffix also goes into the help names: "_fr" gives cshelp_fr.txt and the folder
    // HtmlHelp/cshelp_fr/.
    EXPECT_EQ(app->GetLanguageSuffix(), "_fr");
    EXPECT_EQ(g_DateFormat, "%d %B %Y");
    EXPECT_EQ(g_ContextHelpTopicsFile, "cshelp_fr.txt");
    EXPECT_EQ(g_ContextHelpChmPath, g_InstallFolder + "HtmlHelp/cshelp_fr/");
}

TEST_F(StartUpShellTest, DamagedSettingsFileStartsWithDefaults)
{
    ChooseLanguage(1);
    // The program has not run yet, so the folders are composed here first; ProgramIniPath depends
    // on them.
    ComposeUserFolders();
    WriteFile(ProgramIniPath().str(), std::string("\x01\x02[[[Settings\nDISABILITA_3D=\xff\xfe\n=\n[\n", 24) +
                                          std::string(100000, 'x'));
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_Disable3D, 0);
    EXPECT_TRUE(app->GetMainFrame()->IsWindowVisible());
}

// Either settings file: the program's INI, or the store that holds the
// language and the bars.
TEST_F(StartUpShellTest, DamagedSettingsLinesAreToldOnceNamingTheFile)
{
    ComposeUserFolders();
    const CString store = CSettingsStore(CVelmoraApp::kProfileName).GetFilePath();
    for (const bool inStore : {false, true}) {
        SCOPED_TRACE(inStore ? "settings store" : "program INI");
        reporter.messages.clear();
        // The round before has left its lines in the store, so it is removed and the language
        // written again. Without the language the start would ask for it.
        fs::remove(store.str());
        ChooseLanguage(1);
        WriteFile(ProgramIniPath().str(), "[Settings]\nDISABILITA_3D=1\n");
        const CString damaged = inStore ? store : ProgramIniPath();
        std::string text = ReadBytes(damaged.str());
        // One line without an equals sign and one section header without its bracket make the two
        // damaged lines. They are appended behind good content, which must still be read:
        // g_Disable3D is 1 in both rounds.
        WriteFile(damaged.str(), text + "this is no setting\n[UnitaMisura\n");
        ASSERT_TRUE(Start());
        // Both lines are told in a single message, which names the file and their number.
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find(damaged), -1);
        EXPECT_NE(reporter.messages[0].text.Find("2 damaged line(s)"), -1);
        EXPECT_EQ(g_Disable3D, 1);
        app->ExitInstance();
        app.reset();
    }
}

TEST_F(StartUpShellTest, FifoAtTheSettingsPathIsToldAndTheProgramStarts)
{
    const std::string settings = CSettingsStore(CVelmoraApp::kProfileName).GetFilePath().str();
    fs::create_directories(fs::path(settings).parent_path());
    // Opening a FIFO for reading normally blocks until a writer comes, so a start-up that simply
    // opened its settings would hang here.
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    // Should the start-up wait on the FIFO, readers are let go after a while,
    // so that the test ends and fails.
    std::atomic<bool> started = false;
    std::atomic<bool> waited = false;
    std::thread watchdog([&] {
        // Gives the start-up about ten seconds, 1000 waits of 10 ms, before the watchdog steps in.
        for (int i = 0; i < 1000 && !started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!started) {
            // With O_NONBLOCK this open fails as long as nobody has the FIFO open for reading.
            // Success therefore proves that the start-up was waiting on it, and closing the
            // descriptor again gives that reader its end of file.
            const int writer = ::open(settings.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                waited = true;
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // The stored language cannot be read from a FIFO, so the start asks for it and needs an
    // answer.
    OnNextModal([](QWidget& window) { ClickControl(window, IDOK); });
    const bool ok = Start();
    // Set before the join, or the watchdog would loop for ever. The ASSERTs come after the join,
    // because leaving the test with a joinable thread would terminate the process.
    started = true;
    watchdog.join();
    EXPECT_FALSE(waited);
    ASSERT_TRUE(ok);
    ASSERT_GE(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find(settings.c_str()), -1);
    EXPECT_NE(reporter.messages[0].text.Find("not a regular file"), -1);
}

TEST_F(StartUpShellTest, UnwritableDataFolderIsToldOnceAndTheProgramStarts)
{
    ChooseLanguage(1);
    // A plain file in place of the data folder stops any folder from being made below it, even for
    // root, whom permission bits would not stop. The settings folder and the shared folder both
    // lie there, yet one message is expected.
    WriteFile(m_root / "blocked", "a file where a folder should be");
    ScopedEnv data("XDG_DATA_HOME", (m_root / "blocked").string());
    ASSERT_TRUE(Start());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("cannot be made"), -1);
    EXPECT_TRUE(app->GetMainFrame()->IsWindowVisible());
}

TEST_F(StartUpShellTest, CommandLineFilesThatAreNoDrawingsOpenNothing)
{
    ChooseLanguage(1);
    // Built by hand instead of through Start, because the command line has to be set before
    // InitInstance.
    app = std::make_unique<CVelmoraApp>();
    // "offscreen" is the value of a Qt option, /dev/null exists but is no regular file, and
    // missing.kv1 has a drawing's ending but does not exist. All are passed over without a
    // message.
    app->SetCommandLine({"-platform", "offscreen", "/dev/null", (m_root / "missing.kv1").string().c_str()});
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(app->GetMainFrame()->GetChildFrames().empty());
    EXPECT_TRUE(reporter.messages.empty());
}

class LanguageFileTest : public ShellTest {};

TEST_F(LanguageFileTest, GoodLinesReplaceEnglishDamagedOnesAreToldOnce)
{
    const std::string path = (m_root / "Velmora_it.strings").string();
    WriteBytes(path, "# Italiano\n64406\tUn'istanza è già in esecuzione!\n63235\tVel\\nmora\n"
                     "bad line\n99999999\ttoo big\n63241\tbroken \\q escape\n");
    ASSERT_TRUE(LoadLanguageStrings(path.c_str()));
    EXPECT_EQ(LoadResString(64406), "Un'istanza è già in esecuzione!");
    EXPECT_EQ(LoadResString(63235), "Vel\nmora");
    // The damaged line for this number is dropped whole, so the English text stays.
    EXPECT_EQ(LoadResString(63241), "Modify");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("3 damaged line"), -1);
    EXPECT_NE(reporter.messages[0].text.Find("line 4"), -1);
    // The string table outlives the test, so the two texts replaced by good lines are set back to
    // English for the tests that follow.
    const StringRow english[] = {{64406, "An instance of this application is already running!"}, {63235, "Velmora"}};
    RegisterStrings(english, 2);
}

TEST_F(LanguageFileTest, MissingFileKeepsEnglishSilently)
{
    EXPECT_FALSE(LoadLanguageStrings((m_root / "Velmora_de.strings").string().c_str()));
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
