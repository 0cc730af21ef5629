/*
 * Draws one entity by looking up its kind in a table of handlers, which turn drawing coordinates
 * into device ones through the context's view and draw on its device context. Simple kinds are
 * drawn here from their geometry records, while texts, dimensions, images and references go to
 * their own modules. Geometry slot 1 holds the record that lines, arcs, circles and polylines are
 * drawn from, and slot 0 the one used when splines and ellipses cannot be output as curves. The
 * rotated variant bypasses the table: it turns a copy of the record and chooses the drawing call
 * by the copy's tag.
 */
#include "drawing/render/KindDrawing.h"

#include "drawing/render/DimensionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/PlacedDrawing.h"
#include "drawing/render/PointDrawing.h"
#include "drawing/render/RasterDrawing.h"
#include "drawing/render/RegionFill.h"
#include "drawing/render/RichTextDrawing.h"
#include "drawing/render/TextDrawing.h"
#include "drawing/render/TextPathDrawing.h"

#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"

#include <array>
#include <cmath>

namespace {

constexpr double kFullTurn = 6.283185307179586;

CDC& Dc(CDrawContext& context) { return *context.Settings().dc; }
const CViewTransform& View(CDrawContext& context) { return *context.Settings().view; }

void DrawLine(CDrawContext& context, const CTLXCurve& entity)
{
    GK_POINT a, b;
    const GK_CURVE* record = entity.GetGeometry(1);
    // Both ends are read before the pen moves, so an unreadable record leaves nothing half drawn.
    if (!gk_curve_start_point(record, &a) || !gk_curve_end_point(record, &b))
        return;
    Dc(context).MoveTo(View(context).ToDeviceX(a.x), View(context).ToDeviceY(a.y));
    Dc(context).LineTo(View(context).ToDeviceX(b.x), View(context).ToDeviceY(b.y));
}

void DrawOwnGeometry(CDrawContext& context, const CTLXCurve& entity)
{
    DrawGeometry(Dc(context), View(context), entity.GetGeometry(1));
}

void DrawProcessingGeometry(CDrawContext& context, const CTLXCurve& entity)
{
    DrawGeometry(Dc(context), View(context), entity.GetGeometry(0));
}

void DrawCircle(CDrawContext& context, const CTLXCurve& entity)
{
    GK_POINT centre;
    double radius = 0.0, start = 0.0, sweep = 0.0;
    int32_t direction = 1;
    if (!gk_arc_read(entity.GetGeometry(1), &centre, &radius, &start, &sweep, &direction))
        return;
    // The record's start angle is kept, but a full turn replaces its sweep and direction, so the
    // circle closes whatever span the record holds.
    DrawArcSpan(Dc(context), View(context), centre.x, centre.y, radius, start, kFullTurn, 1, true);
}

// An ellipse marked to show its frame draws the rectangle of its axes.
bool DrawEllipseFrame(CDrawContext& context, const CTLXCurve& entity)
{
    // This word of the owner state is the mark for showing the frame. False means the entity is
    // not such an ellipse, and the caller goes on to its approximated geometry.
    if (entity.GetKind() != CTLXCurve::kEllipse || entity.GetOwnerState().sevenWords[4] == 0)
        return false;
    GK_POINT centre;
    double first = 0.0, second = 0.0, angle = 0.0;
    // Still true when the record cannot be read: the ellipse is marked, so the caller must not
    // draw its outline in place of the frame.
    if (!gk_ellipse_get(entity.GetGeometry(1), &centre, &first, &second, &angle))
        return true;
    // An angle within tolerance counts as exactly zero, which keeps the sides of an unturned frame
    // parallel to the axes.
    const double c = std::fabs(angle) > kAngleTolRad ? std::cos(angle) : 1.0;
    const double s = std::fabs(angle) > kAngleTolRad ? std::sin(angle) : 0.0;
    const double corners[5][2] = {{-first, -second}, {first, -second}, {first, second}, {-first, second},
                                  {-first, -second}};
    for (int i = 0; i < 5; ++i) {
        // The corner is turned about the centre. With half axes 3 and 2, centre (10, 5) and a
        // quarter turn, the corner (3, 2) lands at (8, 8). The fifth corner repeats the first to
        // close the rectangle.
        const double x = centre.x + corners[i][0] * c - corners[i][1] * s;
        const double y = centre.y + corners[i][0] * s + corners[i][1] * c;
        const CPoint at{View(context).ToDeviceX(x), View(context).ToDeviceY(y)};
        if (i == 0)
            Dc(context).MoveTo(at);
        else
            Dc(context).LineTo(at);
    }
    return true;
}

// While a spline is dragged by a grip: lines from its end fit points to the
// two grips of its cache (the tangent handles).
void DrawSplineDragHandles(CDrawContext& context, const CTLXCurve& entity)
{
    const CCurveSplineData* spline = entity.GetSplineData();
    const CPointArray& grips = entity.GetGripPoints();
    // The two grips pair with the first and last fit points by position, so any other number of
    // grips draws no handles. With a single fit point both handles start from it.
    if (!entity.IsDragged() || !spline || spline->m_points.IsEmpty() || grips.GetSize() != 2)
        return;
    const CPointArray& fit = spline->m_points;
    const CPoint2D* ends[2][2] = {{fit.GetAt(0), grips.GetAt(0)},
                                  {fit.GetAt(fit.GetSize() - 1), grips.GetAt(1)}};
    for (const auto& handle : ends) {
        Dc(context).MoveTo(View(context).ToDeviceX(handle[0]->x), View(context).ToDeviceY(handle[0]->y));
        Dc(context).LineTo(View(context).ToDeviceX(handle[1]->x), View(context).ToDeviceY(handle[1]->y));
    }
}

// Splines and ellipses go to paper as curves where they can; an ellipse
// showing its frame draws the frame instead.
bool DrawAsCurves(CDrawContext& context, const CTLXCurve& entity)
{
    const GK_CURVE* record = entity.GetGeometry(1);
    switch (entity.GetKind()) {
    case CTLXCurve::kSpline: return DrawSplineAsCurves(Dc(context), View(context), record);
    case CTLXCurve::kEllipse:
        return entity.GetOwnerState().sevenWords[4] == 0 &&
               DrawEllipseAsCurves(Dc(context), View(context), record, 0.0, kFullTurn);
    case CTLXCurve::kEllipticalArc: {
        const auto* arc = entity.GetKindDataAs<CCurveEllipseArcData>();
        // Without its angle data the arc reports false, and DrawCurved falls back to the
        // approximated geometry.
        return arc && DrawEllipseAsCurves(Dc(context), View(context), record, arc->m_startAngle, arc->m_endAngle);
    }
    default: return false;
    }
}

void DrawCurved(CDrawContext& context, const CTLXCurve& entity)
{
    // The order matters: curve output is tried first, then the frame, and the approximation is
    // drawn when both decline. A marked ellipse is declined by DrawAsCurves and so reaches the
    // frame.
    const bool asCurves = DrawAsCurves(context, entity);
    if (!asCurves && !DrawEllipseFrame(context, entity))
        DrawProcessingGeometry(context, entity);
    if (entity.GetKind() == CTLXCurve::kSpline)
        DrawSplineDragHandles(context, entity);
}

// The fill first, then the outline and holes in the entity's pen when the
// boundary is shown.
void DrawRegion(CDrawContext& context, const CTLXCurve& entity)
{
    // The pen is noted before the fill, which draws through the same context, so that the outline
    // can be given the entity's pen again afterwards.
    const int32_t style = context.GetPenStyle();
    const int32_t width = context.GetPenWidth();
    const COLORREF color = context.GetPenColor();
    DrawRegionFill(context, entity);
    const auto* region = entity.GetKindDataAs<CRegionData>();
    // In this method the flag decides about the outline alone, as the fill has already been asked
    // for. An entity without region data still gets its boundaries drawn.
    if (region && !region->m_hatchVisible)
        return;
    context.MarkPenStale();
    context.SetPen(style, width, color);
    DrawRegionBoundaries(context, entity);
}

// Fills the table slots of kinds that need no drawing here, so DrawKind can call an entry without
// testing it for null. A new kind needs its entry at its own index and a larger table size, since
// a slot without an initialiser would hold a null pointer.
void DrawNothing(CDrawContext&, const CTLXCurve&) {}

using KindHandler = void (*)(CDrawContext&, const CTLXCurve&);

// Indexed by kind, 0 to 28.
constexpr std::array<KindHandler, 29> kKindHandlers = {
    DrawNothing,             // 0
    DrawLine,                // 1 line
    DrawNothing,             // 2, 3: infinite lines are drawn before
    DrawNothing,
    DrawOwnGeometry,         // 4 arc
    DrawCircle,              // 5
    DrawOwnGeometry,         // 6 polyline
    DrawCurved,              // 7 spline
    DrawCurved,              // 8 ellipse
    DrawCurved,              // 9 elliptical arc
    DrawPoint,               // 10
    DrawProcessingGeometry,  // 11 smart shape
    DrawRegion,              // 12
    DrawText,                // 13
    DrawText14,              // 14
    DrawMetafileText,        // 15
    DrawRasterImage,         // 16
    DrawDimension,           // 17-23 dimensions
    DrawDimension,
    DrawDimension,
    DrawDimension,
    DrawDimension,
    DrawDimension,
    DrawDimension,
    DrawNothing,             // 24
    DrawBlockReference,      // 25
    DrawText,                // 26 attribute
    DrawXRef,                // 27
    DrawPrintArea,           // 28
};

}  // namespace

void DrawKind(CDrawContext& context, const CTLXCurve& entity)
{
    const int kind = entity.GetKind();
    // A kind outside the table is passed over silently; the check must come before the index is
    // used.
    if (kind >= 0 && kind < int(kKindHandlers.size()))
        kKindHandlers[size_t(kind)](context, entity);
}

void DrawKindRotated(CDrawContext& context, const CTLXCurve& entity, double cosine, double sine)
{
    const int kind = entity.GetKind();
    const GK_POINT origin{0.0, 0.0};
    const GK_CURVE* source = nullptr;
    // Slot 0 is taken for the approximated kinds and slot 1 for the rest. Curve output, ellipse
    // frames, drag handles and region fills have no part in the turned drawing, and kinds not
    // listed draw nothing.
    switch (kind) {
    case CTLXCurve::kLine:
    case CTLXCurve::kArc:
    case CTLXCurve::kPolyline:
    case CTLXCurve::kCircle: source = entity.GetGeometry(1); break;
    case CTLXCurve::kSpline:
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
    case CTLXCurve::kSmartShape: source = entity.GetGeometry(0); break;
    case CTLXCurve::kRegion: source = entity.GetGeometry(1); break;
    default: return;
    }
    if (!source)
        return;
    // The turned copy belongs to this pointer and is released on return, while the entity's own
    // record stays unturned.
    const GkCurvePtr turned(gk_curve_rotated_copy(source, &origin, cosine, sine));
    if (!turned)
        return;
    CDC& dc = Dc(context);
    const CViewTransform& view = View(context);
    // The tag of the record decides from here on, not the kind of the entity, because kinds with
    // different slots can share a form of record.
    if (turned->tag == GK_TAG_LINE) {
        GK_POINT a, b;
        if (gk_curve_start_point(turned.get(), &a) && gk_curve_end_point(turned.get(), &b)) {
            dc.MoveTo(view.ToDeviceX(a.x), view.ToDeviceY(a.y));
            dc.LineTo(view.ToDeviceX(b.x), view.ToDeviceY(b.y));
        }
    } else if (turned->tag == GK_TAG_ARC) {
        GK_POINT centre;
        double radius = 0.0, start = 0.0;
        if (gk_arc_read(turned.get(), &centre, &radius, &start, nullptr, nullptr))
            DrawArcSpan(dc, view, centre.x, centre.y, radius, start, kFullTurn, 1, true);
    } else {
        DrawGeometry(dc, view, turned.get());
    }
}
