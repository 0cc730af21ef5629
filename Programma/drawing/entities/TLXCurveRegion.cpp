// Regions built from closed curves: the outline approximated as a polyline,
// holes added with or without the checks that keep the region valid, and
// the validation of a region as a whole.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

// Kinds of the seed point: found, and to be found again.
constexpr uint8_t kValidSeed = 1;
constexpr uint8_t kStaleSeed = 255;

// Infinity stands for "no distance", for a missing record as well as a result that is not finite,
// so such a boundary can never win a nearest-of comparison.
double DistanceToRecord(const GK_CURVE* record, const CPoint2D& point)
{
    const GK_POINT p{point.x, point.y};
    GK_POINT foot{};
    if (!record || !record->data)
        return std::numeric_limits<double>::infinity();
    gk_curve_project_point(record, &p, nullptr, &foot);
    const double d = std::hypot(foot.x - p.x, foot.y - p.y);
    return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
}

bool ExtentsOverlap(CTLXCurve& a, CTLXCurve& b)
{
    CBoundingBox boxA, boxB;
    a.GetExtents(boxA);
    b.GetExtents(boxB);
    return boxA.Intersects(boxB) != 0;
}

// A boundary whose spans retrace each other (left so by a removed vertex)
// closes but holds no area.
bool EnclosesArea(CTLXCurve& boundary)
{
    // The absolute value makes the direction of the boundary irrelevant, and the length tolerance
    // is squared because it is compared with an area.
    return std::fabs(CurveSignedArea(boundary.GetGeometry(1), true)) > kLengthTolMm * kLengthTolMm;
}

bool SimpleArea(CTLXCurve& boundary)
{
    return boundary.IsSimpleClosed() && EnclosesArea(boundary);
}

bool NestedOrCrossing(CTLXCurve& a, CTLXCurve& b)
{
    // Curves whose boxes are apart can neither cross nor nest, so the costlier tests are skipped.
    // Containment is then asked both ways, because a curve lying wholly within the other produces
    // no crossings.
    if (!ExtentsOverlap(a, b))
        return false;
    CPointArray crossings;
    a.Intersect(b, crossings);
    return !crossings.IsEmpty() || a.ContainsCurve(b) || b.ContainsCurve(a);
}

} // namespace

int CTLXCurve::GetRegionBoundaryCount() const
{
    // The kind is tested as well as the data. While ValidateRegion has the kind switched to
    // kPolyline, this answers 0 and the holes are hidden.
    const auto* region = m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr;
    return region ? region->GetBoundaryCount() : 0;
}

CTLXCurve* CTLXCurve::GetRegionBoundary(int index) const
{
    const auto* region = m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr;
    return region ? region->GetBoundary(index) : nullptr;
}

int CTLXCurve::FindNearestRegionBoundary(const CPoint2D& point)
{
    // The answer -1 means the outline itself. Ties stay with the earlier candidate: outline at 5
    // and two holes at 2 gives hole 0, and a hole exactly as far as the outline loses to it.
    int nearest = -1;
    double best = DistanceToRecord(m_geometry.get(), point);
    for (int i = 0; i < GetRegionBoundaryCount(); ++i) {
        const double d = DistanceToRecord(GetRegionBoundary(i)->GetGeometry(1), point);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

int CTLXCurve::ApproximateAsPolyline(CTLXCurve& source, CTLXCurve& target, bool simplify,
                                     double tolerance)
{
    // The target is emptied before the source is read, so the two must be different entities. The
    // return value is 1 even for kinds that yield nothing; callers look at the target's kind
    // instead.
    target.Clear(false, false);
    switch (source.GetKind()) {
    case kCircle: {
        GK_POINT c{};
        double r = 0.0;
        if (!source.m_geometry ||
            !gk_arc_get(source.m_geometry.get(), &c, &r, nullptr, nullptr, nullptr))
            break;
        // Two half circles starting at the rightmost point: centre (0, 0) and radius 5 run from
        // (5, 0) to (-5, 0) and back to (5, 0).
        target.BeginPolyline(c.x + r, c.y);
        target.AppendArcSpan(c.x, c.y, r, 0.0, std::numbers::pi, 1, false);
        target.AppendArcSpan(c.x, c.y, r, std::numbers::pi, std::numbers::pi, 1, false);
        break;
    }
    case kPolyline:
    case kRegion:
    case kText:
    case kMetafileText:
    case kRasterImage:
    case kAttribute:
        if (source.m_geometry)
            target.SetPolylineGeometry(source.m_geometry.get(), false);
        break;
    case kSpline:
    case kEllipse:
    case kSmartShape:
        if (GK_CURVE* approximation = source.GetGeometry(0))
            target.SetPolylineGeometry(approximation, false);
        break;
    default:
        break;
    }
    if (simplify && target.m_geometry)
        target.RebuildSpans(tolerance);
    return 1;
}

int CTLXCurve::MakeRegionFrom(CTLXCurve& source, bool check, bool simplify, double tolerance)
{
    FreeGeometry();
    if (check && !source.IsSimpleClosed()) {
        // A refusal leaves this entity cleared, not as it was before the call.
        Clear(false, false);
        return 0;
    }
    CTLXCurve approximation(-1, m_tolerance);
    ApproximateAsPolyline(source, approximation, simplify, tolerance);
    // The approximation's record is a copy of its own, taken rather than copied again.
    GkCurvePtr copy = approximation.GetKind() != kNone
                          ? GkCurvePtr(approximation.DetachGeometry())
                          : CopyCurveRecord(source.GetGeometry(0));
    // A kind with no approximation arrives here with a copy of its processing geometry, which is
    // accepted only if it is a polyline.
    if (!copy || copy->tag != GK_TAG_PLINE) {
        Clear(false, false);
        return 0;
    }
    if (!GetKindDataAs<CRegionData>())
        SetKindData(std::make_unique<CRegionData>());
    // Ownership of the record passes to the entity here, and the kind becomes kRegion only after
    // the region data is in place.
    SetGeometry(copy.release(), false, kRegion);
    SnapClosingVertex();
    return 1;
}

int CTLXCurve::CanAddRegionHole(CTLXCurve& hole)
{
    // The hole must lie inside the outline, and the loop then demands that it neither crosses,
    // contains nor lies within a hole already there.
    if (!hole.IsSimpleClosed() || !ContainsCurve(hole))
        return 0;
    for (int i = 0; i < GetRegionBoundaryCount(); ++i) {
        if (NestedOrCrossing(hole, *GetRegionBoundary(i)))
            return 0;
    }
    return 1;
}

int CTLXCurve::AddRegionHole(CTLXCurve& hole, bool check, bool simplify, double tolerance)
{
    auto* region = m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr;
    if (!region)
        return 0;
    // With the check on, only a closed polyline is taken; a circle gets in only with the check
    // off, and is then approximated below.
    if (check && (hole.GetKind() != kPolyline || !hole.IsClosed() || !CanAddRegionHole(hole)))
        return 0;
    CTLXCurve approximation(-1, m_tolerance);
    ApproximateAsPolyline(hole, approximation, simplify, tolerance);
    region->AddEmptyBoundary();
    CTLXCurve& boundary = *region->GetBoundary(region->GetBoundaryCount() - 1);
    // No approximation was made, so the hole is copied as it stands and given the boundary list's
    // current layer and line type -1.
    if (approximation.GetKind() == kNone) {
        boundary.CopyFrom(hole);
        boundary.SetLayer(region->m_boundaries->GetLayers().GetCurrentIndex());
        boundary.SetLineType(-1);
    } else {
        approximation.SnapClosingVertex();
        boundary.CopyFrom(approximation);
    }
    // The stored seed may now lie in the new hole, so it is marked for GetRegionSeedPoint to
    // compute again.
    if (region->m_flag == kValidSeed)
        region->m_flag = kStaleSeed;
    FreeHatchAndCaches();
    InvalidateCaches();
    return 1;
}

int CTLXCurve::ValidateRegion()
{
    const CRegionData* region = m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr;
    if (!region || !m_geometry)
        return 0;
    // Read as a bare outline: the simplicity test refuses regions, and the
    // containment tests must not see the holes.
    m_kind = kPolyline;
    bool valid = SimpleArea(*this);
    // Counted through the region pointer fetched earlier, because GetRegionBoundaryCount answers 0
    // while the kind is switched.
    const int holes = region->GetBoundaryCount();
    for (int i = 0; valid && i < holes; ++i) {
        CTLXCurve& hole = *region->GetBoundary(i);
        valid = SimpleArea(hole) && ContainsCurve(hole);
        // Starting at i + 1 tests each pair once: three holes give 0-1, 0-2 and 1-2.
        for (int j = i + 1; valid && j < holes; ++j)
            valid = !NestedOrCrossing(hole, *region->GetBoundary(j));
    }
    // Each path after the switch must come through here; a return added above this line would
    // leave the entity a polyline.
    m_kind = kRegion;
    return valid ? 1 : 0;
}

void CTLXCurve::SortRegionBoundaries(bool descending)
{
    // The list's sort takes the opposite sense, hence the negation. Hole indices obtained before
    // the sort may name other holes after it.
    if (auto* region = m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr; region && region->m_boundaries)
        region->m_boundaries->SortClosedByArea(!descending);
}

int CTLXCurve::CopyAsPolyline(CTLXCurve& out)
{
    // The output is emptied even when there is no geometry to copy, and the return value is 1
    // either way, so a caller must inspect the output itself.
    out.Clear(false, false);
    if (GK_CURVE* record = GetGeometry(0))
        out.SetPolylineGeometry(record, false);
    return 1;
}
