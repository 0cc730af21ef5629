/*
 * Paints a drawing's curves into a draw context, either all of them or, when the context has a
 * visible box, those the spatial index returns for it. PaintEntities tests visibility and extents
 * first, then lends the drawing's symbols, palette and line weights to the context.
 * PrepareSimultaneousPaints asks in advance for the extents, index and background colours that a
 * paint asks for as well.
 */
#include "drawing/document/DrawingObject.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawingResourcesScope.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

#include <algorithm>
#include <iterator>

namespace {

// What is sized as a share of the picture may reach a part of it from
// anywhere in the picture: a part draws all of it that the picture shows,
// in the drawing's order.
void AddPictureSized(const CEntitySpatialIndex& index, const CBoundingBox& visible, std::vector<int>& positions)
{
    std::vector<int> sized;
    index.QueryPictureSized(visible, sized);
    std::vector<int> merged;
    merged.reserve(positions.size() + sized.size());
    // Both lists must be ascending for the union to work. A position in both comes out once: 1, 4,
    // 7 with 4, 5 gives 1, 4, 5, 7.
    std::set_union(positions.begin(), positions.end(), sized.begin(), sized.end(), std::back_inserter(merged));
    positions = std::move(merged);
}

}  // namespace

void CDrawingObject::PrepareSimultaneousPaints(bool darkBackground)
{
    CBoundingBox extents;
    GetExtents(extents);
    GetSpatialIndex();
    GetPalette().SetBackgroundColors(darkBackground);
}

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
    // Only the call that opened the context ends it; one already active stays open for its caller.
    const bool began = !context.IsActive();
    if (began && !context.Begin())
        return;
    if (const CBoundingBox* visible = context.Settings().visibleBox) {
        // Only the entities the index files near the view are visited.
        const CEntitySpatialIndex& index = GetSpatialIndex();
        std::vector<int> positions;
        // An index box, when given, replaces the visible box in the query, so picture-sized
        // entities filed outside it have to be added separately.
        const CBoundingBox* indexed = context.Settings().indexBox;
        index.Query(indexed ? *indexed : *visible, positions);
        if (indexed && index.GetPictureSizedCount() > 0)
            AddPictureSized(index, *visible, positions);
        DrawCurvesAt(context, curves, positions);
    } else {
        DrawCurves(context, curves);
    }
    // Runs on top of the curves while the context is still active. The early returns above skip
    // it, so a hidden or empty drawing gets no call.
    if (over)
        over();
    if (began)
        context.End();
}
