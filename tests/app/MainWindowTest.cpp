/*
 * Starts the program in English and checks what the main window looks like: which bars show, what
 * the start window paints, how small it can get, and its icons and menus. Painted content is
 * checked by reading pixels from a grabbed picture, with some tolerance where edges or scaling may
 * blur a colour. Context menus and the modal dialog are answered by a timer or callback set up
 * before the click, because the code that opens them may wait until they are closed.
 */
#include "app/AboutDlgIds.h"
#include "app/MainFrame.h"
#include "app/StartWindow.h"

#include "ui/WindowHelpers.h"

#include "platform/widgets/MenuClicks.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cstdlib>

namespace {

using MainWindowTest = ShellTest;

// Within a few steps of the colour in each channel (text edges are smoothed).
bool IsNear(const QColor& a, const QColor& b)
{
    // Differences up to 23 pass in each channel: 232 is near 255, 231 is not.
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(MainWindowTest, OnlyTheMainBarIsShownWithoutADocument)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CMainFrame& frame = *app->GetMainFrame();
    for (UINT id : {128u, 278u, 294u, 295u, 325u, 469u, 131u, 130u, 134u, 135u}) {
        // An assertion, because the next line reads through the pointer; the id tells which bar
        // failed.
        ASSERT_NE(frame.GetBar(id), nullptr) << id;
        EXPECT_EQ(frame.GetBar(id)->IsWindowVisible(), id == 128u) << id;
    }
    EXPECT_EQ(frame.GetBarTitle(325), "Format");
    // An unknown id gives an empty title.
    EXPECT_EQ(frame.GetBarTitle(4711), "");
    EXPECT_EQ(frame.GetStatusBar().GetPaneText(0), "Ready");
    EXPECT_EQ(frame.GetWindowText(), "Velmora QE 3.07");
    EXPECT_TRUE(frame.IsFirstLayout());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(MainWindowTest, StartWindowPaintsTheEmptyDocumentArea)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CWnd& area = app->GetMainFrame()->GetDocumentArea();
    QApplication::processEvents();
    const QImage picture = area.GetWidget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(236, 255, 255));
    // The title's bright letters stand right of the middle, from two thirds down.
    bool bright = false;
    // Searches column by column and stops at the first match, since both loops also test the flag.
    // In a picture 600 pixels high the rows are 396 to 479.
    for (int x = picture.width() / 2; x < picture.width() && !bright; ++x) {
        for (int y = picture.height() * 66 / 100; y < picture.height() * 80 / 100 && !bright; ++y)
            bright = IsNear(picture.pixelColor(x, y), QColor(255, 99, 0));
    }
    EXPECT_TRUE(bright);
}

// Right-clicks the window at a point of one of its parts, as the mouse does,
// and chooses the item of that text from the menu that comes up; false when
// no menu comes up.
bool ChooseFromContextMenu(QWidget& part, QPoint point, const QString& item)
{
    bool shown = false;
    // A menu may run its own event loop and hold up the click that opened it. The timer still
    // fires inside that loop, so it can make the choice.
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, item, &shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the click below, which could let the timer fire again. The timer is
        // deleted later because this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        shown = true;
        QAction* action = ItemNamed(*menu, item);
        if (action)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        else
            menu->close();
    });
    timer->start();
    QWindow* window = part.window()->windowHandle();
    // The click goes to the window and not to the part, so Qt itself finds the receiver, even for
    // a disabled button. The point must therefore be in window coordinates.
    QTest::mouseClick(window, Qt::RightButton, {}, part.mapTo(part.window(), point));
    QElapsedTimer clock;
    clock.start();
    // A menu that does not block the click gets up to a second to appear.
    while (!shown && clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!shown) {
        // The callback refers to the local flag, so the timer must not run on after the return.
        timer->stop();
        timer->deleteLater();
    }
    return shown;
}

TEST_F(MainWindowTest, HiddenMainBarComesBackFromTheMenuBarsContextMenu)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CMainFrame& frame = *app->GetMainFrame();
    ProcessEvents();
    app->RunIdle();
    auto& mainBar = *qobject_cast<QToolBar*>(frame.GetBar(128)->GetWidget());
    // The first button (a new CAD document) is disabled: no document kind exists.
    QWidget& button = *mainBar.widgetForAction(mainBar.actions().front());
    ASSERT_FALSE(button.isEnabled());
    ASSERT_TRUE(ChooseFromContextMenu(button, button.rect().center(), "Velmora"));
    ProcessEvents();
    EXPECT_FALSE(mainBar.isVisible());
    QMenuBar& menus = *ShownMenuBar(frame);
    ASSERT_TRUE(ChooseFromContextMenu(menus, QPoint(menus.width() - 20, menus.height() / 2), "Velmora"));
    ProcessEvents();
    EXPECT_TRUE(mainBar.isVisible());
    EXPECT_EQ(IsToolbarShown(128), 1);
}

TEST_F(MainWindowTest, WindowKeepsRoomForTheWholeStartWindow)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    QWidget& window = *app->GetMainFrame()->GetWidget();
    // Leaves a maximised state first, so that the resize to a size below the minimum takes effect.
    window.showNormal();
    window.resize(300, 200);
    ProcessEvents();
    const QWidget& area = *app->GetMainFrame()->GetDocumentArea().GetWidget();
    EXPECT_GE(area.width(), CStartWindow::kMinimumWidth);
    EXPECT_GE(area.height(), CStartWindow::kMinimumHeight);
    const StartWindowLayout layout = StartWindowLayout::For(area.width(), area.height());
    // From top to bottom the title, the site link and the forum prompt may touch but not overlap.
    EXPECT_LE(layout.siteRect.bottom, layout.forumPrompt.y);
    EXPECT_LE(layout.title.y + layout.titleHeight, layout.siteRect.top);
}

TEST_F(MainWindowTest, WindowsBelongToTheDesktopEntryAndShowTheProgramsIcon)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "velmora");
    const QList<QSize> sizes = app->GetMainFrame()->GetWidget()->windowIcon().availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    QImage about;
    OnNextModal([&about](QWidget& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // The picture is copied out here, because the label may be gone once the dialog is
            // closed.
            if (WidgetControlId(label) == AboutDlgIds::kIcon)
                about = label->pixmap().toImage();
        }
        ClickControl(dialog, IDOK);
    });
    ClickMenuItem(*app->GetMainFrame(), "Help", "&About Velmora...");
    ProcessEvents();
    // Also fails if the dialog never opened or had no such label.
    ASSERT_FALSE(about.isNull());
    // The rib's orange fill stands in the middle of the icon.
    EXPECT_TRUE(IsNear(about.pixelColor(about.width() / 2, about.height() / 2 + 1), QColor(255, 99, 0)));
}

TEST_F(MainWindowTest, ToolbarsMenuListsEveryBar)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    auto* window = qobject_cast<QMainWindow*>(app->GetMainFrame()->GetWidget());
    // The caller owns the menu that createPopupMenu returns.
    const std::unique_ptr<QMenu> menu(window->createPopupMenu());
    QStringList titles;
    // A plus marks a checked entry. All ten are checked although only bar 128 is visible without a
    // document, so the mark does not follow visibility.
    for (const QAction* action : menu->actions())
        titles << action->text() + (action->isChecked() ? "+" : "");
    EXPECT_EQ(titles.join(','), "Velmora+,Cad #1+,Modify+,Snap+,Format+,Cam #1+,Modify Cam+,Snap Cam+,Format Cam+,"
                                "Moving starting point+");
}

}  // namespace
