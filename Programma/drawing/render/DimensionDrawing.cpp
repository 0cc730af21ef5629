/*
 * Draws a dimension by having the entity generate its parts and then painting them through the
 * draw context. DrawDimension checks what the later steps dereference and picks a routine by
 * entity kind; that routine resolves the pens, generates with them, and stops when generation
 * fails. Strokes come first and DrawDimCurves puts the texts over them last. DimDrawingState holds
 * the context's pen overrides while the strokes of the measuring, frame and leader kinds are
 * drawn, and it must end before the texts so that they see the caller's overrides again. The
 * context needs its layer table set beforehand, or by-layer values take their fallbacks.
 */
#include "drawing/render/DimensionDrawing.h"

#include "drawing/render/Arrowhead.h"
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/LinePatternDrawing.h"
#include "drawing/render/PatternPathDrawing.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/ColorPalette.h"

#include "core/ViewTransform.h"
#include "platform/gui/CDC.h"

namespace {

// Null when the context has no layer table or the number is outside it. Negative numbers occur
// too, since toolpath curves sit on layer -id, so both ends of the range are checked.
const CTLXLayer* LayerOf(const CDrawContext& context, const CTLXCurve& entity)
{
    if (!context.GetLayers() || entity.GetLayer() < 0 || entity.GetLayer() >= context.GetLayers()->GetCount())
        return nullptr;
    return &context.GetLayers()->GetLayer(entity.GetLayer());
}

int16_t LayerColor(const CDrawContext& context, const CTLXCurve& entity, int16_t fallback)
{
    const CTLXLayer* layer = LayerOf(context, entity);
    return layer ? static_cast<int16_t>(layer->m_color) : fallback;
}

// Style colour: -2 by the entity (its layer when it is by layer), -1 by
// layer, else the index.
int16_t DimColor(const CDrawContext& context, const CTLXCurve& entity, int16_t styleColor, bool keepByLayer)
{
    // With style colour -2 and an entity coloured -1 on a layer of colour 3, the result is 3, or
    // -1 when keepByLayer is set.
    if (styleColor == -2) {
        const int16_t own = entity.GetColor();
        return own == -1 && !keepByLayer ? LayerColor(context, entity, own) : own;
    }
    // Without a usable layer the entity's own colour code is returned, which may itself be
    // negative; PaletteColor accepts that.
    if (styleColor == -1)
        return LayerColor(context, entity, entity.GetColor());
    return styleColor;
}

// Style line type: -3 none, -2 the entity's, -1 the layer's, else the
// style's own record.
const CLineType* DimLineType(CDrawContext& context, const CTLXCurve& entity, int16_t selector,
                             const CLineType& own)
{
    // The -2 and -1 cases also change the context's current line type, which by-line-type widths
    // read later. The default case leaves it alone and returns a pointer into the style, valid as
    // long as the style's record is.
    switch (selector) {
    case -3:
        return nullptr;
    case -2:
        // A resolved index of -3 gives null here and leaves the context's current line type as it
        // was.
        return context.SetCurrentLineType(context.ResolveLineTypeIndex(entity));
    case -1: {
        const CTLXLayer* layer = LayerOf(context, entity);
        return layer ? context.SetCurrentLineType(layer->m_lineType) : nullptr;
    }
    default:
        return &own;
    }
}

COLORREF PaletteColor(CDrawContext& context, const CTLXCurve& entity, int16_t index)
{
    // A negative index is not looked up: whatever its value, the entity's colour is resolved
    // instead, and that also updates the context's resolved index.
    if (index < 0)
        return context.ResolveColor(entity);
    return (context.Resources().palette ? *context.Resources().palette : g_ColorTable).GetColor(index);
}

// What one drawing changes on the context, put back when it ends.
class DimDrawingState
{
public:
    // The initialisers save the old values before the body changes any, so the destructor puts
    // back what the caller had.
    DimDrawingState(CDrawContext& context, const CTLXCurve& entity)
        : m_context(context), m_entity(entity), m_dotted(context.AreDottedPens()),
          m_forcedWidth(context.GetForcedLineWidth()), m_overrideColor(context.GetOverrideColor())
    {
        // Selection shows as dotted hairlines on screen; a printout or preview draws a selected
        // dimension like any other.
        if (entity.IsSelected() && !context.IsPrinting())
            context.SetDottedPens(true);
        // The override colour doubles as the pattern colour, so dashes drawn under this state
        // follow the entity.
        context.SetOverrideColor(context.ResolveColor(entity));
    }
    ~DimDrawingState()
    {
        m_context.SetDottedPens(m_dotted);
        m_context.SetForcedLineWidth(m_forcedWidth);
        m_context.SetOverrideColor(m_overrideColor);
        // Comes last because the pen is built from the overrides just put back; selected earlier,
        // it would still carry the dotting or width of this drawing.
        m_context.SelectEntityPen(m_entity);
    }
    DimDrawingState(const DimDrawingState&) = delete;
    DimDrawingState& operator=(const DimDrawingState&) = delete;

    // The entity's pen, widened to the weight unless the context forces a
    // width or the weight is none (negative).
    void Pen(int16_t weight)
    {
        // Starts again from the caller's width, since an earlier call may have left its own;
        // otherwise a negative weight would keep the previous part's width.
        m_context.SetForcedLineWidth(m_forcedWidth);
        // A forced width of -1 means none. A caller's 0, which Begin sets when weights are off on
        // screen, therefore wins over the style's weight.
        if (m_forcedWidth == -1 && weight >= 0)
            m_context.SetForcedLineWidth(m_context.LineWeightToPixels(weight));
        m_context.SelectEntityPen(m_entity);
    }

private:
    CDrawContext& m_context;
    const CTLXCurve& m_entity;
    bool m_dotted;
    int m_forcedWidth;
    COLORREF m_overrideColor;
};

void DrawPath(CDrawContext& context, const CTLXCurve& entity, const std::unique_ptr<CPatternPath>& path)
{
    // A part that has no path is skipped.
    if (path)
        DrawPatternPath(context, *path, &entity);
}

void DrawTextFrame(CDrawContext& context, const CDimData& dim)
{
    // Uses the device context and view unchecked; DrawDimension has tested both before it gets
    // here.
    if (dim.m_textBox && dim.m_style && dim.m_style->m_textFrame)
        DrawGeometry(*context.Settings().dc, *context.Settings().view, dim.m_textBox.get());
}

void DrawArrows(CDrawContext& context, const CTLXCurve& entity, const CDimPens& pens)
{
    CDimArrow arrows[2];
    // Fills both ends at once; an end with a negative style gets no arrowhead.
    entity.ComputeDimArrows(arrows[0], arrows[1]);
    const COLORREF color = PaletteColor(context, entity, pens.lineColor);
    for (const CDimArrow& arrow : arrows)
        if (arrow.style >= 0)
            DrawArrowhead(context, arrow.style, arrow.size, arrow.tip, arrow.direction, color);
}

// The list is empty for kinds not named here, such as radial, and when the entity lacks the
// expected data, so the caller's loop then draws no points.
std::vector<CPoint2D> DefinitionPoints(const CTLXCurve& entity)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (const auto* d = entity.GetLinearDimData())
            return {d->m_defPoint1, d->m_defPoint2};
        break;
    case CTLXCurve::kDimArcAngle:
        if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>())
            return {d->m_centre, entity.GetArcLengthDimStartPoint(), entity.GetArcLengthDimEndPoint()};
        break;
    case CTLXCurve::kDimAngular:
        if (const auto* d = entity.GetAngularDimData())
            return {d->m_centre, entity.GetAngularDimFirstPoint(), entity.GetAngularDimSecondPoint()};
        break;
    default:
        break;
    }
    return {};
}

// Linear, arc-length, angular and radial: extension lines (or the centre
// mark), definition points, dimension lines, frame, arrowheads, texts.
void DrawMeasuringDim(CDrawContext& context, const CTLXCurve& entity, const CDimData& dim)
{
    // Resolved before generating because GenerateDimCurves takes the pens, and used again below
    // for the arrowhead colour.
    const CDimPens pens = ResolveDimPens(context, entity);
    if (!entity.GenerateDimCurves(pens))
        return;
    const CDimStyle& style = *dim.m_style;
    {
        // The inner scope ends the state before DrawDimCurves, so the texts are drawn without the
        // style's line width or the dotted pens set here.
        DimDrawingState state(context, entity);
        state.Pen(style.m_extLineWeight);
        DrawPath(context, entity, dim.m_patterns[1]);
        // Drawn before the dimension-line weight is selected, as DrawDimPoint takes its size from
        // the pen in use.
        for (const CPoint2D& point : DefinitionPoints(entity))
            DrawDimPoint(context, point);
        state.Pen(style.m_dimLineWeight);
        DrawPath(context, entity, dim.m_patterns[0]);
        DrawTextFrame(context, dim);
        DrawArrows(context, entity, pens);
    }
    DrawDimCurves(context, entity);
}

// The leader in the entity's own pen and line type: dashed through its
// pattern path, plainly without a dash pattern.
void DrawOrdinateLeader(CDrawContext& context, const CTLXCurve& entity)
{
    const CLineType* lineType = context.SelectLineType(entity);
    if (lineType && !lineType->m_solid && !lineType->m_dashPoints.IsEmpty()) {
        // Set just for the dashed attempt and put back whether or not it succeeds. When it answers
        // false, the plain geometry below is drawn instead.
        const COLORREF overrideColor = context.GetOverrideColor();
        context.SetOverrideColor(context.ResolveColor(entity));
        const bool dashed = DrawWithLinePattern(context, entity, *lineType);
        context.SetOverrideColor(overrideColor);
        if (dashed)
            return;
    }
    DrawGeometry(*context.Settings().dc, *context.Settings().view, entity.GetGeometry(1));
}

// Unlike the other kinds this one sets up no DimDrawingState: the style's line weights are not
// applied, and there are no arrowheads.
void DrawOrdinateDim(CDrawContext& context, const CTLXCurve& entity, const CDimData& dim)
{
    if (!entity.GenerateDimCurves(ResolveDimPens(context, entity)))
        return;
    DrawOrdinateLeader(context, entity);
    DrawTextFrame(context, dim);
    if (const auto* d = entity.GetOrdinateDimData())
        DrawDimPoint(context, d->m_featurePoint);
    DrawDimCurves(context, entity);
}

void DrawFrameOrLeader(CDrawContext& context, const CTLXCurve& entity, const CDimData& dim)
{
    const CDimPens pens = ResolveDimPens(context, entity);
    if (!entity.GenerateDimCurves(pens))
        return;
    {
        DimDrawingState state(context, entity);
        state.Pen(dim.m_style->m_dimLineWeight);
        DrawPath(context, entity, dim.m_patterns[0]);
        // Tells the two kinds apart: an entity without leader data has its path and texts drawn
        // but no arrowheads or box. A leader's box follows the leader's own frame setting, not the
        // style's.
        if (const auto* leader = entity.GetKindDataAs<CDimLeaderData>()) {
            DrawArrows(context, entity, pens);
            if (leader->m_settings.m_frame && leader->m_textBox)
                DrawGeometry(*context.Settings().dc, *context.Settings().view, leader->m_textBox.get());
        }
    }
    DrawDimCurves(context, entity);
}

} // namespace

CDimPens ResolveDimPens(CDrawContext& context, const CTLXCurve& entity)
{
    CDimPens pens;
    const CDimStyle* style = entity.GetDimStyle();
    // Without a style the default pens are returned.
    if (!style)
        return pens;
    pens.lineColor = DimColor(context, entity, style->m_dimLineColor, false);
    // The extension lines keep a by-layer code (-1) as it is, whereas the dimension line above has
    // it replaced by the layer's colour.
    pens.extColor = DimColor(context, entity, style->m_extLineColor, true);
    pens.lineType = DimLineType(context, entity, style->m_dimLineType, style->m_dimLineTypeRecord);
    pens.ext1Type = DimLineType(context, entity, style->m_extLine1Type, style->m_extLine1TypeRecord);
    pens.ext2Type = DimLineType(context, entity, style->m_extLine2Type, style->m_extLine2TypeRecord);
    // The three scales multiply: an entity scale of 2, a line type scale of 0.5 and a drawing
    // scale of 10 give 10. The factor comes from the dimension line's type; the extension types do
    // not enter into it.
    pens.patternScale =
        pens.lineType ? entity.GetLineTypeScale() * pens.lineType->m_scale * context.Resources().lineTypeScale : 1.0;
    return pens;
}

void DrawDimPoint(CDrawContext& context, const CPoint2D& point)
{
    if (!context.Settings().dc || !context.Settings().view)
        return;
    const int x = context.Settings().view->ToDeviceX(point.x);
    const int y = context.Settings().view->ToDeviceY(point.y);
    // A line of no length leaves a dot as wide as the pen. A hairline would leave no mark, because
    // LineTo excludes its end point, so the pixel is set directly.
    if (context.GetPenWidth() >= 1) {
        context.Settings().dc->MoveTo(x, y);
        context.Settings().dc->LineTo(x, y);
    } else {
        context.Settings().dc->SetPixel(x, y, context.GetPenColor());
    }
}

void DrawDimCurves(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* dim = entity.IsDimension() ? entity.GetKindDataAs<CDimData>() : nullptr;
    if (!dim || !dim->m_style || !dim->m_generated || !context.Settings().dc)
        return;
    CDC& dc = *context.Settings().dc;
    // Saved here and put back at the end, so the fill chosen for these texts does not show behind
    // later ones.
    const int32_t savedMode = dc.GetBkMode();
    const COLORREF savedColor = dc.GetBkColor();
    const int16_t fill = dim->m_style->m_textFillColor;
    auto opaque = [&](COLORREF color) {
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(color);
    };
    // -11 fills with the background (white on paper), -10 with nothing, -2 with the entity's
    // colour and -1 with the layer's; other values go through PaletteColor.
    switch (fill) {
    case -11:
        opaque(context.IsPrinting() ? RgbColor(255, 255, 255) : context.Settings().backgroundColor);
        break;
    case -10:
        dc.SetBkMode(TRANSPARENT);
        break;
    case -2:
        opaque(context.ResolveColor(entity));
        break;
    case -1:
        // Without a layer or palette the background mode and colour stay as the caller left them.
        if (const CTLXLayer* layer = LayerOf(context, entity); layer && context.Resources().palette)
            opaque(context.Resources().palette->GetColor(layer->m_color));
        break;
    default:
        opaque(PaletteColor(context, entity, fill));
        break;
    }
    // The generated curves carry their own selection flags, so these are set from the dimension at
    // each drawing.
    dim->m_generated->SelectAll(entity.IsSelected(), 2);
    DrawCurves(context, *dim->m_generated);
    dc.SetBkMode(savedMode);
    dc.SetBkColor(savedColor);
}

void DrawDimension(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* dim = entity.GetKindDataAs<CDimData>();
    // The routines below use the style, device context and view without testing them again.
    if (!dim || !dim->m_style || !context.Settings().dc || !context.Settings().view)
        return;
    // Its parts are generated again as it is drawn, under the lock
    // DrawEntity takes.
    switch (entity.GetKind()) {
    case CTLXCurve::kDimOrdinate:
        DrawOrdinateDim(context, entity, *dim);
        break;
    case CTLXCurve::kDimFrame:
    case CTLXCurve::kDimLeader:
        DrawFrameOrLeader(context, entity, *dim);
        break;
    // Linear, arc-length, angular and radial dimensions.
    default:
        DrawMeasuringDim(context, entity, *dim);
        break;
    }
}
