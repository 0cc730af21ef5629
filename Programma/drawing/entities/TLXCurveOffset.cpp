// Offsetting entities into a target collection: lines, rays and circles
// directly, everything else as a polyline through the curve library's single
// curve or contour offsets. The source entity never changes.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_offset_robust.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_curve_offset.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_status.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Unit scales of the polyline offset: the engine's first, then the retries.
constexpr double kPolylineFirstScale[] = {1e-6};
constexpr double kPolylineRetryScales[] = {1e-7, 1e-8, 1e-5};
// How nearly an arc must meet a line for its bulge to be eased.
constexpr double kTangentJointRad = 0.016;

// The simplifications the polyline offset tries before other unit scales,
// in this order, each on a fresh copy; nonzero when the copy changed.
using Simplification = int (*)(CTLXCurve& copy, double drawingTolerance);
// The lambdas capture nothing, which is what lets them convert to the plain function pointer type.
// The first two work to the drawing tolerance; the third ignores it and uses the fixed joint
// angle.
constexpr Simplification kSimplifications[] = {
    [](CTLXCurve& copy, double tolerance) { return copy.MergeCollinearSpans(tolerance); },
    [](CTLXCurve& copy, double tolerance) { return copy.RemoveSpikes(tolerance); },
    [](CTLXCurve& copy, double) { return copy.RelaxArcBulges(kTangentJointRad); },
};

// The next node is read after the visit, so a visitor must not free or unlink the current one. A
// return inside the visitor skips only that item; the walk goes on.
template <typename Visit>
void ForEachData(const GK_LIST* list, Visit visit)
{
    for (GK_NODE* node = gk_list_first(list); node; node = gk_node_next(node))
        visit(gk_node_data(node));
}

int32_t CountOf(const GK_LIST* list)
{
    return list ? list->count : 0;
}

// Two vertices make the one span an offset needs. A null record is refused here too, so callers
// may pass one on.
bool IsPolylineWithSpans(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE && gk_pline_vertex_count(record) >= 2;
}

// A copy of the entity on the target's current layer.
CTLXCurve* AddCopyOnCurrentLayer(CTLXCurves& target, const CTLXCurve& source)
{
    CTLXCurve* copy = target.AddNew();
    copy->CopyFrom(source);
    // The layer is set after the copy, so that the target's current layer wins over the one the
    // source brings.
    copy->SetLayer(target.GetLayers().GetCurrentIndex());
    return copy;
}

// Construction lines and rays move sideways and keep their kind.
int OffsetInfiniteLine(CTLXCurve& source, CTLXCurves& target, double d, GK_STATUS* status)
{
    GK_POINT p0{}, p1{};
    const GK_CURVE* line = source.GetGeometry(1);
    // Failure is recorded up front, so the early returns below need not set it.
    gk_status_set(status, GK_STATUS_FAILED);
    if (!line || !gk_curve_start_point(line, &p0) || !gk_curve_end_point(line, &p1))
        return 0;
    // When both differences are within tolerance the two points give no usable direction to offset
    // from.
    if (std::fabs(p1.y - p0.y) <= kLengthTolMm && std::fabs(p1.x - p0.x) <= kLengthTolMm)
        return 0;
    gk_status_set(status, GK_STATUS_DONE);
    // Adding a quarter turn gives the left normal, and the minus sign turns it round, so a
    // positive distance moves to the right of travel. For a line from (0,0) to (10,0) and d = 2
    // the shift is (0,-2).
    const double psi = std::atan2(p1.y - p0.y, p1.x - p0.x) + kPi / 2.0;
    const double nx = std::cos(psi) * -d;
    const double ny = std::sin(psi) * -d;
    CTLXCurve scratch(-1, source.GetTolerance());
    scratch.SetLine(CPoint2D(p0.x + nx, p0.y + ny), CPoint2D(p1.x + nx, p1.y + ny),
                    source.GetKind());
    AddCopyOnCurrentLayer(target, scratch);
    return 1;
}

int OffsetCircle(CTLXCurve& source, CTLXCurves& target, double d, GK_STATUS* status)
{
    GK_POINT centre{};
    double r = 0.0;
    GK_CURVE* circle = source.GetGeometry(1);
    if (!circle || !gk_arc_get(circle, &centre, &r, nullptr, nullptr, nullptr)) {
        gk_status_set(status, GK_STATUS_FAILED);
        return 0;
    }
    // A circle shrunk to nothing has vanished.
    gk_status_set(status, r + d > kLengthTolMm ? GK_STATUS_DONE : GK_STATUS_VANISHED);
    // With r = 5, d = -2 leaves a circle of radius 3, while d = -5 leaves 0 and adds nothing. The
    // negated comparison also holds for a NaN radius, which therefore returns here as well.
    if (!(r + d > kLengthTolMm))
        return 0;
    return target.AddNew()->MakeCircle(CPoint2D(centre.x, centre.y), r + d, nullptr);
}

// The line as a two-vertex polyline, the form the polyline offsets take.
void LineAsPolyline(CTLXCurve& line, CTLXCurve& scratch)
{
    GK_POINT p0{}, p1{};
    const GK_CURVE* record = line.GetGeometry(1);
    // A line whose end points cannot be read leaves scratch untouched and gives no signal; the
    // outcome shows only in the offset that follows.
    if (!record || !gk_curve_start_point(record, &p0) || !gk_curve_end_point(record, &p1))
        return;
    scratch.BeginPolyline(p0.x, p0.y);
    scratch.AppendVertex(p1.x, p1.y);
}

// The entity becomes a polyline of the curve's spans (a line or an arc is
// one span); false when it has none.
bool SetPolylineFromPiece(CTLXCurve& entity, GK_CURVE* piece)
{
    GK_POINT start{};
    if (!piece || !gk_curve_start_point(piece, &start))
        return false;
    // The segments are listed first because the polyline is created with their count; a curve that
    // yields none is refused before the entity is touched.
    if (piece->tag == GK_TAG_PLINE) {
        CLineArcArray segments;
        const int count = entity.GetSegmentList(segments, false, piece);
        if (count == 0 || !entity.CreatePolyline(start, count))
            return false;
        for (int i = 0; i < count; ++i)
            entity.AppendSegment(*segments.GetAt(i));
        return true;
    }
    GK_POINT end{};
    if (!gk_curve_end_point(piece, &end))
        return false;
    entity.BeginPolyline(start.x, start.y);
    GK_POINT centre{};
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
    int32_t direction = 0;
    // The library's sweep carries no sign, so direction supplies it: a sweep of 1.5 with direction
    // -1 is appended as -1.5. A line, or an arc that cannot be read or has no radius, becomes a
    // straight span to its end.
    if (piece->tag == GK_TAG_ARC &&
        gk_arc_get(piece, &centre, &radius, &startAngle, &sweep, &direction) && radius > 0.0)
        entity.AppendArcSpan(centre.x, centre.y, radius, startAngle,
                             direction == 1 ? sweep : -sweep, direction, false);
    else
        entity.AppendVertex(end.x, end.y);
    return true;
}

// --- Contour to entity --------------------------------------------------------------

// start and end are the curve's own end points.
void AppendArcEdge(CTLXCurve& target, GK_CURVE* curve, bool reversed, const GK_POINT& start,
                   const GK_POINT& end)
{
    GK_POINT centre{};
    double r = 0.0, startAngle = 0.0, sweep = 0.0;
    int32_t direction = 0;
    if (!gk_arc_get(curve, &centre, &r, &startAngle, &sweep, &direction))
        return;
    const double sign = direction == 1 ? 1.0 : -1.0;
    // Both limits must hold. With r = 2, a sweep of 0.05 is 0.1 long and becomes a straight span;
    // a sweep of 0.2 is only 0.4 long but turns too far and stays an arc. With r = 100, a sweep of
    // 0.05 is 5 long and stays an arc too.
    if (std::fabs(r * sweep) < 0.5 && std::fabs(sweep) < 0.1) {
        // Too small to keep as an arc; AppendVertex skips a point on the end.
        const GK_POINT& to = reversed ? start : end;
        target.AppendVertex(to.x, to.y);
        return;
    }
    // A sweep within the tolerance for this radius adds no span at all.
    if (std::fabs(sweep) <= ParamTol(kLengthTolMm, r))
        return;
    // Backwards, the arc begins at its far angle and turns the other way. Start 0, sweep 1.5 and
    // direction 1 become start 1.5, sweep -1.5 and direction -1.
    if (reversed)
        target.AppendArcSpan(centre.x, centre.y, r, startAngle + sweep * sign, -sweep * sign,
                             -direction, false);
    else
        target.AppendArcSpan(centre.x, centre.y, r, startAngle, sweep * sign, direction, false);
}

void AppendPolylineEdge(CTLXCurve& target, const GK_CURVE* curve, bool reversed)
{
    // Reversing works in place on a record, and the edge's curve belongs to the contour, so a copy
    // is turned round instead. The segments are then listed from that copy, not from the target's
    // own geometry.
    GkCurvePtr copy = CopyCurveRecord(curve);
    if (!copy)
        return;
    if (reversed)
        CTLXCurve::Reverse(copy.get());
    CLineArcArray segments;
    target.GetSegmentList(segments, false, copy.get());
    for (int i = 0; i < segments.GetSize(); ++i)
        target.AppendSegment(*segments.GetAt(i));
}

void AppendEdge(CTLXCurve& target, const GK_EDGE& edge, bool first)
{
    GK_CURVE* curve = edge.curve;
    const bool reversed = edge.direction == -1;
    GK_POINT start{}, end{};
    if (!curve || !gk_curve_start_point(curve, &start) || !gk_curve_end_point(curve, &end))
        return;
    // Only the first edge sets a starting point. Later edges add just their spans, relying on each
    // edge to begin where the one before it ended.
    if (first) {
        const GK_POINT& from = reversed ? end : start;
        target.BeginPolyline(from.x, from.y);
    }
    switch (curve->tag) {
    case GK_TAG_PLINE:
        AppendPolylineEdge(target, curve, reversed);
        break;
    case GK_TAG_ARC:
        AppendArcEdge(target, curve, reversed, start, end);
        break;
    // A curve that is neither a polyline nor an arc is added as one straight span to its far end,
    // which is the start point when the edge runs backwards.
    default: {
        const GK_POINT& to = reversed ? start : end;
        target.AppendVertex(to.x, to.y);
        break;
    }
    }
}

// --- Region offset measures ----------------------------------------------------------

template <typename Visit>
void ForEachClosedContour(const GK_CONTOUR_SET* set, Visit visit)
{
    ForEachData(set->contours, [&](void* data) {
        const auto* contour = static_cast<const GK_CONTOUR*>(data);
        if (contour->closed)
            visit(*contour);
    });
}

// |sum of the signed areas of the closed contours|, summed over the sets.
double AreaOfSets(const GK_LIST* sets)
{
    // Signed areas are summed inside a set, so a hole wound against its outline is subtracted. The
    // absolute value is taken per set, so sets of opposite sense cannot cancel: 100 with a hole of
    // -20, and a second set of -50, give 80 + 50 = 130.
    double total = 0.0;
    ForEachData(sets, [&](void* data) {
        double area = 0.0;
        ForEachClosedContour(static_cast<const GK_CONTOUR_SET*>(data),
                             [&](const GK_CONTOUR& c) { area += gk_contour_area(&c); });
        total += std::fabs(area);
    });
    return total;
}

double AreaOfSet(const GK_CONTOUR_SET* set)
{
    double area = 0.0;
    ForEachClosedContour(set, [&](const GK_CONTOUR& c) { area += gk_contour_area(&c); });
    return std::fabs(area);
}

// How much the area may change: the length swept by the distance plus the
// corner discs, growing outside and shrinking inside.
double ExpectedAreaChange(const GK_CONTOUR_SET* set, double d)
{
    // The first contour counts as the outline and the rest as holes, which move the opposite way.
    // For a 10 by 10 square and d = 1 the change is 40 + 3.14 = 43.14; a 2 by 2 hole adds 8 - 3.14
    // = 4.86, in all 48.
    double change = 0.0;
    bool outer = true;
    ForEachData(set->contours, [&](void* data) {
        const auto* contour = static_cast<const GK_CONTOUR*>(data);
        const double x = outer ? d : -d;
        outer = false;
        const double length = gk_contour_length_between(contour, nullptr, nullptr);
        change += length * std::fabs(x) + (x > 0.0 ? kPi * x * x : -kPi * x * x);
    });
    return change;
}

bool IsPlausibleRegionOffset(const GK_CONTOUR_SET* source, const GK_LIST* result, double d,
                             CTLXCurve& region)
{
    const double a0 = AreaOfSet(source);
    // The margin of five percent leaves room for corners that are not round. The 10 by 10 square
    // grown by 1 may gain up to 45.3, so 144 with sharp corners passes as well as 143.14 with
    // round ones.
    const double expected = 1.05 * ExpectedAreaChange(source, d);
    const double area = AreaOfSets(result);
    // Growing must leave at least one set, and its area must lie strictly between the old area and
    // the old area plus the expected gain.
    if (d > 0.0)
        return CountOf(result) > 0 && a0 < area && area < a0 + expected;
    // An empty result is right when the region is too narrow to survive. A box of 10 by 3 shrunk
    // by 2 has a limit of about 4, and its height of 3 falls below that.
    if (CountOf(result) == 0) {
        CBoundingBox box;
        region.GetExtents(box);
        const double limit = 2.0 * std::fabs(d) - kLengthTolMm;
        if (box.Width() < limit || box.Height() < limit)
            return true;
    }
    // A shrunk result must lose some area, but not more than expected. An empty result that failed
    // the box test arrives here with area 0 and passes only if the expected loss exceeds the whole
    // old area.
    return a0 - expected < area && area < a0;
}

void CopyRegionLook(const CTLXCurve& source, CTLXCurve& region)
{
    region.SetLayer(source.GetLayer());
    region.SetColor(source.GetColor());
    const auto* from = source.GetKindDataAs<CRegionData>();
    auto* to = region.GetKindDataAs<CRegionData>();
    // Layer and colour are already copied by now, so a result left as a plain polyline still gets
    // those; fill and hatch need region data on both sides.
    if (!from || !to)
        return;
    to->m_fillColor = from->m_fillColor;
    to->m_fillTransparency = from->m_fillTransparency;
    to->m_hatchStyle = from->m_hatchStyle;
    to->m_hatchAngle = from->m_hatchAngle;
    to->m_hatchScale = from->m_hatchScale;
}

// A region whose outline and holes follow the closed contours of the set;
// the entity is left a plain polyline when the outline does not close.
void MakeRegionFromSet(CTLXCurve& region, const GK_CONTOUR_SET& set, const CTLXCurve& source)
{
    bool outline = true;
    ForEachData(set.contours, [&](void* data) {
        const auto* contour = static_cast<const GK_CONTOUR*>(data);
        if (outline) {
            outline = false;
            CTLXCurve::SetFromContour(contour, region);
            // Leaving here means no region data is attached. The later contours then find none and
            // are skipped, so no hole is added to an open outline.
            if (!contour->closed || region.GetKind() != CTLXCurve::kPolyline)
                return;
            // The outline is built as a polyline first, and its record is then set again under the
            // region kind. The region data must be attached before the next contour is visited,
            // because holes are stored in it.
            region.SetGeometry(region.GetGeometry(1), false, CTLXCurve::kRegion);
            region.SetKindData(std::make_unique<CRegionData>());
            return;
        }
        auto* holes = region.GetKindDataAs<CRegionData>();
        if (!holes || !contour->closed)
            return;
        // The hole is built directly in the boundary just appended, which is the last one.
        holes->AddEmptyBoundary();
        CTLXCurve::SetFromContour(contour, *holes->GetBoundary(holes->GetBoundaryCount() - 1));
    });
    CopyRegionLook(source, region);
}

using EntityOffset = int (CTLXCurve::*)(CTLXCurves&, double, bool, GK_STATUS*);
using RecordOffset = int (CTLXCurve::*)(CTLXCurves&, double, GK_CURVE*, GK_STATUS*);

// The kind dispatch the two offsets share, regions aside: a line is offset
// as a polyline copy through entityOffset, the curved and framed kinds
// through recordOffset on their processing geometry.
int OffsetByKind(CTLXCurve& source, CTLXCurves& target, double distance, EntityOffset entityOffset,
                 RecordOffset recordOffset, GK_STATUS* status)
{
    // Regions must be handled by the caller beforehand, since here they would fall to the default
    // and be reported as failed.
    switch (source.GetKind()) {
    case CTLXCurve::kLine: {
        CTLXCurve scratch(-1, source.GetTolerance());
        LineAsPolyline(source, scratch);
        // The scratch polyline goes back through the caller's own entry method and so reaches
        // recordOffset. It passes false for clearFirst because the caller has already cleared the
        // target if asked to; clearing belongs to the outer call.
        return (scratch.*entityOffset)(target, distance, false, status);
    }
    case CTLXCurve::kConstructionLine:
    case CTLXCurve::kRay:
        return OffsetInfiniteLine(source, target, distance, status);
    case CTLXCurve::kCircle:
        return OffsetCircle(source, target, distance, status);
    case CTLXCurve::kArc:
    case CTLXCurve::kPolyline:
    case CTLXCurve::kSpline:
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
    case CTLXCurve::kSmartShape:
    case CTLXCurve::kText:
    case CTLXCurve::kMetafileText:
    case CTLXCurve::kRasterImage:
    case CTLXCurve::kAttribute:
        return (source.*recordOffset)(target, distance, source.GetGeometry(0), status);
    default:
        gk_status_set(status, GK_STATUS_FAILED);
        return 0;
    }
}

// The contour offset of a polyline record through the library's retry
// ladder over the given unit scales; null when no attempt was kept.
template <size_t N>
GK_LIST* OffsetContourOf(const GK_CURVE* record, double distance, const double (&scales)[N],
                         GK_OFFSET_REPORT& report)
{
    // The contour is only needed during the call and is freed here; the result list passes to the
    // caller, who must release it. The number of scales comes from the array type, so it cannot
    // disagree with the table.
    GK_CONTOUR* contour = gk_contour_from_curve(nullptr, record);
    if (!contour)
        return nullptr;
    const GK_OFFSET_RETRY retry{scales, static_cast<int32_t>(N), nullptr, nullptr};
    GK_LIST* results = gk_contour_offset_robust(contour, distance, nullptr, &retry, &report);
    gk_contour_free(contour);
    return results;
}

// Carries what the acceptance check needs through the library's untyped context pointer. It owns
// nothing, so all it points to must outlive the offset call.
struct RegionCheck {
    const GK_CONTOUR_SET* source;
    double distance;
    CTLXCurve* region;
};

// An attempt of the region offset is taken only when its area is plausible.
bool IsPlausibleAttempt(const GK_LIST* results, GK_STATUS, void* context)
{
    const auto* check = static_cast<const RegionCheck*>(context);
    return IsPlausibleRegionOffset(check->source, results, check->distance, *check->region);
}

} // namespace

// --- Per kind ---------------------------------------------------------------------------

int CTLXCurve::OffsetInto(CTLXCurves& target, double distance, bool clearFirst, GK_STATUS* status)
{
    if (clearFirst)
        target.RemoveAll();
    if (m_kind == kRegion)
        // A positive distance shrinks a region.
        return OffsetRegionInto(target, -distance, 0, status);
    // Passing this same method as entityOffset brings a line back here as a polyline, which then
    // takes the OffsetPolyline route.
    return OffsetByKind(*this, target, distance, &CTLXCurve::OffsetInto, &CTLXCurve::OffsetPolyline,
                        status);
}

int CTLXCurve::OffsetLongestInto(CTLXCurves& target, double distance, bool clearFirst,
                                 GK_STATUS* status)
{
    if (clearFirst)
        target.RemoveAll();
    if (m_kind != kRegion)
        return OffsetByKind(*this, target, distance, &CTLXCurve::OffsetLongestInto,
                            &CTLXCurve::OffsetPolylineLongest, status);
    // The outline goes first. The loop below stops as soon as one offset returns 0, and pieces
    // added before that stay in the target; the status is that of the last call.
    int result = OffsetPolylineLongest(target, distance, m_geometry.get(), status);
    const auto* region = GetKindDataAs<CRegionData>();
    const bool outlineClockwise = IsCurveClockwise(m_geometry.get());
    for (int i = 0; result && region && i < region->GetBoundaryCount(); ++i) {
        CTLXCurve* boundary = region->GetBoundary(i);
        GK_CURVE* record = boundary ? boundary->GetGeometry(0) : nullptr;
        // The side a curve moves to depends on its direction of travel. A hole wound like the
        // outline therefore gets the opposite sign, while one wound against it keeps the distance:
        // for 2 they get -2 and 2.
        const bool sameSense = IsCurveClockwise(record) == outlineClockwise;
        result = OffsetPolylineLongest(target, sameSense ? -distance : distance, record, status);
    }
    return result;
}

// --- Polylines ------------------------------------------------------------------------

int CTLXCurve::OffsetPolyline(CTLXCurves& target, double distance, GK_CURVE* record,
                              GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_FAILED);
    if (!IsPolylineWithSpans(record))
        return 0;
    // The simplifications below could hide the damage.
    if (!gk_curve_is_finite(record)) {
        gk_status_set(status, GK_STATUS_NON_FINITE);
        return 0;
    }
    // The box is brought up to date before its extents are read. A record smaller than the
    // tolerance both ways is refused, while a long flat one is still offset.
    gk_curve_update_box(record);
    if (record->box.xmax - record->box.xmin < m_tolerance &&
        record->box.ymax - record->box.ymin < m_tolerance)
        return 0;

    GK_OFFSET_REPORT report{};
    GK_LIST* results = OffsetContourOf(record, distance, kPolylineFirstScale, report);
    // The first failure is the one passed on when every later try fails too.
    const GK_STATUS firstFailure = report.status;
    // Awkward spans first get simplified away, each on a fresh copy.
    for (Simplification simplify : kSimplifications) {
        if (results)
            break;
        CTLXCurve scratch(-1, m_tolerance);
        scratch.SetGeometry(record, true, kPolyline);
        // An unchanged copy would only repeat the attempt that has already failed at the same
        // scale, so it is not offset again.
        if (simplify(scratch, m_tolerance))
            results = OffsetContourOf(scratch.GetGeometry(1), distance, kPolylineFirstScale, report);
    }
    // The last resort goes back to the unsimplified record and varies the unit scale instead.
    if (!results)
        results = OffsetContourOf(record, distance, kPolylineRetryScales, report);
    gk_status_set(status, results ? report.status : firstFailure);

    // The list is released on return, after the entities have been built from its contours.
    const GkContourList owned(results);
    // The result says only whether anything was found, so three contours also give 1. An empty
    // list gives 0.
    const int found = CountOf(results) > 0 ? 1 : 0;
    ForEachData(results, [&](void* contour) {
        SetFromContour(static_cast<const GK_CONTOUR*>(contour), *target.AddNew());
    });
    return found;
}

int CTLXCurve::OffsetPolylineLongest(CTLXCurves& target, double distance, GK_CURVE* record,
                                     GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_FAILED);
    if (!IsPolylineWithSpans(record))
        return 0;
    // The holder releases the list on every return path, and each piece is copied into an entity
    // before that happens.
    const GkCurveList owned(gk_list_new());
    GK_LIST* pieces = owned.get();
    if (!pieces) {
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return 0;
    }
    gk_curve_offset(record, distance, pieces);

    CTLXCurve* longest = nullptr;
    ForEachData(pieces, [&](void* piece) {
        CTLXCurve scratch(-1, m_tolerance);
        if (!SetPolylineFromPiece(scratch, static_cast<GK_CURVE*>(piece)))
            return;
        // The target gets an entity only once a usable piece turns up, so a failed offset leaves
        // it unchanged. Later pieces overwrite that entity only if strictly longer: of lengths 4,
        // 9 and 9 the second is kept.
        if (!longest)
            longest = target.AddNew();
        else if (longest->GetLength() >= scratch.GetLength())
            return;
        longest->CopyFrom(scratch);
    });
    // Nothing offset is a failure, whatever the library was given.
    if (longest)
        gk_status_set(status, GK_STATUS_DONE);
    return longest ? 1 : 0;
}

int CTLXCurve::SetFromContour(const GK_CONTOUR* contour, CTLXCurve& target)
{
    if (!contour)
        return 0;
    bool first = true;
    ForEachData(contour->edges, [&](void* data) {
        AppendEdge(target, *static_cast<const GK_EDGE*>(data), first);
        first = false;
    });
    // No edge was visited, so the target is left as it came; this still counts as success, and
    // only a null contour returns 0.
    if (first)
        return 1;
    // Closing waits until all edges are chained, because it moves the end of the finished
    // polyline.
    if (contour->closed)
        target.CloseByMovingEnd(1);
    target.CollapseToPoint();
    return 1;
}

// --- Regions --------------------------------------------------------------------------

GK_LIST* CTLXCurve::OffsetRegionContours(double distance, int32_t cornerMode, GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_FAILED);
    if (m_kind != kRegion || !m_geometry)
        return nullptr;
    // The outline and the boundaries are gathered here as simplified copies, so the region's own
    // records stay unchanged.
    GkCurveList curves(gk_list_new());
    if (!curves) {
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return nullptr;
    }
    // Simplified copies: awkward spans trouble the contour offset.
    auto addCopy = [&](GK_CURVE* record) {
        if (!IsPolylineWithSpans(record))
            return;
        CTLXCurve scratch(-1, m_tolerance);
        scratch.SetGeometry(record, true, kPolyline);
        // Merging works to the drawing tolerance but spike removal to the fixed length tolerance.
        // Snapping the closing vertex comes last, after the steps that may remove or shift
        // vertices.
        scratch.MergeCollinearSpans(m_tolerance);
        scratch.RemoveSpikes(kLengthTolMm);
        // Closed outlines end exactly on their start, so that their contours close.
        scratch.SnapClosingVertex();
        GkCurvePtr copy(scratch.DetachGeometry());
        // Ownership passes to the list only when the append succeeds; otherwise the pointer keeps
        // the copy and frees it.
        if (copy && gk_list_append(curves.get(), copy.get()))
            copy.release();
    };
    addCopy(m_geometry.get());
    if (const auto* region = GetKindDataAs<CRegionData>()) {
        for (int i = 0; i < region->GetBoundaryCount(); ++i)
            if (CTLXCurve* boundary = region->GetBoundary(i))
                addCopy(boundary->GetGeometry(0));
    }
    // The list of copies is dropped right after this call, so the contour set must stand on its
    // own from here on.
    GK_CONTOUR_SET* source = gk_contour_set_from_curves(curves.get(), nullptr, kLengthTolMm);
    curves.reset();
    if (!source)
        return nullptr;
    // Any nonzero corner mode is passed on as 1; zero leaves the options null.
    GK_OFFSET_OPTIONS* options =
        cornerMode != 0 ? gk_offset_options_set_corner_mode(nullptr, 1) : nullptr;

    // An implausible attempt is never handed out as a result.
    RegionCheck check{source, distance, this};
    // No unit scales are supplied, only the acceptance check with its context.
    const GK_OFFSET_RETRY retry{nullptr, 0, &IsPlausibleAttempt, &check};
    GK_OFFSET_REPORT report{};
    GK_LIST* accepted = gk_contour_set_offset_robust(source, distance, options, &retry, &report);
    // When every attempt is refused there is no accepted status to report, so the first failure is
    // passed on.
    gk_status_set(status, accepted ? report.status : report.first_failure);
    gk_offset_options_free(options);
    // The acceptance check reads the source set through its context, so the set can be freed only
    // after the offset call has returned.
    gk_contour_set_free(source);
    return accepted;
}

int CTLXCurve::OffsetRegionInto(CTLXCurves& target, double distance, int32_t cornerMode,
                                GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_FAILED);
    if (m_kind != kRegion)
        return 0;
    // With almost no distance the area could not change enough to pass the plausibility check, so
    // a copy is added instead. The copy goes on the current layer, while real offsets take the
    // region's own layer.
    if (std::fabs(distance) < kLengthTolMm) {
        AddCopyOnCurrentLayer(target, *this);
        gk_status_set(status, GK_STATUS_DONE);
        return 1;
    }
    const GkContourSetList owned(OffsetRegionContours(distance, cornerMode, status));
    GK_LIST* sets = owned.get();
    if (!sets)
        return 0;
    const int before = target.GetCount();
    // Each set becomes one region of its own, so a region that splits while shrinking gives
    // several entities.
    ForEachData(sets, [&](void* set) {
        MakeRegionFromSet(*target.AddNew(), *static_cast<const GK_CONTOUR_SET*>(set), *this);
    });
    // The sign convention here is that of the contours, where a positive distance grows the
    // region; OffsetInto negates its argument before calling.
    return target.GetCount() > before ? 1 : 0;
}

int CTLXCurve::OffsetRegionAsCurves(CTLXCurves& target, double distance, int32_t cornerMode,
                                    GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_FAILED);
    if (m_kind != kRegion)
        return 0;
    const int before = target.GetCount();
    auto addPolyline = [&](GK_CURVE* record) {
        CTLXCurve* piece = target.AddNew();
        piece->SetPolylineGeometry(record, false);
        piece->CopyDisplayProperties(*this);
    };
    // Without an offset to compute, the outline and then each boundary are added as separate
    // polylines, the reverse of the order used below.
    if (std::fabs(distance) < kLengthTolMm) {
        addPolyline(m_geometry.get());
        if (const auto* region = GetKindDataAs<CRegionData>())
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* boundary = region->GetBoundary(i))
                    addPolyline(boundary->GetGeometry(1));
        gk_status_set(status, GK_STATUS_DONE);
        return 1;
    }
    const GkContourSetList owned(OffsetRegionContours(distance, cornerMode, status));
    GK_LIST* sets = owned.get();
    if (!sets)
        return 0;
    // Holes first, then the outline; open pieces are dropped.
    ForEachData(sets, [&](void* data) {
        const auto* set = static_cast<const GK_CONTOUR_SET*>(data);
        // The outline is known by its place at the head of the list and is recognised below by
        // address, so it is not added a second time among the holes.
        const GK_CONTOUR* outline = static_cast<const GK_CONTOUR*>(gk_list_first_data(set->contours));
        ForEachClosedContour(set, [&](const GK_CONTOUR& c) {
            if (&c == outline)
                return;
            CTLXCurve* hole = target.AddNew();
            SetFromContour(&c, *hole);
            hole->CopyDisplayProperties(*this);
        });
        // The list may be empty, which leaves the outline null. An open outline is dropped, though
        // the closed holes of its set have already been added.
        if (outline && outline->closed) {
            CTLXCurve* piece = target.AddNew();
            SetFromContour(outline, *piece);
            piece->CopyDisplayProperties(*this);
        }
    });
    // Comparing counts gives 0 when each set held only open contours, even if the offset itself
    // reported success.
    return target.GetCount() > before ? 1 : 0;
}
