#pragma once

#include "drawing/render/DrawContext.h"
#include "drawing/render/DrawnEntities.h"

#include "drawing/styles/ColorPalette.h"

#include "core/ViewTransform.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "support/DrawingProbe.h"

#include <memory>
#include <vector>

constexpr COLORREF kWhite = RgbColor(255, 255, 255);
constexpr COLORREF kBlack = RgbColor(0, 0, 0);

// A white bitmap with a drawing context at scale 1 whose world origin is
// the bitmap's centre (y up).
struct RenderSurface
{
    explicit RenderSurface(int width = 200, int height = 160) : bitmap(width, height)
    {
        bitmap.Fill(kWhite);
        dc = std::make_unique<CMemoryDC>(bitmap);
        view.scaleX = 1.0;
        view.scaleY = -1.0;
        view.offsetX = -width / 2.0;
        view.offsetY = height / 2.0;
        context.ChangeSettings().dc = dc.get();
        context.ChangeSettings().view = &view;
        context.ChangeResources().palette = &palette;
        context.Begin();
    }
    ~RenderSurface()
    {
        if (context.IsActive())
            context.End();
    }
    const CBitmap& Pixels()
    {
        dc->Flush();
        return bitmap;
    }
    COLORREF At(int x, int y)
    {
        dc->Flush();
        return bitmap.GetPixel(x, y);
    }
    // The device pixel of a world point.
    int X(double x) const { return view.ToDeviceX(x); }
    int Y(double y) const { return view.ToDeviceY(y); }

    CBitmap bitmap;
    std::unique_ptr<CMemoryDC> dc;
    CViewTransform view;
    CColorPalette palette;
    CDrawContext context;
};

// The entities a paint reports drawn, in order, with their layers.
struct DrawnRecorder : IDrawnEntities
{
    void Add(const CTLXCurve& entity, const CTLXLayer* layer) override
    {
        entities.push_back(&entity);
        layers.push_back(layer);
    }
    std::vector<const CTLXCurve*> entities;
    std::vector<const CTLXLayer*> layers;
};
