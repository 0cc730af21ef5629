#include "wing/model/WingRegions.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>

namespace {

// The region offset grows a counter-clockwise outline for positive distances.
constexpr double kInwards = -1.0;

} // namespace

bool AppendRegionOf(CTLXCurve& source, CTLXCurves& target)
{
    if (target.AddNew()->MakeRegionFromCurve(source))
        return true;
    target.RemoveLast();
    return false;
}

bool AppendInset(CTLXCurve& entity, double distance, CTLXCurves& target)
{
    if (entity.GetKind() == CTLXCurve::kRegion)
        return entity.OffsetRegionInto(target, kInwards * distance, 0) != 0;
    if (!entity.IsClosed())
        return false;
    CTLXCurve region(-1, entity.GetTolerance());
    if (!region.MakeRegionFromCurve(entity))
        return false;
    region.OrientRegionBoundaries();
    return region.OffsetRegionInto(target, kInwards * distance, 0) != 0;
}

void AppendInsets(CTLXCurves& list, double distance, CTLXCurves& target)
{
    list.RecalcExtents(false);
    for (int i = 0; i < list.GetCount(); ++i)
        AppendInset(*list.GetItem(i), distance, target);
}

CTLXCurve* LargestRegion(const CTLXCurves& regions)
{
    CTLXCurve* largest = nullptr;
    double largestArea = -1.0;
    for (int i = 0; i < regions.GetCount(); ++i) {
        CTLXCurve* region = regions.GetItem(i);
        const double area = std::fabs(region->GetArea());
        if (area > largestArea) {
            largest = region;
            largestArea = area;
        }
    }
    return largest;
}
