#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"
#include "core/ProgramOptions.h"
#include "drawing/interact/TrackingMarker.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/PictureTiff.h"

#include <cmath>
#include <numbers>

namespace {

class CadSnapOverlayTest : public CadPaintingTest {
protected:
    // A window measuring a distance with smart polar snap on.
    CViewCadWindow* OpenMeasuring()
    {
        CViewCadWindow* window = Open();
        if (window) {
            window->Model().RunCommandWord("DIST");
            window->Model().smartPolarSnap = true;
        }
        return window;
    }
};

// Near the crossing of a horizontal and a vertical tracking line the cursor
// takes the crossing, its label names both lines and both are drawn.
TEST_F(CadSnapOverlayTest, TheCursorNearTwoTrackingLinesTakesTheirCrossing)
{
    CViewCadWindow* window = OpenMeasuring();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    CTrackingMarkerArray& lines = window->TrackingLines();
    lines.RemoveAll();
    lines.AddRay(CPoint2D(0, 0), 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(CPoint2D(10, 10), std::numbers::pi / 2, CTrackingMarker::kPerpendicular);
    QWidget& canvas = Canvas(*window);
    const QPoint crossing = Pixel(*window, 10, 0);
    Move(canvas, crossing + QPoint(2, -2));
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.x, 10.0, 1e-9);
    EXPECT_NEAR(model.cursorPoint.y, 0.0, 1e-9);
    EXPECT_NE(std::string(window->SnapTooltip().c_str()).find("Inters: Ortho/Perp."), std::string::npos)
        << window->SnapTooltip().c_str();
    // Both lines run across the pane, away from the cursor too.
    // Right of the crossing, clear of the default layout's frame.
    EXPECT_GT(DarkPixels(canvas, QRect(crossing.x() + 100, crossing.y(), 200, 1)), 150);
    EXPECT_GT(DarkPixels(canvas, QRect(crossing.x(), crossing.y() - 300, 1, 200)), 150);

    // Without smart polar snap neither the snap nor the lines.
    model.smartPolarSnap = false;
    Move(canvas, crossing + QPoint(2, -2));
    Settle(*window);
    EXPECT_GT(std::fabs(model.cursorPoint.x - 10.0), 1e-3);
    EXPECT_EQ(DarkPixels(canvas, QRect(crossing.x() + 100, crossing.y(), 200, 1)), 0);
}

// A click lays the horizontal and vertical through its point: the next
// point snaps onto them.
TEST_F(CadSnapOverlayTest, AClickLaysTrackingLinesThroughItsPoint)
{
    CViewCadWindow* window = OpenMeasuring();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    const QPoint first = Pixel(*window, 8, 12);
    Click(*window, first);
    ASSERT_EQ(model.pointInputMode, 2);
    Move(Canvas(*window), first + QPoint(200, 2));
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.y, window->Viewport().ClientToDrawing(first.x(), first.y()).y, 1e-9);
}

// A click snapped onto line A lays A's tangent and normal: the next point
// runs along them. With smart polar 45 a free point lays the diagonals.
TEST_F(CadSnapOverlayTest, AClickOnAnEntityLaysItsTangentAndNormal)
{
    CViewCadWindow* window = OpenMeasuring();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    model.objectSnapOn = true;
    model.objectSnapMask = 0x2;  // mid point
    Click(*window, Pixel(*window, 3.1, 3.0));
    ASSERT_EQ(model.pointInputMode, 2);
    model.objectSnapOn = false;
    QWidget& canvas = Canvas(*window);
    // Beyond A's end, a little off its direction, and then across it.
    Move(canvas, Pixel(*window, 6.5, 6.45));
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.x, model.cursorPoint.y, 1e-9);
    EXPECT_NE(std::string(window->SnapTooltip().c_str()).find("Tang."), std::string::npos)
        << window->SnapTooltip().c_str();
    Move(canvas, Pixel(*window, 1.0, 5.05));
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.x + model.cursorPoint.y, 6.0, 1e-9);
}

TEST_F(CadSnapOverlayTest, WithSmartPolar45AFreePointLaysTheDiagonals)
{
    CViewCadWindow* window = OpenMeasuring();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    const QPoint first = Pixel(*window, 8, 12);
    const CPoint2D at = window->Viewport().ClientToDrawing(first.x(), first.y());
    Click(*window, first);
    Move(Canvas(*window), first + QPoint(150, 147));
    Settle(*window);
    EXPECT_EQ(std::string(window->SnapTooltip().c_str()).find("45"), std::string::npos) << "off by default";
    model.smartPolar45 = true;
    model.CancelCommand(false);
    model.RunCommandWord("DIST");
    Click(*window, first);
    Move(Canvas(*window), first + QPoint(150, 147));
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.x - at.x, at.y - model.cursorPoint.y, 1e-9);
    EXPECT_NE(std::string(window->SnapTooltip().c_str()).find("45"), std::string::npos)
        << window->SnapTooltip().c_str();
}

// With B selected, the cursor over its end point shows the grip under it.
TEST_F(CadSnapOverlayTest, TheCursorOverAGripOfTheSelectionMarksIt)
{
    CViewCadWindow* window = OpenWithBSelected(10);
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    const QPoint end = Pixel(*window, 15, 5);
    const QColor hover = FromColorRef(g_DrawingOptions.m_CadRGBVertHover);
    const int half = g_DrawingOptions.m_GripSizePixel;
    const QRect around(end.x() - half, end.y() - half, 2 * half + 1, 2 * half + 1);
    Move(canvas, end + QPoint(1, 1));
    Settle(*window);
    EXPECT_GE(PixelsOf(canvas, around, hover), 2 * half);
    Move(canvas, end + QPoint(0, 40));
    Settle(*window);
    EXPECT_EQ(PixelsOf(canvas, around, hover), 0);
}

// With the drawing's picture snap on, a point near the picture's dark
// column snaps onto it.
TEST_F(CadSnapOverlayTest, APointSnapsOntoTheBackgroundPicturesDarkLine)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    std::vector<uint32_t> argb(40 * 20, 0xFFFFFFFF);
    for (int row = 0; row < 20; ++row)
        argb[static_cast<size_t>(row) * 40 + 8] = 0xFF000000;
    CCadDrawing& drawing = window->GetDrawing();
    ASSERT_TRUE(drawing.LoadRasterImage(EncodeTiff(CBitmap::FromArgb(40, 20, argb.data())), 0.5, ""));
    window->Redraw();
    Settle(*window);
    CViewCad& model = window->Model();
    model.RunCommandWord("DIST");
    QWidget& canvas = Canvas(*window);
    const QPoint near = Pixel(*window, 4.7, 3.0);
    Move(canvas, near);
    EXPECT_NEAR(model.cursorPoint.x, 4.7, 0.05) << "off, the picture does not snap";
    drawing.m_pictureSnap = true;
    Move(canvas, near);
    EXPECT_NEAR(model.cursorPoint.x, 4.0, 0.3);
    EXPECT_NEAR(model.cursorPoint.y, 3.0, 0.5);
}

// The grid snap takes the view's grid, and polar and radial snaps the
// steps of the options.
TEST_F(CadSnapOverlayTest, SnapsFollowTheViewsGridAndTheOptionsSteps)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    QWidget& canvas = Canvas(*window);
    CadGridOptions grid;
    grid.sizeX = grid.sizeY = 2.5;
    window->SetGrid(grid);
    model.RunCommandWord("DIST");
    model.gridSnap = true;
    Move(canvas, Pixel(*window, 3.4, 6.1));
    EXPECT_NEAR(model.cursorPoint.x, 2.5, 1e-9);
    EXPECT_NEAR(model.cursorPoint.y, 5.0, 1e-9);
    model.gridSnap = false;

    const CDrawingOptions saved = g_DrawingOptions;
    g_DrawingOptions.m_PolarSnapStep = 20.0 * std::numbers::pi / 180.0;
    g_DrawingOptions.m_RadialSnapSpace = 2.0;
    const CPoint2D base(4, 8);
    Click(*window, Pixel(*window, base.x, base.y));
    const CPoint2D from = model.referencePoint;
    const auto moveTo = [&](double degrees, double distance) {
        const double a = degrees * std::numbers::pi / 180.0;
        Move(canvas, Pixel(*window, from.x + distance * std::cos(a), from.y + distance * std::sin(a)));
        return std::atan2(model.cursorPoint.y - from.y, model.cursorPoint.x - from.x) * 180.0 / std::numbers::pi;
    };
    model.polarSnap = true;
    EXPECT_NEAR(moveTo(47.0, 1.0), 40.0, 1e-6) << "a step of 20 degrees, not 15";
    model.polarSnap = false;
    model.radialSnap = true;
    moveTo(10.0, 1.9);
    EXPECT_NEAR(std::hypot(model.cursorPoint.x - from.x, model.cursorPoint.y - from.y), 2.0, 1e-6);
    g_DrawingOptions = saved;
}

// With smart polar snap the click on the base point lays tracking lines
// through it; while SCALE waits for its factor a move clears them, so they
// are not drawn, while ROTATE's angle keeps them.
TEST_F(CadSnapOverlayTest, ScalesFactorStepClearsTheTrackingLines)
{
    for (const auto& [command, kept] : {std::pair{"SCALE", false}, std::pair{"ROTATE", true}}) {
        SCOPED_TRACE(command);
        CViewCadWindow* window = OpenWithBSelected(8);
        ASSERT_TRUE(window);
        window->Model().smartPolarSnap = true;
        Type(*window, command);
        Click(*window, Pixel(*window, 5, 1));
        ASSERT_GT(window->TrackingLines().GetCount(), 0);
        QWidget& canvas = Canvas(*window);
        // Along the horizontal through the base, right of the layout's frame.
        const QRect along(Pixel(*window, 11, 1), Pixel(*window, 14, 1));
        for (const double y : {1.3, 1.35}) {
            Move(canvas, Pixel(*window, 9, y));
            Settle(*window);
        }
        EXPECT_EQ(window->TrackingLines().GetCount() > 0, kept);
        EXPECT_EQ(DarkPixels(canvas, along) > along.width() / 2, kept);
        window->Model().CancelCommand(false);
    }
}

}  // namespace
