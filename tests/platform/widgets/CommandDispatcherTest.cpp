/*
 * Checks that menu items, tool bar buttons, shortcut keys and typed words all run commands through
 * one dispatcher, and only commands that its tables hold. The frame under test binds handlers that
 * append to a list, so each test compares that list with the clicks and key presses it made. The
 * fixture loads, shows and activates the frame before every test, and further tables and shortcuts
 * are added by the tests that need them.
 */
#include "platform/widgets/CommandActions.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/ToolBar.h"

#include "MenuClicks.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

constexpr UINT kFrameMenu = 9100;
constexpr UINT kToolBar = 9300;
enum : UINT { kFirst = 40001, kSecond = 40002, kChecked = 40005 };

// Both tables hold kFirst under different words, which lets a test see which table wins.
const CommandRow kFrameCommands[] = {{kFirst, "FIRST", 0, 0, 5}, {kSecond, "SECOND", 0, 0, 5}};
const CommandRow kLaterCommands[] = {{kFirst, "OTHER", 0, 0, 5}, {kChecked, "CHECKED", 0, 0, 5}};

// Handles three commands of its menu, of which its table holds two.
class CHeardFrame : public CMDIFrameWnd {
public:
    CHeardFrame()
    {
        BindCommand(kFirst, "CHeardFrame::OnFirst", [this] { heard.push_back("first"); });
        BindCommand(kSecond, "CHeardFrame::OnSecond", [this] { heard.push_back("second"); });
        BindCommand(kChecked, "CHeardFrame::OnChecked", [this] { heard.push_back("checked"); });
        Commands().AddTable(kFrameCommands);
    }

    std::vector<std::string> heard;
};

class CommandDispatcherTest : public WidgetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.LoadFrame(kFrameMenu));
        frame.GetWidget()->resize(600, 400);
        frame.GetWidget()->show();
        frame.GetWidget()->activateWindow();
        // Key presses trigger shortcuts only in the active window. If this fails, the test body
        // does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.GetWidget()));
    }

    // Returns null when no action in the shown menu bar carries the id.
    QAction* MenuAction(UINT id) const
    {
        for (QAction* action : ShownMenuBar(frame)->findChildren<QAction*>()) {
            if (ActionCommandId(action) == id)
                return action;
        }
        return nullptr;
    }

    void Press(QKeyCombination keys)
    {
        QTest::keyClick(frame.GetWidget(), keys.key(), keys.keyboardModifiers());
        // Lets events queued by the key press run before the test looks at what was heard.
        QApplication::processEvents();
    }

    CHeardFrame frame;
    // Refers to an object inside the frame, so it has to be declared after it.
    CCommandDispatcher& commands = frame.Commands();
};

TEST_F(CommandDispatcherTest, MenuToolBarAndTypedWordRunTheSameCommand)
{
    ClickMenuItem(frame, "Test", "First command");
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame, kToolBar));
    ProcessEvents();
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    for (QAction* action : toolBar->actions()) {
        if (ActionCommandId(action) == kSecond)
            QTest::mouseClick(toolBar->widgetForAction(action), Qt::LeftButton);
    }
    ASSERT_TRUE(commands.LastCommand());
    EXPECT_STREQ(commands.LastCommand()->word, "SECOND");
    EXPECT_TRUE(commands.RunWord("FIRST"));
    // Words match by case, and the empty word finds nothing.
    EXPECT_FALSE(commands.RunWord("first"));
    EXPECT_FALSE(commands.RunWord(""));
    EXPECT_EQ(frame.heard, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_STREQ(commands.LastCommand()->word, "FIRST");
}

TEST_F(CommandDispatcherTest, CommandNoTableHoldsIsDisabledAndNeverRuns)
{
    QMenuBar* menuBar = ShownMenuBar(frame);
    // Emitting the signal takes the place of opening each menu, so that the actions are up to date
    // when their state is read.
    for (QMenu* menu : menuBar->findChildren<QMenu*>())
        emit menu->aboutToShow();
    QAction* checked = MenuAction(kChecked);
    ASSERT_TRUE(checked);
    EXPECT_FALSE(checked->isEnabled());
    EXPECT_TRUE(MenuAction(kFirst)->isEnabled());
    // Sends the signal although the action is disabled, so the dispatcher itself has to refuse,
    // not just the greyed item.
    emit menuBar->triggered(checked);
    EXPECT_FALSE(commands.Run(kChecked));
    // A refused command leaves no trace as the last one.
    EXPECT_EQ(commands.LastCommand(), nullptr);
    EXPECT_TRUE(frame.heard.empty());
    // The route itself still knows the handler: only the tables keep it out.
    EXPECT_TRUE(frame.OnCmdMsg(kChecked));
}

TEST_F(CommandDispatcherTest, ShortcutKeysRunTheirWordsWhenPressed)
{
    const std::vector<CString> unknown = commands.BindShortcuts(
        frame, {{"Ctrl+F", "FIRST"}, {"F7", "NOWHERE"}, {"K1", "SECOND"}, {"Shift+F8", "SECOND"}, {"", "FIRST"}});
    // Only key texts that cannot be read come back, and not in the order given: "K1" was passed
    // before the empty text. F7 is a good key, so its unknown word is not reported.
    EXPECT_EQ(unknown, (std::vector<CString>{"", "K1"}));
    Press(Qt::CTRL | Qt::Key_F);
    Press(Qt::Key_F7);
    Press(Qt::SHIFT | Qt::Key_F8);
    EXPECT_EQ(frame.heard, (std::vector<std::string>{"first", "second"}));
    commands.BindShortcuts(frame, {{"Ctrl+G", "FIRST"}});
    // The second binding replaced the first set, so this press adds nothing and the one new entry
    // comes from Ctrl+G.
    Press(Qt::CTRL | Qt::Key_F);
    Press(Qt::CTRL | Qt::Key_G);
    EXPECT_EQ(frame.heard, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(CommandDispatcherTest, TablesAreSearchedInTheOrderTheyCame)
{
    // The key is bound while no table holds its word. The word is looked up at each press, so the
    // same key works once the table is added, without binding again.
    commands.BindShortcuts(frame, {{"F9", "CHECKED"}});
    Press(Qt::Key_F9);
    EXPECT_TRUE(frame.heard.empty());
    commands.AddTable(kLaterCommands);
    // By id the earlier table wins, yet the later row can still be reached by its own word.
    EXPECT_STREQ(commands.Find(kFirst)->word, "FIRST");
    EXPECT_EQ(commands.FindWord("OTHER")->id, kFirst);
    EXPECT_EQ(commands.Find(40099), nullptr);
    Press(Qt::Key_F9);
    EXPECT_EQ(frame.heard, (std::vector<std::string>{"checked"}));
}

}  // namespace
