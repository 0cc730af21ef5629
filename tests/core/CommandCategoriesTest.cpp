#include "core/CommandCategories.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <string>

namespace {

class CommandCategoriesTest : public TempHomeTest {
protected:
    void Load(const std::string& contents)
    {
        WriteFile(m_root / "CadComm.cmd", contents);
        commands.Load(CString(m_root.string() + "/"));
    }

    CCommandCategories commands;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

TEST_F(CommandCategoriesTest, LinesGiveWordsDescriptionsAndCategoriesInFileOrder)
{
    static const StringRow texts[] = {{64790, "Draws a line\nfrom point to point"}};
    RegisterStrings(texts, 1);
    Load("\"LINE\",\"\",64790,1\r\n"
         "\"ZOOM\",\"Zoom\",0,6\r\n"
         "\"ZOOM\",\"Again\",0,6\r\n"
         "\"SEL ALL\",\"Two words\",0,3\r\n"
         "\"caf\xe9\",\"Caf\xe9\",0,14\r\n");
    ASSERT_EQ(commands.GetCommandCount(), 5);
    EXPECT_EQ(commands.GetCommandDescription(0), CString("Draws a line"));
    EXPECT_EQ(commands.GetCommandCategory(0), 1);
    EXPECT_EQ(commands.FindCommand("ZOOM"), 1) << "the first of two";
    EXPECT_EQ(commands.FindCommand("zoom"), -1) << "exact case";
    EXPECT_EQ(commands.FindCommand("SEL ALL"), 3);
    EXPECT_EQ(commands.GetCommandName(4), CString("caf\xc3\xa9"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(CommandCategoriesTest, FifteenCategoryNamesWhateverTheFile)
{
    commands.Load(CString(m_root.string() + "/missing/"));
    EXPECT_EQ(recorder.messages.size(), 1u) << "a missing list is told";
    EXPECT_EQ(commands.GetCommandCount(), 0);
    ASSERT_EQ(commands.GetCount(), 15);
    EXPECT_EQ(commands.GetName(0), CString("Macro"));
    EXPECT_EQ(commands.GetName(3), CString("Selection"));
    EXPECT_EQ(commands.GetName(14), CString("More..."));
    Load("\"U\",\"Undo\",0,4\n");
    EXPECT_EQ(commands.GetCount(), 15) << "a second load does not add names";
}

TEST_F(CommandCategoriesTest, MalformedLinesArePassedOverAndToldOnceForTheFile)
{
    std::string contents = "\"A\",\"a\",0,1\n"
                           "\"B\",\"b\"\n"
                           "\n"
                           "\"C,\"c\",0,1\n"
                           "\"D\",\"d\",0,2\n";
    contents += std::string("\"E\",\"e\0\",0,1\n", 13);
    contents += "\"F\",\"" + std::string(1 << 20, 'f') + "\",0,1\n";
    for (int i = 0; i < 4; ++i)
        contents += "\"G\"\n";
    Load(contents);
    ASSERT_EQ(commands.GetCommandCount(), 2);
    EXPECT_EQ(commands.GetCommandName(1), CString("D"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    const CString& told = recorder.messages[0].text;
    EXPECT_GE(told.Find("CadComm.cmd"), 0) << told;
    EXPECT_GE(told.Find("8 malformed lines"), 0) << told;
    EXPECT_GE(told.Find("lines 2, 4, 6, 7, 8, ..."), 0) << told;
}

TEST_F(CommandCategoriesTest, AMillionLinesLoad)
{
    std::string contents;
    for (int i = 0; i < 1000000; ++i)
        contents += "\"W" + std::to_string(i) + "\",\"Word\",0,2\n";
    Load(contents);
    EXPECT_EQ(commands.GetCommandCount(), 1000000);
    EXPECT_EQ(commands.FindCommand("W999999"), 999999);
}

}  // namespace
