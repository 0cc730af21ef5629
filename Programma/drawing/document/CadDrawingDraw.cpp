#include "drawing/document/CadDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawingResourcesScope.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

void CCadDrawing::Draw(CDrawContext& context)
{
    CTLXCurves& curves = *GetCurves();
    if (!m_visible || curves.GetCount() == 0)
        return;
    if (context.m_pVisibleBox) {
        CBoundingBox extents;
        GetExtents(extents);
        if (!extents.Intersects(*context.m_pVisibleBox))
            return;
    }
    CDrawingResourcesScope scope(context, curves);
    context.m_pSymbols = &GetSymbols();
    context.m_pPalette = &GetPalette();
    context.m_pLineWeights = &GetLineWeights();
    if (!m_contextCollectorEnabled)
        context.m_pDrawn = nullptr;
    GetPalette().SetBackgroundColors(context.m_darkBackground != 0);
    const bool began = !context.IsActive();
    if (began && !context.Begin())
        return;
    DrawCurves(context, curves);
    if (began)
        context.End();
}

void CCadDrawing::DrawWithRaster(CDrawContext& context, int greyLevel)
{
    DrawRasterImage(context, greyLevel);
    Draw(context);
}
