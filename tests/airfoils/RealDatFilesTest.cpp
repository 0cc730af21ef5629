#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kEndChecks = {"First upper X not equal to zero",
                                          "First X lower coordinate  not equal to 0.",
                                          "Last X upper coordinate  not equal to 100.",
                                          "Last X lower coordinate  not equal to 100."};

std::vector<fs::path> RealFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_TEST_DATA_DIR) / "airfoils"))
        if (entry.path().extension() == ".dat")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ImportsCleanly(const fs::path& file)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CProfilo p;
    return p.ImportDatFile(file.c_str(), true, false, {}) && reporter.messages.empty();
}

} // namespace

// Every real file imports, or is refused because an end of its surfaces is
// off the chord (an airfoil not normalised, or written from the leading edge)
// or, in one file, because it has no title line to name it.
TEST(RealDatFiles, EachImportsOrIsRefusedByTheEndChecks)
{
    const std::vector<fs::path> files = RealFiles();
    ASSERT_EQ(files.size(), 2174u);
    int imported = 0, refusedByEnds = 0, unnamed = 0;
    for (const fs::path& file : files) {
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        CProfilo p;
        const bool ok = p.ImportDatFile(file.c_str(), true, false, {});
        if (ok) {
            ++imported;
            EXPECT_TRUE(reporter.messages.empty()) << file;
            EXPECT_FALSE(p.m_name.IsEmpty()) << file;
            for (const CPointArray* s : {&p.m_upper, &p.m_lower}) {
                for (int i = 0; i < s->GetSize(); ++i) {
                    EXPECT_TRUE(s->GetAt(i)->x >= -50.0 && s->GetAt(i)->x <= 150.0) << file;
                    EXPECT_TRUE(s->GetAt(i)->y >= -100.0 && s->GetAt(i)->y <= 100.0) << file;
                }
            }
            continue;
        }
        ASSERT_FALSE(reporter.messages.empty()) << file;
        if (reporter.messages[0].text == "Insert airfoil name") {
            ++unnamed;
            EXPECT_EQ(reporter.messages.size(), 1u) << file;
            continue;
        }
        ++refusedByEnds;
        for (const auto& m : reporter.messages)
            EXPECT_TRUE(kEndChecks.count(m.text.c_str())) << file << ": " << m.text.c_str();
    }
    EXPECT_EQ(imported, 2017);
    EXPECT_EQ(refusedByEnds, 156);
    EXPECT_EQ(unnamed, 1);
}

// Files with a four-number header line (trailing-edge and other extents):
// taken for the leading-edge point, the header used to leave no coordinates.
TEST(RealDatFiles, FourNumberHeadersAreNoCoordinates)
{
    int count = 0;
    for (const fs::path& file : RealFiles()) {
        if (file.filename().string().rfind("tasopt-", 0) != 0)
            continue;
        ++count;
        EXPECT_TRUE(ImportsCleanly(file)) << file;
    }
    EXPECT_EQ(count, 20);
}

// Files with a date or a remark below the coordinates that a number, any
// character and a number used to turn into a point at the end of the lower
// surface; and files whose upper surface used to take two lower points.
TEST(RealDatFiles, RemarksAndShortUpperSurfacesImport)
{
    const std::vector<std::string> remarked = {
        "Zone-25.dat", "Zone-36.dat", "Zone-40.dat", "Zone-46.dat", "Zone-52.dat", "az_2003_emp.dat",
        "az_2003_ext.dat", "az_2003_moy.dat", "az_2004_9_1.4.dat", "az_2005_emp.dat", "az_2005_ext.dat",
        "az_2005_moy.dat", "azcombat1.dat", "dp189-7831.dat", "fad05.dat", "fad07.dat", "fad15.dat", "fad16.dat",
        "hn507.dat", "hs179.dat", "mu8.5_1.73.dat", "n64212rb.dat", "nacak6s.dat", "salaz_emp.dat",
        "salaz_moy.dat"};
    const std::vector<std::string> shortUpper = {"mid321a.dat", "mid321b.dat", "mid321c.dat"};
    EXPECT_EQ(remarked.size(), 25u);
    for (const std::vector<std::string>* list : {&remarked, &shortUpper}) {
        for (const std::string& name : *list)
            EXPECT_TRUE(ImportsCleanly(fs::path(VELMORA_TEST_DATA_DIR) / "airfoils" / name)) << name;
    }
}
