// Vertices of a region's outline and holes addressed by one running index,
// and the edits that put a vertex in or take one out.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/RegionData.h"

#include <vector>

namespace {

// The boundary that the running index falls in: a vertex index belongs to
// a boundary up to and including its last vertex, a span index up to its
// last span.
bool FindRegionBoundary(CTLXCurve& region, int index, bool vertex, CTLXCurve::RegionBoundaryRef& where)
{
    if (region.GetKind() != CTLXCurve::kRegion || !region.GetRegionData() || !region.GetGeometry(1) || index < 0)
        return false;
    const int last = vertex ? 0 : 1;
    int start = 0;
    for (int k = -1; k < region.GetRegionBoundaryCount(); ++k) {
        CTLXCurve& boundary = k < 0 ? region : *region.GetRegionBoundary(k);
        const int spans = boundary.GetSegmentCount(boundary.GetGeometry(1));
        if (index <= start + spans - last) {
            where = {k, boundary.GetGeometry(1), start};
            return true;
        }
        start += spans;
    }
    return false;
}

}  // namespace

bool CTLXCurve::LocateRegionVertex(int index, RegionBoundaryRef& where)
{
    return FindRegionBoundary(*this, index, true, where);
}

bool CTLXCurve::GetRegionBoundaryInfo(int span, RegionBoundaryRef& where)
{
    return FindRegionBoundary(*this, span, false, where);
}

int CTLXCurve::MoveRegionVertex(double x, double y, int hole, int vertex, bool validate)
{
    if (m_kind != kRegion || !GetRegionData())
        return 0;
    CTLXCurve& boundary = hole >= 0 && hole < GetRegionBoundaryCount() ? *GetRegionBoundary(hole) : *this;
    // A span of the closed boundary: after its closing vertex the new one
    // would open it.
    if (vertex < 0 || vertex >= boundary.GetSegmentCount(boundary.GetGeometry(1)) ||
        !boundary.InsertVertex(CPoint2D(x, y), vertex, 0, nullptr))
        return 0;
    MarkGeometryChanged();
    return validate ? ValidateRegion() : 1;
}

int CTLXCurve::RemoveRegionVertex(int index, bool validate)
{
    RegionBoundaryRef where;
    if (!LocateRegionVertex(index, where))
        return 0;
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(where.geometry);
    const int count = static_cast<int>(vertices.size());
    const int local = index - where.start;
    if (local < 0 || local >= count || count < 3)
        return 0;
    vertices.erase(vertices.begin() + local);
    GK_VERTEX& first = vertices.front();
    GK_VERTEX& last = vertices.back();
    // The boundary stays closed on whichever end moved.
    if (local == 0) {
        last.x = first.x;
        last.y = first.y;
    } else if (local == count - 1) {
        first.x = last.x;
        first.y = last.y;
    }
    last.bulge = 0.0;
    if (!SetPolylineVertices(where.geometry, vertices))
        return 0;
    if (where.boundary >= 0)
        GetRegionBoundary(where.boundary)->MarkGeometryChanged();
    FreeApproximation();
    MarkGeometryChanged();
    return validate ? ValidateRegion() : 1;
}
