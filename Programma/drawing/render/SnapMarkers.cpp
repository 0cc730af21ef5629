#include "drawing/render/SnapMarkers.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_record.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/gui/CDC.h"

#include <cmath>
#include <memory>

namespace {

constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;
constexpr double kMarkerBox = 5.0;
constexpr double kTrackingStep = 0.01;  // radians
constexpr double kLargestAngle = 100.0;
constexpr double kFullTurn = 6.283185307179586;
constexpr double kHalfTurn = 3.141592653589793;
constexpr COLORREF kTrackingColor = RgbColor(255, 191, 127);
constexpr int32_t kSnapExtendedIntersection = 0x100;
constexpr int32_t kSnapExtendedSelfIntersection = 0x200;
constexpr int32_t kSnapExtension = 0x2000;

struct DxfFileClose
{
    void operator()(GK_DXF_FILE* file) const { gk_dxf_close(file); }
};
struct DxfEntityFree
{
    void operator()(GK_DXF_ENTITY* entity) const { gk_dxf_free_entity(entity); }
};

int LayerIndex(CTLXCurves& markers, const char* name)
{
    bool found = false;
    const int index = markers.GetLayers().FindIndexByName(name, found);
    return found ? index : markers.GetLayers().AddLayer(CTLXLayer(name));
}

// The entity a DXF entity becomes, or nothing for the kinds left out.
bool Convert(const GK_DXF_ENTITY& dxf, CTLXCurve& entity)
{
    GkCurvePtr curve(gk_dxf_entity_to_curve(&dxf));
    if (!curve)
        return false;
    switch (dxf.kind) {
    case GK_DXF_LINE: {
        GK_POINT a, b;
        if (!gk_curve_start_point(curve.get(), &a) || !gk_curve_end_point(curve.get(), &b))
            return false;
        entity.SetLine(CPoint2D(a.x, a.y), CPoint2D(b.x, b.y), CTLXCurve::kLine);
        return true;
    }
    case GK_DXF_CIRCLE:
        entity.SetGeometry(curve.release(), false, CTLXCurve::kCircle);
        return true;
    case GK_DXF_ARC: {
        GK_POINT centre;
        double radius = 0.0, start = 0.0, sweep = 0.0;
        int32_t direction = 1;
        if (!gk_arc_get(curve.get(), &centre, &radius, &start, &sweep, &direction))
            return false;
        entity.SetArc(CPoint2D(centre.x, centre.y), radius, start, direction < 0 ? -sweep : sweep, direction);
        return true;
    }
    case GK_DXF_TRACE:
    case GK_DXF_SOLID:
    case GK_DXF_POLYLINE:
    case GK_DXF_3DLINE:
    case GK_DXF_3DFACE:
        entity.SetGeometry(curve.release(), false, CTLXCurve::kPolyline);
        return true;
    default: return false;
    }
}

// The marker's entities on their layer, through a context whose view puts
// the marker box on the device square.
void DrawMarkerLayer(CDC& dc, const CTLXCurves& markers, const char* name, double deviceX, double deviceY, int halfSize,
                     COLORREF color, int width)
{
    bool found = false;
    const int layer = markers.GetLayers().FindIndexByName(name, found);
    if (!found || halfSize <= 0)
        return;
    CViewTransform view;
    CBoundingBox box;
    box.SetFromCorners(-kMarkerBox, -kMarkerBox, kMarkerBox, kMarkerBox);
    const CDeviceRect square{int32_t(deviceX) - halfSize, int32_t(deviceY) - halfSize, int32_t(deviceX) + halfSize,
                             int32_t(deviceY) + halfSize};
    view.FitBox(square, box, true, 0);
    CDrawContext context;
    context.m_pDC = &dc;
    context.m_pViewTransform = &view;
    context.m_forcedColor = color;
    context.m_forcedLineWidth = width;
    context.m_drawInfiniteLines = 1;
    context.Begin();
    context.m_pLayers = &markers.GetLayers();
    for (int i = 0; i < markers.GetCount(); ++i) {
        CTLXCurve& entity = *markers.GetItem(i);
        if (entity.GetLayer() == layer && !entity.IsErased())
            DrawEntity(context, entity);
    }
    context.End();
}

double NormalisedAngle(double angle)
{
    angle = std::fmod(angle, kFullTurn);
    return angle < 0 ? angle + kFullTurn : angle;
}

}  // namespace

CTLXCurves& SnapMarkerShapes()
{
    static CTLXCurves markers;
    return markers;
}

int LoadSnapMarkerShapes(CTLXCurves& markers, const char* path)
{
    const std::unique_ptr<GK_DXF_FILE, DxfFileClose> file(gk_dxf_open(path, 4));
    if (!file) {
        Reporter().ShowMessage(LoadResString(IDS_IMPOSSIBLE_TO_OPEN_FILE) + (path ? path : ""), MessageKind::Error);
        return 0;
    }
    markers.RemoveAll();
    markers.GetLayers().RemoveAll();
    if (gk_dxf_seek(file.get(), nullptr, 0)) {
        while (const std::unique_ptr<GK_DXF_ENTITY, DxfEntityFree> dxf{gk_dxf_read_entity(file.get(), nullptr)}) {
            CTLXCurve scratch(0);
            if (!Convert(*dxf, scratch))
                continue;
            CTLXCurve& entity = *markers.AddNew();
            entity.CopyFrom(scratch);
            entity.InvalidateCaches();
            entity.SetLayer(int16_t(LayerIndex(markers, gk_dxf_entity_layer(dxf.get()))));
            entity.SetColor(int16_t(gk_dxf_entity_color(dxf.get())));
        }
    }
    markers.RecalcExtents(false);
    return 1;
}

void DrawTrackingArc(CDC& dc, const CViewTransform& view, const CPoint2D& centre, const CPoint2D& from,
                     const CPoint2D& to)
{
    double a = std::atan2(from.y - centre.y, from.x - centre.x);
    double b = std::atan2(to.y - centre.y, to.x - centre.x);
    if (!(std::fabs(a) <= kLargestAngle) || !(std::fabs(b) <= kLargestAngle))
        return;
    a = NormalisedAngle(a);
    b = NormalisedAngle(b);
    if (a > b)
        std::swap(a, b);
    if (b - a > kHalfTurn) {
        a += kFullTurn;
        std::swap(a, b);
    }
    const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
    auto point = [&](double angle) {
        return CPoint{view.ToDeviceX(centre.x + radius * std::cos(angle)), view.ToDeviceY(centre.y + radius * std::sin(angle))};
    };
    dc.MoveTo(point(a));
    for (double angle = a + kTrackingStep; angle < b; angle += kTrackingStep)
        dc.LineTo(point(angle));
    dc.LineTo(point(b));
}

void DrawSnapMarker(CDC& dc, const CViewTransform& view, const CTLXCurves& markers, int32_t snapType, double x,
                    double y, int halfSize, COLORREF color, const CSnapExtension* extensions, int extensionCount)
{
    const double deviceX = view.ToDeviceX(x);
    const double deviceY = view.ToDeviceY(y);
    DrawMarkerLayer(dc, markers, CString::Formatted("%i", snapType), deviceX, deviceY, halfSize, color, 2);
    if (snapType != kSnapExtendedIntersection && snapType != kSnapExtendedSelfIntersection &&
        snapType != kSnapExtension)
        return;
    const CPen previous = dc.SelectObject(CPen(PS_DOT, 0, kTrackingColor));
    const CPoint2D snapped(x, y);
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
