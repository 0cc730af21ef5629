/*
 * Checks the ini reader and writer in its two modes, chosen by the second constructor argument.
 * With 1, Load fills a store in memory, the getters and writers work on that store, and Save
 * writes it out sorted with CR LF line ends. With 0, each write reaches the file at once and Load
 * and Save merely report success. The tests compare whole files byte by byte where they can, so
 * order, spelling and line ends are all pinned. The last tests cover the text-to-number helpers
 * that the numeric getters agree with.
 */
#include "core/IniFile.h"

#include "support/TempHomeFixture.h"
#include "support/DecimalCommaLocale.h"
#include "platform/Reporter.h"
#include "platform/UserFolders.h"

#include <climits>
#include <string>

namespace {

class IniFileTest : public TempHomeTest {
protected:
    std::string IniPath() const { return (m_root / "test.ini").string(); }

    // Loads `contents` into an in-memory object.
    void LoadText(CIniFile& ini, const std::string& contents)
    {
        WriteFile(IniPath(), contents);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(ini.Load(), 1);
    }

    // Loads `contents`, saves, and gives back the saved bytes.
    std::string LoadAndSave(const std::string& contents)
    {
        CIniFile ini(IniPath().c_str(), 1);
        // The object exists before the file is written, so the contents must be picked up by Load
        // and not by the constructor.
        WriteFile(IniPath(), contents);
        // EXPECT is needed here: ASSERT expands to a plain return, which does not compile in a
        // function that returns a string.
        EXPECT_EQ(ini.Load(), 1);
        EXPECT_EQ(ini.Save(), 1);
        return ReadBytes(IniPath());
    }
};

TEST_F(IniFileTest, SectionNamesAreTrimmedAndFoldedIntoOneSection)
{
    CIniFile ini(IniPath().c_str(), 1);
    LoadText(ini, "[ Main ]\nx=1\n[main]\ny=2\n");
    EXPECT_EQ(ini.GetInt("MAIN", "x", -1), 1);
    EXPECT_EQ(ini.GetInt("MAIN", "y", -1), 2);
    EXPECT_EQ(ini.GetInt("  main\t", "Y", -1), 2);
    // Both headers fold to one section, and it keeps the first spelling without its blanks.
    ASSERT_EQ(ini.Store().Sections().size(), 1u);
    EXPECT_EQ(ini.Store().Sections().begin()->second->GetName(), "Main");
}

TEST_F(IniFileTest, KeyLineBeforeFirstSectionIsDropped)
{
    EXPECT_EQ(LoadAndSave("orphan=1\n[S]\nk=v\n"), "[S]\r\nk=v\r\n");
}

TEST_F(IniFileTest, BlanksAroundEqualSignTrimKeyButKeepValue)
{
    CIniFile ini(IniPath().c_str(), 1);
    LoadText(ini, "[S]\n  key = 12\n");
    // The blank after the equal sign belongs to the value; only the number conversions skip it.
    EXPECT_EQ(ini.GetString("S", "key", "none"), " 12");
    EXPECT_EQ(ini.GetInt("S", "key", -1), 12);
    EXPECT_DOUBLE_EQ(ini.GetDouble("S", "key", -1.0), 12.0);
}

TEST_F(IniFileTest, LineClassificationOnLoad)
{
    struct Case {
        const char* name;
        const char* contents;
        const char* saved;
    };
    // Each row goes through load and save, so the third column is the normal form: comments and
    // blank lines gone, CR LF everywhere, names sorted. In the row with [B], [A] and [b], the
    // second spelling of B adds y to the first section, and A moves ahead of it.
    const Case cases[] = {
        {"equal sign in first column is ignored", "[S]\n=x\nk=v\n", "[S]\r\nk=v\r\n"},
        {"value keeps further equal signs", "[S]\na=b=c\n", "[S]\r\na=b=c\r\n"},
        {"open bracket without equal sign is ignored", "[S]\n[abc\nk=v\n", "[S]\r\nk=v\r\n"},
        {"open bracket with equal sign is a key", "[S]\n[abc=1\n", "[S]\r\n[abc=1\r\n"},
        {"comments and blank lines are gone", "# top\n[S]\n\n# c\n   \nk=v\n; other\n", "[S]\r\nk=v\r\n"},
        {"section line with blanks after the bracket", "[Main]  \t\nk=v\n", "[Main]\r\nk=v\r\n"},
        {"bracket pair inside a section line", "[a=b]\nk=v\n", "[a=b]\r\nk=v\r\n"},
        {"CR LF ends and last line without LF", "[S]\r\nk=v\r\nz=last", "[S]\r\nk=v\r\nz=last\r\n"},
        {"trailing blanks of a value stay", "[S]\nk=v  \n", "[S]\r\nk=v  \r\n"},
        {"leading blanks and tabs of a line go", " \t[S]\n\t k=v\n", "[S]\r\nk=v\r\n"},
        {"a repeated key keeps the last value", "[S]\nk=1\nK=2\n", "[S]\r\nk=2\r\n"},
        {"a repeated section merges its keys", "[B]\nx=1\n[A]\na=1\n[b]\ny=2\n", "[A]\r\na=1\r\n[B]\r\nx=1\r\ny=2\r\n"},
        {"empty section name", "[]\nk=v\n", "[]\r\nk=v\r\n"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadAndSave(c.contents), c.saved) << c.name;
}

TEST_F(IniFileTest, LinesWithNulBytesAreSkippedWithOneMessage)
{
    // Declared before the scope object that refers to it, so it is destroyed after it.
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
    using namespace std::string_literals;
    // The s suffix builds a std::string with its full length; as a plain C string the text would
    // end at the first NUL.
    const std::string contents = "[S]\nab\0c=1\nab=2\nv=x\0y\n[T\0]\nt=1\n"s;
    // Three lines hold a NUL: a key, a value and a section header. The line t=1 below the refused
    // header is dropped as well instead of landing in [S], but it is not counted in the message.
    EXPECT_EQ(LoadAndSave(contents), "[S]\r\nab=2\r\n");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              CString::Formatted("3 line(s) of the file '%s' hold a NUL byte and were skipped.", IniPath().c_str()));

    // The shared damaged file: its only key line is refused, so what is saved reads back the same.
    reporter.messages.clear();
    const std::string damaged = ReadBytes(std::string(VELMORA_TEST_DATA_DIR) + "/damaged/ini_memory-nul-key");
    const std::string saved = LoadAndSave(damaged);
    EXPECT_EQ(saved, "[]\r\n");
    EXPECT_EQ(LoadAndSave(saved), saved);
    // Only the first of the two loads reports; the saved text has no NUL left in it.
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST_F(IniFileTest, DirectModeLeavesLinesWithNulBytesAloneAndReadsPastThem)
{
    using namespace std::string_literals;
    const std::string contents = "[S]\r\nab\0c=1\r\n\0=2\r\n"s;
    WriteFile(IniPath(), contents);
    // Without a second argument the object works in direct mode: the write below changes the file
    // with no call to Save.
    CIniFile ini(IniPath().c_str());
    EXPECT_EQ(ini.GetString("S", "ab", "none"), "none");
    // An empty key must not match the line that starts with a NUL, as it would if names were
    // compared as C strings.
    EXPECT_EQ(ini.GetString("S", "", "none"), "none");
    EXPECT_EQ(ini.WriteString("S", "ab", "3"), 1);
    EXPECT_EQ(ini.GetString("S", "ab", "none"), "3");
    // The new key follows the section's last key line, which the NUL lines are not.
    EXPECT_EQ(ReadBytes(IniPath()), "[S]\r\nab=3\r\nab\0c=1\r\n\0=2\r\n"s);
}

TEST_F(IniFileTest, SaveOrdersKeysCaseInsensitively)
{
    CIniFile ini(IniPath().c_str(), 1);
    EXPECT_EQ(ini.WriteString("Zeta", "b", "1"), 1);
    EXPECT_EQ(ini.WriteString("Zeta", "A", "2"), 1);
    EXPECT_EQ(ini.WriteString("Zeta", "c", "3"), 1);
    // Letters fold to lower case before comparing, so '_' (0x5F) sorts before 'B'.
    EXPECT_EQ(ini.WriteString("alpha", "B", "4"), 1);
    EXPECT_EQ(ini.WriteString("alpha", "_", "5"), 1);
    ASSERT_EQ(ini.Save(), 1);
    // Section names are folded too: compared byte by byte, "Zeta" (0x5A) would come before "alpha"
    // (0x61).
    EXPECT_EQ(ReadBytes(IniPath()), "[alpha]\r\n_=5\r\nB=4\r\n[Zeta]\r\nA=2\r\nb=1\r\nc=3\r\n");
}

TEST_F(IniFileTest, NumbersAreWrittenInTheirFixedFormats)
{
    CIniFile ini(IniPath().c_str(), 1);
    ini.WriteDouble("N", "d", 0.1);
    ini.WriteInt("N", "i", -5);
    // The format is fixed with eight decimals, never an exponent. Large values grow long, and
    // anything that rounds below 0.00000001, such as 1e-9, is stored as zero.
    ini.WriteDouble("N", "big", 1e20);
    ini.WriteDouble("N", "tiny", 1e-9);
    ASSERT_EQ(ini.Save(), 1);
    EXPECT_EQ(ReadBytes(IniPath()),
              "[N]\r\nbig=100000000000000000000.00000000\r\nd=0.10000000\r\ni=-5\r\ntiny=0.00000000\r\n");
}

TEST_F(IniFileTest, WriteKeepsFirstSpellingAndReplacesValue)
{
    CIniFile ini(IniPath().c_str(), 1);
    ini.WriteString(" Sec ", " Key ", "one");
    // The second write finds the entry by its folded, trimmed name and changes the value alone.
    // Names lose their outer blanks, values keep them.
    ini.WriteString("SEC", "KEY", " two ");
    ASSERT_EQ(ini.Save(), 1);
    EXPECT_EQ(ReadBytes(IniPath()), "[Sec]\r\nKey= two \r\n");
}

TEST_F(IniFileTest, InMemoryGettersReturnDefaultsUnchanged)
{
    CIniFile ini(IniPath().c_str(), 1);
    LoadText(ini, "[S]\nk=v\n");
    EXPECT_EQ(ini.GetInt("Missing", "k", 42), 42);
    EXPECT_EQ(ini.GetInt("S", "missing", 43), 43);
    EXPECT_EQ(ini.GetString("S", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.GetDouble("S", "missing", 1e-9), 1e-9);  // no rounding through text
    EXPECT_EQ(ini.GetDouble("S", "k", 5.0), 0.0);            // not a number
}

TEST_F(IniFileTest, SelectSection)
{
    CIniFile ini(IniPath().c_str(), 1);
    // With 0 the call is a pure lookup, with 1 it creates the section if needed. The failed lookup
    // of "Other" must leave nothing behind, hence the single section at the end.
    EXPECT_EQ(ini.SelectSection("S", 0), 0);
    EXPECT_EQ(ini.SelectSection("S", 1), 1);
    EXPECT_EQ(ini.SelectSection(" s ", 0), 1);
    EXPECT_EQ(ini.SelectSection("Other", 0), 0);
    EXPECT_EQ(ini.Store().Sections().size(), 1u);
}

TEST_F(IniFileTest, LoadReplacesTheStore)
{
    CIniFile ini(IniPath().c_str(), 1);
    ini.WriteString("Old", "k", "v");
    // Load starts from an empty store, so entries written but not saved are lost.
    LoadText(ini, "[New]\nk=w\n");
    EXPECT_EQ(ini.GetString("Old", "k", "gone"), "gone");
    EXPECT_EQ(ini.GetString("New", "k", ""), "w");
}

TEST_F(IniFileTest, MissingFileKeepsStoreAndGivesDefaults)
{
    CIniFile fresh((m_root / "missing.ini").string().c_str(), 1);
    EXPECT_EQ(fresh.Load(), 0);
    EXPECT_EQ(fresh.GetInt("S", "k", 7), 7);

    CIniFile ini(IniPath().c_str(), 1);
    LoadText(ini, "[S]\nk=v\n");
    std::filesystem::remove(IniPath());
    // A failed load reports 0 but leaves the earlier contents readable.
    EXPECT_EQ(ini.Load(), 0);
    EXPECT_EQ(ini.GetString("S", "k", ""), "v");
}

TEST_F(IniFileTest, SaveWhereNoFileCanBeCreatedFails)
{
    // A plain file stands where a folder is needed, so creating the ini fails whatever the user's
    // permissions are.
    WriteFile(m_root / "plain", "x");
    CIniFile ini((m_root / "plain" / "sub.ini").string().c_str(), 1);
    ini.WriteString("S", "k", "v");
    EXPECT_EQ(ini.Save(), 0);
    CIniFile noFolder((m_root / "no" / "such" / "a.ini").string().c_str(), 1);
    // Save does not create missing folders.
    EXPECT_EQ(noFolder.Save(), 0);
}

TEST_F(IniFileTest, RoundTripKeepsBytes)
{
    // Holds non-ASCII bytes, an equal sign, quotes and a semicolon, none of which may be escaped,
    // cut or taken for a comment inside a value.
    const std::string value = "caf\xc3\xa9 = \"quoted\" ;x";
    {
        CIniFile ini(IniPath().c_str(), 1);
        // The remainder spreads 300 distinct keys over seven sections: Key0, Key7 and Key14 all go
        // to Panel_#0.
        for (int i = 0; i < 300; ++i)
            ini.WriteInt(("Panel_#" + std::to_string(i % 7)).c_str(), ("Key" + std::to_string(i)).c_str(), i);
        ini.WriteString("Text", "v", value.c_str());
        ASSERT_EQ(ini.Save(), 1);
        // Saving twice must rewrite the file, not append to it.
        ASSERT_EQ(ini.Save(), 1);
    }
    const std::string first = ReadBytes(IniPath());
    CIniFile again(IniPath().c_str(), 1);
    ASSERT_EQ(again.Load(), 1);
    EXPECT_EQ(again.GetString("Text", "v", ""), value.c_str());
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(again.GetInt(("Panel_#" + std::to_string(i % 7)).c_str(), ("key" + std::to_string(i)).c_str(), -1), i);
    ASSERT_EQ(again.Save(), 1);
    // Load followed by Save reproduces the file exactly, because the order depends on the names
    // and not on when they were added.
    EXPECT_EQ(ReadBytes(IniPath()), first);
}

TEST_F(IniFileTest, DirectModeGoesThroughProfileFunctions)
{
    CIniFile ini(IniPath().c_str(), 0);
    // Both calls succeed before anything has been written, since direct mode has no store to fill
    // or flush.
    EXPECT_EQ(ini.Load(), 1);
    EXPECT_EQ(ini.Save(), 1);
    EXPECT_NE(ini.WriteString("S", "text", "hello"), 0);
    EXPECT_NE(ini.WriteInt("S", "int", -5), 0);
    EXPECT_NE(ini.WriteDouble("S", "dbl", 0.1), 0);
    EXPECT_EQ(ini.GetString("S", "text", ""), "hello");
    EXPECT_EQ(ini.GetInt("S", "int", 0), -5);
    EXPECT_DOUBLE_EQ(ini.GetDouble("S", "dbl", 0.0), 0.1);
    EXPECT_EQ(ini.GetString("S", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.GetInt("S", "missing", 9), 9);
    // Direct reads and writes go past the store, which stays empty throughout.
    EXPECT_TRUE(ini.Store().IsEmpty());

    CIniFile memory(IniPath().c_str(), 1);
    ASSERT_EQ(memory.Load(), 1);
    EXPECT_EQ(memory.GetString("s", "DBL", ""), "0.10000000");
}

TEST_F(IniFileTest, DirectModeDoubleDefaultIsRoundedThroughText)
{
    CIniFile ini(IniPath().c_str(), 0);
    // In direct mode the default is turned into text with eight decimals and parsed again, so
    // 2.123456789 comes back as 2.12345679 and 1e-9 as 0. The in-memory getter hands its default
    // back untouched.
    EXPECT_DOUBLE_EQ(ini.GetDouble("S", "missing", 2.123456789), 2.12345679);
    EXPECT_EQ(ini.GetDouble("S", "missing", 1e-9), 0.0);
}

TEST_F(IniFileTest, DirectModeStringIsCutAt998Characters)
{
    const std::string longValue(1500, 'x');
    CIniFile ini(IniPath().c_str(), 0);
    ASSERT_NE(ini.WriteString("S", "long", longValue.c_str()), 0);
    // The write accepts all 1500 characters; it is the read that returns a shortened value.
    EXPECT_EQ(ini.GetString("S", "long", "").GetLength(), 998);
}

TEST_F(IniFileTest, DirectModeWriteToImpossiblePathFails)
{
    WriteFile(m_root / "plain", "x");
    CIniFile ini((m_root / "plain" / "sub.ini").string().c_str(), 0);
    EXPECT_EQ(ini.WriteString("S", "k", "v"), 0);
}

TEST_F(IniFileTest, NullNameMeansProgramIniInSettingsFolder)
{
    CIniFile ini(nullptr, 1);
    const std::string expected = DataHomeFolder() + "VelmoraQE/" + ExecutableName() + ".INI";
    EXPECT_EQ(ini.GetPath(), expected.c_str());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the path must lie under the test's own home folder.
    EXPECT_EQ(expected.rfind((m_home / ".local/share").string(), 0), 0u);
}

TEST(IniNumberConversion, BehavesLikeAtoiAndAtof)
{
    struct IntCase {
        const char* text;
        int value;
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit: "1.9"
    // gives 1, and "- 1" gives 0 because a blank follows the sign. Values out of range are clamped
    // to INT_MAX or INT_MIN.
    const IntCase ints[] = {{" 12", 12},   {"12abc", 12}, {"abc", 0},         {"-7", -7},
                            {"+3", 3},     {"", 0},       {"\t\n 4", 4},      {"99999999999", INT_MAX},
                            {"-99999999999", INT_MIN},    {"1.9", 1},         {"- 1", 0}};
    for (const IntCase& c : ints)
        EXPECT_EQ(IniTextToInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(IniTextToInt(nullptr), 0);

    struct DoubleCase {
        const char* text;
        double value;
    };
    // The comma ends a number, so "3,5" reads as 3. Text without any digits gives 0, not an error.
    const DoubleCase doubles[] = {{"1e3", 1000.0}, {" .5x", 0.5},   {"", 0.0},       {"abc", 0.0},
                                  {"-2.25", -2.25}, {"+1.5", 1.5},  {"0.10000000", 0.1}, {"3,5", 3.0}};
    for (const DoubleCase& c : doubles)
        EXPECT_DOUBLE_EQ(IniTextToDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(IniNumberConversion, IgnoresTheProcessLocale)
{
    // Kept alive until the end of the test, so both checks run under it.
    const DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "cannot build a decimal-comma locale here";
    // Under a decimal-comma locale strtod would stop at the dot and give 1, and printf would write
    // "0,50000000". Files must read the same on every machine.
    EXPECT_DOUBLE_EQ(IniTextToDouble("1.5"), 1.5);
    EXPECT_EQ(CString::Formatted("%.8lf", 0.5), "0.50000000");
}

} // namespace
