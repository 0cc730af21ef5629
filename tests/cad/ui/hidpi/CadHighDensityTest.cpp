#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadPicture.h"
#include "core/ProgramOptions.h"
#include "drawing/interact/SnapCandidate.h"

#include <QImage>
#include <QTest>

namespace {

// Set before the program's application object is made, in the first test.
const bool kTwiceTheDensity = qputenv("QT_SCALE_FACTOR", "2");

// The screen has twice the density: the pane's cached picture has twice
// its pixels each way, while what the mouse does is measured in screen
// pixels, as on a plain screen.
class CadHighDensityTest : public CadPaintingTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kTwiceTheDensity);
        CadPaintingTest::SetUp();
        window = Open();
        ASSERT_TRUE(window);
        ASSERT_DOUBLE_EQ(Canvas(*window).devicePixelRatioF(), 2.0);
    }

    CViewCadWindow* window = nullptr;
};

TEST_F(CadHighDensityTest, TheCacheHasTheScreensDevicePixels)
{
    QWidget& canvas = Canvas(*window);
    CCadPicture& picture = CanvasWnd(*window).Picture();
    window->Redraw();
    Settle(*window);
    ASSERT_TRUE(picture.IsCached());
    EXPECT_DOUBLE_EQ(picture.DevicePixelRatio(), 2.0);
    EXPECT_GE(picture.CacheWidth(), 2 * canvas.width());
    // Line B, drawn across the pane at y = 5, is found at twice its place.
    const QImage shown = canvas.grab().toImage();
    ASSERT_EQ(shown.width(), 2 * canvas.width());
    const QPoint b = Pixel(*window, 10, 5) * 2;
    int inked = 0;
    for (int d = -1; d <= 1; ++d)
        inked += (shown.pixel(b.x(), b.y() + d) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(inked, 0);
}

// A click selects line B as far from it as the pick box reaches in screen
// pixels, and no farther.
TEST_F(CadHighDensityTest, TheClickApertureIsInScreenPixels)
{
    const int box = g_DrawingOptions.m_PickBoxSizePixel;
    const struct {
        int off;
        bool selects;
    } cases[] = {{0, true}, {box - 1, true}, {-(box - 1), true}, {box + 2, false}, {2 * box + 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off);
        window->UnselectAll();
        Click(*window, Pixel(*window, 10, 5) + QPoint(0, c.off));
        EXPECT_EQ(Selected(*window, 1), c.selects);
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
    }
}

// The end-point snap takes the cursor within its aperture in screen pixels.
TEST_F(CadHighDensityTest, TheSnapApertureIsInScreenPixels)
{
    CViewCad& model = window->Model();
    model.RunCommandWord("DIST");
    model.objectSnapOn = true;
    model.objectSnapMask = kSnapEndPoint;
    const int aperture = g_DrawingOptions.m_AperturSizePixel;
    const QPoint end = Pixel(*window, 15, 5);
    const struct {
        QPoint off;
        bool snaps;
    } cases[] = {{{-3, 2}, true}, {{-(aperture - 2), 0}, true}, {{0, aperture - 2}, true}, {{0, 2 * aperture + 4}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off.x() << "," << c.off.y());
        Move(Canvas(*window), end + c.off);
        Settle(*window);
        const bool snapped = std::fabs(model.cursorPoint.x - 15.0) < 1e-9 && std::fabs(model.cursorPoint.y - 5.0) < 1e-9;
        EXPECT_EQ(snapped, c.snaps);
    }
}

// The press that becomes a drag is as far in screen pixels as on a plain
// screen: a release 34 pixels away is a click (it opens a selection
// window on empty space), 35 pixels a pan.
TEST_F(CadHighDensityTest, TheDragThresholdIsInScreenPixels)
{
    QWidget& canvas = Canvas(*window);
    for (const int distance : {CCadCanvas::kDragPixels - 1, CCadCanvas::kDragPixels}) {
        SCOPED_TRACE(distance);
        QTest::keyClick(&canvas, Qt::Key_Escape);
        const QPoint press = Pixel(*window, 8, 12);
        clock.milliseconds += 1000;
        QTest::mousePress(&canvas, Qt::LeftButton, {}, press);
        Drag(canvas, press + QPoint(distance, 0), Qt::LeftButton);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, press + QPoint(distance, 0));
        EXPECT_EQ(CanvasWnd(*window).WindowCorner().has_value(), distance < CCadCanvas::kDragPixels);
    }
}

}  // namespace
