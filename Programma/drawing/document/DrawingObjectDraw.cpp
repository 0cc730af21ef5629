#include "drawing/document/DrawingObject.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawingResourcesScope.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

void CDrawingObject::PaintEntities(CDrawContext& context, bool collectDrawn, const std::function<void()>& over)
{
    CTLXCurves& curves = *GetCurves();
    if (!m_visible || curves.GetCount() == 0)
        return;
    const GkToleranceScope tolerance = OpenToleranceScope();
    if (context.Settings().visibleBox) {
        CBoundingBox extents;
        GetExtents(extents);
        if (!extents.Intersects(*context.Settings().visibleBox))
            return;
    }
    CDrawingResourcesScope scope(context, curves);
    context.ChangeResources().symbols = &GetSymbols();
    context.ChangeResources().palette = &GetPalette();
    context.ChangeResources().lineWeights = &GetLineWeights();
    if (!collectDrawn)
        context.ChangeSettings().drawn = nullptr;
    GetPalette().SetBackgroundColors(context.IsDarkBackground());
    const bool began = !context.IsActive();
    if (began && !context.Begin())
        return;
    if (const CBoundingBox* visible = context.Settings().visibleBox) {
        // Only the entities the index files near the view are visited.
        std::vector<int> positions;
        const CBoundingBox* indexed = context.Settings().indexBox;
        GetSpatialIndex().Query(indexed ? *indexed : *visible, positions);
        DrawCurvesAt(context, curves, positions);
    } else {
        DrawCurves(context, curves);
    }
    if (over)
        over();
    if (began)
        context.End();
}
