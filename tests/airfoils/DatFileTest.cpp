/*
 * Checks reading and writing of airfoil text files by CProfilo, and the rule that tells coordinate
 * lines from other text. A test writes a small file, imports it and compares both surfaces with
 * expected points and the recorded messages with expected texts. Files hold a unit chord running
 * from the trailing edge round the nose, whereas the airfoil in memory is in percent with both
 * sides starting at the nose. An import may be given a store function, and its presence changes
 * both the messages and what counts as a failure.
 */
#include "airfoils/CoordinateText.h"
#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include "AirfoilFixtures.h"
#include "support/DecimalCommaLocale.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Nine points on a unit chord: upper side from the trailing edge to the nose, then the lower side
// back. The nose is written once.
const char* const kTestDat = "TEST\n1.0 0.0\n0.75 0.03\n0.5 0.06\n0.25 0.05\n0.0 0.0\n"
                             "0.25 -0.03\n0.5 -0.04\n0.75 -0.02\n1.0 0.0\n";

// The same points as they must come out: in percent, nose first, with the nose on both sides. The
// file's "0.75 0.03" becomes {75, 3}, and the upper side is in reverse order to the file.
const std::vector<XY> kTestUpper = {{0, 0}, {25, 5}, {50, 6}, {75, 3}, {100, 0}};
const std::vector<XY> kTestLower = {{0, 0}, {25, -3}, {50, -4}, {75, -2}, {100, 0}};

void ExpectNear(const std::vector<XY>& got, const std::vector<XY>& want)
{
    // The sizes must match before the loop indexes both lists. The assertion leaves this helper
    // only, so the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << i;
    }
}

class DatFile : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder / name;
        WriteBytes(path, text);
        return path;
    }

    // Gives the message texts in the order shown. They build up over a test, so a test with
    // several imports clears the recorder between them.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> texts;
        for (const auto& m : m_reporter.messages)
            texts.push_back(m.text.c_str());
        return texts;
    }

    TestFolder m_folder;
    CRecordingReporter m_reporter;
    // Must follow the recorder it refers to, in order to be destroyed before it.
    CScopedReporter m_scope{m_reporter};
};

} // namespace

TEST_F(DatFile, UnitAndPercentChordsImportAlike)
{
    // The same shape is written as 0.75 0.03 and as 75 3. Both must give 75 and 3, so the importer
    // has to tell the scale from the points themselves.
    for (const double scale : {1.0, 100.0}) {
        std::string text = "TEST\n";
        for (const XY& q : std::vector<XY>{{1.0, 0.0}, {0.75, 0.03}, {0.5, 0.06}, {0.25, 0.05}, {0.0, 0.0},
                                            {0.25, -0.03}, {0.5, -0.04}, {0.75, -0.02}, {1.0, 0.0}})
            text += std::to_string(q.first * scale) + " " + std::to_string(q.second * scale) + "\n";
        CProfilo p;
        // An empty store means that the airfoil is read but not saved. A good file then gives no
        // message at all.
        EXPECT_TRUE(p.ImportDatFile(Put("test.dat", text).c_str(), true, false, {})) << scale;
        EXPECT_EQ(p.m_name, "TEST");
        ExpectNear(Points(p.m_upper), kTestUpper);
        ExpectNear(Points(p.m_lower), kTestLower);
    }
    EXPECT_TRUE(Said().empty());
}

TEST_F(DatFile, LineEndsOfEveryKindReadAlike)
{
    // A lone carriage return must end a line as well, or the whole file would be read as one
    // title.
    for (const char* end : {"\r\n", "\r", "\n"}) {
        std::string text = kTestDat;
        std::string converted;
        for (const char c : text)
            converted += c == '\n' ? std::string(end) : std::string(1, c);
        CProfilo p;
        EXPECT_TRUE(p.ImportDatFile(Put("ends.dat", converted).c_str(), true, false, {}));
        ExpectNear(Points(p.m_upper), kTestUpper);
        ExpectNear(Points(p.m_lower), kTestLower);
    }
}

TEST_F(DatFile, ALeadingEdgeFirstGivesNoCoordinates)
{
    // The airfoil starts with points of its own, to show that a failed import empties both
    // surfaces and does not leave the old shape in place.
    CProfilo p = MakeAirfoil({{0, 0}, {50, 5}, {100, 0}}, {{0, 0}, {50, -5}, {100, 0}});
    EXPECT_FALSE(p.ImportDatFile(Put("le.dat", "TEST\n0.0 0.0\n0.5 0.06\n1.0 0.0\n0.5 -0.04\n").c_str(), true, false,
                                 {}));
    EXPECT_TRUE(p.m_upper.IsEmpty());
    EXPECT_TRUE(p.m_lower.IsEmpty());
    EXPECT_EQ(Said(), (std::vector<std::string>{"You must have at least 3 coordinates",
                                                 "You must have at least 3 coordinates"}));
}

TEST_F(DatFile, CoordinateLinesFollowTheirRule)
{
    // The point counts only where the line is accepted. Refused lines leave it at its default.
    struct Case {
        const char* line;
        bool coordinates;
        XY point;
    };
    // A line is a point when it starts with exactly two finite numbers, parted by blanks, a comma
    // or a semicolon. Words may follow after a blank, as in ".5 +2.5E-1 upper", but not directly,
    // as in "0.5 0.25abc". A third number refuses the line, and so does a value too large for a
    // double, such as 1e400.
    const std::vector<Case> cases = {
        {"0.5 0.25", true, {0.5, 0.25}},
        {"  0.5\t-0.25", true, {0.5, -0.25}},
        {"0.5,0.25", true, {0.5, 0.25}},
        {"0.5 ; 0.25", true, {0.5, 0.25}},
        {".5 +2.5E-1 upper", true, {0.5, 0.25}},
        {"1.0 0.4000000E-03", true, {1.0, 0.0004}},
        {"0.5 0.25 0.75", false, {}},
        {"-2.000 3.000 -2.646 3.454", false, {}},
        {"26/10/2001 http://example.org/a?t=1", false, {}},
        {"0.5", false, {}},
        {"0.5 abc", false, {}},
        {"0.12048\t-0.03012->030119", false, {}},
        {"0.5 0.25abc", false, {}},
        {"nan 0.5", false, {}},
        {"0.5 inf", false, {}},
        {"1e400 0.5", false, {}},
        {"1.0     (0.0022)", false, {}},
        {"0.0000     ......", false, {}},
        {"Thickness\t8.5 %", false, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // No expected point holds -7, so an output that was never written is noticed.
        double x = -7, y = -7;
        EXPECT_EQ(CCoordinateText::ParseCoordinateLine(cases[i].line, x, y), cases[i].coordinates) << cases[i].line;
        if (cases[i].coordinates) {
            EXPECT_DOUBLE_EQ(x, cases[i].point.first) << i;
            EXPECT_DOUBLE_EQ(y, cases[i].point.second) << i;
        }
    }
}

TEST_F(DatFile, CommentsAndHeadersAmongTheCoordinatesAreNoPoints)
{
    // The second line holds four numbers and the last two lines are a date and a thickness. Taken
    // as points they would change the surfaces, so the remaining nine lines must give the usual
    // shape. The title is kept whole, with its "(c) someone".
    const std::string text = "TEST (c) someone\n-2.000 3.000 -2.646 3.454\n1.0 0.0\n0.75 0.03\n0.5 0.06\n"
                             "0.25 0.05\n0.0 0.0\n0.25 -0.03\n0.5 -0.04\n0.75 -0.02\n1.0 0.0\n"
                             "26/10/2001 http://example.org/x?t=1050398\nThickness\t8.5 %\n";
    CProfilo p;
    EXPECT_TRUE(p.ImportDatFile(Put("comments.dat", text).c_str(), true, false, {}));
    EXPECT_EQ(p.m_name, "TEST (c) someone");
    ExpectNear(Points(p.m_upper), kTestUpper);
    ExpectNear(Points(p.m_lower), kTestLower);
    EXPECT_TRUE(Said().empty());
}

TEST_F(DatFile, PointsBeyondTheChordAreSkipped)
{
    // Four points lie too far out: 1e308 high, x at -0.6, x at 2.0 and y at -1.5. Without them the
    // nine points of the standard file remain. Each is dropped singly and the points after it are
    // still read, on the right side.
    const std::string text = "TEST\n1.0 0.0\n0.75 0.03\n0.5 1e308\n0.5 0.06\n0.25 0.05\n-0.6 0.0\n0.0 0.0\n"
                             "0.25 -0.03\n0.5 -0.04\n2.0 0.0\n0.75 -0.02\n0.75 -1.5\n1.0 0.0\n";
    CProfilo p;
    EXPECT_TRUE(p.ImportDatFile(Put("far.dat", text).c_str(), true, false, {}));
    ExpectNear(Points(p.m_upper), kTestUpper);
    ExpectNear(Points(p.m_lower), kTestLower);
}

TEST_F(DatFile, TheUpperSideEndsOnceItHasTwoPoints)
{
    // A coarse airfoil: the upper side has three points.
    CProfilo p;
    // With three points on the upper side the turn comes early: the side has to end at 0 0, and
    // 0.5 -0.04 must go to the lower side.
    EXPECT_TRUE(p.ImportDatFile(Put("coarse.dat", "C\n1 0\n0.5 0.06\n0 0\n0.5 -0.04\n1 0\n").c_str(), true, false,
                                {}));
    ExpectNear(Points(p.m_upper), {{0, 0}, {50, 6}, {100, 0}});
    ExpectNear(Points(p.m_lower), {{0, 0}, {50, -4}, {100, 0}});
}

TEST_F(DatFile, ALeadingEdgeRepeatedOnTheLowerSideIsSharedOnce)
{
    CProfilo p;
    // The nose is written twice, as some files do for the end of one side and the start of the
    // other. Each side must still hold it once, giving four points a side.
    EXPECT_TRUE(p.ImportDatFile(
        Put("twice.dat", "T\n1 0\n0.5 0.06\n0.25 0.05\n0 0\n0 0\n0.25 -0.03\n0.5 -0.04\n1 0\n").c_str(), true, false,
        {}));
    ExpectNear(Points(p.m_upper), {{0, 0}, {25, 5}, {50, 6}, {100, 0}});
    ExpectNear(Points(p.m_lower), {{0, 0}, {25, -3}, {50, -4}, {100, 0}});
}

TEST_F(DatFile, WithoutATitleTheNameStaysAndAnEmptyOneIsRefused)
{
    // The first line is the title line, never a coordinate, even when it
    // holds only numbers: here it repeats the trailing edge.
    const std::string text = "1.0 0.0\n" + std::string(kTestDat).substr(5);
    CProfilo named;
    named.m_name = "Kept";
    // A name already in the airfoil survives a file without a title. The new airfoil below has
    // none to fall back on, so the same text is refused.
    EXPECT_TRUE(named.ImportDatFile(Put("untitled.dat", "\n\n" + text).c_str(), true, false, {}));
    EXPECT_EQ(named.m_name, "Kept");
    ExpectNear(Points(named.m_upper), kTestUpper);

    CProfilo unnamed;
    EXPECT_FALSE(unnamed.ImportDatFile(Put("untitled.dat", text).c_str(), true, false, {}));
    EXPECT_EQ(Said(), std::vector<std::string>{"Insert airfoil name"});
}

TEST_F(DatFile, EndChecksReportEachEndAndRefuseWithoutTheDatabase)
{
    // The chord runs from 0.1 to 0.9, so neither side starts at zero. Each side gives its own
    // message.
    const std::string text = "TEST\n0.9 0.0\n0.5 0.06\n0.1 0.02\n0.25 -0.03\n0.5 -0.04\n0.9 0.0\n";
    CProfilo p;
    // With no store these end errors make the import fail. With a store the same kind of error is
    // saved with a warning, as the next test shows.
    EXPECT_FALSE(p.ImportDatFile(Put("short.dat", text).c_str(), true, false, {}));
    EXPECT_EQ(Said(), (std::vector<std::string>{"First upper X not equal to zero",
                                                 "First X lower coordinate  not equal to 0."}));
    m_reporter.messages.clear();
    CProfilo normalised;
    // The third argument is now true: the shape is stretched to the full chord, so the end checks
    // find nothing to report.
    EXPECT_TRUE(normalised.ImportDatFile(Put("short.dat", text).c_str(), true, true, {}));
    EXPECT_TRUE(Said().empty());
    EXPECT_NEAR(normalised.m_upper.GetAt(0)->x, 0.0, 1e-9);
}

TEST_F(DatFile, ImportsStoreThroughTheDatabaseAndSaySo)
{
    std::vector<std::string> stored;
    // The store gets the airfoil by reference and may rename it, for instance to avoid a name
    // already taken. The message must show the name after the store has run, here 'TEST~1'.
    const AirfoilStore store = [&stored](CProfilo& p) {
        p.m_name += "~1";
        stored.push_back(p.m_name.c_str());
        return true;
    };
    CProfilo p;
    EXPECT_TRUE(p.ImportDatFile(Put("test.dat", kTestDat).c_str(), true, false, store));
    EXPECT_EQ(stored, std::vector<std::string>{"TEST~1"});
    EXPECT_EQ(Said(), std::vector<std::string>{"Airfoil added to database as 'TEST~1'"});

    m_reporter.messages.clear();
    CProfilo minor;
    // Again the ends are off, at 0.1 and 0.9, but the airfoil is stored and the import succeeds.
    // The warning is the third of four messages.
    EXPECT_TRUE(minor.ImportDatFile(Put("minor.dat", "M\n0.9 0\n0.5 0.06\n0.1 0.02\n0.5 -0.04\n0.9 0\n").c_str(), true,
                                    false, store));
    EXPECT_EQ(Said().size(), 4u);
    EXPECT_EQ(Said()[2], "There are minor errors on airfoil,  saved on  DB, but please check it.");

    m_reporter.messages.clear();
    CProfilo severe;
    // Two points are too few for an airfoil. The store is not called, so the list still holds the
    // two earlier names.
    EXPECT_FALSE(severe.ImportDatFile(Put("severe.dat", "S\n1 0\n0 0\n").c_str(), true, false, store));
    EXPECT_EQ(Said().back(), "Airfoil not added to the database.");
    EXPECT_EQ(stored.size(), 2u);

    m_reporter.messages.clear();
    // When the store itself returns false the import fails without a message of its own, so a
    // store has to report its own reason.
    const AirfoilStore failing = [](CProfilo&) { return false; };
    CProfilo refused;
    EXPECT_FALSE(refused.ImportDatFile(Put("test.dat", kTestDat).c_str(), true, false, failing));
    EXPECT_TRUE(Said().empty());
}

TEST_F(DatFile, MissingFilesAreReportedAndEmptyTheSurfaces)
{
    // Starts with points so that the check for an empty surface means something: an airfoil must
    // not keep its old shape after a file that could not be read.
    CProfilo p = MakeAirfoil({{0, 0}, {50, 5}, {100, 0}}, {{0, 0}, {50, -5}, {100, 0}});
    EXPECT_FALSE(p.ImportDatFile((m_folder / "missing.dat").c_str(), true, false, {}));
    ASSERT_EQ(Said().size(), 1u);
    EXPECT_NE(Said()[0].find("missing.dat"), std::string::npos);
    EXPECT_TRUE(p.m_upper.IsEmpty());
}

TEST_F(DatFile, WritesTheUnitChordWithLineFeeds)
{
    CProfilo p = MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    p.m_name = "TEST";
    const std::string path = m_folder / "out.dat";
    ASSERT_TRUE(p.WriteDatFile(path.c_str(), false));
    // Each number is ten characters wide with five decimals, and a tab parts the two. The three
    // points a side become five lines, because the nose is shared: upper side backwards from the
    // trailing edge, then the lower side without its first point.
    EXPECT_EQ(ReadBytes(path), "TEST\n   1.00000\t   0.00000\n   0.50000\t   0.06000\n   0.00000\t   0.00000\n"
                               "   0.50000\t  -0.04000\n   1.00000\t   0.00000\n");
    CProfilo back;
    // Reading the file back closes the circle from percent to unit chord and back again. The
    // points chosen are exact in five decimals.
    EXPECT_TRUE(back.ImportDatFile(path.c_str(), true, false, {}));
    ExpectNear(Points(back.m_upper), Points(p.m_upper));
    ExpectNear(Points(back.m_lower), Points(p.m_lower));
}

TEST_F(DatFile, NumbersIgnoreADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    // Whether such a locale can be set up depends on the machine, so the test is skipped rather
    // than failed without it.
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale could be made";
    CProfilo p = MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    p.m_name = "TEST";
    const std::string path = m_folder / "comma.dat";
    ASSERT_TRUE(p.WriteDatFile(path.c_str(), false));
    // The numbers need a decimal point in any locale. A comma would also be read back as a
    // separator: "0,5" would look like two numbers.
    EXPECT_NE(ReadBytes(path).find("   0.50000\t   0.06000\n"), std::string::npos);
    CProfilo back;
    EXPECT_TRUE(back.ImportDatFile(path.c_str(), true, false, {}));
    ExpectNear(Points(back.m_upper), Points(p.m_upper));
}

TEST_F(DatFile, WritingResamplesToTwoHundredSixtyNodesWhenAsked)
{
    CProfilo p;
    ASSERT_TRUE(p.ImportDatFile((std::string(VELMORA_TEST_DATA_DIR) + "/airfoil-shapes/naca2412.dat").c_str(), true,
                                false, {}));
    const std::string path = m_folder / "resampled.dat";
    ASSERT_TRUE(p.WriteDatFile(path.c_str(), true));
    CCoordinateText written(ReadBytes(path));
    // One title line and 260 nodes. The count is of lines, so a stray blank or comment line that
    // is counted would show here too.
    EXPECT_EQ(written.GetCount(), 1 + 260);
}

TEST_F(DatFile, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    const std::string path = Put("old.dat", "old");
    // A point that is not a number makes the write fail. The old content must survive, so the
    // target may not be emptied before the new text is known to be good.
    CProfilo p = MakeAirfoil({{0, 0}, {50, std::nan("")}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    EXPECT_FALSE(p.WriteDatFile(path.c_str(), false));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Said().size(), 1u);

    m_reporter.messages.clear();
    CProfilo good = MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    // Here the folder does not exist, so a sound airfoil fails as well, again with one message.
    EXPECT_FALSE(good.WriteDatFile((m_folder / "no/such/folder.dat").c_str(), false));
    EXPECT_EQ(Said().size(), 1u);
}

TEST_F(DatFile, KooTitlesGiveTheNameBeforeTheLastComma)
{
    std::string text = kTestDat;
    // Replaces the four letters of "TEST" and leaves the line feed. The title has two commas and
    // trailing blanks, so the test tells the last comma from the first.
    text.replace(0, 4, "Clark Y, smoothed, 1922  ");
    std::vector<std::string> names;
    const AirfoilStore store = [&names](CProfilo& p) {
        names.push_back(p.m_name.c_str());
        return true;
    };
    CProfilo p;
    EXPECT_TRUE(p.ImportKooFile(Put("clark.koo", text).c_str(), true, false, store));
    EXPECT_EQ(p.m_name, "Clark Y, smoothed");
    // The store runs twice: first with the whole title, then with the part before the last comma.
    // Just one message is shown, with the final name.
    EXPECT_EQ(names, (std::vector<std::string>{"Clark Y, smoothed, 1922", "Clark Y, smoothed"}));
    EXPECT_EQ(Said(), std::vector<std::string>{"Airfoil added to database as 'Clark Y, smoothed'"});
}

TEST_F(DatFile, CorFilesTakeTheirNameLineOrTheFileName)
{
    const std::string coordinates = "1.0 0.0\n0.75 0.03\n0.5 0.06\n0.25 0.05\n0.0 0.0\n"
                                    "0.25 -0.03\n0.5 -0.04\n0.75 -0.02\n1.0 0.0\n";
    const AirfoilStore store = [](CProfilo&) { return true; };
    CProfilo named;
    // The name stands after the coordinates and loses its surrounding blanks. The header line at
    // the top must not be taken for it.
    EXPECT_TRUE(named.ImportCorFile(Put("a.cor", "header 1\n" + coordinates + "\n  Wing tip  \n").c_str(), false,
                                    store));
    EXPECT_EQ(named.m_name, "Wing tip");
    ExpectNear(Points(named.m_upper), kTestUpper);
    ExpectNear(Points(named.m_lower), kTestLower);

    CProfilo unnamed;
    // With no name line the file name is used without its extension, and its blank is kept.
    EXPECT_TRUE(unnamed.ImportCorFile(Put("Eppler 205.cor", coordinates).c_str(), false, store));
    EXPECT_EQ(unnamed.m_name, "Eppler 205");
    EXPECT_EQ(Said().back(), "Airfoil added to database as 'Eppler 205'");
}

TEST_F(DatFile, BadTextNeverCrashes)
{
    std::string binary;
    // 131 is odd, so each run of 256 steps gives every byte value once, zero bytes and line ends
    // among them. The 4096 bytes hold 16 such runs.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131) & 0xFF);
    std::string million = "BIG\n";
    // Half of the million lines are points and half are not numbers, which tests both paths at
    // size.
    for (int i = 0; i < 1000000; ++i)
        million += i % 2 ? "0.5 0.01\n" : "nan nan\n";
    // 1e308 is a finite number, but scaling it to percent would overflow to infinity. Such points
    // must be dropped before they reach a surface.
    for (const std::string& text : {binary, million, std::string("T\n1e308 1e308\n1e308 -1e308\n"),
                                    std::string("T\n1 0\nnan 0.1\n0 0\ninf -0.1\n1 0\n"), std::string()}) {
        CProfilo p;
        // The result is not checked, as some of these texts may import and others not. What counts
        // is that the call returns and that the points kept are finite.
        p.ImportDatFile(Put("bad.dat", text).c_str(), true, false, {});
        for (const CPointArray* s : {&p.m_upper, &p.m_lower}) {
            for (int i = 0; i < s->GetSize(); ++i) {
                EXPECT_TRUE(std::isfinite(s->GetAt(i)->x));
                EXPECT_TRUE(std::isfinite(s->GetAt(i)->y));
            }
        }
        m_reporter.messages.clear();
    }
}
