#include "drawing/interact/DrawnEntityCollector.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"

void CDrawnEntityCollector::Add(const CTLXCurve& entity, const CTLXLayer* layer)
{
    if (!layer || !layer->IsSnappable())
        return;
    // The view collection lists entities of the drawing the view holds, for
    // its snap search; the paint reads them const.
    m_target.AddCurve(const_cast<CTLXCurve*>(&entity), m_copy);
}
