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
    GEOSGeometry* polygon =
        GEOSGeom_createPolygon_r(geos.Handle(), geometry.get(), nullptr, 0);
    if (!polygon)
        return OwnGeos(geos, nullptr);
    geometry.release();
    return OwnGeos(geos, polygon);
}

// The parts of a result, one entity each, with the source's properties.
void AppendParts(CGeosContext& geos, const GEOSGeometry* result, const CTLXCurve& source,
                 CTLXCurves& target)
{
    const int parts = GEOSGetNumGeometries_r(geos.Handle(), result);
    for (int i = 0; i < parts; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(geos.Handle(), result, i);
        CTLXCurve* piece = target.AddNew();
        if (!SetCurveFromGeos(geos, part, *piece) || piece->GetKind() == CTLXCurve::kNone) {
            target.RemoveLast();
            continue;
        }
        piece->CopyDisplayProperties(source);
    }
}

// One cutter over every live entity. False on a GEOS error, the
// collection then as it was.
bool CutAll(CGeosContext& geos, CTLXCurves& curves, const GEOSGeometry* cutter)
{
    const EntityList sources = LiveEntities(curves);
    const int firstPiece = curves.GetCount();
    std::vector<int32_t> replaced;
    for (CTLXCurve* source : sources) {
        GeosGeometryPtr geometry = AreaGeometry(geos, *source);
        if (!geometry)
            continue;
        geos.ClearError();
        // Untouched entities keep their exact arcs.
        const char touches = GEOSIntersects_r(geos.Handle(), geometry.get(), cutter);
        if (touches == 0)
            continue;
        GeosGeometryPtr difference =
            OwnGeos(geos, GEOSDifference_r(geos.Handle(), geometry.get(), cutter));
        if (!difference || geos.Failed()) {
            while (curves.GetCount() > firstPiece)
                curves.RemoveLast();
            return false;
        }
        // An empty difference: the cutter covers the source, which goes.
        AppendParts(geos, difference.get(), *source, curves);
        replaced.push_back(source->GetId());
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
            GeosGeometryPtr area = AreaGeometry(geos, *cutter);
            if (area && !CutAll(geos, *this, area.get()))
                return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
