#include "CadShellFixture.h"

#include "app/SplashWnd.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadCanvas.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The AC1015 sample in a CAD window as the X server shows it: zoomed to its
// extents, wheel-zoomed over a detail, panned with the middle button and
// crossed by a selection window. Each stage is saved as a screenshot.
class CadWindowScreenTest : public CadShellTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        CadShellTest::SetUp();
    }

    static QImage Shot(QWidget& canvas, const char* name)
    {
        // Paint what the view holds now, whatever the machine's load, before
        // the server is given time to show it.
        canvas.repaint();
        Settle();
        const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
        QImage image = QGuiApplication::primaryScreen()
                           ->grabWindow(0, origin.x(), origin.y(), canvas.width(), canvas.height())
                           .toImage();
        image.save(QString::fromStdString(std::string("cad-screen-") + name + ".png"));
        return image;
    }

    static QRect InkBox(const QImage& image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // The ink pixel nearest the middle of the image.
    static QPoint InkNearMiddle(const QImage& image)
    {
        const QPoint middle(image.width() / 2, image.height() / 2);
        QPoint best = middle;
        int bestDistance = 1 << 30;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    const int d = (QPoint(x, y) - middle).manhattanLength();
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = QPoint(x, y);
                    }
                }
        return best;
    }

    static void Wheel(QWidget& widget, QPoint at, int delta)
    {
        QWheelEvent event(QPointF(at), QPointF(widget.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }

    static void Move(QWidget& widget, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

TEST_F(CadWindowScreenTest, TheSampleZoomsPansAndSelectsOnTheScreen)
{
    app->GetMainFrame()->GetWidget()->resize(1200, 900);
    const fs::path sample = fs::path(m_root) / "sample.dxf";
    fs::copy_file(fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / "acad_sample_AC1015_ascii.dxf", sample);
    ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(sample.string().c_str()));
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    CSplashWnd::HideSplash();
    window->OnCmdMsg(32817);  // Zoom Extents
    QWidget& canvas = *window->GetCanvas()->GetWidget();
    QWidget& commandLine = *window->GetEditPanel()->GetWidget();

    const QImage extents = Shot(canvas, "extents");
    const QRect ink = InkBox(extents);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(std::max(double(ink.width()) / canvas.width(), double(ink.height()) / canvas.height()), 0.9);
    // Nothing of the drawing lies under the command line.
    EXPECT_LE(canvas.mapToGlobal(QPoint(0, canvas.height())).y(), commandLine.mapToGlobal(QPoint(0, 0)).y());

    // Three notches over a detail: the detail stays under the cursor.
    const QPoint detail = InkNearMiddle(extents);
    const CPoint2D under = window->Viewport().ClientToDrawing(detail.x(), detail.y());
    for (int notch = 0; notch < 3; ++notch)
        Wheel(canvas, detail, 120);
    const CPoint2D after = window->Viewport().ClientToDrawing(detail.x(), detail.y());
    const double pixel = window->VisibleRect().Width() / canvas.width();
    EXPECT_NEAR(after.x, under.x, pixel);
    EXPECT_NEAR(after.y, under.y, pixel);
    const QImage zoomed = Shot(canvas, "zoomed");
    EXPECT_FALSE(InkBox(zoomed.copy(QRect(detail - QPoint(2, 2), QSize(5, 5)))).isEmpty())
        << "the detail is still under the cursor";

    // A middle-button pan moves the picture with the mouse.
    const QPoint from(canvas.width() / 2, canvas.height() / 2);
    QTest::mousePress(&canvas, Qt::MiddleButton, {}, from);
    Move(canvas, from + QPoint(120, 60), Qt::MiddleButton);
    QTest::mouseRelease(&canvas, Qt::MiddleButton, {}, from + QPoint(120, 60));
    const QImage panned = Shot(canvas, "panned");
    int same = 0, inked = 0;
    for (int y = 0; y + 60 < panned.height(); ++y)
        for (int x = 0; x + 120 < panned.width(); x += 2)
            if ((zoomed.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++inked;
                same += zoomed.pixel(x, y) == panned.pixel(x + 120, y + 60) ? 1 : 0;
            }
    ASSERT_GT(inked, 0);
    EXPECT_GT(double(same) / inked, 0.9);

    // A crossing window from right to left over part of it: translucent
    // while drawn, and what it crosses is selected.
    const QPoint right(canvas.width() * 3 / 4, canvas.height() / 4);
    const QPoint left(canvas.width() / 4, canvas.height() * 3 / 4);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, right);
    Move(canvas, left, Qt::NoButton);
    const QImage crossing = Shot(canvas, "crossing");
    const QColor inside = crossing.pixelColor((right + left) / 2 + QPoint(7, 3));
    EXPECT_GT(inside.lightness(), 100) << "the region is translucent";
    QTest::qWait(600);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, left);
    EXPECT_GT(window->CountSelected(), 0);
    Shot(canvas, "selected");
}

}  // namespace
