// The right button's menu over the drawing: the prompt's options above the
// fixed items, and a chosen option answering the prompt with its keys.

#include "CadShellFixture.h"

#include "app/MainFrameCommands.h"
#include "cad/CadViewCodes.h"
#include "cad/ViewCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the drawing's context menu the way a user would: a real context menu event opens it, and
// real clicks or keys close it. OpenMenu records the item texts and hands the live menu to a
// callback, usually Choose or an Escape key press. The tests then compare the texts with kFixed
// and read the model's step, transcript or snap flag to see what the choice did.
class CadContextMenuTest : public CadShellTest {
protected:
    CViewCadWindow* NewDrawing()
    {
        app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
        ProcessEvents();
        return ActiveWindow();
    }

    // Right-clicks the drawing; `act` gets the menu shown, its item texts
    // taken first, and closes it by a click or a key.
    std::vector<QString> OpenMenu(CViewCadWindow& window, const std::function<void(QMenu&)>& act)
    {
        std::vector<QString> texts;
        QTimer poll;
        poll.setInterval(10);
        // The lambda works on this function's locals by reference. That holds because the timer is
        // a local too, and its connection ends with it on return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Until the menu is up, a tick does nothing and the next one, 10 ms later, looks
            // again. If no menu ever appears, act is not called and the returned list is empty.
            if (!menu || !menu->isVisible())
                return;
            // Stopped before act runs, since events handled during the click could bring another
            // tick and record the texts twice.
            poll.stop();
            for (QAction* action : menu->actions())
                texts.push_back(action->isSeparator() ? QString("-") : action->text());
            act(*menu);
        });
        // The timer must already run when the event is sent: if showing the menu blocks until it
        // closes, nothing after sendEvent could close it.
        poll.start();
        QWidget* canvas = window.GetCanvas()->GetWidget();
        const QPoint at(40, 40);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
        QApplication::sendEvent(canvas, &event);
        ProcessEvents();
        return texts;
    }
    static void Choose(QMenu& menu, const QString& text)
    {
        // The text must match exactly; without a match nothing is clicked and the menu stays open.
        for (QAction* action : menu.actions())
            if (action->text() == text)
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    }
};

// Compared as a whole, so order counts. It has no "-", so a separator is expected only below a
// prompt's options.
const std::vector<QString> kFixed = {"Enter",     "Esc",       "Properties....", "Smart Polar Snap!", "Grid Snap",
                                     "Polar Snap", "Ortho Snap", "Vertex",        "End Point",         "Mid Point",
                                     "Nearest",   "Node",      "None",           "Enable Object snap"};

TEST_F(CadContextMenuTest, AtTheIdlePromptItHoldsOnlyTheFixedItems)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    const auto texts = OpenMenu(*window, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    EXPECT_EQ(texts, kFixed);
    EXPECT_EQ(window->Model().step, cadview::ST_NONE);
}

TEST_F(CadContextMenuTest, AtTheSnapPromptItOffersFiveOptionsAndAspectAnswersA)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    Type(*window, "SNAP");
    ASSERT_EQ(window->Model().step, cadview::ST_SNAP_MAIN);
    const auto texts = OpenMenu(*window, [](QMenu& menu) { Choose(menu, "Aspect"); });
    std::vector<QString> expected = {"ON", "OFF", "Aspect", "Rotate", "Origin", "-"};
    expected.insert(expected.end(), kFixed.begin(), kFixed.end());
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(window->Model().step, cadview::ST_SNAP_X);
    EXPECT_NE(window->Model().Transcript().GetText().str().find(">: A"), std::string::npos)
        << window->Model().Transcript().GetText().str();

    // Esc in the menu cancels the running command.
    OpenMenu(*window, [](QMenu& menu) { Choose(menu, "Esc"); });
    EXPECT_EQ(window->Model().step, cadview::ST_NONE);
}

TEST_F(CadContextMenuTest, ASnapItemSwitchesItsSnapAndShowsItChecked)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    // The item toggles, so the snap has to start off for one click to turn it on.
    ASSERT_FALSE(window->Model().gridSnap);
    OpenMenu(*window, [](QMenu& menu) { Choose(menu, "Grid Snap"); });
    EXPECT_TRUE(window->Model().gridSnap);
    bool checked = false;
    // The first menu closed with the click, so the check mark is read from a second one, which
    // Escape closes without switching the snap back.
    OpenMenu(*window, [&](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "Grid Snap")
                checked = action->isChecked();
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_TRUE(checked);
}

} // namespace
