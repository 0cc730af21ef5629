// Every entity of a collection cut by a list of outlines through GEOS'
// polygon difference.

#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/GeosConversion.h"
#include "drawing/entities/RegionContours.h"
#include "drawing/entities/TLXCurve.h"

#include <exception>
#include <vector>

namespace {

// A closed curve counts by its area: its ring becomes a polygon.
GeosGeometryPtr AreaGeometry(CGeosContext& geos, CTLXCurve& entity)
{
    GeosGeometryPtr geometry = ToGeosGeometry(geos, entity, false);
    if (!geometry || GEOSGeomTypeId_r(geos.Handle(), geometry.get()) != GEOS_LINEARRING)
        return geometry;
    // GEOS takes the ring whether or not it makes the polygon.
    return OwnGeos(geos, GEOSGeom_createPolygon_r(geos.Handle(), geometry.release(), nullptr, 0));
}

// An entity's area geometry; null both for an entity without one and, with
// failed set, when it could not be made: GEOS failed, or a region, which
// always has one, gave none (the curve library ran out of memory).
GeosGeometryPtr AreaOf(CGeosContext& geos, CTLXCurve& entity, bool& failed)
{
    geos.ClearError();
    GeosGeometryPtr geometry = AreaGeometry(geos, entity);
    failed = !geometry && (geos.Failed() || (entity.GetKind() == CTLXCurve::kRegion && entity.GetGeometry(1)));
    return geometry;
}

// The parts of a result, one entity each, with the source's properties.
bool AppendParts(CGeosContext& geos, const GEOSGeometry* result, const CTLXCurve& source,
                 CTLXCurves& target)
{
    const int first = target.GetCount();
    if (!AppendCurvesFromGeos(geos, result, target))
        return false;
    for (int i = first; i < target.GetCount(); ++i)
        target.GetItem(i)->CopyDisplayProperties(source);
    return true;
}

// Each source the cutter touches gives its pieces, appended; the sources
// cut are listed in replaced. False on a GEOS error or an unmade piece.
bool AppendCuts(CGeosContext& geos, CTLXCurves& curves, const GEOSGeometry* cutter,
                std::vector<int32_t>& replaced)
{
    for (CTLXCurve* source : LiveEntities(curves)) {
        bool failed = false;
        GeosGeometryPtr geometry = AreaOf(geos, *source, failed);
        if (failed)
            return false;
        if (!geometry)
            continue;
        geos.ClearError();
        // Untouched entities keep their exact arcs.
        const char touches = GEOSIntersects_r(geos.Handle(), geometry.get(), cutter);
        if (touches == 0)
            continue;
        GeosGeometryPtr difference =
            OwnGeos(geos, GEOSDifference_r(geos.Handle(), geometry.get(), cutter));
        // An empty difference: the cutter covers the source, which goes.
        if (!difference || geos.Failed() || !AppendParts(geos, difference.get(), *source, curves))
            return false;
        replaced.push_back(source->GetId());
    }
    return true;
}

// One cutter over every live entity. False when GEOS or memory fails, the
// collection then as it was.
bool CutAll(CGeosContext& geos, CTLXCurves& curves, const GEOSGeometry* cutter)
{
    const int firstPiece = curves.GetCount();
    std::vector<int32_t> replaced;
    bool cut = false;
    try {
        cut = AppendCuts(geos, curves, cutter, replaced);
    } catch (const std::exception&) {
    }
    if (!cut) {
        while (curves.GetCount() > firstPiece)
            curves.RemoveLast();
        return false;
    }
    for (int32_t id : replaced)
        curves.RemoveById(id);
    return true;
}

} // namespace

int CTLXCurves::SubtractRegions(const CTLXCurves& cutters)
{
    try {
        CGeosContext geos;
        for (CTLXCurve* cutter : LiveEntities(cutters)) {
            bool failed = false;
            GeosGeometryPtr area = AreaOf(geos, *cutter, failed);
            if (failed || (area && !CutAll(geos, *this, area.get())))
                return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
