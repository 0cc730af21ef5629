// Painting the CAD view at 1920 x 1080, side by side with bare copies:
// - a pan frame (the cached picture moved by an offset, straight to the
//   window or composed under a cross-hair) beside a bare copy of a full-HD
//   image at an offset, at two drawing sizes;
// - a full repaint of a 100,000-entity sheet beside a bare QPainter
//   drawing the same entities already flattened to device polylines;
// - a view of 1 % of a 1,000,000-entity drawing, rendered afresh each
//   time: only the entities the drawing's spatial index files near it are
//   visited; the pane first, alone and with the cache's margin after it.
#include "ScatteredCurves.h"
#include "cad/ui/CadPictureRender.h"

#include "cad/ui/CadPicture.h"
#include "drawing/document/CadDrawing.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kSheet = 10000.0;

// One drawing per size, kept across benchmarks.
CCadDrawing& SheetOf(int count)
{
    static std::map<int, std::unique_ptr<CCadDrawing>> drawings;
    std::unique_ptr<CCadDrawing>& held = drawings[count];
    if (!held) {
        held = std::make_unique<CCadDrawing>();
        auto curves = std::make_unique<CTLXCurves>();
        FillScatteredCurves(*curves, count, kSheet, 5, [](CTLXCurve&, int) {});
        held->SetCurves("bench", std::move(curves));
    }
    return *held;
}

CViewTransform Showing(const CBoundingBox& box, int width = kWidth, int height = kHeight)
{
    CViewTransform transform;
    transform.scaleY = -1.0;
    transform.FitBox(CDeviceRect{0, 0, width, height}, box, true, 0);
    return transform;
}

CBoundingBox Box(double left, double bottom, double right, double top)
{
    CBoundingBox box;
    box.SetFromCorners(left, bottom, right, top);
    return box;
}

// In bands as the view draws it; VELMORA_BANDED_RENDERING=0 draws it
// whole.
void DrawAsTheView(CCadPicture& picture, CCadDrawing& drawing, benchmark::State& state)
{
    picture.bands = CCadPicture::BandsFor(drawing.GetCurves()->GetCount());
    drawing.PrepareSimultaneousPaints(false);
    state.counters["bands"] = picture.bands;
}

// Arguments: the drawing's size; 1 when a dynamic element (a cross-hair)
// is drawn over the cache, so that the frame is composed; the window's
// device pixels per logical pixel, its device size full HD at each.
void BM_CadPanFrame(benchmark::State& state)
{
    CCadDrawing& drawing = SheetOf(static_cast<int>(state.range(0)));
    const int ratio = static_cast<int>(state.range(2));
    const int width = kWidth / ratio, height = kHeight / ratio;
    CBitmap window(kWidth, kHeight);
    window.SetDevicePixelRatio(ratio);
    CMemoryDC target(window);
    CCadPicture picture;
    DrawAsTheView(picture, drawing, state);
    const CViewTransform shown = Showing(Box(0, 0, kSheet, kSheet), width, height);
    const CCadPicture::Render render = RenderOf(drawing);
    const CCadPicture::Overlay crossHair = [width, height](CDC& dc) {
        dc.MoveTo(width / 2 - 20, height / 2);
        dc.LineTo(width / 2 + 21, height / 2);
        dc.MoveTo(width / 2, height / 2 - 20);
        dc.LineTo(width / 2, height / 2 + 21);
    };
    const CCadPicture::Overlay overlay = state.range(1) ? crossHair : CCadPicture::Overlay();
    picture.Paint(target, width, height, shown, RgbColor(255, 255, 255), render, overlay);
    const int renders = picture.RenderCount();
    int step = 0;
    for (auto _ : state) {
        CViewTransform panned = shown;
        panned.offsetX += ((step++ % 20) - 10) * 10 / shown.scaleX;
        picture.Paint(target, width, height, panned, RgbColor(255, 255, 255), render, overlay);
        target.Flush();
    }
    if (picture.RenderCount() != renders)
        state.SkipWithError("a pan inside the cache rendered");
}
BENCHMARK(BM_CadPanFrame)->ArgsProduct({{1000, 100000}, {0, 1}, {1, 2}})->Unit(benchmark::kMillisecond);

// The floor of a pan frame: one full-HD image drawn at an offset.
void BM_BareImageAtOffset(benchmark::State& state)
{
    QImage source(kWidth, kHeight, QImage::Format_RGB32);
    source.fill(Qt::white);
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(QPoint((step++ % 20) - 10, 3), source);
    }
}
BENCHMARK(BM_BareImageAtOffset)->Unit(benchmark::kMillisecond);

void BM_CadFullRepaint(benchmark::State& state)
{
    CCadDrawing& drawing = SheetOf(static_cast<int>(state.range(0)));
    CBitmap window(kWidth, kHeight);
    CMemoryDC target(window);
    CCadPicture picture;
    DrawAsTheView(picture, drawing, state);
    const CViewTransform shown = Showing(Box(0, 0, kSheet, kSheet));
    const CCadPicture::Render render = RenderOf(drawing);
    picture.Paint(target, kWidth, kHeight, shown, RgbColor(255, 255, 255), render, [](CDC&) {});
    for (auto _ : state) {
        picture.Invalidate();
        picture.Paint(target, kWidth, kHeight, shown, RgbColor(255, 255, 255), render, [](CDC&) {});
        target.Flush();
    }
}
BENCHMARK(BM_CadFullRepaint)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same entities as device polylines made once, drawn by QPainter alone
// into an image of the cache's size.
void BM_BareQPainterFlattened(benchmark::State& state)
{
    CCadDrawing& drawing = SheetOf(static_cast<int>(state.range(0)));
    const CViewTransform shown = Showing(Box(0, 0, kSheet, kSheet));
    std::vector<QPolygonF> paths;
    CTLXCurves& curves = *drawing.GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        CTLXCurve flat(0);
        CPointArray points;
        if (entity.GetKind() == CTLXCurve::kLine) {
            entity.GetVertexArray(points);
        } else {
            CTLXCurve::ApproximateAsPolyline(entity, flat, false, 0.1);
            flat.GetVertexArray(points);
        }
        QPolygonF path;
        for (int k = 0; k < points.GetSize(); ++k)
            path << QPointF((points.GetAt(k)->x - shown.offsetX) * shown.scaleX, (points.GetAt(k)->y - shown.offsetY) * shown.scaleY);
        paths.push_back(std::move(path));
    }
    QImage cache(kWidth * 3 / 2, kHeight * 3 / 2, QImage::Format_RGB32);
    for (auto _ : state) {
        cache.fill(Qt::white);
        QPainter painter(&cache);
        painter.translate(kWidth / 4, kHeight / 4);
        painter.setPen(QPen(Qt::black, 0));
        for (const QPolygonF& path : paths)
            painter.drawPolyline(path);
    }
}
BENCHMARK(BM_BareQPainterFlattened)->Arg(100000)->Unit(benchmark::kMillisecond);

// A window of a tenth of the sheet's side: 1 % of its area. The paint
// renders the pane's part of the cache; with margin, the margin the view
// renders on its next tick is rendered too.
void OnePercentView(benchmark::State& state, bool margin)
{
    CCadDrawing& drawing = SheetOf(static_cast<int>(state.range(0)));
    CBitmap window(kWidth, kHeight);
    CMemoryDC target(window);
    CCadPicture picture;
    DrawAsTheView(picture, drawing, state);
    const CViewTransform shown = Showing(Box(4500, 4500, 5500, 5500));
    const CCadPicture::Render render = RenderOf(drawing);
    picture.Paint(target, kWidth, kHeight, shown, RgbColor(255, 255, 255), render, [](CDC&) {});
    for (auto _ : state) {
        picture.Invalidate();
        picture.Paint(target, kWidth, kHeight, shown, RgbColor(255, 255, 255), render, [](CDC&) {});
        target.Flush();
        if (margin)
            picture.RenderMargin();
    }
    // What a paint visits: the entities filed near the pane, and near the
    // cache rendered around it.
    std::vector<int> near;
    drawing.GetSpatialIndex().Query(Box(shown.ToWorldX(0), shown.ToWorldY(kHeight), shown.ToWorldX(kWidth),
                                        shown.ToWorldY(0)),
                                    near);
    state.counters["in_pane"] = static_cast<double>(near.size());
    drawing.GetSpatialIndex().Query(Box(shown.ToWorldX(-kWidth / 4), shown.ToWorldY(kHeight * 5 / 4),
                                        shown.ToWorldX(kWidth * 5 / 4), shown.ToWorldY(-kHeight / 4)),
                                    near);
    state.counters["in_cache"] = static_cast<double>(near.size());
}

void BM_CadViewOnePercent(benchmark::State& state) { OnePercentView(state, false); }
BENCHMARK(BM_CadViewOnePercent)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CadViewOnePercentAndMargin(benchmark::State& state) { OnePercentView(state, true); }
BENCHMARK(BM_CadViewOnePercentAndMargin)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
