/*
 * Shows the preview on a real display, grabs the screen and counts pixels of the expected colours
 * in the tree and in the 3D view. Positions and picture are taken while the dialog is open and the
 * counting is done after it has closed. The counts are lower limits with colour tolerances, so
 * smoothing and small shifts do not fail the test.
 */
#include "view3d/ui/Dial3DPreview.h"
#include "view3d/ui/Dial3DPreviewIds.h"

#include "PreviewDialogFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace {

using namespace Dial3DPreviewIds;

// The tolerance applies to each channel separately, and a difference equal to it still passes.
bool IsNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int Count(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& match)
{
    int count = 0;
    // Clipping keeps pixelColor inside the image when a control reaches past the screen. QRect's
    // bottom and right are the last pixels inside, hence the <= in the loops.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Global coordinates are used directly as pixel positions in the grabbed screen, which fits a
// primary screen at the origin with unscaled pixels.
QRect OnScreen(const QWidget& control)
{
    return QRect(control.mapToGlobal(QPoint(0, 0)), control.size());
}

class PreviewScreenTest : public PreviewDialogTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so neither the base set-up nor the test body runs
        // without a display.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        PreviewDialogTest::SetUp();
    }
};

TEST_F(PreviewScreenTest, TheTreeTheGridTheAxesAndTheirNamesAreOnTheScreen)
{
    CScene3D scene;
    // Squares 100 wide placed every 200 leave gaps of 100 between them, through which the view
    // behind stays visible.
    for (int i = 0; i < 5; ++i)
        AddSquare(scene, "Ribs", CString::Formatted("A-%d", i + 1).c_str(), i * 200.0, 0, RgbColor(200, 60, 40));
    AddSquare(scene, "Spars", "Main spar", 0, 30, RgbColor(40, 60, 200));
    scene.UpdateBounds();
    CDial3DPreview dialog;
    dialog.m_scene = &scene;
    QImage screen;
    QRect tree, view;
    OnNextModal([&](QWidget& window) {
        // The view has to be ready before the clicks, and the wait after them gives the picture
        // time to reach the screen before it is grabbed.
        WaitUntil([&] { return dialog.GetView()->View().IsReady(); });
        ClickControl(window, kTop);
        ClickControl(window, kOrthogonal);
        Wait(800);
        tree = OnScreen(Control(window, kObjects));
        view = OnScreen(Control(window, kView));
        // The screen is grabbed instead of the widget, so the picture is what the display really
        // shows, the 3D drawing included.
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        screen.save(QStringLiteral("velmora-preview-screen.png"));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    dialog.DoModal();
    ASSERT_FALSE(screen.isNull());
    const QColor folder(255, 224, 96);
    EXPECT_GE(Count(screen, tree, [&](const QColor& c) { return IsNear(c, folder, 8); }), 40) << "the groups' pictures";
    EXPECT_GE(Count(screen, view, [](const QColor& c) { return IsNear(c, QColor(235, 255, 255), 2); }), 1000)
        << "the background";
    EXPECT_GE(Count(screen, view, [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }),
              10)
        << "the yellow axes";
    EXPECT_GE(Count(screen, view, [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }), 20)
        << "the red axis names";
    EXPECT_GE(Count(screen, view, [](const QColor& c) { return IsNear(c, QColor(192, 192, 192), 12); }), 50)
        << "the grey grid";
}

}  // namespace
