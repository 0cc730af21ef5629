/*
 * Narrows an object-snap search to the entities near the cursor. Search takes positions from the
 * index, or all positions when the index was not built for the collection, filters them into
 * m_near and hands that to m_search.
 */
#include "drawing/viewtools/NearSnapSearch.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayer.h"

#include <cmath>

CNearSnapSearch::CNearSnapSearch(const IViewClock& clock, int extentsPercent) : m_search(clock, extentsPercent) {}

int CNearSnapSearch::Search(CTLXCurves& curves, const CEntitySpatialIndex& index, CSnapCandidateArray& candidates,
                            const CSnapQuery& query, CTLXCurve* drawing, const CSnapSettings& settings)
{
    // Emptied before the checks, so a query that is not finite leaves no entities from the
    // previous search behind.
    m_near.RemoveAll();
    if (!std::isfinite(query.cursor.x) || !std::isfinite(query.cursor.y) || !std::isfinite(query.distance))
        return 0;
    if (index.IsBuiltFor(curves)) {
        index.QueryNear(query.cursor.x, query.cursor.y, query.distance, m_positions);
    } else {
        m_positions.resize(curves.GetCount());
        for (int i = 0; i < curves.GetCount(); ++i)
            m_positions[i] = i;
    }
    for (const int i : m_positions) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || entity->IsErased() || !(entity->GetFlags() & CTLXCurve::kDrawn))
            continue;
        const CTLXLayer* layer = curves.GetCurveLayer(*entity);
        if (!layer || !layer->IsSnappable())
            continue;
        // A negative answer ends the gathering, and the search goes on with the entities taken so
        // far.
        if (m_near.AddCurve(entity, false) < 0)
            break;
    }
    return m_search.Search(m_near, candidates, query, drawing, settings);
}
