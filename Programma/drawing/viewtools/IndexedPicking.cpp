/*
 * Answers picks by testing only candidate positions. Each of the three routines asks Near for the
 * positions, filters the entities found there by their state, and leaves the geometric test to
 * HitTestCurve. They differ in when they stop: at the first hit, at the second, or at the end of
 * the list.
 */
#include "drawing/viewtools/IndexedPicking.h"

#include "drawing/interact/EntityHitTest.h"

#include "drawing/entities/CurvesSelection.h"
#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace {

bool IsDrawn(const CTLXCurve& entity)
{
    return (entity.GetFlags() & CTLXCurve::kDrawn) != 0;
}

// The positions to test: those near the point, or all of them when the
// index does not answer for the collection or the point is not finite.
std::vector<int> Near(const CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y,
                      double tolerance)
{
    std::vector<int> positions;
    // Without a usable index the cost grows with the collection, but no entity is missed: three
    // entities give positions 0, 1 and 2.
    if (!index.IsBuiltFor(curves) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(tolerance)) {
        positions.resize(curves.GetCount());
        std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }
    index.QueryNear(x, y, tolerance, positions);
    return positions;
}

}  // namespace

CTLXCurve* HitTestCurvesNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y,
                             double tolerance, bool selectedOnly, int32_t* span, double* param)
{
    // Where entities overlap, the first one in the list wins. Unlike the two routines below, this
    // one does not ask for kDrawn.
    for (const int i : Near(curves, index, x, y, tolerance)) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || (selectedOnly && !entity->IsSelected()) || !IsPickable(curves, *entity))
            continue;
        if (HitTestCurve(*entity, x, y, tolerance, false, span, param))
            return entity;
    }
    return nullptr;
}

CTLXCurve* HitTestUniqueNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y,
                             double tolerance)
{
    CTLXCurve* found = nullptr;
    for (const int i : Near(curves, index, x, y, tolerance)) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || entity->GetId() == 1 || !IsDrawn(*entity) || !IsPickable(curves, *entity) ||
            !HitTestCurve(*entity, x, y, tolerance, false))
            continue;
        // A second hit settles the answer, so the remaining positions need no test.
        if (found)
            return nullptr;
        found = entity;
    }
    return found;
}

int HitTestAllNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y, double tolerance,
                   CHitList& hits, bool selectedOnly)
{
    for (const int i : Near(curves, index, x, y, tolerance)) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || (selectedOnly && !entity->IsSelected()) || !IsDrawn(*entity) ||
            !IsPickable(curves, *entity))
            continue;
        // Set afresh for each entity, so no value of an earlier hit carries over.
        int32_t span = -1;
        double param = 0.0;
        if (!HitTestCurve(*entity, x, y, tolerance, false, &span, &param))
            continue;
        // The four lists grow together, one entry per hit; param travels in the x of a point.
        hits.ids.push_back(entity->GetId());
        hits.spans.push_back(span);
        hits.points.push_back(CPoint2D(param, 0.0));
        hits.kinds.push_back(entity->GetKind());
    }
    // The total includes hits the list held on entry: 2 before and 3 new ones give 5.
    return static_cast<int>(hits.ids.size());
}
