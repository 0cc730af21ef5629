/*
 * Checks where a user's folders are found and how settings are kept in an ini file below the
 * configuration folder. Both fixtures point the environment at a temporary folder, so the expected
 * paths are known in full. The settings tests write through one store, then read through it,
 * through a second store and from the raw bytes.
 */
#include "platform/SettingsStore.h"
#include "platform/UserFolders.h"

#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class UserFoldersTest : public ::testing::Test {
protected:
    // Declared first because the variables below take its path, and members are initialised in
    // this order and destroyed in reverse.
    TestFolder home;
    ScopedEnv homeEnv{"HOME", home.path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv dataEnv{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(UserFoldersTest, FallBackBelowHome)
{
    EXPECT_EQ(ConfigHomeFolder(), home.path() + "/.config/");
    EXPECT_EQ(DataHomeFolder(), home.path() + "/.local/share/");
    EXPECT_EQ(DocumentsFolder(), home.path() + "/Documents/");
}

TEST_F(UserFoldersTest, HonourXdgVariablesButNotRelativeOnes)
{
    // Replaces the fixture's setting for this test. The relative value for the data folder is
    // ignored, so that folder falls back below HOME.
    ScopedEnv config("XDG_CONFIG_HOME", home / "cfg");
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(ConfigHomeFolder(), home.path() + "/cfg/");
    EXPECT_EQ(DataHomeFolder(), home.path() + "/.local/share/");
}

TEST_F(UserFoldersTest, DocumentsFromUserDirsFile)
{
    ScopedEnv config("XDG_CONFIG_HOME", home / "cfg");
    ASSERT_TRUE(EnsureFolder(home / "cfg"));
    // The comment line and the desktop entry must be passed over, and $HOME in the value is
    // replaced by the home folder.
    WriteBytes(home / "cfg/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(DocumentsFolder(), home.path() + "/Dokumente/");
    // Rewriting the file changes the next answer, so the result of the first call must not be
    // kept.
    WriteBytes(home / "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_EQ(DocumentsFolder(), "/srv/docs/");
}

TEST_F(UserFoldersTest, InstalledDataFromEnvironment)
{
    ScopedEnv data("VELMORA_DATA_DIR", "/opt/velmora/data");
    EXPECT_EQ(InstalledDataFolder(), "/opt/velmora/data/");
}

TEST_F(UserFoldersTest, EnsureFolderMakesParents)
{
    EXPECT_TRUE(EnsureFolder(home / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "a/b/c"));
    // A folder that is already there counts as success; a plain file of that name does not.
    EXPECT_TRUE(EnsureFolder(home / "a/b/c"));
    WriteBytes(home / "file", "x");
    EXPECT_FALSE(EnsureFolder(home / "file"));
    EXPECT_FALSE(EnsureFolder(""));
}

TEST(UserFolders, ExecutableNameIsThisProgram)
{
    // Holds as long as the test program is built under this name; the default settings file below
    // depends on it too.
    EXPECT_EQ(ExecutableName(), "platform_tests");
}

class SettingsStoreTest : public ::testing::Test {
protected:
    TestFolder config;
    ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path()};
};

TEST_F(SettingsStoreTest, LivesUnderMakerFolderAndRoundTrips)
{
    CSettingsStore store("Velmora");
    EXPECT_EQ(store.GetFilePath().str(), config.path() + "/GravielTeam software/Velmora.ini");
    // Nothing has been written yet, so both reads give the caller's default.
    EXPECT_EQ(store.GetProfileInt("Impostazioni", "CodLingua", -1), -1);
    EXPECT_EQ(store.GetProfileString("Installazione", "Path", "none").str(), "none");

    ASSERT_TRUE(store.WriteProfileInt("Impostazioni", "CodLingua", 3));
    ASSERT_TRUE(store.WriteProfileInt("Impostazioni", "Negative", -12));
    ASSERT_TRUE(store.WriteProfileString("Installazione", "Path", "/opt/velmora/"));
    // Section and key are found whatever their case, though the file keeps the case they were
    // written with.
    EXPECT_EQ(store.GetProfileInt("impostazioni", "codlingua", -1), 3);
    EXPECT_EQ(store.GetProfileInt("Impostazioni", "Negative", 0), -12);

    // A second store on the same program sees what the first wrote.
    CSettingsStore again("Velmora");
    EXPECT_EQ(again.GetProfileString("Installazione", "Path", "").str(), "/opt/velmora/");
    // Fixes the format on disk: CRLF line ends, and sections and keys in the order they were first
    // written.
    EXPECT_EQ(ReadBytes(store.GetFilePath().str()),
              "[Impostazioni]\r\nCodLingua=3\r\nNegative=-12\r\n[Installazione]\r\nPath=/opt/velmora/\r\n");
}

TEST_F(SettingsStoreTest, LongValuesAreNotCut)
{
    CSettingsStore store("Trevant");
    const std::string longValue(5000, 'v');
    ASSERT_TRUE(store.WriteProfileString("S", "K", longValue.c_str()));
    EXPECT_EQ(store.GetProfileString("S", "K", "").str(), longValue);
}

TEST_F(SettingsStoreTest, DefaultProgramIsTheExecutable)
{
    CSettingsStore store;
    EXPECT_EQ(store.GetFilePath().str(), config.path() + "/GravielTeam software/platform_tests.ini");
}

}  // namespace
