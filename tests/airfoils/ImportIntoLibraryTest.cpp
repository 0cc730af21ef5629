#include "airfoils/Profilo.h"

#include "AirfoilLibraryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Imported airfoil files go into a library through the import's store and
// come back from it by name, as the library dialog's import will use them.
TEST_F(AirfoilLibraryTest, ImportedFilesAreStoredAndLoadBackByName)
{
    const AirfoilStore store = [this](CProfilo& airfoil) { return airfoil.SaveToDatabase(-1, 0, database) == 1; };
    int imported = 0;
    for (const char* file : {"2032c.dat", "AV-1.7-8.dat", "BE5030FVNC2t.dat"}) {
        CProfilo airfoil;
        const std::string path = (std::filesystem::path(VELMORA_TEST_DATA_DIR) / "airfoils" / file).string();
        imported += airfoil.ImportDatFile(path.c_str(), false, false, store) ? 1 : 0;
    }
    ASSERT_EQ(imported, 3);
    const std::vector<std::string> names = Listed("");
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        CProfilo loaded;
        ASSERT_EQ(loaded.LoadByName(CString(name), false, database), 1) << name;
        EXPECT_GE(loaded.m_upper.GetSize(), 3) << name;
        EXPECT_GE(loaded.m_lower.GetSize(), 3) << name;
    }
    // Importing one again keeps both, the second under a name of its own.
    CProfilo again;
    const std::string path = (std::filesystem::path(VELMORA_TEST_DATA_DIR) / "airfoils" / "2032c.dat").string();
    ASSERT_TRUE(again.ImportDatFile(path.c_str(), false, false, store));
    EXPECT_EQ(Listed("").size(), 4u);
    EXPECT_NE(again.m_name.str().find("~1"), std::string::npos) << again.m_name.c_str();
}

} // namespace
