#include "app/MainFrame.h"

#include "../ShellFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>

#include <cstdlib>

namespace {

// The main window as the X server shows it (the test command runs the tests
// inside Xvfb at 1280 × 1024).
class MainWindowScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        ShellTest::SetUp();
    }

    // Lets the window be mapped and painted: the screen is taken once the
    // pixel shows the document area's background, or after ten seconds on a
    // busy machine.
    static QImage SettledScreen(const QWidget& area, const QColor& background)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QImage image;
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 100);
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QPoint probe = area.mapToGlobal(QPoint(20, 20));
            if (image.valid(probe) && image.pixelColor(probe) == background)
                break;
        } while (clock.elapsed() < 10000);
        return image;
    }
};

bool IsNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(MainWindowScreenTest, MenuBarToolbarsAndStartWindowAreOnTheScreen)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CMainFrame& frame = *app->GetMainFrame();
    QWidget& window = *frame.GetWidget();
    const QImage image = SettledScreen(*frame.GetDocumentArea().GetWidget(), QColor(236, 255, 255));
    image.save(QStringLiteral("velmora-screen.png"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(screen.size(), QSize(1280, 1024));
    EXPECT_EQ(window.frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());

    QMenuBar* menus = nullptr;
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (bar->isVisible())
            menus = bar;
    }
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->actions().size(), 4);
    const QRect menuBox(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    EXPECT_LT(menuBox.top(), 40);
    EXPECT_GT(menuBox.width(), 1000);

    const QWidget* mainBar = frame.GetBar(128)->GetWidget();
    const QRect barBox(mainBar->mapToGlobal(QPoint(0, 0)), mainBar->size());
    EXPECT_GE(barBox.top(), menuBox.bottom());
    EXPECT_LT(barBox.top(), menuBox.bottom() + 40);
    EXPECT_GE(mainBar->height(), 16);

    const QWidget* area = frame.GetDocumentArea().GetWidget();
    const QRect areaBox(area->mapToGlobal(QPoint(0, 0)), area->size());
    EXPECT_GT(areaBox.top(), barBox.top());
    EXPECT_GT(areaBox.height(), 700);
    EXPECT_EQ(image.pixelColor(areaBox.left() + 20, areaBox.top() + 20), QColor(236, 255, 255));
    // The title's shadow and letters stand right of the middle, from two thirds down.
    int bright = 0;
    int dark = 0;
    for (int x = areaBox.center().x(); x < areaBox.right(); ++x) {
        for (int y = areaBox.top() + areaBox.height() * 66 / 100; y < areaBox.top() + areaBox.height() * 80 / 100; ++y) {
            bright += IsNear(image.pixelColor(x, y), QColor(255, 99, 0)) ? 1 : 0;
            dark += IsNear(image.pixelColor(x, y), QColor(128, 50, 0)) ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 500);
    EXPECT_GT(dark, 50);
    // A toolbar button's icon is drawn: not all of the bar is one colour.
    const QColor barBackground = image.pixelColor(barBox.right() - 5, barBox.center().y());
    int iconPixels = 0;
    for (int x = barBox.left(); x < barBox.left() + 150; ++x)
        iconPixels += image.pixelColor(x, barBox.center().y()) != barBackground ? 1 : 0;
    EXPECT_GT(iconPixels, 10);
}

}  // namespace
