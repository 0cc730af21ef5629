// Damaged and hostile DXF files: every one ends with one message, the
// result 0 and the store exactly as it was; real files from other programs
// read without a word.

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A store with content of its own, to see that a failed load keeps it.
DxfStorePtr StoreWithContent()
{
    // The caller gets a store holding one layer, Base, and one line on it. A store without content
    // could not show whether a failed load had wiped it.
    DxfStorePtr store = NewStore();
    TestFolder folder;
    WriteBytes(folder / "base.dxf",
               TablesFile(Table("LAYER", "0\nLAYER\n2\nBase\n62\n2\n6\nCONTINUOUS\n"),
                          "0\nLINE\n8\nBase\n10\n0\n20\n0\n11\n1\n21\n1\n"));
    // Messages of this first load end up here and are dropped. The scope closes on return, before
    // LoadInto sets up its own reporter, so they don't enter the counts of the load under test.
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    DxfLoadFile(store.get(), 0, (folder / "base.dxf").c_str(), false);
    return store;
}

// What one load left behind, taken as plain values so that the store and the reporter can go
// before the checks are made.
struct Outcome {
    int result = 0;
    size_t messages = 0;
    std::string firstMessage;
    bool storeUnchanged = false;
};

Outcome LoadInto(const std::string& text)
{
    DxfStorePtr store = StoreWithContent();
    // The store is compared through the text it saves, taken once before and once after the load.
    // The last handle is compared as well, so a load that used up handles and then dropped its
    // entities still counts as a change.
    const std::string before = SavedText(store.get());
    const uint32_t lastHandle = DxfGetLastHandle(store.get());
    TestFolder folder;
    WriteBytes(folder / "in.dxf", text);
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    Outcome outcome;
    outcome.result = DxfLoadFile(store.get(), 0, (folder / "in.dxf").c_str(), false);
    // The count is taken before SavedText runs again below, so a message from saving would not be
    // added to those of the load.
    outcome.messages = reporter.messages.size();
    if (!reporter.messages.empty())
        outcome.firstMessage = reporter.messages[0].text.str();
    outcome.storeUnchanged = SavedText(store.get()) == before && DxfGetLastHandle(store.get()) == lastHandle;
    return outcome;
}

// With no message at all firstMessage is empty, so the search for messagePart fails too and prints
// the empty text. A messagePart should be the piece that tells this refusal from the others, such
// as the offending value.
void ExpectRefused(const std::string& text, const char* messagePart)
{
    const Outcome outcome = LoadInto(text);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.messages, 1u);
    EXPECT_NE(outcome.firstMessage.find(messagePart), std::string::npos) << outcome.firstMessage;
    EXPECT_TRUE(outcome.storeUnchanged);
}

// The binary sentinel holds NUL bytes, so the string is sized from the literal itself.
constexpr char kBinaryStartBytes[] = "AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION";
// The explicit length keeps 31 of the literal's 32 bytes, leaving out only its terminator. Built
// from the pointer alone, the string would end at the first NUL, after 21 bytes, and lose SECTION.
const std::string kBinaryStart(kBinaryStartBytes, sizeof kBinaryStartBytes - 1);

// A complete circle on layer A, centre (1.5, 2) and radius 3. It ends with a line end, so further
// pairs can be appended directly.
const std::string kCircle = "0\nCIRCLE\n8\nA\n10\n1.5\n20\n2\n40\n3\n";

struct RefusedCase {
    // Becomes part of the test's name through the lambda at the end of the list, so it must be
    // unique there and hold only letters, digits and underscores.
    const char* name;
    std::string text;
    const char* messagePart;
};

class DxfRefusedFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DxfRefusedFile, SaysWhyAndKeepsTheStore)
{
    ExpectRefused(GetParam().text, GetParam().messagePart);
}

// Huge is not a parsing case: 1e308 is a finite double, but the two ends of the line lie 2e308
// apart, which no double can hold. ColourTooLarge likewise fits a 32-bit integer and is still
// refused. CodeWithoutValue stops after a lone group code, while NoEndOfFile closes its section
// and lacks only the EOF pair.
INSTANTIATE_TEST_SUITE_P(
    Values, DxfRefusedFile,
    ::testing::Values(
        RefusedCase{"NotANumber", EntitiesFile("0\nCIRCLE\n10\n1.5x\n20\n2\n40\n3\n"), "'1.5x'"},
        RefusedCase{"Nan", EntitiesFile("0\nCIRCLE\n10\nnan\n20\n2\n40\n3\n"), "no number"},
        RefusedCase{"Huge", EntitiesFile("0\nLINE\n10\n1e308\n20\n0\n11\n-1e308\n21\n0\n"), "1e308"},
        RefusedCase{"Infinite", EntitiesFile("0\nLINE\n10\ninf\n20\n0\n11\n0\n21\n0\n"), "'inf'"},
        RefusedCase{"CodeOutOfRange", EntitiesFile("5000\nx\n" + kCircle), "group code"},
        RefusedCase{"CodeNotANumber", EntitiesFile("abc\nx\n" + kCircle), "group code"},
        RefusedCase{"ColourTooLarge", EntitiesFile("0\nCIRCLE\n62\n1000000000\n10\n1\n20\n1\n40\n1\n"), "whole number"},
        RefusedCase{"LongString", EntitiesFile("0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n" + std::string(1000000, 'w') + "\n"),
                    "longer than 2047"},
        RefusedCase{"TruncatedInEntities", "0\nSECTION\n2\nENTITIES\n" + kCircle, "truncated"},
        RefusedCase{"TruncatedInBlock", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n" + kCircle, "truncated"},
        RefusedCase{"TruncatedInTable", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nX\n", "truncated"},
        RefusedCase{"CodeWithoutValue", "0\nSECTION\n2\nENTITIES\n" + kCircle + "0", "truncated"},
        RefusedCase{"NoEndOfFile", "0\nSECTION\n2\nENTITIES\n" + kCircle + "0\nENDSEC\n", "truncated"},
        RefusedCase{"BinaryFile", kBinaryStart, "binary DXF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts written in the file are not what the reader goes by.
TEST(DxfDamagedInput, CountsOfTheFileAreNotTrusted)
{
    // The line type claims 32000 elements and gives one; the polyline claims a thousand million
    // vertices and gives two. The pairs that are really there decide both counts.
    auto loaded = LoadText(TablesFile(Table("LTYPE", "0\nLTYPE\n2\nX\n73\n32000\n49\n1\n"),
                                      "0\nLWPOLYLINE\n90\n1000000000\n10\n0\n20\n0\n10\n1\n20\n0\n"));
    ASSERT_EQ(loaded->result, 1);
    EXPECT_EQ(FindByName(loaded->store.get(), DXF_TABLE_LTYPE, "X")->lineType.elementCount, 1);
    EXPECT_EQ(FirstEntity(loaded->store.get()).data->polyline.count, 2u);
}

TEST(DxfDamagedInput, MissingFileOrFolder)
{
    TestFolder folder;
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    const std::string missing = folder / "missing.dxf";
    EXPECT_EQ(DxfLoadFile(store.get(), 0, missing.c_str(), false), 0);
    EXPECT_EQ(DxfLoadFile(store.get(), 0, folder.path().c_str(), false), 0);
    // A null path gives 0 without a message, which is why three failed calls leave two messages.
    EXPECT_EQ(DxfLoadFile(store.get(), 0, nullptr, false), 0);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, CString("Impossible to open file ") + missing.c_str());
}

TEST(DxfDamagedInput, FormatCharactersInAPathStayText)
{
    TestFolder folder;
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    // No such file is created, so the path has to appear in the message. Were it used as a format
    // string, %s and %n would go through arguments that nobody passed.
    const std::string path = folder / "%s%n%d.dxf";
    EXPECT_EQ(DxfLoadFile(store.get(), 0, path.c_str(), false), 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("Impossible to open file ") + path.c_str());
}

// A sample cut after every byte: complete or refused, never half kept.
TEST(DxfDamagedInput, CutAtEveryLength)
{
    const std::string sample = TablesFile(Table("LAYER", "0\nLAYER\n2\nA\n62\n3\n6\nCONTINUOUS\n"),
                                          "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n3\n21\n4\n" + kCircle +
                                              "0\nLWPOLYLINE\n10\n0\n20\n0\n42\n1\n10\n1\n20\n0\n");
    // Stops one byte short of the whole sample. LoadInto builds a new store for each length, so
    // one cut cannot influence the next.
    for (size_t length = 0; length < sample.size(); ++length) {
        const Outcome outcome = LoadInto(sample.substr(0, length));
        if (outcome.result == 1) {
            EXPECT_EQ(outcome.messages, 0u) << length;
            // Only a file cut before its first section (read as nothing) or
            // just before its last line end reads.
            EXPECT_TRUE(length < 20 || length + 1 == sample.size()) << length;
        } else {
            EXPECT_EQ(outcome.messages, 1u) << length;
            EXPECT_TRUE(outcome.storeUnchanged) << length;
        }
    }
}

// Seeded edits: a line replaced by a hostile value, dropped or doubled.
TEST(DxfDamagedInput, SeededEditsEndWithAResultOrAMessage)
{
    const std::string sample = ReadBytes(DataFile("sample_r12_ascii.dxf"));
    // An empty sample would give no lines, and edited.size() - 1 below would then wrap round to
    // the largest size_t.
    ASSERT_FALSE(sample.empty());
    std::vector<std::string> lines;
    for (size_t at = 0; at < sample.size();) {
        size_t end = sample.find('\n', at);
        // A last line without a line end runs to the end of the sample; at then passes the size
        // and the loop ends.
        end = end == std::string::npos ? sample.size() : end;
        lines.push_back(sample.substr(at, end - at));
        at = end + 1;
    }
    const char* const bad[] = {"nan", "1e999", "-1e300", "", " ", "99999999999", "EOF", "SEQEND", "VERTEX",
                               "0", "1071", "-6", "ENDSEC", "BLOCK", "ENDBLK", "POLYLINE", "TABLE"};
    // The seed fixes the numbers of mt19937, but the standard leaves open how
    // uniform_int_distribution uses them. A failing round can therefore be repeated with the same
    // standard library, not necessarily with another.
    std::mt19937 random(19);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> edited = lines;
        for (int edit = 0; edit < 3; ++edit) {
            const size_t at = std::uniform_int_distribution<size_t>(0, edited.size() - 1)(random);
            // The edits take no notice of whether a line is a group code or a value. Dropping or
            // doubling one line shifts the pairing of what follows, so values are then read as
            // codes.
            switch (random() % 3) {
            case 0: edited[at] = bad[random() % std::size(bad)]; break;
            case 1: edited.erase(edited.begin() + static_cast<long>(at)); break;
            default: edited.insert(edited.begin() + static_cast<long>(at), edited[at]); break;
            }
        }
        std::string text;
        for (const std::string& line : edited)
            text += line + "\n";
        const Outcome outcome = LoadInto(text);
        // An edit may leave a readable file, so result 1 is accepted without further checks. Only
        // a refusal has to keep the rules.
        if (outcome.result == 0) {
            EXPECT_EQ(outcome.messages, 1u) << round;
            EXPECT_TRUE(outcome.storeUnchanged) << round;
        }
    }
}

struct SampleCase {
    const char* file;
    size_t minimumEntities;
};

class DxfRealSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(DxfRealSample, ReadsWithoutAWord)
{
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    ASSERT_EQ(DxfLoadFile(store.get(), 0, DataFile(GetParam().file).c_str(), false), 1);
    // The streamed part is evaluated only when the check fails, that is when there is a first
    // message to print.
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages[0].text.c_str();
    EXPECT_GE(DxfGetEntityCount(store.get(), 0), GetParam().minimumEntities);
    EXPECT_GT(DxfGetTableCount(store.get(), DXF_TABLE_LAYER), 0);
    EXPECT_GT(DxfGetBlockCount(store.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, DxfRealSample,
                         ::testing::Values(SampleCase{"sample_r12_ascii.dxf", 10},
                                           SampleCase{"acad_sample_AC1015_ascii.dxf", 10},
                                           SampleCase{"acad_sample_AC1032_ascii.dxf", 10}));

TEST(DxfDamagedInput, BinarySamplesAreNamedAsSuch)
{
    // Store and reporter are new for each file, so the single message expected belongs to that
    // file.
    for (const char* file : {"sample_r12_binary.dxf", "acad_sample_AC1018_binary.dxf"}) {
        DxfStorePtr store = NewStore();
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        EXPECT_EQ(DxfLoadFile(store.get(), 0, DataFile(file).c_str(), false), 0);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.str().find("binary DXF"), std::string::npos);
        EXPECT_EQ(DxfGetLastHandle(store.get()), 15u);
    }
}

}  // namespace
