#pragma once

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <benchmark/benchmark.h>

// Paints the drawing into a full-HD bitmap showing `shown`, as a view does
// with the drawing's line types and hatch patterns. The first paint builds
// the entities' caches (approximations, dash patterns, hatch lines); the
// view repaints after that, once per iteration.
inline void PaintRepeatedly(benchmark::State& state, CTLXCurves& drawing, const CBoundingBox& shown)
{
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    CBitmap bitmap(kWidth, kHeight);
    CMemoryDC dc(bitmap);
    CColorPalette palette;
    CViewTransform view;
    view.FitBox(CDeviceRect{0, 0, kWidth, kHeight}, shown, true, 0);
    CBoundingBox visible;
    view.RectToBox(CDeviceRect{0, 0, kWidth, kHeight}, visible);
    auto paint = [&] {
        bitmap.Fill(RgbColor(255, 255, 255));
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeSettings().visibleBox = &visible;
        context.ChangeResources().palette = &palette;
        context.ChangeResources().lineTypes = &drawing.GetLineTypes();
        context.ChangeResources().hatchPatterns = &drawing.GetHatchStyles();
        context.Begin();
        DrawCurves(context, drawing);
        context.End();
        dc.Flush();
    };
    paint();
    for (auto _ : state)
        paint();
}
