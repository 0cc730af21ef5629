/*
 * Runs imports of many files in one call and checks the result of each file, the rows stored and
 * the summary text. Each test writes or copies files into the temporary folder, passes their paths
 * to ImportAirfoilFiles and reads back one result per file handled, in the order of the paths. The
 * tables are then counted to see that refused files stored nothing. The last two tests use real
 * airfoil files, first mixed with large damaged ones and then as a whole folder.
 */
#include "airfoils/AirfoilFilesImport.h"

#include "AirfoilLibraryFixture.h"

#include "core/Globals.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The data folder comes from a macro set by the build. The closing slash lets a file name be
// appended directly.
const std::string kRealFiles = std::string(VELMORA_TEST_DATA_DIR) + "/airfoils/";

class AirfoilFilesImportTest : public AirfoilLibraryTest {
protected:
    CString Write(const char* name, const std::string& text)
    {
        const std::string path = folder / name;
        // Binary mode keeps the line ends and odd bytes as given. The unnamed stream is closed at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return CString(path);
    }

    // Counts one row per stored airfoil. The points are in another table.
    int Stored() { return Count("SELECT COUNT(*) FROM [Curvane]"); }
};

// The points run from the trailing edge over the upper side to the leading edge and back below.
// The title and its line feed take 6 characters, so kPlate + 6 is the same airfoil without a
// title.
constexpr const char* kPlate = "Plate\n1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n";

TEST_F(AirfoilFilesImportTest, EachFileStartsFromAnEmptyAirfoilAndARefusedOneLeavesNothing)
{
    // The second file has no title line: it must not take the first file's name.
    const std::vector<CString> paths = {Write("a.dat", kPlate),
                                        Write("untitled.dat", "1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n"),
                                        Write("b.dat", std::string("Second\n") + (kPlate + 6))};
    // The untitled file sits between two titled ones, so a name left over from the first would
    // turn its refusal into a second 'Plate'.
    const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, true, database);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, CAirfoilImportResult::Added);
    EXPECT_EQ(results[0].name, "Plate");
    EXPECT_EQ(results[1].outcome, CAirfoilImportResult::Refused);
    EXPECT_NE(results[1].reason.Find("Insert airfoil name"), -1) << results[1].reason.c_str();
    EXPECT_EQ(results[2].name, "Second");
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane] WHERE [Nome] = 'Plate'"), 1);
    // Messages were gathered, not shown.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AirfoilFilesImportTest, EmptyBinaryAndMissingFilesAreRefusedWithAReason)
{
    // The length 4 is needed because the text starts with a zero byte: without it the string would
    // end there and be empty.
    const std::vector<CString> paths = {Write("empty.dat", ""), Write("binary.dat", std::string("\x00\x01\xff\xfe", 4)),
                                        CString((folder / "missing.dat").c_str()), Write("good.dat", kPlate)};
    const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, false, database);
    ASSERT_EQ(results.size(), 4u);
    // The three bad files come before the good one, so the checks also show that a refusal does
    // not end the run.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[size_t(i)].outcome, CAirfoilImportResult::Refused) << i;
        EXPECT_FALSE(results[size_t(i)].reason.IsEmpty()) << i;
    }
    EXPECT_EQ(results[3].outcome, CAirfoilImportResult::Added);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(AirfoilFilesImportTest, StoppingKeepsWhatWasImportedBefore)
{
    const std::vector<CString> paths = {Write("a.dat", kPlate), Write("b.dat", std::string("Second\n") + (kPlate + 6)),
                                        Write("c.dat", std::string("Third\n") + (kPlate + 6))};
    std::vector<int> asked;
    // The callback is asked before each file, and false stops the run. It is asked for 0, 1 and 2
    // but refuses 2, so three questions give two results.
    const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, false, database,
                                            [&](int index, int total, const CString&) {
                                                EXPECT_EQ(total, 3);
                                                asked.push_back(index);
                                                return index < 2;
                                            });
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(Stored(), 2);
    // The second argument says whether the run was stopped, since the results alone don't show it.
    // Find returning 0 means that the summary begins with the counts.
    const CString summary = DescribeAirfoilImport(results, true);
    EXPECT_EQ(summary.Find("2 airfoils added, 0 added with minor errors, 0 refused"), 0) << summary.c_str();
    EXPECT_NE(summary.Find("stopped"), -1);
}

TEST_F(AirfoilFilesImportTest, SummaryListsRefusedFilesWithTheirReasonsAndTheAirfoilsAdded)
{
    // The second file's first line is taken as its title line although it holds numbers, so it has
    // no usable name and is refused.
    const std::vector<CString> paths = {Write("a.dat", kPlate), Write("untitled.dat", "1.0 0.0\n0.0 0.0\n1.0 0.0\n")};
    const CString summary = DescribeAirfoilImport(ImportAirfoilFiles(AirfoilFileKind::Dat, paths, false, database), false);
    EXPECT_EQ(summary.Find("1 airfoils added, 0 added with minor errors, 1 refused"), 0) << summary.c_str();
    const int refused = summary.Find("Refused:");
    const int added = summary.Find("Added:");
    ASSERT_NE(refused, -1);
    ASSERT_NE(added, -1);
    // Find gives -1 for a missing text, so these comparisons fail when the path or the name is
    // absent as well as when it stands above its heading.
    EXPECT_LT(refused, summary.Find(paths[1].c_str()));
    EXPECT_LT(added, summary.Find("'Plate'"));
}

// Damaged files of every size among real ones: each bad one is refused with
// its reason, the real ones keep their own names.
TEST_F(AirfoilFilesImportTest, BadFilesAmongRealOnesAreRefusedAndTheRealOnesStored)
{
    constexpr size_t kTenMegabytes = 10u << 20;
    std::string noise(kTenMegabytes, '\0');
    // The fixed seed makes the same noise in each run, so a failure can be repeated. The top byte
    // is taken because the low bits of such a generator repeat after short cycles.
    unsigned seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    // Ten megabytes without a line end: the title and all the digits form a single line.
    std::string oneLine = "Long";
    oneLine.append(kTenMegabytes, '7');
    std::string words;
    // Whole lines are added until the size is reached, so the text ends a little above ten
    // megabytes and never in the middle of a line.
    while (words.size() < kTenMegabytes)
        words += "no coordinates on this line at all\n";
    const struct {
        const char* file;
        std::string text;
    } bad[] = {{"empty.dat", ""},
               {"binary.dat", std::string("\x00\x01\xff\xfe\x80", 5)},
               {"noise10mb.dat", noise},
               {"oneline10mb.dat", oneLine},
               {"words10mb.dat", words}};
    std::vector<CString> paths;
    const char* const real[] = {"naca2412.dat", "naca0012.dat", "clarky.dat"};
    // The real files go in first. The loops over the results below rely on this split: the first
    // three are real and the rest are bad.
    for (const char* file : real) {
        std::filesystem::copy_file(kRealFiles + file, folder / file);
        paths.emplace_back((folder / file).c_str());
    }
    for (const auto& [file, text] : bad)
        paths.push_back(Write(file, text));
    const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, true, database);
    ASSERT_EQ(results.size(), paths.size());
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(real); ++i) {
        // Compared with Refused rather than Added, because a real file may also be stored with
        // minor errors.
        EXPECT_NE(results[i].outcome, CAirfoilImportResult::Refused) << real[i];
        names.push_back(results[i].name.str());
    }
    // std::unique finds equal neighbours only, so the names must be sorted first. It returns the
    // end when there were no duplicates.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    for (size_t i = std::size(real); i < results.size(); ++i) {
        EXPECT_EQ(results[i].outcome, CAirfoilImportResult::Refused) << results[i].path.c_str();
        EXPECT_FALSE(results[i].reason.IsEmpty()) << results[i].path.c_str();
    }
    EXPECT_EQ(Stored(), int(std::size(real)));
    // Looks for points whose airfoil row does not exist, which a refusal halfway through storing
    // would leave behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Coordinate] WHERE [Fk_Id_Profilo] NOT IN (SELECT [Id] FROM [Curvane])"), 0);
}

// The real set: every file imports or is refused on its own; none takes another
// file's name, and the untitled phonix10.dat is refused.
TEST_F(AirfoilFilesImportTest, RealFilesImportUnderOneRunWithoutBorrowedNames)
{
    std::vector<CString> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kRealFiles)) {
        // The comparison is case-sensitive, so a name ending in .DAT is not picked up.
        if (entry.path().extension() == ".dat")
            paths.emplace_back(entry.path().string());
    }
    // A directory is listed in no fixed order. Sorting makes the run, and which file follows
    // which, the same each time.
    std::sort(paths.begin(), paths.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
    // Guards against a missing or partial data folder, with which the checks below could pass on
    // almost nothing.
    ASSERT_GT(paths.size(), 2000u);
    const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, true, database);
    ASSERT_EQ(results.size(), paths.size());
    // Counts the results that were not refused, to be compared with the rows in the table: a
    // result that claims success without storing shows up as a difference.
    int stored = 0;
    for (const auto& result : results) {
        if (result.outcome == CAirfoilImportResult::Refused) {
            EXPECT_TRUE(result.name.IsEmpty());
            EXPECT_FALSE(result.reason.IsEmpty()) << result.path.c_str();
            continue;
        }
        ++stored;
        if (std::filesystem::path(result.path.str()).filename() == "phonix10.dat")
            ADD_FAILURE() << "phonix10.dat has no title line";
    }
    EXPECT_EQ(Stored(), stored);
    // The loop above would say nothing if the file were absent, so it is looked up here and must
    // be refused for its missing name.
    const auto phonix = std::find_if(results.begin(), results.end(), [](const CAirfoilImportResult& r) {
        return std::filesystem::path(r.path.str()).filename() == "phonix10.dat";
    });
    ASSERT_NE(phonix, results.end());
    EXPECT_NE(phonix->reason.Find("Insert airfoil name"), -1) << phonix->reason.c_str();
}

}  // namespace
