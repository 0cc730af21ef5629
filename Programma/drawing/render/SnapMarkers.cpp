/*
 * Draws snap and tracking markers, which are ordinary entities kept on named layers of a marker
 * collection. Both marker functions turn the point into device coordinates and hand over to
 * DrawMarkerLayer, which draws one layer through a view and context of its own. Extension snaps
 * then get dotted lines or arcs in the caller's view, drawn directly on the device.
 */
#include "drawing/render/SnapMarkers.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/gui/CDC.h"

#include <cmath>

namespace {

// Half the side of the square, centred on the origin, that marker entities are drawn in.
constexpr double kMarkerBox = 5.0;
constexpr double kTrackingStep = 0.01;  // radians
constexpr double kLargestAngle = 100.0;
constexpr double kFullTurn = 6.283185307179586;
constexpr double kHalfTurn = 3.141592653589793;
constexpr COLORREF kTrackingColor = RgbColor(255, 191, 127);
constexpr int32_t kSnapExtendedIntersection = 0x100;
constexpr int32_t kSnapExtendedSelfIntersection = 0x200;
constexpr int32_t kSnapExtension = 0x2000;

// The marker's entities on their layer, through a context whose view puts
// the marker box on the device square.
void DrawMarkerLayer(CDC& dc, const CTLXCurves& markers, const char* name, double deviceX, double deviceY, int halfSize,
                     COLORREF color, int width)
{
    // A name without a layer is no error: no marker is drawn.
    bool found = false;
    const int layer = markers.GetLayers().FindIndexByName(name, found);
    if (!found || halfSize <= 0)
        return;
    CViewTransform view;
    CBoundingBox box;
    box.SetFromCorners(-kMarkerBox, -kMarkerBox, kMarkerBox, kMarkerBox);
    // With a half size of 8 the square is 16 pixels across for 10 marker units, so one unit shows
    // as 1.6 pixels.
    const CDeviceRect square{int32_t(deviceX) - halfSize, int32_t(deviceY) - halfSize, int32_t(deviceX) + halfSize,
                             int32_t(deviceY) + halfSize};
    view.FitBox(square, box, true, 0);
    // The context is local, so the forced colour and width do not leak into the caller's drawing.
    CDrawContext context;
    context.ChangeSettings().dc = &dc;
    context.ChangeSettings().view = &view;
    context.ChangeSettings().forcedColor = color;
    context.SetForcedLineWidth(width);
    context.ChangeSettings().drawInfiniteLines = true;
    context.Begin();
    context.SetLayers(&markers.GetLayers());
    for (int i = 0; i < markers.GetCount(); ++i) {
        CTLXCurve& entity = *markers.GetItem(i);
        if (entity.GetLayer() == layer && !entity.IsErased())
            DrawEntity(context, entity);
    }
    context.End();
}

// Brings an angle into one turn counted from zero; fmod keeps the sign, so -90 degrees needs a
// turn added to become 270.
double NormalisedAngle(double angle)
{
    angle = std::fmod(angle, kFullTurn);
    return angle < 0 ? angle + kFullTurn : angle;
}

}  // namespace

void DrawTrackingArc(CDC& dc, const CViewTransform& view, const CPoint2D& centre, const CPoint2D& from,
                     const CPoint2D& to)
{
    double a = std::atan2(from.y - centre.y, from.x - centre.x);
    double b = std::atan2(to.y - centre.y, to.x - centre.x);
    // Negated so that NaN, which fails every comparison, returns here; the stepping loop needs
    // real numbers.
    if (!(std::fabs(a) <= kLargestAngle) || !(std::fabs(b) <= kLargestAngle))
        return;
    a = NormalisedAngle(a);
    b = NormalisedAngle(b);
    if (a > b)
        std::swap(a, b);
    // Going over the zero direction is shorter here. For 10 and 350 degrees, a becomes 370 and the
    // swap leaves 350 to 370, an arc of 20 degrees.
    if (b - a > kHalfTurn) {
        a += kFullTurn;
        std::swap(a, b);
    }
    // The radius comes from the first point alone; the second gives only a direction.
    const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
    auto point = [&](double angle) {
        return CPoint{view.ToDeviceX(centre.x + radius * std::cos(angle)), view.ToDeviceY(centre.y + radius * std::sin(angle))};
    };
    dc.MoveTo(point(a));
    for (double angle = a + kTrackingStep; angle < b; angle += kTrackingStep)
        dc.LineTo(point(angle));
    // The steps stop short of b, so the end point is drawn separately.
    dc.LineTo(point(b));
}

void DrawSnapMarker(CDC& dc, const CViewTransform& view, const CTLXCurves& markers, int32_t snapType, double x,
                    double y, int halfSize, COLORREF color, const CSnapExtension* extensions, int extensionCount)
{
    const double deviceX = view.ToDeviceX(x);
    const double deviceY = view.ToDeviceY(y);
    // The bit value is the layer name: 0x100 looks for the layer "256".
    DrawMarkerLayer(dc, markers, CString::Formatted("%i", snapType), deviceX, deviceY, halfSize, color, 2);
    if (snapType != kSnapExtendedIntersection && snapType != kSnapExtendedSelfIntersection &&
        snapType != kSnapExtension)
        return;
    // Selected only after the early return, so every path that changes the pen reaches the line
    // that puts it back.
    const CPen previous = dc.SelectObject(CPen(PS_DOT, 0, kTrackingColor));
    const CPoint2D snapped(x, y);
    // A null array draws no extensions, whatever the count says.
    for (int i = 0; i < extensionCount && extensions; ++i) {
        const CSnapExtension& e = extensions[i];
        if (e.isArc) {
            DrawTrackingArc(dc, view, e.centre, e.origin, snapped);
        } else {
            dc.MoveTo(view.ToDeviceX(e.origin.x), view.ToDeviceY(e.origin.y));
            dc.LineTo(view.ToDeviceX(x), view.ToDeviceY(y));
        }
    }
    dc.SelectObject(previous);
}

void DrawTrackingMarker(CDC& dc, const CViewTransform& view, const CTLXCurves& markers, double x, double y,
                        int halfSize, const char* name, COLORREF color)
{
    DrawMarkerLayer(dc, markers, name, view.ToDeviceX(x), view.ToDeviceY(y), halfSize, color, 0);
}
