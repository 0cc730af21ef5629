#include "cad/ui/CadPicture.h"

#include "CadPictureRender.h"

#include "core/PointArray.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr COLORREF kWhite = RgbColor(255, 255, 255);

// The drawing's (0, 0) to (width, height) fills the pane, one unit a pixel.
CViewTransform Shown(int height)
{
    CViewTransform transform;
    transform.scaleX = 1.0;
    transform.scaleY = -1.0;
    transform.offsetY = height;
    return transform;
}

// Lines from the centre at many slopes, through every band's edge, with the
// ends on fractional and whole units; arcs, circles, an ellipse, bulged
// polylines, a spline, texts straight and turned, regions filled opaque and
// see-through, a wide pen and points.
void AddEveryKind(CTLXCurves& curves, double width, double height)
{
    const CPoint2D centre(width / 2 + 0.37, height / 2 - 0.21);
    for (int i = 0; i < 96; ++i) {
        const double angle = i * std::numbers::pi / 48 + (i % 3) * 0.003;
        const double reach = (i % 2 ? 0.45 : 0.7) * width;
        CTLXCurve& line = *curves.AddNew();
        line.SetLine(centre, CPoint2D(centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle)),
                     CTLXCurve::kLine);
        line.SetColor(static_cast<int16_t>(1 + i % 6));
    }
    // Across the pane, flat to steep.
    const double across = width - 6, up = height - 10;
    for (const auto& [dx, dy] : {std::pair{across, 0.0}, {across, 1.0}, {across, across / 7}, {up / 7, up},
                                 {1.0, up}, {0.0, up}})
        curves.AddNew()->SetLine(CPoint2D(3, 5), CPoint2D(3 + dx, 5 + dy), CTLXCurve::kLine);
    curves.AddNew()->SetArc(CPoint2D(width * 0.3, height * 0.6), height * 0.35, 0.2, 2.9, 1);
    curves.AddNew()->SetCircle(width * 0.7, height * 0.4, height * 0.3);
    curves.AddNew()->SetEllipse(width * 0.5, height * 0.5, width * 0.4, height * 0.2, 0.4);
    CTLXCurve& outline = *curves.AddNew();
    outline.BeginPolyline(width * 0.1, height * 0.1);
    outline.AppendVertex(width * 0.6, height * 0.15);
    outline.AppendVertexBulge(width * 0.6, height * 0.9, 0.6);
    outline.AppendVertex(width * 0.1, height * 0.8);
    CPointArray points;
    for (int k = 0; k < 7; ++k)
        points.AddXY(width * (0.1 + k * 0.12), height * ((k % 2) ? 0.8 : 0.2));
    curves.AddNew()->SetSpline(&points);
    const CTextStyle style;
    for (const double rotation : {0.0, 0.5, 1.5}) {
        CTLXCurve& text = *curves.AddNew();
        text.SetText("Rib 7 / spar", CPoint2D(width * 0.2, height * (0.3 + rotation / 4), 1), rotation, 0.0,
                     height / 9, 0, style);
        text.SetColor(5);
    }
    for (const int transparency : {0, 60}) {
        CTLXCurve& region = *curves.AddNew();
        CTLXCurve square(-1);
        const double left = width * (transparency ? 0.55 : 0.25), bottom = height * 0.35;
        square.BeginPolyline(left, bottom);
        square.AppendVertex(left + height * 0.3, bottom);
        square.AppendVertex(left + height * 0.3, bottom + height * 0.3);
        square.AppendVertex(left, bottom + height * 0.3);
        square.AppendVertex(left, bottom);
        ASSERT_EQ(region.MakeRegionFrom(square, true, false, 0.0), 1);
        region.SetFillColor(static_cast<int16_t>(transparency ? 3 : 4));
        region.SetFillTransparency(transparency);
    }
    CTLXCurve& wide = *curves.AddNew();
    wide.SetLine(CPoint2D(width * 0.05, height * 0.95), CPoint2D(width * 0.95, height * 0.07), CTLXCurve::kLine);
    wide.SetLineWeight(200);
    for (int i = 0; i < 9; ++i) {
        CTLXCurve::PointRecord record;
        record.x = width * (0.1 + i * 0.1);
        record.y = height * (0.05 + i * 0.11);
        record.style = 3 + i % 2 * 32;
        record.size = 6.0;
        curves.AddNew()->SetPoint(record);
    }
}

// A wing sheet's mix scattered over the pane and beyond it.
void AddSheetMix(CTLXCurves& curves, double width, double height)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-0.3 * width, 1.3 * width), y(-0.3 * height, 1.3 * height),
        size(5.0, 60.0);
    for (int i = 0; i < 3000; ++i) {
        const double px = x(random), py = y(random), s = size(random);
        CTLXCurve& e = *curves.AddNew();
        switch (i % 5) {
        case 0: e.SetLine(CPoint2D(px, py), CPoint2D(px + s, py + s / 3), CTLXCurve::kLine); break;
        case 1: e.SetArc(CPoint2D(px, py), s / 2, 0.3, 2.0, 1); break;
        case 2:
            e.BeginPolyline(px, py);
            e.AppendVertex(px + s, py);
            e.AppendVertexBulge(px + s, py + s, 0.4);
            e.AppendVertex(px, py + s);
            break;
        case 3: e.SetCircle(px, py, s / 3); break;
        default: {
            CPointArray points;
            for (int k = 0; k < 6; ++k)
                points.AddXY(px + k * s / 5, py + ((k % 2) ? s / 4 : 0));
            e.SetSpline(&points);
            break;
        }
        }
        e.SetColor(static_cast<int16_t>(i % 9));
    }
}

// Only a point and a line of no length at the origin: the drawing's
// extents measure null, and every draw measures them again.
void AddAtOrigin(CTLXCurves& curves, double, double)
{
    CTLXCurve::PointRecord point;
    point.size = 4.0;
    curves.AddNew()->SetPoint(point);
    curves.AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(0, 0), CTLXCurve::kLine);
}

class Scene
{
public:
    Scene(int width, int height, void (*fill)(CTLXCurves&, double, double)) : width(width), height(height)
    {
        auto curves = std::make_unique<CTLXCurves>();
        fill(*curves, width, height);
        m_drawing.SetCurves("", std::move(curves));
        m_drawing.PrepareSimultaneousPaints(false);
    }

    // Drawn as the view draws it; renders counts the calls.
    CCadPicture::Render Render()
    {
        return [this, render = RenderOf(m_drawing)](CDC& dc, const CViewTransform& t, const CBoundingBox& visible,
                                                    const CBoundingBox& part) {
            renders.fetch_add(1);
            render(dc, t, visible, part);
        };
    }

    const int width, height;
    std::atomic<int> renders = 0;

private:
    CCadDrawing m_drawing;
};

// The target's pixels after a paint of the pane, then after its margin is
// rendered and a pan shows the cache's far corner.
struct Painted
{
    CBitmap pane, corner;
};

Painted PaintIn(Scene& scene, int ratio, int bands, int leastRows)
{
    CBitmap target(scene.width * ratio, scene.height * ratio);
    target.SetDevicePixelRatio(ratio);
    CMemoryDC dc(target);
    CCadPicture picture;
    picture.bands = bands;
    picture.leastBandRows = leastRows;
    const CCadPicture::Render render = scene.Render();
    picture.Paint(dc, scene.width, scene.height, Shown(scene.height), kWhite, render, {});
    dc.Flush();
    Painted painted{target, {}};
    picture.RenderMargin();
    CViewTransform panned = Shown(scene.height);
    panned.offsetX += scene.width / 4;
    panned.offsetY -= scene.height / 4;
    picture.Paint(dc, scene.width, scene.height, panned, kWhite, render, {});
    dc.Flush();
    painted.corner = target;
    return painted;
}

int Differing(const CBitmap& a, const CBitmap& b)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return count;
}

int Inked(const CBitmap& bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            count += bitmap.GetPixel(x, y) != kWhite ? 1 : 0;
    return count;
}

// Drawn in bands, each on its own thread and surface clipped to its rows,
// the picture is the one drawn whole, pixel for pixel: the pane, the
// margin and what a pan shows of both, on targets of one and two device
// pixels a pixel, with bands of one row up to many rows.
TEST(CadPictureBands, BandsDrawThePictureDrawnWhole)
{
    Scene everyKind(240, 170, AddEveryKind), sheet(300, 200, AddSheetMix);
    for (Scene* scene : {&everyKind, &sheet}) {
        for (const int ratio : {1, 2}) {
            const Painted whole = PaintIn(*scene, ratio, 1, 1);
            ASSERT_GT(Inked(whole.pane), scene->width * scene->height * ratio * ratio / 50);
            for (const int bands : {2, 3, 7, 16, 1000}) {
                const std::string name = std::to_string(scene->width) + " wide, density " + std::to_string(ratio) +
                                         ", " + std::to_string(bands) + " bands";
                const Painted banded = PaintIn(*scene, ratio, bands, 1);
                EXPECT_EQ(Differing(banded.pane, whole.pane), 0) << name;
                EXPECT_EQ(Differing(banded.corner, whole.corner), 0) << name << ", the margin";
            }
        }
    }
}

// The bands of a drawing whose extents measure null each measure them,
// all at once: what they store is what they read.
TEST(CadPictureBands, ADrawingOfNullExtentsIsDrawnInBandsAsWhole)
{
    Scene origin(200, 160, AddAtOrigin);
    const Painted whole = PaintIn(origin, 1, 1, 1);
    ASSERT_GT(Inked(whole.pane), 0);
    const Painted banded = PaintIn(origin, 1, 8, 1);
    EXPECT_EQ(Differing(banded.pane, whole.pane), 0);
    EXPECT_EQ(Differing(banded.corner, whole.corner), 0) << "the margin";
}

// A part is cut into as many bands as asked while each keeps its least
// rows, one at the least: a pane of one row, more bands than rows, rows for
// fewer bands than asked.
TEST(CadPictureBands, APartIsCutIntoBandsOfItsLeastRows)
{
    const struct
    {
        int height, bands, leastRows, renders;
    } cases[] = {{1, 8, 1, 1}, {5, 8, 1, 5}, {5, 8, 2, 2}, {100, 4, 64, 1}, {130, 4, 64, 2},
                 {300, 4, 64, 4}, {300, 1, 1, 1}, {300, 0, 1, 1}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.height) + " rows, " + std::to_string(c.bands) + " bands of " +
                                 std::to_string(c.leastRows);
        Scene scene(160, c.height, AddEveryKind);
        CBitmap target(scene.width, scene.height);
        CMemoryDC dc(target);
        CCadPicture picture;
        picture.bands = c.bands;
        picture.leastBandRows = c.leastRows;
        picture.Paint(dc, scene.width, scene.height, Shown(scene.height), kWhite, scene.Render(), {});
        dc.Flush();
        EXPECT_EQ(scene.renders.load(), c.renders) << name;
        EXPECT_EQ(Differing(target, PaintIn(scene, 1, 1, 1).pane), 0) << name;
    }
}

// Bands are on unless their setting switches them off with "0".
TEST(CadPictureBands, BandsAreOnUnlessTheSettingIsZero)
{
    const struct
    {
        const char* setting;
        bool banded;
    } cases[] = {{nullptr, true}, {"", true}, {"1", true}, {"0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CCadPicture::BandedBySetting(c.setting), c.banded) << (c.setting ? c.setting : "no setting");
}

}  // namespace
