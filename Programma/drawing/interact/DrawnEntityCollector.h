#pragma once

#include "drawing/render/DrawnEntities.h"

class CTLXCurves;

// The entities a paint drew on snappable layers, gathered for the view's
// snap search: each joins the target view collection (a copy of it when
// asked) while the target has room.
class CDrawnEntityCollector : public IDrawnEntities
{
public:
    CDrawnEntityCollector(CTLXCurves& target, bool copy) : m_target(target), m_copy(copy) {}
    void Add(const CTLXCurve& entity, const CTLXLayer* layer) override;

private:
    CTLXCurves& m_target;
    bool m_copy;
};
