/*
 * Shows a small drawing in a real viewer window and checks fitting, wheel zoom and the limits of
 * zooming. The fixture builds the host, the viewer and the drawing, links them and fits the view
 * before each test. The tests then compare two things: the positions the viewer computes with
 * WorldToClient, and the dark pixels found in a grabbed picture of its widget. A fault in either
 * the mapping or the painting therefore shows as a disagreement between them.
 */
#include "wing/ui/ChildCadViewer.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "ui/ControlsFixture.h"

#include <QImage>
#include <QTest>
#include <QWheelEvent>

namespace {

// A shown host window with the viewer over most of it, showing one
// horizontal line from (0, 0) to (100, 0) and a short vertical one.
class ViewerTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        host.CreateChild(nullptr, 0, CRect{0, 0, 420, 320});
        host.GetWidget()->show();
        viewer.Create(&host, 999, CRect{10, 10, 410, 310});
        drawing.SetCurves(CString(), nullptr);
        CTLXCurves& curves = *drawing.GetCurves();
        AddLine(curves, CPoint2D(0.0, 0.0), CPoint2D(100.0, 0.0));
        AddLine(curves, CPoint2D(50.0, -10.0), CPoint2D(50.0, 10.0));
        // The drawing is filled and attached before the fit, which takes its scale from the
        // curves.
        viewer.drawing = &drawing;
        viewer.ZoomFit();
    }

    static void AddLine(CTLXCurves& curves, CPoint2D a, CPoint2D b)
    {
        CTLXCurve line(-1);
        line.SetLine(a, b, CTLXCurve::kLine);
        curves.AddCopy(line, nullptr, CTLXCurves::kCurrentLayer);
    }

    QImage Picture()
    {
        ProcessEvents();
        return viewer.GetWidget()->grab().toImage();
    }

    // All three channels must be dark, so a strongly coloured pixel does not count as ink.
    static bool IsInk(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }

    // The leftmost and rightmost inked column of the row.
    static std::pair<int, int> InkSpan(const QImage& image, int y)
    {
        // Both stay -1 for a row without ink. Gaps between the two ends are not noticed.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    void Wheel(int delta, QPoint at)
    {
        // A delta of 120 is one notch of an ordinary wheel in Qt, positive for turning away from
        // the user.
        QWheelEvent event(QPointF(at), QPointF(viewer.GetWidget()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer.GetWidget(), &event);
        ProcessEvents();
    }

    CWnd host;
    CChildCadViewer viewer;
    CCadDrawing drawing;
};

TEST_F(ViewerTest, TheDrawingIsFittedWithAFivePercentMargin)
{
    const QImage image = Picture();
    const CPoint mid = viewer.WorldToClient(50.0, 0.0);
    // The row of y = 0 holds the whole horizontal line. The vertical line crosses it at x = 50,
    // inside the span, so it does not change the ends.
    const auto [first, last] = InkSpan(image, mid.y);
    ASSERT_GE(first, 0);
    // 100 units grown by 5 on each side across the canvas' width.
    const CSize canvas = viewer.GetTotalSize();
    // On a canvas 1100 pixels wide the line would be 1000 long and start at 50.
    EXPECT_NEAR(last - first, canvas.cx * 100.0 / 110.0, 3.0);
    EXPECT_NEAR(first, canvas.cx * 5.0 / 110.0, 3.0);
    EXPECT_NEAR(mid.y, canvas.cy / 2, 2);
}

TEST_F(ViewerTest, TheWheelZoomsAboutThePointUnderTheCursor)
{
    // The cursor is put on the right end of the line, a point that can be found again both by
    // mapping and as the last inked pixel.
    const CPoint end = viewer.WorldToClient(100.0, 0.0);
    const CSize fitted = viewer.GetTotalSize();
    Wheel(120, QPoint(end.x, end.y));
    EXPECT_EQ(viewer.GetTotalSize().cx, int(fitted.cx * CChildCadViewer::kZoomIn));
    Picture();
    const CPoint after = viewer.WorldToClient(100.0, 0.0);
    EXPECT_NEAR(after.x, end.x, 2);
    EXPECT_NEAR(after.y, end.y, 2);
    const auto [first, last] = InkSpan(Picture(), after.y);
    EXPECT_NEAR(last, after.x, 2);
    EXPECT_TRUE(viewer.IsReady());
    // Out again below the window's size is a fit.
    Wheel(-120, QPoint(end.x, end.y));
    Wheel(-120, QPoint(end.x, end.y));
    EXPECT_EQ(viewer.GetTotalSize().cx, fitted.cx);
}

TEST_F(ViewerTest, ZoomStopsBeforeTheCanvasReachesItsLimit)
{
    // Thirty steps are meant to run into the limit. The two checks then pin the size between limit
    // / kZoomIn and the limit, so zooming must stop at the last step that fits and no earlier.
    for (int i = 0; i < 30; ++i)
        viewer.ZoomBy(CChildCadViewer::kZoomIn, nullptr);
    const CSize total = viewer.GetTotalSize();
    EXPECT_LT(total.cx, CChildCadViewer::kLargestCanvas);
    EXPECT_GE(total.cx * CChildCadViewer::kZoomIn, CChildCadViewer::kLargestCanvas);
}

TEST_F(ViewerTest, AWheelOutsideTheViewerOrOverNothingDoesNotZoom)
{
    const CSize fitted = viewer.GetTotalSize();
    CRect window;
    viewer.GetWindowRect(window);
    // The point lies five pixels beyond the right edge; the 0 returned means that the wheel was
    // not used.
    EXPECT_EQ(viewer.OnMouseWheel(0, 120, window.right + 5, window.top + 5), 0);
    // The next point is inside the window, so only the lack of curves can make the viewer refuse
    // it.
    drawing.GetCurves()->RemoveAll();
    EXPECT_EQ(viewer.OnMouseWheel(0, 120, window.left + 20, window.top + 20), 0);
    EXPECT_EQ(viewer.GetTotalSize().cx, fitted.cx);
    // An empty drawing paints a white window.
    const QImage image = Picture();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}

}  // namespace
