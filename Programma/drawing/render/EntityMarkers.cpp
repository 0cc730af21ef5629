/*
 * Draws the marks that lie over an entity: editing grips, CAM vertices, direction triangles, start
 * points and bridges. Each drawing routine checks its own switches, selects an outline pen and a
 * brush in the context, maps drawing points to device pixels and hands them to small shape
 * helpers. Grip positions come from the grip source in the settings, while direction markers and
 * bridges are read from the entity itself. The routines expect a device context and a usable view,
 * which DrawEntity has tested before it calls them.
 */
#include "drawing/render/EntityMarkers.h"

#include "drawing/render/DrawContext.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"

#include "core/ProgramOptions.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kGreen = RgbColor(0, 255, 0);

int Round(double v)
{
    return int(v + 0.5);
}

CPoint Device(const CDrawContext& context, const CPoint2D& p)
{
    // The view is used without a null test, so callers must have made sure of it.
    return CPoint{context.Settings().view->ToDeviceX(p.x), context.Settings().view->ToDeviceY(p.y)};
}

void Triangle(CDC& dc, double ax, double ay, double bx, double by, double cx, double cy)
{
    const CPoint corners[] = {{Round(ax), Round(ay)}, {Round(bx), Round(by)}, {Round(cx), Round(cy)}};
    dc.Polygon(corners, 3);
}

void OutlinePen(CDrawContext& context)
{
    context.SetPen(PS_SOLID, 0, context.Settings().inverseOutlines ? RgbColor(255, 255, 255) : 0);
}

}  // namespace

void DrawGripRectangle(CDC& dc, int x, int y, int halfWidth, int halfHeight)
{
    dc.Rectangle(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
}

void DrawGripSquare(CDC& dc, int x, int y, int halfSize)
{
    DrawGripRectangle(dc, x, y, halfSize, halfSize);
}

// Two triangles point away from the centre in opposite directions along the angle. Sines are
// subtracted for the forward one because device rows grow downwards. With halfSize 4 and angle 0,
// f is 11: the tips lie at x - 11 and x + 11, the bases at x - 3 and x + 3, each reaching from y -
// 4 to y + 4.
void DrawRadiusGripMarker(CDC& dc, int x, int y, double angle, int halfSize)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double g = halfSize;
    const double f = 2.0 * g + 3.0;
    Triangle(dc, x - f * c, y + f * s, x - 3 * c + g * s, y + 3 * s + g * c, x - 3 * c - g * s,
             y + 3 * s - g * c);
    Triangle(dc, x + f * c, y - f * s, x + 3 * c + g * s, y - 3 * s + g * c, x + 3 * c - g * s,
             y - 3 * s - g * c);
}

void DrawDirectionTriangle(CDC& dc, int x, int y, double angle, int halfSize)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double m = halfSize;
    // The point lies midway between tip and base. With halfSize 4 and angle 0 the tip is at x + 8
    // and the base at x - 8, from y - 4 to y + 4.
    Triangle(dc, x + 2 * m * c, y - 2 * m * s, x - 2 * m * c + m * s, y + 2 * m * s + m * c,
             x - 2 * m * c - m * s, y + 2 * m * s - m * c);
}

void DrawEntityGrips(CDrawContext& context, const CTLXCurve& entity)
{
    // Needs a grip source, the entity's grip flag and a paint that isn't a print.
    if (!context.Settings().grips || !(entity.GetFlags() & CTLXCurve::kGrips) || context.IsPrinting())
        return;
    CDC& dc = *context.Settings().dc;
    CEntityGrips grips;
    context.Settings().grips->CollectGrips(entity, grips);
    // Comes before the label setup, which takes its text colour from this pen.
    OutlinePen(context);
    const bool labels = g_DrawingOptions.m_MOSTRA_INDICE_VERTICI != 0;
    CFont previousFont;
    if (labels) {
        previousFont = dc.SelectObject(context.Settings().gripLabelFont);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.SetTextColor(context.GetPenColor());
    }
    // Grows with the surface's density so grips keep their apparent size: 4 pixels at a density of
    // 1.5 become 6.
    const int half = static_cast<int>(std::lround(g_DrawingOptions.m_GripSizePixel * context.ScreenDensity()));
    context.SetBrush(g_DrawingOptions.m_CadRGBVertT3);
    for (int i = 0; i < grips.radius.GetSize(); ++i) {
        const CPoint2D& grip = *grips.radius.GetAt(i);
        if (grip.kind == 1) {
            const CPoint at = Device(context, grip);
            // The grip's id holds the angle in thousandths of a radian, so 1571 is about a quarter
            // turn.
            DrawRadiusGripMarker(dc, at.x, at.y, grip.id * 0.001, half);
        }
    }
    // The list's brush is selected; red ends take their own and give it back.
    auto squares = [&](const CPointArray& list, COLORREF color, bool redEnds) {
        // Follows the selected brush so that it is changed only when the colour differs. The
        // caller must have selected the list's colour beforehand. For five drawn grips with red
        // ends the brush changes at indices 0, 1 and 4, and red is left selected at the end.
        COLORREF current = color;
        for (int i = 0; i < list.GetSize(); ++i) {
            const CPoint2D& grip = *list.GetAt(i);
            if (grip.kind != 1)
                continue;
            const COLORREF wanted = redEnds && (i == 0 || i == list.GetSize() - 1) ? kRed : color;
            if (wanted != current) {
                context.SetBrush(wanted);
                current = wanted;
            }
            const CPoint at = Device(context, grip);
            DrawGripSquare(dc, at.x, at.y, half);
            if (labels) {
                // Numbers follow the position in the list, counted from 1, and skipped grips use
                // theirs up: if the second is not drawn, the labels run 1, 3.
                const CString label = CString::Formatted("%i", i + 1);
                // The first label is moved 10 pixels left, so it stays apart from the last one
                // when both ends of a curve coincide.
                dc.TextOut(at.x - (i == 0 ? 10 : 0), at.y + 10, label);
            }
        }
    };
    const int kind = entity.GetKind();
    COLORREF primary = g_DrawingOptions.m_CadRGBVertT1;
    if (kind == CTLXCurve::kPoint)
        primary = entity.GetOwnerState().fillColor;
    else if (kind == CTLXCurve::kText)
        primary = context.Settings().textGripColor;
    context.SetBrush(primary);
    squares(grips.primary, primary, kind == CTLXCurve::kSpline);
    // Selected anew because the primary list may have ended on red.
    context.SelectBrushColor(g_DrawingOptions.m_CadRGBVertT2);
    squares(grips.secondary, g_DrawingOptions.m_CadRGBVertT2, false);
    // Puts the earlier font back, so the label font is no longer selected when the painting goes
    // on.
    if (labels)
        dc.SelectObject(previousFont);
    auto handle = [&](const CPoint2D& from, const CPoint2D& to) {
        dc.MoveTo(Device(context, from));
        dc.LineTo(Device(context, to));
    };
    // Joins each end of the spline to its own secondary grip. The count of two is what makes index
    // 1 valid below, and the primary test guards the first and last items.
    if (kind == CTLXCurve::kSpline && grips.secondary.GetSize() == 2 && grips.primary.GetSize() > 0) {
        context.SetPen(PS_DOT, 0, kGreen);
        // With an opaque background the gaps of the dotted pen are filled, here in white, so the
        // handle shows over whatever lies beneath.
        dc.SetBkMode(OPAQUE);
        const COLORREF background = dc.SetBkColor(RgbColor(255, 255, 255));
        handle(*grips.primary.GetAt(0), *grips.secondary.GetAt(0));
        handle(*grips.primary.GetAt(grips.primary.GetSize() - 1), *grips.secondary.GetAt(1));
        dc.SetBkColor(background);
        dc.SetBkMode(TRANSPARENT);
    }
    // The pen is still the outline pen here, since the green one is set for splines only.
    if (kind == CTLXCurve::kPoint && entity.GetKindData() && grips.primary.GetSize() > 0 &&
        grips.secondary.GetSize() > 0)
        handle(*grips.primary.GetAt(0), *grips.secondary.GetAt(0));
}

namespace {

// The CAM markers' half size: the option on screen, its device length when
// printing.
int CamHalfSize(const CDrawContext& context)
{
    const int half = g_DrawingOptions.m_Cam_GripSizePixel;
    if (!context.IsPrinting())
        return half;
    // The halved option is taken as millimetres and divided by the millimetres per drawing unit.
    // An option of 6 with a unit factor of 25.4 gives 3 / 25.4, about 0.118 drawing units, which
    // the view turns into pixels. The halving is in integers, so 5 gives 2.
    return context.Settings().view->ToDeviceLengthX(double(half / 2) / context.Resources().unitFactor);
}

bool HasNoCamMarkers(const CDrawContext& context, const CTLXCurve& entity)
{
    if (entity.GetKind() == CTLXCurve::kRegion && entity.GetId() == 1)
        return true;
    // The index is checked against the table first; one outside it gives no layer, and the entity
    // keeps its markers.
    const CTLXLayer* layer = context.GetLayers() && entity.GetLayer() >= 0 &&
                                     entity.GetLayer() < context.GetLayers()->GetCount()
                                 ? context.GetLayers()->GetItem(entity.GetLayer())
                                 : nullptr;
    return layer && layer->m_name == "GridLayer_Reserved";
}

// Lifts the dotted and fixed-width overrides while markers are drawn.
struct OverridesLifted
{
    // The old values are read in the initialisers, before the body changes them. The destructor
    // restores them on every way out, including the early return in DrawCamMarkers.
    explicit OverridesLifted(CDrawContext& c)
        : context(c), dotted(c.AreDottedPens()), width(c.GetForcedLineWidth())
    {
        c.SetDottedPens(false);
        c.SetForcedLineWidth(-1);
    }
    ~OverridesLifted()
    {
        context.SetDottedPens(dotted);
        context.SetForcedLineWidth(width);
    }
    CDrawContext& context;
    bool dotted;
    int width;
};

}  // namespace

void DrawCamMarkers(CDrawContext& context, const CTLXCurve& entity, const CPointArray& startPoints)
{
    if ((!context.Settings().showVertices && !context.Settings().showStartPoints) || HasNoCamMarkers(context, entity))
        return;
    CDC& dc = *context.Settings().dc;
    OverridesLifted lifted(context);
    const int half = CamHalfSize(context);
    // Follows the lifting of the overrides, so the outline is set while neither dots nor a forced
    // width are in force.
    OutlinePen(context);
    if (context.Settings().showVertices && entity.GetKind() != CTLXCurve::kPoint && context.Settings().grips) {
        CEntityGrips grips;
        context.Settings().grips->CollectGrips(entity, grips);
        context.SetBrush(g_DrawingOptions.m_Cam_RGBVertex);
        // Only grips of kind 1 are drawn, as in DrawEntityGrips, but here the entity's grip flag
        // is not asked for.
        for (int i = 0; i < grips.primary.GetSize(); ++i)
            if (grips.primary.GetAt(i)->kind == 1) {
                const CPoint at = Device(context, *grips.primary.GetAt(i));
                DrawGripSquare(dc, at.x, at.y, half);
            }
    }
    if (!context.Settings().showStartPoints)
        return;
    context.SetBrush(g_DrawingOptions.m_Cam_RGBDirTriangle);
    const CPointArray& markers = entity.GetMarkerPoints();
    for (int i = 0; i < markers.GetSize(); ++i) {
        const CPoint at = Device(context, *markers.GetAt(i));
        // The tag holds the direction in thousandths of a radian: 3142 is about half a turn, so
        // the triangle points left.
        DrawDirectionTriangle(dc, at.x, at.y, markers.GetAt(i)->tag * 0.001, half);
    }
    context.SelectBrushColor(g_DrawingOptions.m_Cam_RGBStartPoint);
    for (int i = 0; i < startPoints.GetSize(); ++i) {
        const CPoint at = Device(context, *startPoints.GetAt(i));
        DrawGripSquare(dc, at.x, at.y, half);
    }
}

void DrawBridges(CDrawContext& context, const CTLXCurve& entity)
{
    const CCurveCamData* cam = entity.GetCamData();
    // Entities with id 1 show no bridges, and those without CAM data have none to show.
    if (!context.Settings().showBridges || entity.GetId() == 1 || !cam)
        return;
    CDC& dc = *context.Settings().dc;
    OverridesLifted lifted(context);
    const int half = CamHalfSize(context);
    OutlinePen(context);
    context.SetBrush(g_DrawingOptions.m_Cam_RGBBridge);
    for (int i = 0; i < cam->m_bridges.GetCount(); ++i) {
        const CBridge& bridge = cam->m_bridges.GetAt(i);
        if (bridge.m_selected)
            context.SelectBrushColor(g_DrawingOptions.m_Cam_RGBSelBridge);
        const CPoint at = Device(context, bridge.m_position);
        DrawGripSquare(dc, at.x, at.y, half);
        // Returns to the plain brush at once, because the loop sets a brush only for selected
        // bridges and the next one may not be selected.
        if (bridge.m_selected)
            context.SetBrush(g_DrawingOptions.m_Cam_RGBBridge);
    }
}
