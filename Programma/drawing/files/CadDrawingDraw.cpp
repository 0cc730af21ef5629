/*
 * Paints a CAD drawing's curves into a draw context, with its raster image beneath them when
 * asked. The context points to the symbols, line types, hatches, palette and line weights in use,
 * so Draw swaps in the drawing's own for the length of the call through a scope object. A drawing
 * painted while the context is already active joins that session instead of opening its own.
 */
#include "drawing/files/CadDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

namespace {

// The drawing's resources in the context while it paints, and the
// context's own back afterwards.
class DrawingResourcesScope
{
public:
    DrawingResourcesScope(CDrawContext& context, CCadDrawing& drawing, bool collect)
        : m_context(context),
          m_symbols(context.m_pSymbols),
          m_lineTypes(context.m_pLineTypes),
          m_hatches(context.m_pHatchPatterns),
          m_palette(context.m_pPalette),
          m_weights(context.m_pLineWeights),
          m_lineTypeScale(context.m_lineTypeScale),
          m_unitFactor(context.m_unitFactor),
          m_magnification(context.m_widthMagnification),
          m_collectTarget(context.m_pCollectTarget)
    {
        // The context gets bare pointers into the drawing, so the drawing and its curves must
        // outlive this scope.
        CTLXCurves& curves = *drawing.GetCurves();
        context.m_pSymbols = &drawing.GetSymbols();
        context.m_pLineTypes = &curves.GetLineTypes();
        context.m_pHatchPatterns = &curves.GetHatchStyles();
        context.m_pPalette = &drawing.GetPalette();
        context.m_pLineWeights = &drawing.GetLineWeights();
        context.m_lineTypeScale = curves.GetLineTypeScale();
        context.m_unitFactor = curves.GetUnitFactor();
        context.m_widthMagnification = curves.GetUnitScale();
        if (!collect)
            context.m_pCollectTarget = nullptr;
        drawing.GetPalette().SetBackgroundColors(context.m_darkBackground != 0);
    }
    ~DrawingResourcesScope()
    {
        m_context.m_pSymbols = m_symbols;
        m_context.m_pLineTypes = m_lineTypes;
        m_context.m_pHatchPatterns = m_hatches;
        m_context.m_pPalette = m_palette;
        m_context.m_pLineWeights = m_weights;
        m_context.m_lineTypeScale = m_lineTypeScale;
        m_context.m_unitFactor = m_unitFactor;
        m_context.m_widthMagnification = m_magnification;
        m_context.m_pCollectTarget = m_collectTarget;
    }
    DrawingResourcesScope(const DrawingResourcesScope&) = delete;
    DrawingResourcesScope& operator=(const DrawingResourcesScope&) = delete;

private:
    CDrawContext& m_context;
    CSymbolLibrary* m_symbols;
    CLineTypeTable* m_lineTypes;
    CHatchPatternTable* m_hatches;
    CColorPalette* m_palette;
    CLineWeightTable* m_weights;
    double m_lineTypeScale;
    double m_unitFactor;
    double m_magnification;
    CTLXCurves* m_collectTarget;
};

}  // namespace

void CCadDrawing::Draw(CDrawContext& context)
{
    CTLXCurves& curves = *GetCurves();
    if (!m_visible || curves.GetCount() == 0)
        return;
    // A null visible box means no culling, and the extents are then not worked out.
    if (context.m_pVisibleBox) {
        CBoundingBox extents;
        GetExtents(extents);
        if (!extents.Intersects(*context.m_pVisibleBox))
            return;
    }
    // Made before Begin and destroyed after End, so both run with the drawing's resources, and a
    // failed Begin still gives the context its own back.
    DrawingResourcesScope scope(context, *this, m_contextCollectorEnabled);
    // Only the call that began the session ends it; a nested Draw leaves the context active for
    // its caller.
    const bool began = !context.IsActive();
    if (began && !context.Begin())
        return;
    DrawCurves(context, curves);
    if (began)
        context.End();
}

void CCadDrawing::DrawWithRaster(CDrawContext& context, int greyLevel)
{
    // The image goes first so that the curves paint over it; this call is made even when Draw then
    // returns early.
    DrawRasterImage(context, greyLevel);
    Draw(context);
}
