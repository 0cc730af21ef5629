#include "CadPaintingFixture.h"
#include "cad/CadViewTimer.h"
#include "cad/ui/CadPicture.h"
#include "core/WorkerPool.h"
#include "drawing/entities/BlockTestHelpers.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineHatchPattern.h"
#include "drawing/render/RegionShapes.h"
#include "drawing/styles/TextStyle.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/PictureTiff.h"
#include "support/TestPictures.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// What the view shows of its drawing, drawn whole or in bands: the pane,
// then, after the tick that renders the margin, a pan into it.
struct Shown
{
    int bands = 0;
    QImage pane, panned;
};

class CadBandsTest : public CadPaintingTest {
protected:
    ~CadBandsTest() override { CCadPicture::bandedRendering = m_banded; }

    Shown ShownWith(CViewCadWindow& window, bool banded)
    {
        CCadPicture::bandedRendering = banded;
        QWidget& canvas = Canvas(window);
        window.Redraw();
        Settle(window);
        Shown shown;
        shown.bands = CanvasWnd(window).Picture().bands;
        shown.pane = canvas.grab().toImage();
        window.OnTimer(CCadViewTimer::kFastTimer);
        QTest::keyClick(&canvas, Qt::Key_Down);
        Settle(window);
        shown.panned = canvas.grab().toImage();
        QTest::keyClick(&canvas, Qt::Key_Up);
        Settle(window);
        return shown;
    }

    // In bands, then whole: the view shows the same pixels. What it showed
    // in bands.
    Shown ExpectBandsShowWhatIsShownWhole(CViewCadWindow& window)
    {
        const Shown banded = ShownWith(window, true);
        const Shown whole = ShownWith(window, false);
        EXPECT_EQ(whole.bands, 1);
        EXPECT_EQ(banded.bands, CWorkerPool::Shared().Width());
        EXPECT_EQ(Differing(banded.pane, whole.pane), 0);
        EXPECT_EQ(Differing(banded.panned, whole.panned), 0);
        return banded;
    }

    static int CountDark(const QImage& image, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        return count;
    }

    static int Differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }

private:
    const bool m_banded = CCadPicture::bandedRendering;
};

// Rays from (8, 11.5), above line B: enough entities for the view to draw
// in bands, through every band's edge.
void AddRays(CTLXCurves& curves, int count)
{
    for (int i = 0; i < count; ++i) {
        const double angle = i * 0.0137, reach = 3 + (i % 11) * 0.25;
        CTLXCurve& line = *curves.AddNew();
        line.SetLine(CPoint2D(8, 11.5), CPoint2D(8 + reach * std::cos(angle), 11.5 + reach * std::sin(angle)),
                     CTLXCurve::kLine);
        line.SetColor(static_cast<int16_t>(1 + i % 6));
    }
}

void AddSquareRegion(CTLXCurves& curves, double left, double bottom, double side, int16_t fill, int16_t hatch)
{
    CTLXCurve outline(-1);
    Square(outline, left, bottom, side);
    CTLXCurve& region = *curves.AddNew();
    region.MakeRegionFrom(outline, true, false, 0.0);
    region.SetFillColor(fill);
    region.SetHatchStyle(hatch);
}

// A reference placed at (x, y) as read from a file: its contents not
// expanded yet, so that the bands drawing it fill the expansion.
void AddUnexpandedReference(CTLXCurves& curves, const std::string& name, double x, double y)
{
    CTLXCurve& reference = AddReference(curves, curves, name);
    reference.GetKindDataAs<CCurveBlockData>()->m_placement->Translate(x, y);
    reference.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    reference.GetBlockExpansion()->RemoveAll();
}

// A picture of 40 x 20 pixels in stripes of four colours.
std::vector<uint8_t> StripedPicture()
{
    const uint32_t colours[] = {0xFFFF0000, 0xFF00A000, 0xFF0000FF, 0xFFFFC000};
    std::vector<uint32_t> argb(40 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            argb[static_cast<size_t>(y) * 40 + x] = colours[(x / 5 + y / 5) % 4];
    return EncodeTiff(CBitmap::FromArgb(40, 20, argb.data()));
}

// While banded rendering is on, a drawing large enough is drawn in bands at
// once, and the view shows what it shows drawn whole: the entities, a
// selected line's grips, the pane and, after the next tick, the margin a
// pan brings in.
TEST_F(CadBandsTest, ALargeDrawingDrawnInBandsShowsTheSamePixels)
{
    CViewCadWindow* window = Open([](CTLXCurves& curves) {
        AddRays(curves, 2500);
        curves.AddNew()->SetCircle(8, 11.5, 2);
    });
    ASSERT_TRUE(window);
    Click(*window, Pixel(*window, 14, 5));
    ASSERT_TRUE(Selected(*window, 1));
    const Shown banded = ExpectBandsShowWhatIsShownWhole(*window);
    EXPECT_FALSE(banded.panned == banded.pane);
}

// A wing sheet's mix over a background picture: arcs, texts straight and
// turned, a filled and a hatched region and two references to a nested
// block not expanded yet, each crossing the seams of several bands.
TEST_F(CadBandsTest, AMixedDrawingOverABackgroundPictureDrawnInBandsShowsTheSamePixels)
{
    // The first paint, in bands, expands the references.
    CCadPicture::bandedRendering = true;
    CViewCadWindow* window = Open([](CTLXCurves& curves) {
        AddRays(curves, 2200);
        for (int i = 0; i < 6; ++i)
            curves.AddNew()->SetArc(CPoint2D(3 + i * 2.1, 8), 1.2 + i * 0.4, 0.3 * i, 0.3 * i + 2.6, 1);
        const CTextStyle style;
        for (const double rotation : {0.0, 0.6, 1.57}) {
            CTLXCurve& text = *curves.AddNew();
            text.SetText("Rib 7 / spar", CPoint2D(0.5 + rotation * 3, 0.5 + rotation * 4, 1), rotation, 0.0, 1.1, 0,
                         style);
            text.SetColor(5);
        }
        curves.GetHatchStyles().Add(LinePattern(45.0, 0.4));
        AddSquareRegion(curves, 10, 0.5, 3.5, 4, -1);
        AddSquareRegion(curves, 11, 6.5, 4, -1, 0);
        AddDefinition(curves, "Bolt").GetCurves().AddNew()->SetCircle(5, 2.5, 2);
        AddDefinition(curves, "Clamp", {"Bolt"}).GetCurves().GetItem(0)->SetColor(3);
        AddUnexpandedReference(curves, "Clamp", 0, 10);
        AddUnexpandedReference(curves, "Clamp", 3, 3);
    });
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->GetDrawing().LoadRasterImage(StripedPicture(), 0.35, ""));
    const Shown banded = ExpectBandsShowWhatIsShownWhole(*window);
    EXPECT_FALSE(banded.panned == banded.pane);
}

// Bad geometry among enough entities for bands: NaN ends, a line from
// -1e300 to 1e300, one of no length, a circle of radius 1e9; a picture
// said to be 40,000 x 40,000 is refused. In bands the view shows what it
// shows whole, at the drawing's zoom and zoomed to a window of no size on
// line A.
TEST_F(CadBandsTest, BadGeometryDrawnInBandsShowsTheSamePixels)
{
    CCadPicture::bandedRendering = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CViewCadWindow* window = Open([nan](CTLXCurves& curves) {
        AddRays(curves, 2200);
        curves.AddNew()->SetLine(CPoint2D(nan, 1), CPoint2D(3, nan), CTLXCurve::kLine);
        curves.AddNew()->SetLine(CPoint2D(-1e300, -1e300), CPoint2D(1e300, 1e300), CTLXCurve::kLine);
        curves.AddNew()->SetLine(CPoint2D(7, 7), CPoint2D(7, 7), CTLXCurve::kLine);
        curves.AddNew()->SetCircle(0, 0, 1e9);
    });
    ASSERT_TRUE(window);
    std::vector<uint8_t> vast = StripedPicture();
    SetTiffSize(vast, 40000, 40000);
    CString whyNot;
    EXPECT_FALSE(window->GetDrawing().LoadRasterImage(vast, 1.0, "", &whyNot));
    EXPECT_FALSE(whyNot.IsEmpty());
    const Shown banded = ExpectBandsShowWhatIsShownWhole(*window);
    const QPoint b = Pixel(*window, 12, 5);
    EXPECT_GT(CountDark(banded.pane, QRect(b - QPoint(1, 2), b + QPoint(1, 2))), 0);

    CBoundingBox none;
    none.SetFromCorners(3, 3, 3, 3);
    window->ZoomToWindow(none);
    Settle(*window);
    const CBoundingBox visible = window->VisibleRect();
    ASSERT_TRUE(std::isfinite(visible.left) && std::isfinite(visible.top) && std::isfinite(visible.Width()));
    const Shown zoomed = ExpectBandsShowWhatIsShownWhole(*window);
    const QPoint a = Pixel(*window, 3, 3);
    EXPECT_GT(CountDark(zoomed.pane, QRect(a - QPoint(2, 2), a + QPoint(2, 2))), 0);
}

}  // namespace
