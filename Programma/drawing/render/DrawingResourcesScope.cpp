#include "drawing/render/DrawingResourcesScope.h"

#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

CDrawingResourcesScope::CDrawingResourcesScope(CDrawContext& context, const CTLXCurves& curves)
    : m_context(context),
      m_symbols(context.m_pSymbols),
      m_lineTypes(context.m_pLineTypes),
      m_hatches(context.m_pHatchPatterns),
      m_palette(context.m_pPalette),
      m_weights(context.m_pLineWeights),
      m_lineTypeScale(context.m_lineTypeScale),
      m_unitFactor(context.m_unitFactor),
      m_magnification(context.m_widthMagnification),
      m_drawn(context.m_pDrawn)
{
    context.m_pLineTypes = &curves.GetLineTypes();
    context.m_pHatchPatterns = &curves.GetHatchStyles();
    context.m_lineTypeScale = curves.GetLineTypeScale();
    context.m_unitFactor = curves.GetUnitFactor();
    context.m_widthMagnification = curves.GetUnitScale();
}

CDrawingResourcesScope::~CDrawingResourcesScope()
{
    m_context.m_pSymbols = m_symbols;
    m_context.m_pLineTypes = m_lineTypes;
    m_context.m_pHatchPatterns = m_hatches;
    m_context.m_pPalette = m_palette;
    m_context.m_pLineWeights = m_weights;
    m_context.m_lineTypeScale = m_lineTypeScale;
    m_context.m_unitFactor = m_unitFactor;
    m_context.m_widthMagnification = m_magnification;
    m_context.m_pDrawn = m_drawn;
}
