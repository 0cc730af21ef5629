/*
 * Checks how lengths and areas held in millimetres are converted and formatted, how the chosen
 * unit is kept in the program INI, and how a quoted, comma-separated units file is loaded. Both
 * classes under test read their file on construction, so a test that needs one writes it before
 * creating the object. Messages raised meanwhile land in the fixture's recorder, where the tests
 * count them and search their text.
 */
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "core/UnitsTable.h"
#include "platform/Reporter.h"

#include "SettingsFolderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The program INI and the units file of a test live in its own settings folder.
class UnitsFolderTest : public SettingsFolderTest
{
protected:
    // The bytes are written as given, so a test controls line ends and encoding itself.
    void WriteUnitsFile(const std::string& text) const
    {
        WriteBytes(folder + "/Velmora.uni", text);
    }

    // The recorder must be declared before the scope, which is constructed from it; members are
    // destroyed in reverse order, so the recorder also outlives the scope.
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

class UnitsTest : public UnitsFolderTest
{
};

class UnitsTableTest : public UnitsFolderTest
{
};

// Construction takes over whatever the INI holds; setting the code afterwards makes the result
// independent of it.
CDialUnitaMisura UnitsWithCode(int code)
{
    CDialUnitaMisura units;
    units.SetUnitCode(code);
    return units;
}

} // namespace

TEST_F(UnitsTest, FormatsInMillimetresAndInches)
{
    enum What { Length, Area, Number };
    struct Case { int code; What what; double value; int mmDecimals; int inchDecimals; const char* text; };
    // Inch rows divide lengths by 25.4 and areas by 25.4 squared, which is 645.16. Each row
    // carries both decimal counts and the unit picks one. Number rows leave them at 0 because
    // FormatNumber fixes its own: two places for millimetres, three for inches, so 10 becomes
    // 0.394. The double nearest 0.005 lies just above it and rounds up to 0.01, while 2.5 is an
    // exact tie and goes to the even 2.
    const Case cases[] = {
        {1, Length, 25.4, 2, 3, "1.000 in"},
        {0, Length, 25.4, 2, 3, "25.40 mm"},
        {1, Area, 645.16, 2, 4, "1.0000 sq in"},
        {0, Area, 645.16, 2, 4, "645.16 mmq"},
        {1, Number, 10, 0, 0, "0.394"},
        {0, Number, 10, 0, 0, "10.00"},
        {1, Length, -12.7, 1, 2, "-0.50 in"},
        {0, Length, -12.7, 1, 2, "-12.7 mm"},
        {0, Length, 25.4, 0, 5, "25 mm"},
        {1, Length, 25.4, 5, 0, "1 in"},
        {0, Length, 0.005, 2, 3, "0.01 mm"},
        {1, Number, 1000, 0, 0, "39.370"},
        {0, Number, 1234567.891, 0, 0, "1234567.89"},
        {1, Area, 0, 2, 3, "0.000 sq in"},
        // A code that is neither millimetres nor inches formats as millimetres.
        {-1, Length, 3, 1, 4, "3.0 mm"},
        {2, Area, 3, 1, 4, "3.0 mmq"},
        // Negative decimals are taken as none.
        {0, Length, 2.5, -3, 2, "2 mm"},
    };
    for (const Case& c : cases) {
        const CDialUnitaMisura units = UnitsWithCode(c.code);
        const CString text = c.what == Length ? units.FormatLength(c.value, c.mmDecimals, c.inchDecimals)
                             : c.what == Area ? units.FormatArea(c.value, c.mmDecimals, c.inchDecimals)
                                              : units.FormatNumber(c.value);
        EXPECT_EQ(text, c.text) << "code " << c.code << ", value " << c.value;
    }
}

TEST_F(UnitsTest, NamesAndSymbols)
{
    const CDialUnitaMisura mm = UnitsWithCode(0);
    const CDialUnitaMisura in = UnitsWithCode(1);
    // Name and symbol are separate texts: they coincide for millimetres but differ for inches.
    EXPECT_EQ(mm.IsInches(), 0);
    EXPECT_EQ(in.IsInches(), 1);
    EXPECT_EQ(mm.GetLengthUnitName(), "mm");
    EXPECT_EQ(in.GetLengthUnitName(), "inches");
    EXPECT_EQ(mm.GetLengthUnitSymbol(), "mm");
    EXPECT_EQ(in.GetLengthUnitSymbol(), "in");
    EXPECT_EQ(mm.GetAreaUnitSymbol(), "mmq");
    EXPECT_EQ(in.GetAreaUnitSymbol(), "sq in");
}

TEST_F(UnitsTest, ConversionsPassMillimetresUnchanged)
{
    const CDialUnitaMisura mm = UnitsWithCode(0);
    const CDialUnitaMisura in = UnitsWithCode(1);
    // Exact equality is intended: millimetre values must pass through without any arithmetic that
    // could disturb the last bit.
    EXPECT_EQ(mm.ToInternal(12.34), 12.34);
    EXPECT_EQ(mm.ToDisplay(12.34), 12.34);
    EXPECT_EQ(mm.ToDisplayArea(12.34), 12.34);
    EXPECT_EQ(in.ToInternal(2.0), 50.8);
    // Division by 25.4 may round, so these checks allow a few units in the last place.
    EXPECT_DOUBLE_EQ(in.ToDisplay(50.8), 2.0);
    EXPECT_DOUBLE_EQ(in.ToDisplayArea(645.16 * 3), 3.0);
    // The allowed error grows with the value, since a round trip loses relative and not absolute
    // precision.
    for (double v : {0.001, 1.0, 123.456, -77.7})
        EXPECT_NEAR(in.ToInternal(in.ToDisplay(v)), v, 1e-12 * (1 + std::abs(v)));
}

TEST_F(UnitsTest, SettingIsKeptInTheProgramIni)
{
    EXPECT_EQ(CDialUnitaMisura().GetUnitCode(), 0) << "no INI: millimetres";

    CDialUnitaMisura units;
    units.SetUnitCode(1);
    units.SaveSetting();
    const std::string ini = ReadBytes(ProgramIniPath().str());
    EXPECT_NE(ini.find("[UnitaMisura]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Codice=1"), std::string::npos) << ini;

    // A new object sees the saved code, which shows that construction loads the setting.
    EXPECT_EQ(CDialUnitaMisura().IsInches(), 1);
    // SetUnitCode changes only the object in memory. The file still says 1, so LoadSetting brings
    // the inches back.
    units.SetUnitCode(0);
    units.LoadSetting();
    EXPECT_EQ(units.GetUnitCode(), 1);
}

TEST_F(UnitsTableTest, ReadsUnitsInFileOrder)
{
    // Each line holds name, symbol, size in millimetres and the selectable flag.
    WriteUnitsFile("\"Millimeters\",\"mm\",1,1\r\n"
                   "\"Inches\",\"in\",25.4,1\r\n"
                   "\"Centimeters\",\"cm\",10,1\r\n"
                   "\"Thou\",\"th\",0.0254,0\r\n"
                   "\"Metric inch\",\"mi\",25.4,0");
    const CUnitsTable table;
    ASSERT_EQ(table.GetCount(), 5);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(table.GetName(1), "Inches");
    EXPECT_EQ(table.GetSymbol(1), "in");
    EXPECT_EQ(table.GetUnitSize(1), 25.4);
    EXPECT_EQ(table.GetFlag(3), 0.0);
    EXPECT_EQ(table.GetName(4), "Metric inch") << "the last line needs no line end";

    // Offered: selectable and 1 or 25.4 mm.
    EXPECT_TRUE(table.IsOffered(0));
    EXPECT_TRUE(table.IsOffered(1));
    EXPECT_FALSE(table.IsOffered(2)) << "centimetres are listed but never offered";
    EXPECT_FALSE(table.IsOffered(3));
    // This unit has the right size of 25.4 but flag 0, so size alone is not enough; the
    // centimetres above fail the other way round.
    EXPECT_FALSE(table.IsOffered(4));
}

TEST_F(UnitsTableTest, FindByFactorTakesTheFirstMatch)
{
    WriteUnitsFile("\"Millimeters\",\"mm\",1,1\n\"Centimeters\",\"cm\",10,1\n\"Inches\",\"in\",25.4,1\n"
                   "\"Zoll\",\"zoll\",25.4,1\n");
    const CUnitsTable table;
    CString name("keep"), symbol("keep");
    // Sizes match within a small tolerance: a difference of 5e-8 is accepted here, while 1e-6
    // further down is not.
    EXPECT_EQ(table.FindByFactor(name, symbol, 10.00000005), 1);
    EXPECT_EQ(name, "Centimeters");
    EXPECT_EQ(symbol, "cm");
    // Inches and Zoll share the size 25.4, so the earlier line wins.
    EXPECT_EQ(table.FindByFactor(name, symbol, 25.4), 1);
    EXPECT_EQ(name, "Inches");
    name = "keep";
    symbol = "keep";
    // Without a match the result is 0 and both output strings keep what the caller had in them.
    EXPECT_EQ(table.FindByFactor(name, symbol, 10.000001), 0);
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(symbol, "keep");
}

TEST_F(UnitsTableTest, BlankAndMalformedLinesAreSkippedWithOneReport)
{
    WriteUnitsFile("\"Millimeters\",\"mm\",1,1\n"
                   "\n"
                   "   \r\n"
                   "Millimeters,mm,1,1\n"
                   "\"Inches\",\"in\",25.4\n"
                   "\"Bad\",\"b\",abc,1\n"
                   "\"Open,\"o\",1,1\n"
                   "\"Zero\",\"z\",0,1\n"
                   "\"Inches\",\"in\",25.4,1\n");
    const CUnitsTable table;
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetName(0), "Millimeters");
    EXPECT_EQ(table.GetName(1), "Inches");
    for (int i = 0; i < table.GetCount(); ++i)
        EXPECT_GT(table.GetUnitSize(i), 0.0) << "no unit of size -1";
    ASSERT_EQ(recorder.messages.size(), 1u) << "one report for the whole file, no parser messages";
    EXPECT_EQ(recorder.messages[0].kind, MessageKind::Warning);
    const CString& text = recorder.messages[0].text;
    EXPECT_NE(text.Find("Velmora.uni"), -1) << text.c_str();
    EXPECT_NE(text.Find("7 line"), -1) << text.c_str();
    EXPECT_NE(text.Find("line 2"), -1) << text.c_str();
}

TEST_F(UnitsTableTest, EmptyFileGivesAnEmptyTableQuietly)
{
    WriteUnitsFile("");
    const CUnitsTable table;
    EXPECT_EQ(table.GetCount(), 0);
    // An empty file is valid and silent, unlike a missing one, which is reported.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(UnitsTableTest, MissingFileShowsTheFileErrorAndLeavesTheTableEmpty)
{
    const CUnitsTable table;
    EXPECT_EQ(table.GetCount(), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.Find("Velmora.uni"), -1);
    CString name("keep"), symbol("keep");
    // Searching an empty table is allowed and behaves like any search without a match.
    EXPECT_EQ(table.FindByFactor(name, symbol, 1.0), 0);
    EXPECT_EQ(name, "keep");
}

TEST_F(UnitsTableTest, WindowsTextIsConvertedAndUtf8Kept)
{
    // The byte B5 alone is the micro sign in Windows-1252, and C2 B5 is the same sign in UTF-8.
    // Both occur in one file, so the encoding cannot be decided once for the whole file.
    // Converting the second line again would garble it.
    WriteUnitsFile("\"Micron \xB5m\",\"\xB5m\",0.001,0\n\"Mikron \xC2\xB5m\",\"\xC2\xB5m\",0.001,0\n");
    const CUnitsTable table;
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetName(0), "Micron \xC2\xB5m");
    EXPECT_EQ(table.GetSymbol(0), "\xC2\xB5m");
    EXPECT_EQ(table.GetName(1), "Mikron \xC2\xB5m");
}

TEST_F(UnitsTableTest, ReloadReplacesTheTable)
{
    WriteUnitsFile("\"Millimeters\",\"mm\",1,1\n");
    CUnitsTable table;
    ASSERT_EQ(table.GetCount(), 1);
    const std::string other = folder + "/other.uni";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(other) << "\"Inches\",\"in\",25.4,1\n\"Feet\",\"ft\",304.8,0\n";
    EXPECT_EQ(table.Load(other.c_str()), 1);
    // Two entries and not three: the unit loaded at construction is gone.
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetName(0), "Inches");
}

TEST_F(UnitsTableTest, OversizedFileIsRefusedWithoutReadingIt)
{
    std::string big;
    // The loop ends at the first size above the limit. Every line is valid, so size is the only
    // ground for refusal.
    while (big.size() <= CUnitsTable::kMaxFileBytes)
        big += "\"Millimeters\",\"mm\",1,1\n";
    WriteUnitsFile(big);
    const CUnitsTable table;
    EXPECT_EQ(table.GetCount(), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.Find("too large"), -1);
}
