#include "drawing/render/PlacedDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawingResourcesScope.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"

#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"

#include "platform/gui/CDC.h"

namespace {

void DrawFrame(CDrawContext& context, const CTLXCurve& entity)
{
    DrawGeometry(*context.m_pDC, *context.m_pViewTransform, entity.GetGeometry(1));
}

// The context's block values while a reference's contents are drawn.
class BlockScope
{
public:
    BlockScope(CDrawContext& context, const CTLXCurve& reference)
        : m_context(context),
          m_insideBlock(context.m_insideBlock),
          m_color(context.m_blockColor),
          m_lineType(context.m_blockLineType),
          m_weight(context.m_blockLineWeight),
          m_layer(context.m_pBlockLayer),
          m_dotted(context.m_dottedPens)
    {
        if (!context.m_insideBlock) {
            context.m_blockColor = reference.GetColor();
            context.m_blockLineType = reference.GetLineType();
            context.m_blockLineWeight = reference.GetLineWeight();
            context.m_pBlockLayer = context.m_pLayers ? &context.m_pLayers->GetLayer(reference.GetLayer()) : nullptr;
        }
        context.m_insideBlock = 1;
        // The contents are shared by every reference: they look selected
        // through the pens, not through their own flags.
        if (reference.IsSelected() && context.m_drawSelection && !context.IsPrinting())
            context.m_dottedPens = 1;
    }
    ~BlockScope()
    {
        m_context.m_insideBlock = m_insideBlock;
        m_context.m_blockColor = m_color;
        m_context.m_blockLineType = m_lineType;
        m_context.m_blockLineWeight = m_weight;
        m_context.m_pBlockLayer = m_layer;
        m_context.m_dottedPens = m_dotted;
    }
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;

private:
    CDrawContext& m_context;
    int m_insideBlock;
    int16_t m_color;
    int16_t m_lineType;
    int16_t m_weight;
    const CTLXLayer* m_layer;
    int m_dotted;
};

// A referenced drawing's tables while it is drawn, one reference deeper.
class XRefScope
{
public:
    XRefScope(CDrawContext& context, const CTLXCurves& referenced) : m_context(context), m_resources(context, referenced)
    {
        ++context.m_xrefNesting;
        if (context.m_pPalette)
            context.m_pPalette->SetBackgroundColors(context.m_darkBackground != 0);
    }
    ~XRefScope() { --m_context.m_xrefNesting; }
    XRefScope(const XRefScope&) = delete;
    XRefScope& operator=(const XRefScope&) = delete;

private:
    CDrawContext& m_context;
    CDrawingResourcesScope m_resources;
};

}  // namespace

void DrawBlockReference(CDrawContext& context, const CTLXCurve& entity)
{
    const CTLXCurves* contents = entity.GetBlockExpansion();
    if (!contents)
        return;
    // The expansion is a cache that reading, copying and transforms empty.
    entity.FillBlockExpansion();
    if (contents->GetCount() == 0)
        return;
    BlockScope scope(context, entity);
    const CTLXLayers* layers = context.m_pLayers;
    DrawCurves(context, *contents);
    context.m_pLayers = layers;
}

void DrawXRef(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* data = entity.GetKindDataAs<CCurveXRefData>();
    if (!data || entity.GetKind() != CTLXCurve::kXRef)
        return;
    if (context.m_xrefNesting > 0 && data->m_nestedSkip == 1)
        return;
    if (!data->m_loaded || !data->m_curves) {
        DrawFrame(context, entity);
        return;
    }
    XRefScope scope(context, *data->m_curves);
    const CTLXLayers* layers = context.m_pLayers;
    DrawCurves(context, *data->m_curves);
    context.m_pLayers = layers;
}

void DrawPrintArea(CDrawContext& context, const CTLXCurve& entity)
{
    DrawFrame(context, entity);
}
