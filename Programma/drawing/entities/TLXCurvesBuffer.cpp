// Curves grown into areas through GEOS' buffer.

#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/GeosConversion.h"
#include "drawing/entities/RegionContours.h"
#include "drawing/entities/TLXCurve.h"

#include <exception>

namespace {

// Round ends and joins of four segments per quarter circle.
constexpr int kQuadrantSegments = 4;

bool AppendBuffer(CGeosContext& geos, CTLXCurve& source, double distance, CTLXCurves& target)
{
    geos.ClearError();
    GeosGeometryPtr geometry = ToGeosGeometry(geos, source, false);
    if (!geometry)
        return !geos.Failed();
    GeosGeometryPtr buffer = OwnGeos(
        geos, GEOSBuffer_r(geos.Handle(), geometry.get(), distance, kQuadrantSegments));
    if (!buffer || geos.Failed())
        return false;
    const int first = target.GetCount();
    if (!AppendCurvesFromGeos(geos, buffer.get(), target))
        return false;
    // A buffer is made of polygons: any other part is no region it can give.
    for (int i = first; i < target.GetCount(); ++i)
        if (target.GetItem(i)->GetKind() != CTLXCurve::kRegion)
            return false;
    return true;
}

} // namespace

int CTLXCurves::BufferCurves(const CTLXCurves& list, double distance)
{
    const int first = GetCount();
    try {
        CGeosContext geos;
        for (CTLXCurve* source : LiveEntities(list)) {
            if (!AppendBuffer(geos, *source, distance, *this)) {
                while (GetCount() > first)
                    RemoveLast();
                return 0;
            }
        }
        return 1;
    } catch (const std::exception&) {
        while (GetCount() > first)
            RemoveLast();
        return 0;
    }
}
