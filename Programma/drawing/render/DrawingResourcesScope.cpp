/*
 * Lends a curve set's tables and scales to a draw context for the lifetime of a scope. The
 * constructor copies all the resources before it overwrites five of them, so the destructor can
 * put the whole set back. Nested scopes must therefore end in reverse order.
 */
#include "drawing/render/DrawingResourcesScope.h"

#include "drawing/render/DrawContext.h"

#include "drawing/entities/TLXCurves.h"

CDrawingResourcesScope::CDrawingResourcesScope(CDrawContext& context, const CTLXCurves& curves)
    : m_context(context), m_saved(context.Resources()), m_drawn(context.Settings().drawn)
{
    CDrawingResources& resources = context.ChangeResources();
    resources.lineTypes = &curves.GetLineTypes();
    resources.hatchPatterns = &curves.GetHatchStyles();
    resources.lineTypeScale = curves.GetLineTypeScale();
    resources.unitFactor = curves.GetUnitFactor();
    resources.widthMagnification = curves.GetUnitScale();
}

CDrawingResourcesScope::~CDrawingResourcesScope()
{
    m_context.ChangeResources() = m_saved;
    m_context.ChangeSettings().drawn = m_drawn;
}
