#pragma once

#include "drawing/render/DrawingResources.h"

class CDrawContext;
class CTLXCurves;
class IDrawnEntities;

// While a drawing or a referenced drawing is painted: its curve set's line
// types, hatch patterns and scales in the context's resources. When the
// scope ends the context has back the resources it had and its listener of
// drawn entities, which the painter may change in between.
class CDrawingResourcesScope
{
public:
    CDrawingResourcesScope(CDrawContext& context, const CTLXCurves& curves);
    ~CDrawingResourcesScope();
    CDrawingResourcesScope(const CDrawingResourcesScope&) = delete;
    CDrawingResourcesScope& operator=(const CDrawingResourcesScope&) = delete;

private:
    CDrawContext& m_context;
    CDrawingResources m_saved;
    IDrawnEntities* m_drawn;
};
