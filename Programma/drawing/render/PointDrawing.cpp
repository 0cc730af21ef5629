/*
 * Draws a point in one of two ways, chosen by m_sizeMode. Mode 0 paints straight in device pixels
 * at each call; other modes build a pattern path in drawing units, leave it with the entity and
 * replay it. Either way a nonzero style looks up the symbol named by the label first and falls
 * back to a mark when none is found. Drawing also records in m_drawnSize, through const point
 * data, how large a mark came out in drawing units.
 */
#include "drawing/render/PointDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/PatternPathDrawing.h"
#include "drawing/render/SymbolDrawing.h"

#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurve.h"

#include "core/ProgramOptions.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace {

constexpr int kCrossBefore = 3;  // pixels of a cross sized in drawing units
// One more than before the centre, because LineTo leaves out its end pixel.
constexpr int kCrossAfter = 4;
constexpr int kDrawnSizePixels = 2;

// Several threads may draw the point at once, all at the same view.
void RecordDrawnSize(const CCurvePointData& data, const CViewTransform& view)
{
    // Relaxed order is enough: the number stands alone, and threads drawing at the same view store
    // the same value.
    std::atomic_ref<double>(data.m_drawnSize)
        .store(std::fabs(view.ToWorldLengthX(kDrawnSizePixels)), std::memory_order_relaxed);
}

// Colour and dotted overrides of a point's drawing, put back afterwards.
class PointOverrides
{
public:
    PointOverrides(CDrawContext& context, bool selected)
        : m_context(context),
          m_byLayer(context.IsOverrideByLayer()),
          m_color(context.GetOverrideColor()),
          m_dotted(context.AreDottedPens())
    {
        // Takes over the colour of the pen already selected, so the point's pen must be set before
        // this object is made.
        context.SetOverrideColor(context.GetPenColor());
        context.SetOverrideByLayer(true);
        if (selected)
            context.SetDottedPens(true);
    }
    ~PointOverrides()
    {
        m_context.SetOverrideByLayer(m_byLayer);
        m_context.SetOverrideColor(m_color);
        m_context.SetDottedPens(m_dotted);
    }
    PointOverrides(const PointOverrides&) = delete;
    PointOverrides& operator=(const PointOverrides&) = delete;

private:
    CDrawContext& m_context;
    bool m_byLayer;
    COLORREF m_color;
    bool m_dotted;
};

void DrawCross(CDC& dc, int x, int y, int half)
{
    // The extra 1 makes up for the end pixel LineTo leaves out: with x = 10 and half = 3 the
    // stroke covers 7 to 13.
    dc.MoveTo(x - half, y);
    dc.LineTo(x + half + 1, y);
    dc.MoveTo(x, y - half);
    dc.LineTo(x, y + half + 1);
}

void DrawDot(CDrawContext& context, int x, int y)
{
    const int width = context.GetForcedLineWidth();
    const COLORREF color = context.Settings().forcedColor != kNoColor ? context.Settings().forcedColor : context.GetPenColor();
    // The forced width serves as the dot's diameter, so it is suspended while the one-pixel
    // outline pen is selected and restored at the end.
    context.SetForcedLineWidth(-1);
    context.SetPen(PS_SOLID, 1, color);
    context.SetBrush(color);
    context.Settings().dc->Ellipse(x - width / 2, y - width / 2, x + width / 2, y + width / 2);
    context.SetForcedLineWidth(width);
}

void DrawScreenSized(CDrawContext& context, const CTLXCurve& entity, const CCurvePointData& data, double x, double y)
{
    CDC& dc = *context.Settings().dc;
    const CViewTransform& view = *context.Settings().view;
    const int deviceX = view.ToDeviceX(x);
    const int deviceY = view.ToDeviceY(y);
    PointOverrides overrides(context, entity.IsSelected());
    if (data.m_style != 0) {
        if (CSymbol* symbol = context.FindSymbol(data.m_label)) {
            // Without a visible box the size is a drawing length, else a
            // share of the surface.
            const CDrawSettings& settings = context.Settings();
            const int32_t rows = settings.deviceRows > 0 ? settings.deviceRows : dc.GetDeviceCaps(VERTRES);
            const int32_t columns = settings.deviceColumns > 0 ? settings.deviceColumns : dc.GetDeviceCaps(HORZRES);
            // With a visible box m_size is a percentage of the mean of columns and rows: 800 by
            // 600 at size 2 gives 1400 * 2 * 0.005 + 0.5 = 14.5, which truncates to 14. The 0.5
            // makes that truncation a rounding.
            const double size = !settings.visibleBox ? view.ToDeviceLengthX(data.m_size)
                                                     : (columns + rows) * data.m_size * 0.005 + 0.5;
            DrawSymbolInContext(context, *symbol, deviceX, deviceY, size, data.m_rotation);
            data.m_drawnSize = std::fabs(view.ToWorldLengthX(int32_t(size)));
            return;
        }
    }
    if (context.IsToolpathMode() && context.GetForcedLineWidth() >= 1)
        DrawDot(context, deviceX, deviceY);
    else
        DrawCross(dc, deviceX, deviceY, g_DrawingOptions.m_DimPunto);
    RecordDrawnSize(data, view);
}

void BuildWorldSizedPath(CDrawContext& context, CPatternPath& path, const CCurvePointData& data, double x,
                         double y)
{
    const CViewTransform& view = *context.Settings().view;
    if (data.m_style != 0) {
        if (CSymbol* symbol = context.FindSymbol(data.m_label)) {
            AppendSymbolToPatternPath(*symbol, path, x, y, data.m_size, data.m_rotation);
            return;
        }
    }
    // The arms are fixed in drawing units by the view in use when the path is built: at 2 pixels a
    // unit they are 1.5 and 2 units long.
    const double before = std::fabs(view.ToWorldLengthX(kCrossBefore));
    const double after = std::fabs(view.ToWorldLengthX(kCrossAfter));
    // Colour -1 is resolved at replay to the context's override colour, so the path itself holds
    // no colour of the entity.
    path.AddLine(x - before, y, x + after, y, -1);
    path.AddLine(x, y - before, x, y + after, -1);
    RecordDrawnSize(data, view);
}

}  // namespace

void DrawPoint(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* data = entity.GetKindDataAs<CCurvePointData>();
    GK_POINT centre;
    // The point's position is read as the centre of its arc geometry; a record that yields no
    // centre draws nothing.
    if (!context.Settings().showPoints || !data || !gk_arc_get_centre(entity.GetGeometry(1), &centre))
        return;
    if (data->m_sizeMode == 0) {
        DrawScreenSized(context, entity, *data, centre.x, centre.y);
        return;
    }
    const CPatternPath* path = entity.GetPatternPath();
    if (!path) {
        auto built = std::make_unique<CPatternPath>();
        BuildWorldSizedPath(context, *built, *data, centre.x, centre.y);
        // Ownership of the new path passes to the entity, so the returned pointer is the one to
        // draw from; built is empty after the move.
        path = entity.RemakePatternPath(nullptr, std::move(built));
    }
    const COLORREF pattern = context.GetOverrideColor();
    // The path's negative colour indices draw in the override colour, so it holds the entity's
    // colour for the replay and is then put back.
    context.SetOverrideColor(context.ResolveColor(entity));
    DrawPatternPath(context, *path, &entity);
    context.SetOverrideColor(pattern);
}
