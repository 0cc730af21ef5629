// Where two entities cross: their processing geometries, plus the holes of
// regions and the text boxes of dimensions.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveRecordIntersect.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/RegionData.h"

#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <vector>

namespace {

// The records an entity adds beside its processing geometry.
std::vector<const GK_CURVE*> ExtraRecords(const CTLXCurve& entity)
{
    std::vector<const GK_CURVE*> extra;
    if (entity.GetKind() == CTLXCurve::kRegion) {
        // The list holds borrowed pointers, so the entity must stay unchanged while it is in use.
        // Empty boundary slots are skipped.
        if (const auto* region = entity.GetKindDataAs<CRegionData>())
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* boundary = region->GetBoundary(i))
                    extra.push_back(boundary->GetGeometry(1));
    } else if (entity.GetKind() >= CTLXCurve::kDimLinear &&
               entity.GetKind() <= CTLXCurve::kDimRadial) {
        // The text box may be null here, as may a boundary's geometry above. IntersectCurveRecords
        // drops null records, so neither is tested.
        if (const auto* dim = entity.GetKindDataAs<CDimData>())
            extra.push_back(dim->m_textBox.get());
    }
    return extra;
}

// The record an entity is intersected with; a widened stand-in is built in
// scratch when asked.
const GK_CURVE* IntersectionRecord(const CTLXCurve& entity, CTLXCurve& scratch, bool extended)
{
    // An arc whose segment cannot be read as an arc falls through to its own record at the end.
    if (extended && entity.GetKind() == CTLXCurve::kArc) {
        CLineArc span;
        if (entity.GetSegment(span, 0, false, entity.GetGeometry(1)) && span.IsArc()) {
            scratch.SetArcRecordFromSegment(span);
            return scratch.GetGeometry(1);
        }
    }
    // The negative length asks ExtendPolylineEnds for ten times the polyline's own length at both
    // ends. If that fails, the plain record is used.
    if (extended && entity.GetKind() == CTLXCurve::kPolyline &&
        entity.ExtendPolylineEnds(scratch, -1.0))
        return scratch.GetGeometry(1);
    return entity.GetGeometry(entity.GetKind() == CTLXCurve::kConstructionLine ? 1 : 0);
}

} // namespace

// Appends the crossings to points and leaves what the array already holds, so the calls made by
// Intersect add up in one array.
void IntersectCurveRecords(const GK_CURVE* a, const GK_CURVE* b, CPointArray& points, bool general)
{
    // A null record or a tag outside 0 to 7 means no crossings, not an error.
    if (!a || !b || a->tag < 0 || a->tag > 7 || b->tag < 0 || b->tag > 7)
        return;
    const GkIntersectionList list(gk_list_new());
    if (!list)
        return;
    const int32_t count = general ? gk_curve_intersect_general(a, b, list.get())
                                  : gk_curve_intersect_list(a, b, list.get());
    // A zero or negative count adds nothing, whatever the list holds.
    if (count > 0) {
        for (GK_NODE* node = gk_list_first(list.get()); node; node = gk_node_next(node)) {
            const auto* hit = static_cast<const GK_INTERSECTION*>(gk_node_data(node));
            points.AddXY(hit->point.x, hit->point.y, 1);
        }
    }
}

void CTLXCurve::Intersect(const CTLXCurve& other, CPointArray& points, bool extended) const
{
    // The records a and b may point into these two, so they have to live until the last
    // intersection below is done.
    CTLXCurve scratchA(-1);
    CTLXCurve scratchB(-1);
    const GK_CURVE* a = IntersectionRecord(*this, scratchA, extended);
    const GK_CURVE* b = IntersectionRecord(other, scratchB, extended);
    IntersectCurveRecords(a, b, points, extended);
    for (const GK_CURVE* extra : ExtraRecords(*this))
        IntersectCurveRecords(extra, b, points, extended);
    for (const GK_CURVE* extra : ExtraRecords(other))
        IntersectCurveRecords(a, extra, points, extended);
}

// Returns 1 once target has the longer polyline. Each return of 0 comes before target is touched,
// so the caller can go on with the original.
int CTLXCurve::ExtendPolylineEnds(CTLXCurve& target, double length) const
{
    const GK_CURVE* source = GetGeometry(0);
    if (!source || source->tag != GK_TAG_PLINE)
        return 0;
    CPoint2D start, end;
    double startAngle = 0.0;
    double endAngle = 0.0;
    if (!GetEndPointRec(0, start, source) || !GetEndPointRec(1, end, source) ||
        !GetEndTangentAngle(0, startAngle, source) || !GetEndTangentAngle(1, endAngle, source))
        return 0;
    // A polyline 50 long gets 500 added at each end.
    if (length < 0.0)
        length = 10.0 * GetLength();
    // An infinite or NaN length would otherwise end up in the new vertices.
    if (!std::isfinite(length))
        return 0;
    // The start moves against its tangent and the end along its own. With a start at (0, 0), angle
    // 0 and length 500, the first vertex is (-500, 0).
    GkCurvePtr record(NewPolylineFromPoint(CPoint2D(start.x - length * std::cos(startAngle),
                                                    start.y - length * std::sin(startAngle))));
    AppendCurveToPolyline(source, record.get());
    if (!AppendPolylinePoint(record.get(), CPoint2D(end.x + length * std::cos(endAngle),
                                                    end.y + length * std::sin(endAngle))))
        return 0;
    // Up to here the owner frees the record on failure; release gives it up, and target has to
    // take it over.
    target.SetPolylineGeometry(record.release(), true);
    return 1;
}
