#include "cad/ui/CadPicture.h"

#include "CadPictureRender.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr COLORREF kWhite = RgbColor(255, 255, 255);
constexpr COLORREF kInk = RgbColor(0, 0, 200);
constexpr COLORREF kMark = RgbColor(200, 0, 0);
constexpr int kPaneWidth = 120;
constexpr int kPaneHeight = 80;

// One drawing unit per logical pixel, the drawing's (0, 80) at the pane's
// top-left corner.
CViewTransform Shown()
{
    CViewTransform transform;
    transform.scaleX = 1.0;
    transform.scaleY = -1.0;
    transform.offsetX = 0.0;
    transform.offsetY = 80.0;
    return transform;
}

// The drawing: a square from (40, 30) to (60, 50) and a horizontal line at
// y = 20 from x = 10 to 110, both one device pixel wide where they are
// lines.
void Render(CDC& dc, const CViewTransform& t, const CBoundingBox&, const CBoundingBox&)
{
    dc.FillSolidRect(CRect{t.ToDeviceX(40), t.ToDeviceY(50), t.ToDeviceX(60), t.ToDeviceY(30)}, kInk);
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kInk));
    dc.MoveTo(t.ToDeviceX(10), t.ToDeviceY(20));
    dc.LineTo(t.ToDeviceX(110), t.ToDeviceY(20));
    dc.SelectObject(previous);
}

// The overlay marks the pane's logical pixel (100, 10) and draws a hairline
// along logical row 70.
void Overlay(CDC& dc)
{
    dc.FillSolidRect(CRect{100, 10, 101, 11}, kMark);
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kMark));
    dc.MoveTo(10, 70);
    dc.LineTo(30, 70);
    dc.SelectObject(previous);
}

struct Target
{
    explicit Target(double ratio, int width = kPaneWidth, int height = kPaneHeight)
        : bitmap(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio)))
    {
        bitmap.Fill(kWhite);
        bitmap.SetDevicePixelRatio(ratio);
        dc = std::make_unique<CMemoryDC>(bitmap);
    }
    COLORREF At(int x, int y)
    {
        dc->Flush();
        return bitmap.GetPixel(x, y);
    }
    CBitmap bitmap;
    std::unique_ptr<CMemoryDC> dc;
};

// On a target of high density the picture is rendered at its device
// pixels: a hairline the render draws itself is one device pixel thick, the
// square's edges fall on the doubled pixels, and the dynamic elements keep
// to logical pixels.
TEST(CadPictureDensity, ThePicturesHaveTheTargetsDevicePixels)
{
    for (const int ratio : {1, 2}) {
        Target target(ratio);
        CCadPicture picture;
        picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, Overlay);
        EXPECT_EQ(picture.DevicePixelRatio(), ratio);
        EXPECT_EQ(picture.CacheWidth(), kPaneWidth * ratio * 3 / 2) << ratio;
        EXPECT_EQ(picture.CacheHeight(), kPaneHeight * ratio * 3 / 2) << ratio;
        // The line at y = 20: logical row 60.
        EXPECT_EQ(target.At(50 * ratio, 60 * ratio), kInk) << ratio;
        EXPECT_EQ(target.At(50 * ratio, 60 * ratio - 1), kWhite) << ratio;
        EXPECT_EQ(target.At(50 * ratio, 60 * ratio + 1), kWhite) << ratio;
        // The square spans logical columns 40 to 59.
        EXPECT_EQ(target.At(40 * ratio, 40 * ratio), kInk) << ratio;
        EXPECT_EQ(target.At(40 * ratio - 1, 40 * ratio), kWhite) << ratio;
        EXPECT_EQ(target.At(60 * ratio - 1, 40 * ratio), kInk) << ratio;
        EXPECT_EQ(target.At(60 * ratio, 40 * ratio), kWhite) << ratio;
        // The overlay's logical pixel covers ratio x ratio device pixels.
        EXPECT_EQ(target.At(100 * ratio, 10 * ratio), kMark) << ratio;
        EXPECT_EQ(target.At(101 * ratio - 1, 11 * ratio - 1), kMark) << ratio;
        EXPECT_EQ(target.At(101 * ratio, 10 * ratio), kWhite) << ratio;
        // Its hairline is a logical pixel wide, on its row within a device pixel.
        int inked = 0;
        for (int y = 68 * ratio; y < 73 * ratio; ++y)
            inked += target.At(20 * ratio, y) == kMark ? 1 : 0;
        EXPECT_EQ(inked, ratio) << ratio;
        EXPECT_EQ(target.At(20 * ratio, 70 * ratio), kMark) << ratio;
        // A pan of 5 logical pixels moves the cached picture by 5 x ratio.
        const int renders = picture.RenderCount();
        CViewTransform panned = Shown();
        panned.offsetX -= 5;
        target.bitmap.Fill(kWhite);
        picture.Paint(*target.dc, kPaneWidth, kPaneHeight, panned, kWhite, Render, Overlay);
        EXPECT_EQ(picture.RenderCount(), renders) << ratio;
        EXPECT_EQ(target.At(45 * ratio, 40 * ratio), kInk) << ratio;
        EXPECT_EQ(target.At(45 * ratio - 1, 40 * ratio), kWhite) << ratio;
    }
}

// The transform zoomed by the factor about the drawing point (50, 40).
CViewTransform ZoomedAboutTheSquaresCentre(double factor)
{
    CViewTransform t = Shown();
    const double px = t.ToDeviceX(50), py = t.ToDeviceY(40);
    t.scaleX *= factor;
    t.scaleY *= factor;
    t.offsetX = 50 - px / t.scaleX;
    t.offsetY = 40 - py / t.scaleY;
    return t;
}

// A quick zoom shows the cached picture stretched about the point that
// stays put, renders nothing and leaves the dynamic elements out; ratios
// of 1, 5 or more and a fifth or less are not stretched.
TEST(CadPictureQuickZoom, TheCacheIsStretchedToTheNewScaleWithoutRendering)
{
    const struct
    {
        double factor;
        bool stretched;
    } cases[] = {{2.0, true}, {0.5, true}, {4.9, true}, {0.21, true}, {1.0, false}, {5.0, false}, {0.2, false},
                 {6.0, false}, {0.1, false}};
    for (const auto& c : cases) {
        Target target(1);
        CCadPicture picture;
        picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, Overlay);
        const int renders = picture.RenderCount();
        target.bitmap.Fill(kWhite);
        EXPECT_EQ(picture.PaintStretched(*target.dc, kPaneWidth, kPaneHeight, ZoomedAboutTheSquaresCentre(c.factor),
                                         kWhite),
                  c.stretched)
            << c.factor;
        EXPECT_EQ(picture.RenderCount(), renders) << c.factor;
        if (!c.stretched) {
            EXPECT_EQ(target.At(50, 40), kWhite) << c.factor << ": nothing painted";
            continue;
        }
        // The square, 20 pixels wide, is about 20 x factor wide around (50, 40).
        const double half = 10 * c.factor;
        EXPECT_EQ(target.At(50, 40), kInk) << c.factor;
        EXPECT_EQ(target.At(static_cast<int>(50 + half * 0.8), 40), kInk) << c.factor;
        EXPECT_EQ(target.At(static_cast<int>(50 - half * 0.8), 40), kInk) << c.factor;
        if (50 + half * 1.2 + 1 < kPaneWidth) {
            EXPECT_EQ(target.At(static_cast<int>(50 + half * 1.2 + 1), 40), kWhite) << c.factor;
        }
        EXPECT_EQ(target.At(100, 10), kWhite) << c.factor << ": no dynamic elements";
    }
}

TEST(CadPictureQuickZoom, NothingIsStretchedWithoutAValidCache)
{
    Target target(1);
    CCadPicture picture;
    EXPECT_FALSE(picture.PaintStretched(*target.dc, kPaneWidth, kPaneHeight, ZoomedAboutTheSquaresCentre(2), kWhite));
    picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, Overlay);
    picture.Invalidate();
    EXPECT_FALSE(picture.PaintStretched(*target.dc, kPaneWidth, kPaneHeight, ZoomedAboutTheSquaresCentre(2), kWhite));
    // After the stretch a paint at the new scale renders it afresh.
    picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, Overlay);
    ASSERT_TRUE(picture.PaintStretched(*target.dc, kPaneWidth, kPaneHeight, ZoomedAboutTheSquaresCentre(2), kWhite));
    const int renders = picture.RenderCount();
    picture.Paint(*target.dc, kPaneWidth, kPaneHeight, ZoomedAboutTheSquaresCentre(2), kWhite, Render, Overlay);
    EXPECT_EQ(picture.RenderCount(), renders + 1);
}

// With no dynamic elements the cache goes straight to the window: every
// pixel is what the composition with an overlay that draws nothing shows,
// at pans inside the cache (no render) and beyond it (one render), on
// targets of both densities, without a composition; an overlay given again
// is drawn again.
TEST(CadPicturePan, WithNoDynamicElementsTheCacheGoesStraightToTheWindow)
{
    const struct
    {
        double dx, dy;
        bool renders;
    } pans[] = {{0, 0, false}, {5, 0, false}, {-7, 3, false}, {30, -20, false}, {-30, 20, false},
                {61, 0, true},  {0, -41, true}, {-100, 70, true}};
    for (const int ratio : {1, 2}) {
        Target plain(ratio), composed(ratio);
        CCadPicture straight, layered;
        const auto nothing = [](CDC&) {};
        straight.Paint(*plain.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, {});
        layered.Paint(*composed.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, nothing);
        for (const auto& pan : pans) {
            CViewTransform panned = Shown();
            panned.offsetX -= pan.dx;
            panned.offsetY += pan.dy;
            const int renders = straight.RenderCount();
            plain.bitmap.Fill(RgbColor(0, 255, 0));
            composed.bitmap.Fill(RgbColor(0, 0, 255));
            straight.Paint(*plain.dc, kPaneWidth, kPaneHeight, panned, kWhite, Render, {});
            layered.Paint(*composed.dc, kPaneWidth, kPaneHeight, panned, kWhite, Render, nothing);
            EXPECT_EQ(straight.RenderCount(), renders + (pan.renders ? 1 : 0)) << ratio << " " << pan.dx;
            int differing = 0;
            for (int y = 0; y < kPaneHeight * ratio; ++y)
                for (int x = 0; x < kPaneWidth * ratio; ++x)
                    differing += plain.At(x, y) != composed.At(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << ratio << " " << pan.dx << " " << pan.dy;
            // The square's left edge, at drawing x = 40, moved with the pan.
            const int edge = static_cast<int>(40 + pan.dx), row = static_cast<int>(40 + pan.dy);
            if (edge >= 1 && edge < kPaneWidth && row >= 0 && row < kPaneHeight) {
                EXPECT_EQ(plain.At(edge * ratio, row * ratio), kInk) << ratio << " " << pan.dx;
                EXPECT_EQ(plain.At(edge * ratio - 1, row * ratio), kWhite) << ratio << " " << pan.dx;
            }
        }
        EXPECT_FALSE(straight.HasComposition()) << ratio << ": one copy, at every density";
        straight.Paint(*plain.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, Overlay);
        EXPECT_EQ(plain.At(100 * ratio, 10 * ratio), kMark) << ratio;
        straight.Paint(*plain.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Render, {});
        EXPECT_EQ(plain.At(100 * ratio, 10 * ratio), kWhite) << ratio;
    }
}

// A drawing over the whole cache and beyond the pane's edges, each piece
// drawn only when its box meets the part box, as the drawing's index
// visits entities: a diagonal line across the cache, a square across the
// pane's left edge, a hairline running along the pane's top edge just
// inside it, and a thick line just outside its right edge.
void Crossing(CDC& dc, const CViewTransform& t, const CBoundingBox& visible, const CBoundingBox& part)
{
    const auto near = [&](double left, double bottom, double right, double top) {
        CBoundingBox box;
        box.SetFromCorners(left, bottom, right, top);
        return box.Intersects(visible) && box.Intersects(part);
    };
    const auto line = [&](int width, double x0, double y0, double x1, double y1) {
        if (!near(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)))
            return;
        const CPen previous = dc.SelectObject(CPen(PS_SOLID, width, kInk));
        dc.MoveTo(t.ToDeviceX(x0), t.ToDeviceY(y0));
        dc.LineTo(t.ToDeviceX(x1), t.ToDeviceY(y1));
        dc.SelectObject(previous);
    };
    line(0, -30, -20, 150, 100);
    if (near(-10, 10, 10, 30))
        dc.FillSolidRect(CRect{t.ToDeviceX(-10), t.ToDeviceY(30), t.ToDeviceX(10), t.ToDeviceY(10)}, kMark);
    line(0, -25, 79.5, 140, 79.5);
    line(9, 123, -10, 123, 90);
}

// On the 120 x 80 pane: an opaque region across the pane's bottom-left
// corner and a see-through one across its top-right corner, each with a
// line drawn over it that crosses the seam too.
class SeamRegions
{
public:
    SeamRegions()
    {
        auto curves = std::make_unique<CTLXCurves>();
        AddRegion(*curves, -15, -15, 40, 0);
        curves->AddNew()->SetLine(CPoint2D(-8, 10), CPoint2D(40, 14), CTLXCurve::kLine);
        AddRegion(*curves, 95, 55, 40, 50);
        curves->AddNew()->SetLine(CPoint2D(100, 70), CPoint2D(130, 90), CTLXCurve::kLine);
        m_drawing.SetCurves("", std::move(curves));
    }
    CCadPicture::Render Render() { return RenderOf(m_drawing); }

private:
    static void AddRegion(CTLXCurves& curves, double left, double bottom, double side, int transparency)
    {
        CTLXCurve square(-1);
        square.BeginPolyline(left, bottom);
        square.AppendVertex(left + side, bottom);
        square.AppendVertex(left + side, bottom + side);
        square.AppendVertex(left, bottom + side);
        square.AppendVertex(left, bottom);
        CTLXCurve& region = *curves.AddNew();
        ASSERT_EQ(region.MakeRegionFrom(square, true, false, 0.0), 1);
        region.SetFillColor(3);
        region.SetFillTransparency(transparency);
    }

    CCadDrawing m_drawing;
};

// Points shown as a square symbol, centred on them and sized as a fifth of
// the picture's columns and rows together (about 105 logical pixels on a
// 400 x 300 pane), drawn by a drawing as the CAD view draws it: one point
// 45 pixels inside the pane's left edge, its symbol reaching into the
// margin, and one 40 pixels above the pane's top edge, its symbol reaching
// into the pane; neither point is filed within 32 pixels of the seam its
// symbol crosses.
class SymbolPoints
{
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    SymbolPoints()
    {
        CSymbol square;
        square.m_name = "Square";
        CTLXCurve& outline = *square.GetCurves().AddNew();
        outline.BeginPolyline(-5, -5);
        outline.AppendVertex(5, -5);
        outline.AppendVertex(5, 5);
        outline.AppendVertex(-5, 5);
        outline.AppendVertex(-5, -5);
        outline.SetColor(7);
        auto curves = std::make_unique<CTLXCurves>();
        AddPoint(*curves, 45, 150);
        AddPoint(*curves, 250, kHeight + 40);
        m_drawing.SetCurves("", std::move(curves));
        m_drawing.GetSymbols().Add(square);
    }

    // The pane shows the drawing's (0, 0) to (400, 300), one unit a pixel.
    static CViewTransform Shown()
    {
        CViewTransform transform;
        transform.scaleX = 1.0;
        transform.scaleY = -1.0;
        transform.offsetY = kHeight;
        return transform;
    }

    CCadPicture::Render Render() { return RenderOf(m_drawing); }

private:
    static void AddPoint(CTLXCurves& curves, double x, double y)
    {
        CTLXCurve::PointRecord record;
        record.x = x;
        record.y = y;
        record.style = 1;
        record.sizeMode = 0;
        record.size = 20.0;
        record.label = "Square";
        CTLXCurve& point = *curves.AddNew();
        point.SetPoint(record);
        point.SetColor(7);
    }

    CCadDrawing m_drawing;
};

// A drawing a picture is painted from, on a pane of its size.
struct Scene
{
    std::string name;
    int width, height;
    CViewTransform shown;
    CCadPicture::Render render;
};

// The cache as one render of the whole of it draws it.
CBitmap WholeCache(const CCadPicture& picture, double ratio, const Scene& scene)
{
    CViewTransform whole = scene.shown;
    whole.scaleX *= ratio;
    whole.scaleY *= ratio;
    const int left = (picture.CacheWidth() - static_cast<int>(scene.width * ratio)) / 2;
    const int top = (picture.CacheHeight() - static_cast<int>(scene.height * ratio)) / 2;
    whole.offsetX -= left / whole.scaleX;
    whole.offsetY -= top / whole.scaleY;
    CBitmap bitmap(picture.CacheWidth(), picture.CacheHeight());
    bitmap.Fill(kWhite);
    CMemoryDC dc(bitmap);
    CBoundingBox box;
    box.SetFromCorners(whole.ToWorldX(0), whole.ToWorldY(bitmap.GetHeight()), whole.ToWorldX(bitmap.GetWidth()),
                       whole.ToWorldY(0));
    scene.render(dc, whole, box, box);
    dc.Flush();
    return bitmap;
}

// A new cache renders the pane's part first; its margin follows on
// RenderMargin, or when a pan would show it. Either way every pixel a pan
// inside the cache shows, seams included, is what one render of the whole
// cache draws there, and only one render is counted: for shapes drawn when
// their box meets the part, and for symbols sized as a share of the picture
// that reach across a seam from far inside or outside the pane, and for
// regions filled across a seam under lines drawn after them. The pans
// are given for the 120 x 80 pane, whose whole margin is 30 and 20 pixels
// wide, and grow with the pane.
TEST(CadPictureMargin, TheMarginRenderedLaterMatchesTheWholeCache)
{
    const struct
    {
        bool tick;
        double dx, dy;
    } cases[] = {{true, 0, 0},   {true, 30, 20},   {true, -30, -20}, {false, 30, -20},
                 {false, -30, 20}, {false, 1, 0}, {false, 0, -1},   {true, 17, -9}};
    SymbolPoints points;
    SeamRegions regions;
    const Scene scenes[] = {{"crossing", kPaneWidth, kPaneHeight, Shown(), Crossing},
                            {"symbols", SymbolPoints::kWidth, SymbolPoints::kHeight, SymbolPoints::Shown(),
                             points.Render()},
                            {"regions", kPaneWidth, kPaneHeight, Shown(), regions.Render()}};
    for (const Scene& scene : scenes) {
        for (const int ratio : {1, 2}) {
            for (const bool overlaid : {false, true}) {
                for (const auto& c : cases) {
                    const int dx = static_cast<int>(c.dx * scene.width / kPaneWidth);
                    const int dy = static_cast<int>(c.dy * scene.height / kPaneHeight);
                    const std::string name = scene.name + " " + std::to_string(ratio) +
                                             (overlaid ? " overlaid " : " plain ") + (c.tick ? "tick " : "pan ") +
                                             std::to_string(dx) + " " + std::to_string(dy);
                    Target target(ratio, scene.width, scene.height);
                    CCadPicture picture;
                    const auto nothing = [](CDC&) {};
                    const CCadPicture::Overlay overlay =
                        overlaid ? CCadPicture::Overlay(nothing) : CCadPicture::Overlay();
                    picture.Paint(*target.dc, scene.width, scene.height, scene.shown, kWhite, scene.render, overlay);
                    EXPECT_TRUE(picture.MarginPending()) << name;
                    const CBitmap whole = WholeCache(picture, ratio, scene);
                    const int left = (picture.CacheWidth() - scene.width * ratio) / 2;
                    const int top = (picture.CacheHeight() - scene.height * ratio) / 2;
                    const auto differing = [&](int shiftX, int shiftY) {
                        int count = 0;
                        for (int y = 0; y < scene.height * ratio; ++y)
                            for (int x = 0; x < scene.width * ratio; ++x)
                                count +=
                                    target.At(x, y) != whole.GetPixel(x + left - shiftX, y + top - shiftY) ? 1 : 0;
                        return count;
                    };
                    EXPECT_EQ(differing(0, 0), 0) << name << ": the pane before the margin";
                    if (c.tick) {
                        EXPECT_TRUE(picture.RenderMargin()) << name;
                    }
                    EXPECT_EQ(picture.MarginPending(), !c.tick) << name;
                    CViewTransform panned = scene.shown;
                    panned.offsetX -= dx;
                    panned.offsetY += dy;
                    target.bitmap.Fill(RgbColor(0, 255, 0));
                    picture.Paint(*target.dc, scene.width, scene.height, panned, kWhite, scene.render, overlay);
                    EXPECT_EQ(picture.RenderCount(), 1) << name;
                    EXPECT_EQ(differing(dx * ratio, dy * ratio), 0) << name;
                    const bool moved = dx != 0 || dy != 0;
                    EXPECT_EQ(picture.MarginPending(), !c.tick && !moved) << name;
                }
            }
        }
    }
}

// A quick zoom out shows the margin: it is rendered before the stretch.
TEST(CadPictureMargin, AStretchRendersTheMarginFirst)
{
    Target target(1);
    CCadPicture picture;
    picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Crossing, {});
    ASSERT_TRUE(picture.MarginPending());
    CViewTransform out = Shown();
    out.scaleX = 0.7;
    out.scaleY = -0.7;
    // The pane's centre stays put.
    out.offsetX = 60 - 60 / 0.7;
    out.offsetY = 40 + 40 / 0.7;
    ASSERT_TRUE(picture.PaintStretched(*target.dc, kPaneWidth, kPaneHeight, out, kWhite));
    EXPECT_FALSE(picture.MarginPending());
    // The square across x = 0 lies in the margin's left half, drawing x -10 to 0.
    EXPECT_EQ(target.At(out.ToDeviceX(-5), out.ToDeviceY(20)), kMark);
}

// A picture invalidated leaves nothing to render later.
TEST(CadPictureMargin, InvalidatingDropsTheMargin)
{
    Target target(1);
    CCadPicture picture;
    picture.Paint(*target.dc, kPaneWidth, kPaneHeight, Shown(), kWhite, Crossing, {});
    picture.Invalidate();
    EXPECT_FALSE(picture.MarginPending());
    EXPECT_FALSE(picture.RenderMargin());
}

}  // namespace
