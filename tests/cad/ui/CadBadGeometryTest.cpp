#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"

#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

void Wheel(QWidget& canvas, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(canvas.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &event);
}

bool Finite(const CBoundingBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
           std::isfinite(box.bottom);
}

// Beside lines A and B the drawing holds what no drawing should: a line
// with NaN ends, one from -1e300 to 1e300, one of no length and a circle
// of radius 1e9; the grid is on with a spacing of 0. The view paints what it
// can, line B among it, and goes on answering the wheel, the mouse and the
// zooms, its visible box staying finite.
TEST_F(CadPaintingTest, BadGeometryIsPaintedAsFarAsItCanBeAndTheViewGoesOnAnswering)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CViewCadWindow* window = Open([nan](CTLXCurves& curves) {
        curves.AddNew()->SetLine(CPoint2D(nan, 1), CPoint2D(3, nan), CTLXCurve::kLine);
        curves.AddNew()->SetLine(CPoint2D(-1e300, -1e300), CPoint2D(1e300, 1e300), CTLXCurve::kLine);
        curves.AddNew()->SetLine(CPoint2D(7, 7), CPoint2D(7, 7), CTLXCurve::kLine);
        curves.AddNew()->SetCircle(0, 0, 1e9);
    });
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    CadGridOptions grid;
    grid.sizeX = grid.sizeY = 0;
    window->SetGrid(grid);
    window->Model().gridVisible = true;
    const auto showsB = [&] {
        window->Redraw();
        Settle(*window);
        const QPoint b = Pixel(*window, 12, 5);
        return DarkPixels(canvas, QRect(b - QPoint(1, 2), b + QPoint(1, 2))) > 0;
    };
    EXPECT_TRUE(showsB());

    const QPoint at = Pixel(*window, 10, 5);
    for (const int delta : {120, -120}) {
        for (int turn = 0; turn < 1000; ++turn)
            Wheel(canvas, at, delta);
        Settle(*window);
        EXPECT_TRUE(Finite(window->VisibleRect())) << delta;
    }
    CBoundingBox none;
    none.SetFromCorners(3, 3, 3, 3);
    window->ZoomToWindow(none);
    Settle(*window);
    EXPECT_TRUE(Finite(window->VisibleRect()));
    Type(*window, "ZOOM E");
    Settle(*window);
    EXPECT_TRUE(Finite(window->VisibleRect()));

    CBoundingBox shown;
    shown.SetFromCorners(-1, -1, 16, 16);
    window->ZoomToWindow(shown);
    EXPECT_TRUE(showsB());
    Move(canvas, Pixel(*window, 7, 7));
    Click(*window, Pixel(*window, 10, 5));
    EXPECT_TRUE(Selected(*window, 1));
}

}  // namespace
