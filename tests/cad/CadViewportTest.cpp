#include "cad/CadViewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 800 x 600 pane showing an A4 sheet, lines of 20 pixels.
CCadViewport SheetView()
{
    CCadViewport viewport;
    viewport.SetClientSize(800, 600);
    viewport.SetLineSize(20, 20);
    CBoundingBox sheet;
    sheet.SetFromCorners(0, 0, 297, 210);
    viewport.FitBox(sheet);
    return viewport;
}

// The zoom to the 30 x 10 window at (10, 20) shows it across the pane, centred.
void ExpectZoomShowsTheSmallWindowCentred(CCadViewport& viewport)
{
    CBoundingBox window;
    window.SetFromCorners(10, 20, 40, 30);
    ASSERT_TRUE(viewport.ZoomToWindow(window));
    const CBoundingBox visible = viewport.VisibleRect();
    EXPECT_NEAR(visible.Width(), 30.0, 30.0 * 0.01);
    EXPECT_NEAR((visible.left + visible.right) / 2, 25.0, 0.1);
    EXPECT_NEAR((visible.top + visible.bottom) / 2, 25.0, 0.1);
}

double PixelX(const CCadViewport& viewport, const CPoint2D& point)
{
    const CViewTransform t = viewport.Transform();
    return (point.x - t.offsetX) * t.scaleX;
}

double PixelY(const CCadViewport& viewport, const CPoint2D& point)
{
    const CViewTransform t = viewport.Transform();
    return (point.y - t.offsetY) * t.scaleY;
}

TEST(CadViewportTest, AFittedBoxFillsThePaneInOneDirectionAndIsCentredInTheOther)
{
    const CCadViewport viewport = SheetView();
    const CBoundingBox visible = viewport.VisibleRect();
    EXPECT_NEAR(visible.left, 0.0, 1e-9);
    EXPECT_NEAR(visible.right, 297.0, 1e-9);
    EXPECT_NEAR((visible.top + visible.bottom) / 2, 105.0, 1e-9);
    EXPECT_NEAR(visible.Width() / visible.Height(), 800.0 / 600.0, 1e-9);
    EXPECT_EQ(viewport.ExtentWidth(), 800);
    EXPECT_EQ(viewport.MaxScrollX(), 0);
}

// The drawing point under the cursor stays under it within a pixel, zooming
// in or out, and the extent keeps filling the pane.
TEST(CadViewportTest, ZoomingAtTheCursorKeepsThePointUnderIt)
{
    CCadViewport viewport = SheetView();
    const CPoint2D cursor(613, 127);
    for (double factor : {1.5, 1.5, 0.7, 1.5, 0.666, 1.1, 0.7, 0.666, 0.7, 1.1}) {
        const CPoint2D under = viewport.ClientToDrawing(cursor.x, cursor.y);
        viewport.ZoomByFactor(factor, cursor);
        EXPECT_NEAR(PixelX(viewport, under), cursor.x, 1.0) << factor;
        EXPECT_NEAR(PixelY(viewport, under), cursor.y, 1.0) << factor;
        EXPECT_GE(viewport.ExtentWidth(), viewport.ClientWidth());
        EXPECT_GE(viewport.ExtentHeight(), viewport.ClientHeight());
    }
}

// Zooming out a view that fits shows exactly 1 / factor as much, growing
// the working area about the cursor instead of shrinking the extent.
TEST(CadViewportTest, ZoomingOutAFittedViewGrowsTheWorkingArea)
{
    CCadViewport viewport = SheetView();
    const double width = viewport.VisibleRect().Width();
    EXPECT_EQ(viewport.ZoomByFactor(0.666, CPoint2D(100, 100)), CCadViewport::ZoomOutcome::WorkBoxGrown);
    EXPECT_NEAR(viewport.VisibleRect().Width(), width / 0.666, width * 1e-9);
    EXPECT_EQ(viewport.ExtentWidth(), 800);
    EXPECT_LT(viewport.WorkBox().left, 0.0);
}

TEST(CadViewportTest, ZoomingPastTheScrollSizeLimitNarrowsTheWorkingBoxAndComesBack)
{
    CCadViewport viewport = SheetView();
    viewport.scrollSizeLimit = 20000;
    const CPoint2D centre(400, 300);
    CBoundingBox saved;
    for (int steps = 0; !viewport.zoomBeyondScroll && steps < 40; ++steps) {
        saved = viewport.WorkBox();
        viewport.ZoomByFactor(1.5, centre);
    }
    ASSERT_TRUE(viewport.zoomBeyondScroll);
    const int extent = viewport.ExtentWidth();
    EXPECT_LE(extent, 20000);
    // Further in: the extent stays, the working box and the view narrow.
    for (int i = 0; i < 4; ++i) {
        const double visible = viewport.VisibleRect().Width();
        viewport.ZoomByFactor(1.5, centre);
        EXPECT_EQ(viewport.ExtentWidth(), extent);
        EXPECT_NEAR(viewport.VisibleRect().Width(), visible / 1.5, visible * 1e-6);
    }
    EXPECT_LT(viewport.WorkBox().Width(), saved.Width());
    // Out again by the same factors: back to normal scrolling, on the saved box.
    for (int i = 0; i < 6 && viewport.zoomBeyondScroll; ++i)
        viewport.ZoomByFactor(1 / 1.5, centre);
    EXPECT_FALSE(viewport.zoomBeyondScroll);
    EXPECT_NEAR(viewport.WorkBox().left, saved.left, saved.Width() * 1e-9);
    EXPECT_NEAR(viewport.WorkBox().top, saved.top, saved.Width() * 1e-9);
    EXPECT_DOUBLE_EQ(viewport.windowScale, 1.0);
}

TEST(CadViewportTest, AZoomWindowShowsTheWindowCentred)
{
    CCadViewport viewport = SheetView();
    ExpectZoomShowsTheSmallWindowCentred(viewport);
    // Out past the working area: the area grows so that the window is shown whole.
    CBoundingBox window;
    window.SetFromCorners(-1000, -1000, 1000, 1000);
    ASSERT_TRUE(viewport.ZoomToWindow(window));
    EXPECT_LE(viewport.VisibleRect().left, -1000.0 + 1.0);
    EXPECT_GE(viewport.VisibleRect().top, 1000.0 - 1.0);
}

// Zoomed far out about a corner, the view's centre lies a long way from a
// small window near the sheet: the zoom to it, past the scroll-size limit,
// still shows that window, centred.
TEST(CadViewportTest, AZoomWindowFarFromTheViewPastTheScrollLimitShowsTheWindow)
{
    CCadViewport viewport = SheetView();
    for (int i = 0; i < 100; ++i)
        viewport.ZoomByFactor(0.7, CPoint2D(790, 590));
    ASSERT_GT(viewport.VisibleRect().Width(), 1e12);
    ExpectZoomShowsTheSmallWindowCentred(viewport);
}

TEST(CadViewportTest, WindowsOfNoSizeOrOutsideTheLimitsChangeNothing)
{
    CCadViewport viewport = SheetView();
    CBoundingBox limits;
    limits.SetFromCorners(0, 0, 297, 210);
    viewport.SetLimits(true, limits);
    const CBoundingBox before = viewport.VisibleRect();
    CBoundingBox point;
    point.SetFromCorners(5, 5, 5, 5);
    CBoundingBox outside;
    outside.SetFromCorners(-10, 0, 20, 10);
    CBoundingBox notANumber;
    notANumber.SetFromCorners(std::nan(""), 0, 1, 1);
    for (const CBoundingBox& box : {point, outside, notANumber}) {
        EXPECT_FALSE(viewport.ZoomToWindow(box));
        EXPECT_DOUBLE_EQ(viewport.VisibleRect().left, before.left);
        EXPECT_DOUBLE_EQ(viewport.VisibleRect().Width(), before.Width());
    }
    // Zooming out past the limits is refused for the caller's extents.
    EXPECT_EQ(viewport.ZoomByFactor(0.5, std::nullopt), CCadViewport::ZoomOutcome::PastLimits);
    viewport.ZoomByFactor(std::nan(""), std::nullopt);
    viewport.ZoomByFactor(0.0, std::nullopt);
    EXPECT_DOUBLE_EQ(viewport.VisibleRect().Width(), before.Width());
}

// A stretched picture of a zoom out may show no more than the limits: the
// visible box, 297 x 222.75 here, grown by (1 / ratio - 1) x 100 per cent
// on every side, within the limits of 900 x 800.
TEST(CadViewportTest, AStretchedZoomOutStaysWithinTheLimits)
{
    const struct {
        double ratio;
        bool limitsOn;
        bool within;
    } cases[] = {{1.5, true, true}, {0.5, true, true}, {0.49, true, false}, {0.25, true, false}, {0.25, false, true}};
    for (const auto& c : cases) {
        CCadViewport viewport = SheetView();
        CBoundingBox limits;
        limits.SetFromCorners(-300, -300, 600, 500);
        viewport.SetLimits(c.limitsOn, limits);
        EXPECT_EQ(viewport.StretchWithinLimits(c.ratio), c.within) << c.ratio << " " << c.limitsOn;
    }
}

// At an end of the extent a line scroll first grows the working area by a
// line, while no limits stop it.
TEST(CadViewportTest, LineScrollingPastAnEndGrowsTheWorkingArea)
{
    CCadViewport viewport = SheetView();
    const double unitsPerLine = 20 / viewport.Scale();
    const CBoundingBox before = viewport.WorkBox();
    for (int i = 1; i <= 3; ++i) {
        viewport.LineScroll(CCadViewport::Bar::Horizontal, true);
        EXPECT_NEAR(viewport.WorkBox().right, before.right + i * unitsPerLine, 1e-9);
        EXPECT_EQ(viewport.ExtentWidth(), 800 + 20 * i);
        EXPECT_EQ(viewport.ScrollX(), 20 * i);
    }
    viewport.LineScroll(CCadViewport::Bar::Vertical, false);
    EXPECT_NEAR(viewport.WorkBox().top, before.top + unitsPerLine, 1e-9);
    EXPECT_EQ(viewport.ScrollY(), 0);
    // Inside the extent a line only scrolls.
    viewport.LineScroll(CCadViewport::Bar::Horizontal, false);
    EXPECT_EQ(viewport.ScrollX(), 40);
    EXPECT_EQ(viewport.ExtentWidth(), 860);

    // The working area reaches past the limits: no more growing there.
    CCadViewport limited = SheetView();
    CBoundingBox limits;
    limits.SetFromCorners(0, 0, 297, 210);
    limited.SetLimits(true, limits);
    limited.LineScroll(CCadViewport::Bar::Horizontal, true);
    EXPECT_EQ(limited.ExtentWidth(), 800);
    EXPECT_EQ(limited.ScrollX(), 0);
}

TEST(CadViewportTest, AThousandWheelTurnsEachWayStayFinite)
{
    CCadViewport viewport = SheetView();
    for (int i = 0; i < 1000; ++i)
        viewport.ZoomByFactor(1.5, CPoint2D(10, 10));
    EXPECT_TRUE(std::isfinite(viewport.VisibleRect().Width()));
    EXPECT_GT(viewport.VisibleRect().Width(), 0.0);
    for (int i = 0; i < 2000; ++i)
        viewport.ZoomByFactor(0.7, CPoint2D(790, 590));
    EXPECT_TRUE(std::isfinite(viewport.VisibleRect().Width()));
    EXPECT_GE(viewport.ExtentWidth(), viewport.ClientWidth());
}

}  // namespace
