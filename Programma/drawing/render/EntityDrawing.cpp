/*
 * Takes one entity from the visibility tests to its pixels. DrawEntity rejects what is hidden,
 * outside the visible box or without finite extents, reduces a tiny entity to one pixel, and
 * otherwise picks line type and pen before it chooses between an infinite line, a sliver, a line
 * pattern and the drawing of the kind. Pen and colours travel in the context, so they are set
 * before any geometry is drawn. The rotated variant shares the size test but goes straight to the
 * drawing of the kind.
 */
#include "drawing/render/EntityDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/DrawnEntities.h"
#include "drawing/render/EntityMarkers.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/KindDrawing.h"
#include "drawing/render/LinePatternDrawing.h"

#include "drawing/entities/CamMarkerPoints.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

namespace {

// The device rectangle of the extents, left of right and top above bottom
// also in a mirrored view.
CDeviceRect DeviceRectOf(const CViewTransform& view, const CBoundingBox& extents)
{
    CDeviceRect rect = view.BoxToRect(extents);
    // A mirrored view can give left 300 and right 100. Unswapped, the width would be negative and
    // count as less than two pixels, so a large entity could end up as a single dot.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    return rect;
}

bool IsFinite(const CBoundingBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
           std::isfinite(box.bottom);
}

// Accepts null and answers false for it, so callers need no test of their own before they read the
// view.
bool IsUsableView(const CViewTransform* view)
{
    return view && std::isfinite(view->scaleX) && std::isfinite(view->scaleY) && !ExactlyEqual(view->scaleX, 0.0) &&
           !ExactlyEqual(view->scaleY, 0.0) && std::isfinite(view->offsetX) && std::isfinite(view->offsetY);
}

const CTLXLayer* LayerOf(const CDrawContext& context, const CTLXCurve& entity)
{
    if (!context.GetLayers())
        return nullptr;
    return &context.GetLayers()->GetLayer(entity.GetLayer());
}

// Printing shows the printable layers (also when off); the screen the ones
// that are on.
bool PassesLayerTest(const CDrawContext& context, const CTLXCurve& entity, const CTLXLayer* layer)
{
    // Without a layer table there is nothing to hide an entity. Block contents pass too, whatever
    // their own layer says.
    if (!layer || context.GetBlockContext().inside || context.Settings().skipLayerTest ||
        entity.GetKind() == CTLXCurve::kPrintArea)
        return true;
    return context.IsPrinting() ? layer->m_print != 0 : layer->m_on != 0;
}

bool ShowsSelected(const CDrawContext& context, const CTLXCurve& entity)
{
    return entity.IsSelected() && context.Settings().drawSelection && !context.IsPrinting();
}

void SelectPen(CDrawContext& context, const CTLXCurve& entity)
{
    // Selection wins over the owner's pen, and that over the entity's own. Style 0 is PS_SOLID, so
    // an owner pen that is solid with width 0 counts as no owner pen.
    const CTLXCurve::OwnerState& owner = entity.GetOwnerState();
    if (ShowsSelected(context, entity))
        context.SetPen(PS_DOT, 0, context.ResolveColor(entity));
    else if (owner.penStyle != 0 || owner.penWidth != 0)
        context.SetPen(owner.penStyle, owner.penWidth, context.ResolveColor(entity));
    else
        context.SelectEntityPen(entity);
}

// Construction lines from edge to edge of the visible box, rays from their
// base point to the edge on their side.
void DrawInfiniteLine(CDrawContext& context, const CTLXCurve& entity)
{
    const CBoundingBox* box = context.Settings().visibleBox;
    const GK_CURVE* record = entity.GetGeometry(0);
    GK_POINT p0, p1;
    // The visible box supplies the far ends, so without one nothing is drawn.
    if (!box || !record || !gk_curve_start_point(record, &p0) || !gk_curve_end_point(record, &p1))
        return;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    // Stepping along the longer axis keeps the divisor the larger of the two differences. For p0
    // (0, 0), p1 (1, 4) and a box from y -8 to 8, the ends are (-2, -8) and (2, 8).
    const bool alongY = std::fabs(dx) < std::fabs(dy);
    // The divisor below; only zero breaks it.
    if (ExactlyEqual(alongY ? dy : dx, 0.0))
        return;
    GK_POINT a, b;
    if (alongY) {
        a = {p0.x + (box->bottom - p0.y) * dx / dy, box->bottom};
        b = {p0.x + (box->top - p0.y) * dx / dy, box->top};
    } else {
        a = {box->left, p0.y + (box->left - p0.x) * dy / dx};
        b = {box->right, p0.y + (box->right - p0.x) * dy / dx};
    }
    GK_POINT from = a;
    GK_POINT to = b;
    if (entity.GetKind() == CTLXCurve::kRay) {
        from = p0;
        const double sideA = alongY ? a.y - p0.y : a.x - p0.x;
        // The end is the edge point that lies on the ray's side of its base. With the base at x 5,
        // dx -1 and a box from 0 to 10, sideA is -5; both signs are negative, so the ray runs to
        // a, the left edge.
        to = (sideA > 0) == ((alongY ? dy : dx) > 0) ? a : b;
    }
    const CViewTransform& view = *context.Settings().view;
    context.Settings().dc->MoveTo(view.ToDeviceX(from.x), view.ToDeviceY(from.y));
    context.Settings().dc->LineTo(view.ToDeviceX(to.x), view.ToDeviceY(to.y));
}

bool DrawnAsSliver(CDrawContext& context, const CTLXCurve& entity, const CDeviceRect& rect,
                   const CLineType* lineType)
{
    const int64_t width = rect.Width();
    const int64_t height = rect.Height();
    // Only a rectangle that is flat in exactly one direction qualifies. Start points also rule it
    // out, because DrawEntity collects them only when this returns false.
    if ((width < 1) == (height < 1) || lineType || entity.GetKind() >= CTLXCurve::kRegion ||
        context.Settings().showStartPoints)
        return false;
    CDC& dc = *context.Settings().dc;
    if (width < 1) {
        dc.MoveTo(rect.left, rect.bottom);
        dc.LineTo(rect.left, rect.top);
    } else {
        dc.MoveTo(rect.right, rect.top);
        dc.LineTo(rect.left, rect.top);
    }
    return true;
}

bool UsesLinePattern(const CTLXCurve& entity, const CLineType* lineType)
{
    // A solid line type still needs the pattern when it carries symbols; without symbols the plain
    // drawing of the kind does.
    return lineType && IsPatternableKind(entity.GetKind()) &&
           (!lineType->m_solid || lineType->m_symbols.GetSize() > 0);
}

}  // namespace

bool IsPatternableKind(int kind)
{
    // The middle test covers a range of kind values, so a kind numbered between kArc and
    // kEllipticalArc becomes patternable without being named here.
    return kind == CTLXCurve::kLine || (kind >= CTLXCurve::kArc && kind <= CTLXCurve::kEllipticalArc) ||
           kind == CTLXCurve::kSmartShape;
}

void DrawEntity(CDrawContext& context, const CTLXCurve& entity)
{
    // A dimension's parts are made again as it is drawn; its extents and
    // grips are read under the same lock, so a thread drawing it beside
    // another never reads them half made.
    std::unique_lock<std::mutex> dimensionLock;
    if (entity.IsDimension())
        if (const auto* dim = entity.GetKindDataAs<CDimData>())
            dimensionLock = dim->m_drawingLock.Take();
    // Cleared first so that every early return below, the single pixel included, leaves the entity
    // marked as not drawn.
    entity.SetVisible(false);
    if (!context.Settings().dc || !IsUsableView(context.Settings().view))
        return;
    const CTLXLayer* layer = LayerOf(context, entity);
    if (!PassesLayerTest(context, entity, layer))
        return;
    CBoundingBox extents;
    entity.GetExtents(extents);
    // Infinite entities skip the tests of finite extents, visible box and size; DrawInfiniteLine
    // cuts them to the box instead.
    const bool infinite = entity.IsInfinite();
    if (!infinite && !IsFinite(extents))
        return;
    if (context.Settings().visibleBox && !infinite && !extents.Intersects(*context.Settings().visibleBox))
        return;
    if (!entity.GetGeometry(1) || (infinite && !context.Settings().drawInfiniteLines))
        return;
    const CDeviceRect rect = DeviceRectOf(*context.Settings().view, extents);
    // Anything under two pixels both ways becomes one dot and ends here, with no grips and no word
    // to the listener. Points and selected entities go on, so their markers still appear at any
    // zoom.
    if (rect.Width() < 2 && rect.Height() < 2 && !infinite &&
        entity.GetKind() != CTLXCurve::kPoint && !entity.IsSelected()) {
        context.Settings().dc->SetPixel(rect.left, rect.top, context.ResolveColor(entity));
        return;
    }
    entity.SetVisible(true);
    CLineType* lineType = context.SelectLineType(entity);
    SelectPen(context, entity);

    CPointArray startPoints;
    if (infinite) {
        DrawInfiniteLine(context, entity);
    } else if (!DrawnAsSliver(context, entity, rect, lineType)) {
        bool patterned = false;
        if (UsesLinePattern(entity, lineType)) {
            // Reads the colour of the pen that SelectPen has just set, so it can't move above that
            // call.
            context.SetOverrideColor(context.GetPenColor());
            patterned = DrawWithLinePattern(context, entity, *lineType);
        }
        // Also reached when the pattern drawing reports false, so the entity is then drawn
        // plainly.
        if (!patterned)
            DrawKind(context, entity);
        if (context.Settings().showStartPoints) {
            CollectCamStartPoints(entity, startPoints);
            // Refreshes the direction markers that DrawCamMarkers reads from the entity below; the
            // start points reach it through the local list, which stays empty for infinite
            // entities.
            UpdateDirectionMarkers(entity, context.Resources().unitFactor);
        }
    }
    if (context.Settings().drawn)
        context.Settings().drawn->Add(entity, layer);
    // Markers come after the geometry so that they lie on top of it.
    DrawEntityGrips(context, entity);
    DrawCamMarkers(context, entity, startPoints);
    DrawBridges(context, entity);
}

// Makes no layer or visible box test, leaves the drawn flag alone and tells no listener; the
// caller decides what is shown. Infinite entities are skipped.
void DrawEntityRotated(CDrawContext& context, const CTLXCurve& entity, double cosine, double sine)
{
    if (!context.Settings().dc || !IsUsableView(context.Settings().view) || entity.IsInfinite())
        return;
    CBoundingBox extents;
    entity.GetExtents(extents);
    if (!IsFinite(extents))
        return;
    // The size is measured on the extents as stored, before the turn.
    const CDeviceRect rect = DeviceRectOf(*context.Settings().view, extents);
    if (rect.Width() < 2 && rect.Height() < 2 && entity.GetKind() != CTLXCurve::kPoint &&
        !entity.IsSelected()) {
        context.Settings().dc->SetPixel(rect.left, rect.top, context.ResolveColor(entity));
        return;
    }
    if (entity.IsSelected())
        context.SetPen(PS_DOT, 0, context.ResolveColor(entity));
    else
        context.SelectEntityPen(entity);
    DrawKindRotated(context, entity, cosine, sine);
}
