#include "app/LanguageTable.h"
#include "app/ProgramHelp.h"

#include <gtest/gtest.h>

namespace {

CProgramLinks Links(const char* manual, const char* proxy)
{
    CProgramLinks links;
    links.manualAddress = manual;
    links.translatedManualAddress = proxy;
    return links;
}

TEST(TranslatedHelp, FrenchTopicOfTemplate104)
{
    const CProgramLinks links = Links("https://site.example/help_velmora", "https://proxy.example/help_velmora");
    EXPECT_EQ(TranslatedHelpAddress(HelpTopicOf(104), "_fr", links),
              "https://proxy.example/help_velmora/AUG.70.010.01.htm?_x_tr_sl=en&_x_tr_tl=fr&_x_tr_hl=en&_x_tr_pto=wapp");
}

TEST(TranslatedHelp, QuestionMarkInTheOnlineAddressJoinsWithAmpersand)
{
    const CProgramLinks links = Links("https://site.example/help_velmora?v=3", "https://proxy.example/help_velmora");
    EXPECT_EQ(TranslatedHelpAddress("::/AUG.70.001.htm", "_it", links),
              "https://proxy.example/help_velmora/AUG.70.001.htm&_x_tr_sl=en&_x_tr_tl=it&_x_tr_hl=en&_x_tr_pto=wapp");
    EXPECT_EQ(TranslatedHelpAddress("", "_de", links),
              "https://proxy.example/help_velmora&_x_tr_sl=en&_x_tr_tl=de&_x_tr_hl=en&_x_tr_pto=wapp");
}

TEST(LocalHelp, PagesLiveInAFolderNamedAfterTheHelpFile)
{
    EXPECT_EQ(LocalHelpPage("/opt/v/HtmlHelp/", "/opt/v/velmora_help.chm::/AUG.70.030.02.htm"),
              "/opt/v/HtmlHelp/velmora_help/AUG.70.030.02.htm");
    EXPECT_EQ(LocalHelpPage("/opt/v/HtmlHelp/", "/opt/v/velmora_help.chm"), "/opt/v/HtmlHelp/velmora_help/index.htm");
}

TEST(HelpTopics, OneHundredThirtyTwoResourcesHaveTopics)
{
    int withTopic = 0;
    for (unsigned id = 0; id < 2000; ++id)
        withTopic += HelpTopicOf(id).IsEmpty() ? 0 : 1;
    EXPECT_EQ(withTopic, 132);
    EXPECT_EQ(HelpTopicOf(462), "::/AUG.19a.236.htm");
    EXPECT_EQ(HelpTopicOf(483), "::/AUG.25.068.htm");
    EXPECT_EQ(HelpTopicOf(519), "::/AUG.60.162g.htm");
    EXPECT_EQ(HelpTopicOf(547), "::/aug.60.134.htm");
    EXPECT_EQ(HelpTopicOf(606), "");
}

TEST(LanguageTable, RowsByCodeAndCommand)
{
    ASSERT_TRUE(FindLanguage(1));
    EXPECT_STREQ(FindLanguage(1)->dateFormat, "%B %d, %Y ");
    EXPECT_EQ(FindLanguage(1)->languageFile, nullptr);
    EXPECT_STREQ(FindLanguage(5)->suffix, "_pt");
    EXPECT_EQ(FindLanguage(6), nullptr);
    EXPECT_EQ(FindLanguage(-1), nullptr);
    EXPECT_EQ(FindLanguageCommand(34275)->code, 3);
    EXPECT_EQ(FindLanguageCommand(32889)->code, 1);
    EXPECT_EQ(FindLanguageCommand(1), nullptr);
}

}  // namespace
