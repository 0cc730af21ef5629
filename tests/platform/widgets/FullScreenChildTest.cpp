/*
 * Puts a child window over the whole screen with CFullScreenChild and takes it back, comparing the
 * windows before, during and after. Enter must be refused for a top-level window or while already
 * on, and Leave when nothing was entered. The parent stays where it is throughout; its visible
 * children are hidden meanwhile and shown again afterwards.
 */
#include "platform/widgets/FullScreenChild.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

class FullScreenChildTest : public WidgetTest {};

TEST_F(FullScreenChildTest, TheChildCoversTheScreenAndEverythingComesBackAsItWas)
{
    CWnd top, view, button, hiddenBefore;
    top.CreateChild(nullptr, 0, CRect{40, 30, 440, 330});
    view.CreateChild(&top, 1010, CRect{100, 10, 390, 250});
    button.CreateChild(&top, 1307, CRect{10, 260, 80, 280});
    hiddenBefore.CreateChild(&top, 1008, CRect{10, 10, 80, 30}, false);
    // Positions are only reliable once the window is really on the screen, so they are read after
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top.GetWidget()));
    CRect topBefore, viewBefore;
    top.GetWindowRect(topBefore);
    view.GetWindowRect(viewBefore);

    CFullScreenChild full;
    EXPECT_FALSE(full.Leave());
    EXPECT_FALSE(full.Enter(top)) << "a top-level window has no place to leave";
    ASSERT_TRUE(full.Enter(view));
    EXPECT_TRUE(full.IsOn());
    EXPECT_FALSE(full.Enter(view));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CRect covered;
    view.GetWindowRect(covered);
    // QRect's right and bottom are the last pixels inside, CRect's lie one past them: a screen
    // 1920 wide from 0 has right() 1919 and must give 1920.
    EXPECT_EQ(covered, (CRect{screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1}));
    EXPECT_TRUE(view.GetWidget()->isWindow()) << "a window of its own";
    EXPECT_TRUE(view.GetWidget()->windowFlags() & Qt::FramelessWindowHint);
    CRect topDuring;
    top.GetWindowRect(topDuring);
    EXPECT_EQ(topDuring, topBefore) << "the top window is left as it is";
    EXPECT_TRUE(top.IsWindowVisible());
    EXPECT_FALSE(button.IsWindowVisible());

    ASSERT_TRUE(full.Leave());
    EXPECT_FALSE(view.GetWidget()->isWindow());
    EXPECT_EQ(view.GetParent(), &top);
    EXPECT_FALSE(full.IsOn());
    QApplication::processEvents();
    CRect topAfter, viewAfter;
    top.GetWindowRect(topAfter);
    view.GetWindowRect(viewAfter);
    EXPECT_EQ(topAfter, topBefore);
    // The child's place is compared relative to the parent, which is what has to be restored.
    EXPECT_EQ(viewAfter.left - topAfter.left, viewBefore.left - topBefore.left);
    EXPECT_EQ(viewAfter.top - topAfter.top, viewBefore.top - topBefore.top);
    EXPECT_EQ(viewAfter.Width(), viewBefore.Width());
    EXPECT_EQ(viewAfter.Height(), viewBefore.Height());
    EXPECT_TRUE(button.IsWindowVisible());
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_FALSE(hiddenBefore.IsWindowVisible()) << "a sibling hidden before stays hidden";
}

}  // namespace
