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
    DrawGeometry(*context.Settings().dc, *context.Settings().view, entity.GetGeometry(1));
}

// The context's block values while a reference's contents are drawn.
class BlockScope
{
public:
    BlockScope(CDrawContext& context, const CTLXCurve& reference)
        : m_context(context), m_block(context.GetBlockContext()), m_dotted(context.AreDottedPens())
    {
        CBlockContext block = m_block;
        if (!block.inside) {
            block.color = reference.GetColor();
            block.lineType = reference.GetLineType();
            block.lineWeight = reference.GetLineWeight();
            block.layer = context.GetLayers() ? &context.GetLayers()->GetLayer(reference.GetLayer()) : nullptr;
        }
        block.inside = true;
        context.SetBlockContext(block);
        // The contents are shared by every reference: they look selected
        // through the pens, not through their own flags.
        if (reference.IsSelected() && context.Settings().drawSelection && !context.IsPrinting())
            context.SetDottedPens(true);
    }
    ~BlockScope()
    {
        m_context.SetBlockContext(m_block);
        m_context.SetDottedPens(m_dotted);
    }
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;

private:
    CDrawContext& m_context;
    CBlockContext m_block;
    bool m_dotted;
};

// A referenced drawing's tables while it is drawn, one reference deeper.
class XRefScope
{
public:
    XRefScope(CDrawContext& context, const CTLXCurves& referenced) : m_context(context), m_resources(context, referenced)
    {
        context.SetXRefNesting(context.GetXRefNesting() + 1);
        if (context.Resources().palette)
            context.Resources().palette->SetBackgroundColors(context.IsDarkBackground());
    }
    ~XRefScope() { m_context.SetXRefNesting(m_context.GetXRefNesting() - 1); }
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
    DrawCurves(context, *contents);
}

void DrawXRef(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* data = entity.GetKindDataAs<CCurveXRefData>();
    if (!data || entity.GetKind() != CTLXCurve::kXRef)
        return;
    if (context.GetXRefNesting() > 0 && data->m_nestedSkip == 1)
        return;
    if (!data->m_loaded || !data->m_curves) {
        DrawFrame(context, entity);
        return;
    }
    XRefScope scope(context, *data->m_curves);
    DrawCurves(context, *data->m_curves);
}

// A layout's frame marks it on screen; it is never part of the printout.
void DrawPrintArea(CDrawContext& context, const CTLXCurve& entity)
{
    if (context.IsPrinting())
        return;
    DrawFrame(context, entity);
}
