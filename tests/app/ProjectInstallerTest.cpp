/*
 * Runs InstallProjects on real zip archives in a temporary home. A test fills the source folder
 * through MakeArchive, calls Install, which passes both folders with a trailing slash, and then
 * looks at the projects folder on disk. The expected return value is the number of projects newly
 * unpacked, so an existing folder, damaged archives and a missing source folder give 0.
 */
#include "app/ProjectInstaller.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "support/TempHomeFixture.h"

namespace fs = std::filesystem;

namespace {

class ProjectInstallerTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fs::create_directories(source);
        fs::create_directories(projects);
    }

    void MakeArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // A failed ASSERT in this helper ends the helper, not the calling test, which would go on
        // without a complete archive.
        uint32_t error = 0;
        auto writer = CZipArchiveWriter::CreateFile((source / name).c_str(), error);
        ASSERT_TRUE(writer);
        for (const auto& [entry, bytes] : entries)
            ASSERT_EQ(writer->AddBuffer(entry.c_str(), bytes.data(), bytes.size()), kZipOk);
        ASSERT_EQ(writer->Close(), kZipOk);
    }

    int Install() { return InstallProjects((source.string() + "/").c_str(), (projects.string() + "/").c_str()); }

    // Both initialisers run before SetUp, so m_root must have its value once the base class is
    // constructed.
    fs::path source = m_root / "InstProgetti";
    fs::path projects = m_root / "Projects";
};

TEST_F(ProjectInstallerTest, SampleProjectIsUnpackedIntoItsOwnFolder)
{
    MakeArchive("Glider wing.vlp", {{"Settings.ini", "[General]\r\n"}, {"Ribs/Rib_1.dat", "rib"}});
    // A valid archive too, so its extension is what keeps it out of the count.
    MakeArchive("notes.txt", {{"a", "b"}});
    EXPECT_EQ(Install(), 1);
    EXPECT_EQ(ReadBytes(projects / "Glider-wing" / "Settings.ini"), "[General]\r\n");
    EXPECT_EQ(ReadBytes(projects / "Glider-wing" / "Ribs" / "Rib_1.dat"), "rib");
    EXPECT_FALSE(fs::exists(projects / "notes"));
}

TEST_F(ProjectInstallerTest, ExistingProjectFolderIsNeverTouched)
{
    MakeArchive("Glider.vlp", {{"Settings.ini", "delivered"}});
    fs::create_directories(projects / "Glider");
    WriteBytes(projects / "Glider" / "Settings.ini", "mine");
    EXPECT_EQ(Install(), 0);
    EXPECT_EQ(ReadBytes(projects / "Glider" / "Settings.ini"), "mine");
}

TEST_F(ProjectInstallerTest, EntriesThatWouldLeaveTheFolderArePassedOver)
{
    // The last entry starts inside the folder, but sub/../.. climbs to the projects folder. The
    // archive still counts as installed because ok.txt is unpacked.
    MakeArchive("Sly.vlp", {{"../escaped.txt", "x"}, {"/etc/absolute.txt", "x"}, {"ok.txt", "fine"},
                            {"sub/../../escaped2.txt", "x"}});
    EXPECT_EQ(Install(), 1);
    EXPECT_EQ(ReadBytes(projects / "Sly" / "ok.txt"), "fine");
    EXPECT_FALSE(fs::exists(projects / "escaped.txt"));
    EXPECT_FALSE(fs::exists(projects / "escaped2.txt"));
    EXPECT_FALSE(fs::exists("/etc/absolute.txt"));
}

TEST_F(ProjectInstallerTest, DamagedArchiveLeavesNoFolderBehind)
{
    MakeArchive("Broken.vlp", {{"Settings.ini", std::string(5000, 's')}});
    std::string bytes = ReadBytes(source / "Broken.vlp");
    // The fixed part of a zip local header takes 30 bytes and "Settings.ini" 12, so offset 40
    // falls in the entry's name and offset 60 behind it.
    bytes[40] ^= 0x55;
    bytes[60] ^= 0x55;
    WriteBytes(source / "Broken.vlp", bytes);
    WriteBytes(source / "Empty.vlp", "");
    EXPECT_EQ(Install(), 0);
    EXPECT_FALSE(fs::exists(projects / "Broken"));
    EXPECT_FALSE(fs::exists(projects / "Empty"));
}

TEST_F(ProjectInstallerTest, MissingSourceFolderInstallsNothing)
{
    fs::remove_all(source);
    EXPECT_EQ(Install(), 0);
}

TEST(ProjectFolder, NameMadeAValidFileName)
{
    // Colon, blank and slash are replaced one for one, so ": " gives two hyphens.
    EXPECT_EQ(GetProjectFolderPath("/p/", "Wing: v2/3"), "/p/Wing--v2-3/");
    EXPECT_STREQ(GetProjectFileExtension(), ".vlp");
}

}  // namespace
