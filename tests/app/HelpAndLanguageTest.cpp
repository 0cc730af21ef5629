/*
 * Checks how help addresses, help topics and language rows are worked out, and what the program
 * does when the user changes the language or opens the help. The first tests call plain functions
 * with fixed arguments. The later ones start the program through ShellTest, click its menus and
 * look at what is left behind: a static record filled by an override, or a file written by a
 * script that PATH finds first. They choose the language before Start and call ExitInstance before
 * the app is released.
 */
#include "app/LanguageTable.h"
#include "app/MainFrameCommands.h"
#include "app/ProgramHelp.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "platform/HandOverChannel.h"
#include "platform/InstanceLock.h"

#include "platform/widgets/MenuClicks.h"
#include "ShellFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

CProgramLinks Links(const char* manual, const char* proxy)
{
    // The second address becomes the start of the results below, while the first shows only in the
    // character that joins the query to it.
    CProgramLinks links;
    links.manualAddress = manual;
    links.translatedManualAddress = proxy;
    return links;
}

TEST(TranslatedHelp, FrenchTopicOfTemplate104)
{
    const CProgramLinks links = Links("https://site.example/help_velmora", "https://proxy.example/help_velmora");
    // The suffix "_fr" loses its underscore and becomes the target language, tl=fr; the source
    // language stays en.
    EXPECT_EQ(TranslatedHelpAddress(HelpTopicOf(104), "_fr", links),
              "https://proxy.example/help_velmora/AUG.70.010.01.htm?_x_tr_sl=en&_x_tr_tl=fr&_x_tr_hl=en&_x_tr_pto=wapp");
}

TEST(TranslatedHelp, QuestionMarkInTheOnlineAddressJoinsWithAmpersand)
{
    const CProgramLinks links = Links("https://site.example/help_velmora?v=3", "https://proxy.example/help_velmora");
    // The leading "::" is dropped from the topic, so "::/AUG.70.001.htm" follows the proxy address
    // as "/AUG.70.001.htm".
    EXPECT_EQ(TranslatedHelpAddress("::/AUG.70.001.htm", "_it", links),
              "https://proxy.example/help_velmora/AUG.70.001.htm&_x_tr_sl=en&_x_tr_tl=it&_x_tr_hl=en&_x_tr_pto=wapp");
    // An empty topic adds no page: the query follows the address directly.
    EXPECT_EQ(TranslatedHelpAddress("", "_de", links),
              "https://proxy.example/help_velmora&_x_tr_sl=en&_x_tr_tl=de&_x_tr_hl=en&_x_tr_pto=wapp");
}

TEST(LocalHelp, PagesLiveInAFolderNamedAfterTheHelpFile)
{
    // The name before "::" loses its folder and its extension, and what remains, velmora_help, is
    // the folder searched for the page.
    EXPECT_EQ(LocalHelpPage("/opt/v/HtmlHelp/", "/opt/v/velmora_help.chm::/AUG.70.030.02.htm"),
              "/opt/v/HtmlHelp/velmora_help/AUG.70.030.02.htm");
    // Without a "::" part the page is index.htm.
    EXPECT_EQ(LocalHelpPage("/opt/v/HtmlHelp/", "/opt/v/velmora_help.chm"), "/opt/v/HtmlHelp/velmora_help/index.htm");
}

TEST(HelpTopics, OneHundredThirtyTwoResourcesHaveTopics)
{
    int withTopic = 0;
    // Counting over ids 0 to 1999 notices a topic that was lost or added, which the samples below
    // would miss.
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
    // An assertion, because the next lines read through the pointer.
    ASSERT_TRUE(FindLanguage(1));
    EXPECT_STREQ(FindLanguage(1)->dateFormat, "%B %d, %Y ");
    // English is in the table but has no language file, so this pointer is null in a valid row.
    EXPECT_EQ(FindLanguage(1)->languageFile, nullptr);
    EXPECT_STREQ(FindLanguage(5)->suffix, "_pt");
    EXPECT_EQ(FindLanguage(6), nullptr);
    EXPECT_EQ(FindLanguage(-1), nullptr);
    EXPECT_EQ(FindLanguageCommand(ID_LANGUAGE_FRENCH)->code, 3);
    EXPECT_EQ(FindLanguageCommand(ID_LANGUAGE_ENGLISH)->code, 1);
    EXPECT_EQ(FindLanguageCommand(1), nullptr);
}

// The program whose restart only records what the settings held when the
// new instance would have started.
class CRestartRecorder : public CVelmoraApp {
public:
    // The defaults of limitDialogSize, lockFree and listening are the opposite of what the test
    // expects, so a member that is not filled in cannot pass.
    struct Start {
        CString program;
        int limitDialogSize = -1;
        CString recentFile;
        bool lockFree = false;
        bool listening = true;
    };
    // Static, so the records outlive the app object; they also outlive a test, which is why the
    // test clears them first.
    static inline std::vector<Start> starts;

protected:
    bool StartInstance(const CString& program) override
    {
        Start start;
        start.program = program;
        // Settings are read through objects made here, at the moment of the call, and not from the
        // members of the running app.
        start.limitDialogSize = CIniFile().GetInt("Settings", "LIMIT_DIALOG_SIZE", -1);
        start.recentFile = CSettingsStore(kProfileName).GetProfileString("Recent File List", "File1");
        // Getting the lock proves that the ending session no longer holds it.
        CInstanceLock lock;
        start.lockFree = lock.Acquire(kProfileName) == CInstanceLock::Result::acquired;
        start.listening = IsHandOverListening(kProfileName);
        starts.push_back(start);
        return true;
    }
};

using LanguageSwitchTest = ShellTest;

TEST_F(LanguageSwitchTest, NewInstanceStartsOnlyOnceTheSessionIsSaved)
{
    CRestartRecorder::starts.clear();
    ChooseLanguage(1);
    ASSERT_TRUE(Start<CRestartRecorder>());
    const std::string recent = (m_root / "rib.kv1").string();
    app->AddToRecentFileList(recent.c_str());
    ClickMenuItem(*app->GetMainFrame(), "Tools", "Limit Dialog size to Main Window dimension");
    ClickMenuItem(*app->GetMainFrame(), "Language", "Deutsch");
    EXPECT_TRUE(app->IsQuitting());
    ProcessEvents();
    app->ExitInstance();
    // One start is expected although both the event loop and ExitInstance have run; the assertion
    // also guards the access to starts[0].
    ASSERT_EQ(CRestartRecorder::starts.size(), 1u);
    const CRestartRecorder::Start& start = CRestartRecorder::starts[0];
    EXPECT_EQ(start.limitDialogSize, 1);
    EXPECT_EQ(start.recentFile, CString(recent));
    EXPECT_TRUE(start.lockFree);
    EXPECT_FALSE(start.listening);
    EXPECT_FALSE(start.program.IsEmpty());
    // Deutsch has code 2; the default of -1 would show that nothing was stored.
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileInt("Impostazioni", "CodLingua", -1), 2);
    app.reset();
}

// The desktop's opener is a stand-in that writes down what it was given.
class HelpTopicsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        std::filesystem::create_directories(bin);
        // The script writes to a .part file and then renames it. A plain redirection would create
        // the file empty first, and Opened could read it too early.
        WriteBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + heard.string() + ".part' && mv '" +
                                          heard.string() + ".part' '" + heard.string() + "'\n");
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    }

    std::string Opened()
    {
        // Waits up to 500 times 10 ms, 5 seconds, and returns an empty text if nothing was opened.
        // The file is removed so that the next language does not find the old one.
        for (int i = 0; i < 500 && !std::filesystem::exists(heard); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string text = std::filesystem::exists(heard) ? ReadBytes(heard) : std::string();
        std::filesystem::remove(heard);
        return text;
    }

    std::filesystem::path heard = m_root / "opened";
    std::string bin = (m_root / "bin").string();
    // Must stay below bin, because members are initialised in the order of declaration. The system
    // folders remain on the path for the script's mv.
    ScopedEnv path{"PATH", bin + ":/usr/bin:/bin"};
};

TEST_F(HelpTopicsTest, OtherLanguagesOpenTheTranslatedStartPageAndNoLocalPath)
{
    for (const char* language : {"it", "de", "fr", "es", "pt"}) {
        const LanguageRow* row = nullptr;
        // The row is looked up by its suffix, so the test does not depend on the order of the
        // codes.
        for (int code = 0; code < kLanguageCount; ++code) {
            if (CString(FindLanguage(code)->suffix) == CString("_") + language)
                row = FindLanguage(code);
        }
        ASSERT_TRUE(row);
        ChooseLanguage(row->code);
        ASSERT_TRUE(Start());
        ClickMenuItem(*app->GetMainFrame(), "Help", "Help Topics");
        const std::string opened = Opened();
        EXPECT_EQ(opened, std::string("https://www-velmora-example.translate.goog/help_velmora?_x_tr_sl=en&_x_tr_tl=") +
                              language + "&_x_tr_hl=en&_x_tr_pto=wapp\n");
        EXPECT_EQ(opened.find(g_InstallFolder.str()), std::string::npos) << opened;
        EXPECT_TRUE(reporter.messages.empty());
        // The session has to end here, because the next round starts the program again.
        app->ExitInstance();
        app.reset();
        ProcessEvents();
    }
}

}  // namespace
