#include "core/ScriptSource.h"
#include "core/WindowsTextFile.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const std::vector<CString>& strings)
{
    std::vector<std::string> out;
    for (const CString& s : strings)
        out.push_back(s.str());
    return out;
}

CScriptSource Parsed(const char* text, int language)
{
    CScriptSource source;
    // Relative include paths are resolved against this base folder.
    source.SetSource(text, language, "/base/");
    return source;
}

struct DefinitionCase {
    const char* source;
    int language;
    std::vector<std::string> functions;
};

TEST(ScriptSource, DefinitionsFollowEachLanguagesKeywordsAndComments)
{
    // Language 0 names are stored in lower case, language 1 names as written. A block comment left
    // open at the end of a line does not hide the lines after it, so inside is listed; only the
    // text before the closing mark on a later line is cut.
    const DefinitionCase cases[] = {
        {"Sub Main()\nEnd Sub\n", 0, {"main"}},
        {"sub Run\n", 0, {"run"}},
        {"Public Function Area(w, h)\n", 0, {"area"}},
        {"' Sub Hidden()\nx = 1 ' sub Note()\n", 0, {}},
        {"function Run(a, b) {\n", 1, {"Run"}},
        {"call(); // function f()\n", 1, {}},
        {"/* a */ function g()\n", 1, {"g"}},
        {"/* open\nfunction inside()\nclose */ function after()\n", 1, {"inside", "after"}},
        {"x = 1; /* open\nclose */ function h() {}\n", 1, {"h"}},
        {"Sub Main()\n", 7, {}},
    };
    for (const DefinitionCase& c : cases) {
        const CScriptSource source = Parsed(c.source, c.language);
        EXPECT_EQ(Texts(source.GetFunctionNames()), c.functions) << c.source;
    }
}

TEST(ScriptSource, LookupsFollowTheLanguagesCaseRules)
{
    const CScriptSource basic = Parsed("Sub Main()\n", 0);
    EXPECT_EQ(basic.FindFunction("MAIN"), 0);
    EXPECT_EQ(basic.FindFunction("Other"), -1);
    const CScriptSource script = Parsed("function Run(a, b) {\n", 1);
    EXPECT_EQ(script.FindFunction("Run"), 0);
    EXPECT_EQ(script.FindFunction("run"), -1);
    EXPECT_EQ(Parsed("Sub Main()\n", 2).FindFunction("main"), -1);
    EXPECT_EQ(Parsed("", 0).FindFunction(""), -1);
}

TEST(ScriptSource, LinesAreTrimmedWithSingleBlanksAndCommentsCutAfterwards)
{
    const CScriptSource source = Parsed("  x\t=  1 ' note\n\n\tSub  Main ( )\n", 0);
    EXPECT_EQ(Texts(source.GetLines()), (std::vector<std::string>{"x = 1 ' note", "", "Sub Main ( )"}));
    EXPECT_EQ(Texts(source.GetCodeLines()), (std::vector<std::string>{"x = 1 ", "", "Sub Main ( )"}));
    EXPECT_EQ(source.GetFunctionLines(), (std::vector<int>{2}));
}

TEST(ScriptSource, BlockCommentsLeaveTheCodeAroundThem)
{
    const CScriptSource source = Parsed("a /* b */ c\nd /* e\nf\ng */ h\n*/ i\n", 1);
    EXPECT_EQ(Texts(source.GetCodeLines()), (std::vector<std::string>{"a  c", "d ", "f", " h", "*/ i"}));
}

TEST(ScriptSource, IncludesBeforeTheFirstDefinitionAreListedAsNativePaths)
{
    // The doubled backslash in lib\\Util.vbs becomes a single slash, and the path is put under
    // /base/. C:\Tools\Abs.vbs is absolute: it loses its drive and ignores the base. Language 0
    // paths turn to lower case, language 1 paths keep theirs. late.vbs comes after the first
    // definition and is left out.
    const CScriptSource basic =
        Parsed("IncludeScriptFile \"lib\\\\Util.vbs\"\nIncludeScriptFile(\"C:\\Tools\\Abs.vbs\")\n"
               "Sub Main()\nIncludeScriptFile \"late.vbs\"\n",
               0);
    EXPECT_EQ(Texts(basic.GetIncludeFiles()), (std::vector<std::string>{"/base/lib/util.vbs", "/tools/abs.vbs"}));
    const CScriptSource script = Parsed("eval(IncludeScriptFile(\"Lib/Util.js\"));\nfunction f() {}\n", 1);
    EXPECT_EQ(Texts(script.GetIncludeFiles()), (std::vector<std::string>{"/base/Lib/Util.js"}));
}

class ScriptSourceFileTest : public TempHomeTest {
protected:
    // Each call overwrites the same file and loads into the same source object, so a load must
    // replace whatever the previous one left.
    CScriptSource::Failure Load(const std::string& bytes, int language = 0)
    {
        const std::string path = (m_root / "s.vbs").string();
        WriteFile(path, bytes);
        return source.LoadScriptSource(path.c_str(), language, m_root.string().c_str());
    }

    CScriptSource source;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

TEST_F(ScriptSourceFileTest, LineEndsOfEveryKindGiveTheSameLines)
{
    // A line end after the last line adds no empty line, so texts with and without one give three
    // lines.
    const std::vector<std::string> expected{"Sub Main()", "x = 1", "End Sub"};
    for (const char* text : {"Sub Main()\r\nx = 1\r\nEnd Sub\r\n", "Sub Main()\rx = 1\rEnd Sub\r",
                             "Sub Main()\nx = 1\nEnd Sub", "Sub Main()\nx = 1\nEnd Sub\n"}) {
        ASSERT_EQ(Load(text), CScriptSource::Failure::None);
        EXPECT_EQ(Texts(source.GetLines()), expected) << text;
        EXPECT_EQ(source.FindFunction("main"), 0) << text;
    }
}

TEST_F(ScriptSourceFileTest, AFileIsReadAsWindows1252)
{
    // Byte e9 is é in Windows-1252 and becomes the two UTF-8 bytes c3 a9.
    ASSERT_EQ(Load("Sub Caf\xe9()\n"), CScriptSource::Failure::None);
    EXPECT_EQ(source.GetFunctionNames().at(0), CString("caf\xc3\xa9"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ScriptSourceFileTest, BinaryOrOverlongScriptsAreRefusedWhole)
{
    // The explicit length of 14 keeps the NUL and the two bytes after it. The second text holds
    // one line of 1,048,576 characters. Both begin with a valid definition, which must not survive
    // the refusal.
    for (const std::string& bytes : {std::string("Sub Main()\n\0\x01\x02", 14),
                                     "Sub Main()\n" + std::string(1 << 20, 'x') + "\n"}) {
        EXPECT_EQ(Load(bytes), CScriptSource::Failure::NotText);
        EXPECT_TRUE(source.GetSource().IsEmpty());
        EXPECT_TRUE(source.GetLines().empty());
        EXPECT_EQ(source.FindFunction("main"), -1);
    }
    EXPECT_TRUE(recorder.messages.empty()) << "the caller tells";
}

TEST_F(ScriptSourceFileTest, AFileThatCannotBeOpenedIsToldAndLeavesNoSource)
{
    EXPECT_EQ(source.LoadScriptSource((m_root / "missing.vbs").c_str(), 0, ""), CScriptSource::Failure::CannotOpen);
    // A file that cannot be opened is reported by the loader itself, unlike a file refused as not
    // text.
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(source.FindFunction("main"), -1);
}

TEST_F(ScriptSourceFileTest, AMillionLinesLoad)
{
    std::string bytes = "Sub Main()\n";
    for (int i = 0; i < 1000000; ++i)
        bytes += "x = x + 1 ' step\n";
    // About 17 MB of short lines load, though a single line of 1 MB is refused: file size alone is
    // no reason to refuse.
    ASSERT_EQ(Load(bytes), CScriptSource::Failure::None);
    EXPECT_EQ(source.GetLines().size(), 1000001u);
    EXPECT_EQ(source.FindFunction("Main"), 0);
}

}  // namespace
