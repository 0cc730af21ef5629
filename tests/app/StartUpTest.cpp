/*
 * Runs the steps of the start-up one by one, without windows, and compares the folders and options
 * they set with files in a temporary home. InitUserFolders has to come first, since the data
 * folders and the INI path are built on the folders it finds. The steps leave their results in
 * globals shared by all tests of the process, so the tests that fill options or the symbol library
 * clear them again at the end.
 */
#include "app/ProgramLibraries.h"
#include "app/StartUp.h"

#include "support/TempHomeFixture.h"

#include "core/Globals.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/UserFolders.h"

#include <chrono>
#include <string>

namespace fs = std::filesystem;

namespace {

class StartUpTest : public TempHomeTest {
protected:
    // Composed from the temporary home alone, not from the globals under test. The trailing slash
    // matches the form in which the program keeps its folders.
    std::string Docs() const { return (m_home / "Documents" / "VelmoraQE").string() + "/"; }
    std::string Data() const { return (m_home / ".local" / "share").string() + "/"; }
};

TEST_F(StartUpTest, UserFoldersFollowTheXdgFolders)
{
    ASSERT_TRUE(InitUserFolders());
    EXPECT_EQ(g_InstallFolder, (m_install.string() + "/").c_str());
    EXPECT_EQ(g_DocumentsFolder, Docs().c_str());
    EXPECT_EQ(g_SettingsFolder, (Data() + "VelmoraQE/").c_str());
    EXPECT_EQ(g_SharedFolder, (Data() + "GravielShared/").c_str());
    for (const CString* folder : {&g_DocumentsFolder, &g_SettingsFolder, &g_SharedFolder})
        EXPECT_TRUE(fs::is_directory(folder->str())) << folder->c_str();
}

TEST_F(StartUpTest, StartFilesAreCopiedIntoTheSettingsFolder)
{
    const fs::path settings = Data() + "VelmoraQE/";
    // The INI file carries the executable's name, which differs between the program and this test,
    // so it is asked for.
    WriteFile(m_install / (ExecutableName() + ".INI"), "[Seed]\n");
    WriteFile(m_install / "Velmora.uni", "installed units");
    WriteFile(m_install / "PSize.ini", "installed sizes");
    WriteFile(m_install / "CadComm.cmd", "installed commands");
    // Two files exist before the first start. The user's units must survive, while the old
    // commands are replaced by the installed ones; the missing INI and paper sizes are simply
    // copied.
    WriteFile(settings / "Velmora.uni", "user units");
    WriteFile(settings / "CadComm.cmd", "old commands");

    ASSERT_TRUE(InitUserFolders());
    EXPECT_EQ(ReadBytes(settings / (ExecutableName() + ".INI")), "[Seed]\n");
    EXPECT_EQ(ReadBytes(settings / "Velmora.uni"), "user units");
    EXPECT_EQ(ReadBytes(settings / "PSize.ini"), "installed sizes");
    EXPECT_EQ(ReadBytes(settings / "CadComm.cmd"), "installed commands");
}

TEST_F(StartUpTest, DataFoldersAreComposedAndCreated)
{
    ASSERT_TRUE(InitUserFolders());
    ASSERT_TRUE(InitDataFolders());
    const std::string docs = Docs();
    const std::string settings = Data() + "VelmoraQE/";
    struct Case {
        const CString& folder;
        std::string expected;
    };
    // Pics, UserCommands and Raster belong under the settings folder, the rest under the documents
    // folder, where the user sees them.
    const Case cases[] = {
        {g_TempFolder, docs + "Temp/"},
        {g_TempProjectFolder, docs + "TempProject/"},
        {g_ProjectsFolder, docs + "Projects/"},
        {g_OutlineTemplatesFolder, docs + "OutlineTemplates/"},
        {g_PicturesFolder, settings + "Pics/"},
        {g_ImagesFolder, docs + "Images/"},
        {g_AirfoilLibraryFolder, docs + "AirfoilLibrary/"},
        {g_UserCommandsFolder, settings + "UserCommands/"},
        {g_LinePatternsFolder, docs + "LinePatterns/"},
        {g_HatchStylesFolder, docs + "HatchStyles/"},
        {g_TextStylesFolder, docs + "TextStyles/"},
        {g_DimensionStylesFolder, docs + "DimensionStyles/"},
        {g_SymbolsFolder, docs + "Symbols/"},
        {g_RasterFolder, settings + "Raster/"},
        {g_MachineConfigFolder, docs + "MachineConfig/"},
        {g_ToolsFolder, docs + "Tools/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.folder, c.expected.c_str());
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
    EXPECT_EQ(g_HtmlHelpFolder, (m_install.string() + "/HtmlHelp/").c_str());
    // The help folder belongs to the installation: its path is composed, but the start must not
    // create it.
    EXPECT_FALSE(fs::exists(m_install / "HtmlHelp"));
}

TEST_F(StartUpTest, SeedFoldersEveryStartOrOnlyWhenCreated)
{
    // The two kinds of seeding side by side: InstPics is copied into Pics at every start,
    // LinePatterns only when the user's folder is created.
    WriteFile(m_install / "InstPics" / "a.png", "installed a");
    WriteFile(m_install / "LinePatterns" / "std.lin", "installed lin");
    ASSERT_TRUE(InitUserFolders());
    ASSERT_TRUE(InitDataFolders());
    EXPECT_EQ(ReadBytes(g_PicturesFolder.str() + "a.png"), "installed a");
    EXPECT_EQ(ReadBytes(g_LinePatternsFolder.str() + "std.lin"), "installed lin");

    // Second start: user edits stay, new installed files reach only the
    // folders seeded at every start.
    WriteFile(g_PicturesFolder.str() + "a.png", "user a");
    WriteFile(m_install / "InstPics" / "b.png", "installed b");
    WriteFile(m_install / "LinePatterns" / "new.lin", "new lin");
    ASSERT_TRUE(InitDataFolders());
    EXPECT_EQ(ReadBytes(g_PicturesFolder.str() + "a.png"), "user a");
    EXPECT_EQ(ReadBytes(g_PicturesFolder.str() + "b.png"), "installed b");
    // The folder exists by the second start, so its seeding is skipped as a whole, even for a file
    // the user never had.
    EXPECT_FALSE(fs::exists(g_LinePatternsFolder.str() + "new.lin"));
}

// Saves killed midway leave their temporaries beside the files; start-up
// clears the old ones from the program's own folders.
TEST_F(StartUpTest, OldSaveTemporariesLeaveTheProgramsFolders)
{
    ASSERT_TRUE(InitUserFolders());
    ASSERT_TRUE(InitDataFolders());
    // Writes a file and moves its time back by ageSeconds, so that age can be tested without
    // waiting.
    const auto leave = [](const CString& folder, const char* name, int ageSeconds) {
        const fs::path path = folder.str() + name;
        WriteFile(path, "killed midway");
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(ageSeconds));
        return path;
    };
    // Two hours old, one in each of four folders, with different names before the .tmp- ending and
    // its six characters.
    const fs::path stale[] = {
        leave(g_DocumentsFolder, "wing.kv1.tmp-a1B2c3", 7200),
        leave(g_SettingsFolder, "Velmora.INI.tmp-Zz09Aa", 7200),
        leave(g_ProjectsFolder, "rib.kv2.tmp-000111", 7200),
        leave(g_TempFolder, "raster.tif.tmp-qwerty", 7200),
    };
    // Just written, so it may belong to a save still under way in another process and has to stay.
    const fs::path young = leave(g_DocumentsFolder, "open.kv1.tmp-b2C3d4", 0);
    // As old as the stale ones but without the temporary ending: age alone must not remove a
    // drawing.
    const fs::path own = leave(g_DocumentsFolder, "wing.kv1", 7200);

    // The clearing is part of these two calls, so they are run again now that the files are there.
    ASSERT_TRUE(InitUserFolders());
    ASSERT_TRUE(InitDataFolders());
    for (const fs::path& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(own));
}

TEST_F(StartUpTest, OptionsLoadTheDrawingTolerance)
{
    ASSERT_TRUE(InitUserFolders());
    struct Case {
        const char* ini;
        double tolerance;
    };
    // Without an entry the default 0.02 holds, 0.05 is taken as it stands, and 0.005 is raised to
    // the lower limit 0.01.
    const Case cases[] = {
        {"", 0.02},
        {"[OpzioniWing]\r\nTollMM=0.05\r\n", 0.05},
        {"[OpzioniWing]\r\nTollMM=0.005\r\n", 0.01},
    };
    for (const Case& c : cases) {
        WriteFile(ProgramIniPath().str(), c.ini);
        LoadProgramOptions();
        EXPECT_DOUBLE_EQ(g_DrawingTolerance, c.tolerance) << c.ini;
        // The tolerance has to reach both places, the global and the drawing options.
        EXPECT_DOUBLE_EQ(g_DrawingOptions.m_TollUnits, c.tolerance) << c.ini;
    }
    g_WingOptions.m_TollMM = 0.03;
    ASSERT_TRUE(g_WingOptions.Save());
    // A fresh object can have 0.03 only from the file, which shows that Save wrote it. The value
    // in inches was not changed and comes back as 0.001.
    CWingOptions reloaded;
    reloaded.Load();
    EXPECT_DOUBLE_EQ(reloaded.m_TollMM, 0.03);
    EXPECT_DOUBLE_EQ(reloaded.m_TollInch, 0.001);
    // Both globals go back to their defaults, or later tests would see the tolerances of this one.
    g_WingOptions = CWingOptions();
    g_DrawingOptions = CDrawingOptions();
}

// The drawings offer their symbols to the program library; it must be the
// one read from the folder, or every drawing would offer them again.
TEST_F(StartUpTest, SymbolsFolderFillsTheDrawingsLibrary)
{
    ASSERT_TRUE(InitUserFolders());
    ASSERT_TRUE(InitDataFolders());
    CSymbol arrow;
    arrow.m_name = "Arrow";
    arrow.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(5, 0, 1), CTLXCurve::kLine);
    // Written straight into the symbols folder, so the library can learn of the arrow only by
    // reading that folder.
    ASSERT_TRUE(arrow.WriteFile((g_SymbolsFolder.str() + "Arrow.kvs").c_str()));

    // The object is a temporary and gone after this line; the symbols remain because they are
    // loaded into the global library the drawings use.
    ProgramLibraries().LoadFolders();
    ASSERT_NE(g_SymbolLibrary.FindByName("Arrow"), nullptr);
    EXPECT_TRUE(g_SymbolLibrary.FindByName("Arrow")->HasSameCurves(arrow));
    // The library is global, so the arrow would otherwise still be there for later tests.
    g_SymbolLibrary.RemoveAll();
}

TEST(ResourceTexts, PropertyNamesComeFromTheStringTable)
{
    // Needs no fixture: the texts come from the string table, and no user folder takes part.
    LoadResourceTexts();
    EXPECT_EQ(g_TextByLayer, "ByLayer");
    EXPECT_EQ(g_TextByBlock, "ByBlock");
    EXPECT_EQ(g_TextByBoundary, "ByBoundary");
    EXPECT_EQ(g_TextNoStyle, "No Style");
    EXPECT_EQ(g_TextNone, "None");
    EXPECT_EQ(g_TextBackgroundColor, "Background color");
}

} // namespace
