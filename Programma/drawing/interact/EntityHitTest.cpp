/*
 * Decides whether a pick point touches an entity and, for hits on its curve, reports the span and
 * parameter. HitTestCurve first tests the entity's curve record, then picks by kind which further
 * areas count: an outline, a text box, the text's pixels or the contents of a block or reference.
 * Those contents go through HitTestAny, which calls HitTestCurve for the items in turn, so nested
 * references recurse. Nothing is remembered between calls; results travel in a CurveHit and the
 * optional out parameters.
 */
#include "drawing/interact/EntityHitTest.h"

#include "drawing/interact/TextHitTest.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_workers.h"

#include <cmath>

namespace {

// The position means something only while hit is true; a hit on an area rather than a curve leaves
// hit false.
struct CurveHit
{
    bool hit = false;
    GK_PARAM position{0.0, -1};
};

// The point itself, or the four points the tolerance away along the axes
// in turn until one passes the test.
template <typename Test>
CurveHit TestPoints(double x, double y, double tolerance, bool fourPoint, Test test)
{
    CurveHit result;
    // Four-point mode never tests the point itself, and each probe still has its own tolerance.
    // With tolerance 3 and a pick at (10, 0), the probe at (13, 0) finds a vertical line at x =
    // 15, although the line is 5 away.
    if (!fourPoint) {
        result.hit = test(GK_POINT{x, y}, result.position);
        return result;
    }
    const GK_POINT offsets[4] = {{x + tolerance, y}, {x - tolerance, y}, {x, y + tolerance}, {x, y - tolerance}};
    for (const GK_POINT& p : offsets)
        if (test(p, result.position)) {
            result.hit = true;
            return result;
        }
    return result;
}

// The true distance to the nearest point of the record, ends and corners
// included.
CurveHit TestRecord(const GK_CURVE* record, double x, double y, double tolerance, bool fourPoint)
{
    if (!record)
        return {};
    // The record's box holds the curve: far points cost no curve work.
    const double reach = fourPoint ? 2.0 * tolerance : tolerance;
    // The margin must cover the probes as well as their tolerance, or four-point hits would be
    // lost here. With tolerance 3 and xmax 10, x = 15.5 has to pass, because the probe at 12.5
    // lies within 3 of the box.
    const GK_BOX& box = record->box;
    if (x < box.xmin - reach || x > box.xmax + reach || y < box.ymin - reach || y > box.ymax + reach)
        return {};
    return TestPoints(x, y, tolerance, fourPoint, [&](const GK_POINT& p, GK_PARAM& position) {
        return gk_curve_nearest_within(record, &p, tolerance, &position, nullptr);
    });
}

CurveHit TestInfiniteLine(CTLXCurve& entity, double x, double y, double tolerance, bool fourPoint)
{
    return TestPoints(x, y, tolerance, fourPoint, [&](const GK_POINT& p, GK_PARAM& position) {
        CPoint2D nearest;
        double t = 0.0;
        // NearestOnInfiniteLine sets no distance limit, so the tolerance is applied here. The
        // negated comparison also turns away a NaN distance.
        if (!NearestOnInfiniteLine(entity, p.x, p.y, nearest, &t) ||
            !(std::hypot(nearest.x - p.x, nearest.y - p.y) <= tolerance))
            return false;
        position = GK_PARAM{t, 1};
        return true;
    });
}

// record: the processing geometry.
CurveHit TestGeometry(CTLXCurve& entity, const GK_CURVE* record, double x, double y, double tolerance,
                      bool fourPoint)
{
    // Texts, blocks and references give no curve hit even though they have a record; HitTestCurve
    // accepts them by area or contents, so their span stays -1.
    switch (entity.GetKind()) {
    case CTLXCurve::kText: case CTLXCurve::kTextPath: case CTLXCurve::kAttribute: case CTLXCurve::kBlock:
    case CTLXCurve::kXRef:
        return {};
    case CTLXCurve::kConstructionLine: case CTLXCurve::kRay:
        return TestInfiniteLine(entity, x, y, tolerance, fourPoint);
    default:
        return TestRecord(record, x, y, tolerance, fourPoint);
    }
}

bool InsideInflatedExtents(CTLXCurve& entity, double x, double y, double tolerance)
{
    CBoundingBox box;
    entity.GetExtents(box);
    return x >= box.left - tolerance && x <= box.right + tolerance && y >= box.bottom - tolerance &&
           y <= box.top + tolerance;
}

// The tolerance widens only the box check, which runs first; ContainsPoint gets the bare point.
bool InsideOutline(CTLXCurve& entity, double x, double y, double tolerance)
{
    return InsideInflatedExtents(entity, x, y, tolerance) && entity.ContainsPoint(CPoint2D(x, y)) != 0;
}

// Holes in order; the span is counted on from the outline's and the
// earlier holes' spans.
bool HitRegionHole(CTLXCurve& region, double x, double y, double tolerance, bool fourPoint, CurveHit& hit)
{
    // With 4 outline spans and 3 in the first hole, a hit on span 2 of the second hole is reported
    // as 4 + 3 + 2 = 9. A hole without a record cannot be hit and adds nothing to the count. The
    // caller's hit is overwritten only on success.
    int offset = region.GetSegmentCount(region.GetGeometry(1));
    for (int i = 0; i < region.GetRegionBoundaryCount(); ++i) {
        CTLXCurve* hole = region.GetRegionBoundary(i);
        GK_CURVE* record = hole ? hole->GetGeometry(1) : nullptr;
        CurveHit holeHit = TestRecord(record, x, y, tolerance, fourPoint);
        if (holeHit.hit) {
            holeHit.position.span += offset;
            hit = holeHit;
            return true;
        }
        if (record)
            offset += hole->GetSegmentCount(record);
    }
    return false;
}

bool TextFrameOn(const CDimData& dim)
{
    return dim.m_style && dim.m_style->m_textFrame;
}

// The text box of a dimension: inside it, or on it when the style frames it.
bool HitDimTextBox(CTLXCurve& entity, const CDimData& dim, double x, double y, double tolerance,
                   bool fourPoint, bool framed)
{
    if (!dim.m_textBox)
        return false;
    // The interior test takes no tolerance; only a framed box can also be hit from just outside
    // its edge.
    if (entity.ContainsPointInRecord(dim.m_textBox.get(), CPoint2D(x, y)))
        return true;
    return framed && TestRecord(dim.m_textBox.get(), x, y, tolerance, fourPoint).hit;
}

// The pointer leads into the entity's own data, so use it before that data changes.
const CPoint2D* DimCentre(CTLXCurve& entity)
{
    if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>())
        return &d->m_centre;
    if (const auto* d = entity.GetKindDataAs<CDimAngularData>())
        return &d->m_centre;
    if (const auto* d = entity.GetKindDataAs<CDimRadialData>())
        return &d->m_centre;
    return nullptr;
}

bool HitDimension(CTLXCurve& entity, double x, double y, double tolerance, bool fourPoint, bool curveHit)
{
    if (curveHit)
        return true;
    const int kind = entity.GetKind();
    if (kind == CTLXCurve::kDimArcAngle || kind == CTLXCurve::kDimAngular || kind == CTLXCurve::kDimRadial) {
        // The distance is the sum of the x and y offsets, which gives a diamond, not a circle.
        // With tolerance 5, an offset of (3, 3) sums to 6 and misses, though it is only about 4.24
        // away.
        if (const CPoint2D* c = DimCentre(entity); c && std::fabs(x - c->x) + std::fabs(y - c->y) < tolerance)
            return true;
    }
    const auto* dim = entity.GetKindDataAs<CDimData>();
    return dim && HitDimTextBox(entity, *dim, x, y, tolerance, fourPoint, TextFrameOn(*dim));
}

bool HitLeader(CTLXCurve& entity, double x, double y, double tolerance, bool fourPoint)
{
    const auto* leader = entity.GetKindDataAs<CDimLeaderData>();
    if (!leader)
        return false;
    // The whole extents of the generated curves count as a hit, gaps included, without tolerance.
    if (leader->m_generated && leader->m_generated->GetCount() > 0) {
        const CBoundingBox box = leader->m_generated->GetExtents(false);
        if (x >= box.left && x <= box.right && y >= box.bottom && y <= box.top)
            return true;
    }
    return HitDimTextBox(entity, *leader, x, y, tolerance, fourPoint, leader->m_settings.m_frame != 0);
}

bool HitContents(CTLXCurve& entity, CTLXCurves* contents, double x, double y, double tolerance)
{
    // The extents check comes before the walk through the contents, so distant points skip testing
    // the items.
    return contents && InsideInflatedExtents(entity, x, y, tolerance) && HitTestAny(*contents, x, y, tolerance);
}

} // namespace

int HitTestCurve(CTLXCurve& entity, double x, double y, double tolerance, bool fourPoint, int32_t* span,
                 double* param)
{
    // Set before the first return, so every miss leaves -1 and 0.
    if (span)
        *span = -1;
    if (param)
        *param = 0.0;
    // Written as a negation so that a NaN tolerance fails along with negative ones; zero is
    // allowed.
    if (!std::isfinite(x) || !std::isfinite(y) || !(tolerance >= 0.0) || !std::isfinite(tolerance))
        return 0;
    const GK_CURVE* record = entity.GetGeometry(0);
    if (!record)
        return 0;
    // A point is picked over its drawn size when that is larger: size 8 with tolerance 3 tests
    // with 8. A NaN size fails the comparison and leaves the tolerance alone.
    if (entity.GetKind() == CTLXCurve::kPoint)
        if (const double size = entity.GetPointSize(); size >= tolerance && std::isfinite(size))
            tolerance = size;

    const int kind = entity.GetKind();
    CurveHit hit = TestGeometry(entity, record, x, y, tolerance, fourPoint);
    bool accepted = false;
    switch (kind) {
    // Edges are tried before the interior so that a pick near the outline or a hole still yields
    // its span; HitRegionHole replaces hit for this purpose.
    case CTLXCurve::kRegion:
        accepted = hit.hit || HitRegionHole(entity, x, y, tolerance, fourPoint, hit) ||
                   InsideOutline(entity, x, y, tolerance);
        break;
    case CTLXCurve::kText: case CTLXCurve::kAttribute:
        accepted = InsideOutline(entity, x, y, tolerance) && HitTestTextPixels(entity, x, y, tolerance);
        break;
    // Unlike plain text, only the extents are checked before the pixels, not the outline.
    case CTLXCurve::kTextPath:
        accepted = InsideInflatedExtents(entity, x, y, tolerance) && HitTestTextPixels(entity, x, y, tolerance);
        break;
    case CTLXCurve::kMetafileText: case CTLXCurve::kRasterImage: case CTLXCurve::kDimFrame:
        accepted = hit.hit || InsideOutline(entity, x, y, tolerance);
        break;
    case CTLXCurve::kDimLinear: case CTLXCurve::kDimArcAngle: case CTLXCurve::kDimOrdinate:
    case CTLXCurve::kDimAngular: case CTLXCurve::kDimRadial:
        accepted = HitDimension(entity, x, y, tolerance, fourPoint, hit.hit);
        break;
    case CTLXCurve::kDimLeader:
        accepted = hit.hit || HitLeader(entity, x, y, tolerance, fourPoint);
        break;
    case CTLXCurve::kBlock:
        accepted = HitContents(entity, entity.GetBlockExpansion(), x, y, tolerance);
        break;
    case CTLXCurve::kXRef:
        accepted = HitContents(entity, entity.GetXRefCurves(), x, y, tolerance);
        break;
    default:
        accepted = hit.hit;
        break;
    }
    if (!accepted)
        return 0;
    // An accepted pick with span -1 was made on an area or contents, not on the entity's own
    // curve.
    if (span)
        *span = hit.hit ? hit.position.span : -1;
    if (param)
        *param = hit.hit ? hit.position.t : 0.0;
    return 1;
}

bool NearestOnInfiniteLine(CTLXCurve& entity, double x, double y, CPoint2D& nearest, double* param)
{
    const GK_CURVE* record = entity.GetGeometry(1);
    if (!entity.IsInfinite() || !record || record->tag != GK_TAG_LINE || !record->data)
        return false;
    const auto* line = static_cast<const GK_LINE*>(record->data);
    // A ray starts at parameter 0, so a point behind its start gets the start as nearest; a
    // construction line runs both ways.
    const double from = entity.GetKind() == CTLXCurve::kRay ? 0.0 : -HUGE_VAL;
    const GK_POINT p{x, y};
    double t = 0.0;
    if (!gk_line_nearest_within(line, from, HUGE_VAL, &p, HUGE_VAL, &t, nullptr))
        return false;
    const GK_POINT at = gk_line_point(line, t);
    nearest = CPoint2D(at.x, at.y);
    if (param)
        *param = t;
    return true;
}

// Returns the first hit in list order, which need not be the nearest, or null when nothing is hit.
CTLXCurve* HitTestAny(CTLXCurves& curves, double x, double y, double tolerance)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        if (HitTestCurve(*entity, x, y, tolerance, false))
            return entity;
    }
    return nullptr;
}
