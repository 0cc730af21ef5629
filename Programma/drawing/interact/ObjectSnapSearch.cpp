/*
 * Searches the entities near the cursor for object snap points and records them in a candidate
 * array. Search walks the collection in portions, resuming near where the last call stopped, and
 * takes each entity's own snap points, its crossings and the crossings of its extensions. After
 * that it handles the entity being drawn, whose extension and parallel snaps need another entity
 * acquired by hovering over it for a while. Between calls the object keeps the resume index, the
 * two hover states and the last entity extended with its cursor position, so results depend on the
 * sequence of calls. The helpers build temporary extension records and keep the best point
 * offered.
 */
#include "drawing/interact/ObjectSnapSearch.h"

#include "drawing/interact/EntityHitTest.h"
#include "drawing/interact/SnapCandidate.h"
#include "drawing/interact/ViewInput.h"

#include "drawing/entities/CurveRecordIntersect.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/DrawingOptions.h"
#include "core/PointArray.h"
#include "core/SnapSettings.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kNoWindow = -1.0;

bool IsDrawn(const CTLXCurve& entity)
{
    return (entity.GetFlags() & CTLXCurve::kDrawn) != 0;
}

// Points, block and external references take part in no multi-entity snap.
bool IsPointOrReference(const CTLXCurve& entity)
{
    const int kind = entity.GetKind();
    return kind == CTLXCurve::kPoint || kind == CTLXCurve::kBlock || kind == CTLXCurve::kXRef;
}

bool HitFourPoint(CTLXCurve& entity, const CSnapQuery& query)
{
    return HitTestCurve(entity, query.cursor.x, query.cursor.y, query.distance, true) != 0;
}

bool IsOpen(CTLXCurve& entity)
{
    // An entity without a record counts as not open, so the extension snaps pass over it.
    return entity.GetGeometry(0) && !entity.IsClosed();
}

double SquaredDistance(const CPoint2D& a, const CPoint2D& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// How an open entity goes on beyond one of its ends: a straight record
// along the end tangent (a line both ways), the whole circle of an end arc
// span, or the whole ellipse of an elliptical arc.
struct Extension
{
    GkCurvePtr record;
    CSnapExtension shape;  // origin: the end it leaves from
};

// The new record belongs to the caller, who puts it into a GkCurvePtr and tests it for null.
GK_CURVE* StraightRecord(const CPoint2D& from, const CPoint2D& to)
{
    const GK_POINT a{from.x, from.y};
    const GK_POINT b{to.x, to.y};
    return gk_line_new(&a, &b);
}

// Picks the extension by kind: lines and their infinite relatives first, then the elliptical arc,
// then an arc span at the chosen end, and last a straight piece along the end tangent. A closed
// entity, a point or one without both ends has none. On false the content of out is not to be
// used.
bool BuildExtension(CTLXCurve& entity, bool atStart, double reach, Extension& out)
{
    GK_CURVE* record = entity.GetGeometry(0);
    if (!record || entity.IsClosed() || entity.GetKind() == CTLXCurve::kPoint)
        return false;
    CPoint2D start, end;
    if (!entity.GetEndPointRec(0, start, record) || !entity.GetEndPointRec(1, end, record))
        return false;
    out.shape = CSnapExtension();
    // Kept for every kind of extension, even where the record itself covers both ends, because the
    // shape tells which end was meant.
    out.shape.origin = atStart ? start : end;
    const int kind = entity.GetKind();
    if (kind == CTLXCurve::kLine || kind == CTLXCurve::kConstructionLine || kind == CTLXCurve::kRay) {
        const double length = std::hypot(end.x - start.x, end.y - start.y);
        // Refuses a line of no length, which has no direction and would divide by zero below; the
        // negated form catches NaN too.
        if (!(length > 0.0))
            return false;
        const double ux = (end.x - start.x) / length;
        const double uy = (end.y - start.y) / length;
        // Both ends are pushed out whichever one was asked for. A line from (0, 0) to (10, 0) with
        // a reach of 100 becomes (-100, 0) to (110, 0).
        out.record.reset(StraightRecord(CPoint2D(start.x - reach * ux, start.y - reach * uy),
                                        CPoint2D(end.x + reach * ux, end.y + reach * uy)));
        return out.record != nullptr;
    }
    if (kind == CTLXCurve::kEllipticalArc) {
        GK_POINT c{};
        double a = 0.0, b = 0.0, angle = 0.0;
        if (!gk_ellipse_get(entity.GetGeometry(1), &c, &a, &b, &angle))
            return false;
        out.record.reset(gk_ellipse_new(&c, a, b, angle));
        return out.record != nullptr;
    }
    CLineArc span;
    const int spans = entity.GetSegmentCount(record);
    // The first span serves the start and the last one the end. If that span is straight or cannot
    // be read, the tangent below decides instead.
    if (spans > 0 && entity.GetSegment(span, atStart ? 0 : spans - 1, false, record) && span.IsArc()) {
        const GK_POINT c{span.m_centreX, span.m_centreY};
        out.record.reset(gk_circle_new(&c, span.m_radius));
        out.shape.isArc = true;
        out.shape.centre = CPoint2D(span.m_centreX, span.m_centreY);
        return out.record != nullptr;
    }
    double tx = 0.0, ty = 0.0;
    if (!entity.GetEndTangent(atStart ? 0 : 1, tx, ty, record))
        return false;
    const double length = std::hypot(tx, ty);
    if (!(length > 0.0))
        return false;
    // The tangent follows the direction of the curve, so at the start it points into the entity
    // and has to be reversed. With reach 50 and tangent (3, 4), an end at (10, 0) extends to (40,
    // 40), while a start at (0, 0) extends to (-30, -40).
    const double sign = atStart ? -1.0 : 1.0;
    const CPoint2D& from = out.shape.origin;
    out.record.reset(StraightRecord(from, CPoint2D(from.x + sign * reach * tx / length,
                                                   from.y + sign * reach * ty / length)));
    return out.record != nullptr;
}

// From the end nearer the point (the start only when strictly nearer).
bool BuildNearerExtension(CTLXCurve& entity, const CPoint2D& point, double reach, Extension& out)
{
    CPoint2D start, end;
    GK_CURVE* record = entity.GetGeometry(0);
    if (!record || !entity.GetEndPointRec(0, start, record) || !entity.GetEndPointRec(1, end, record))
        return false;
    return BuildExtension(entity, SquaredDistance(start, point) < SquaredDistance(end, point), reach, out);
}

bool Inside(const CBoundingBox& box, const CPoint2D& p)
{
    // Points on the edge count as inside.
    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

// The best point of the extension snaps and the extensions it needed.
struct ExtensionWinner
{
    // A squared distance like those compared with it, so a point about 31,623 units or more from
    // its reference is never taken.
    double best = 1e9;
    CPoint2D point;
    CSnapExtension shapes[2];
    bool found = false;

    void Offer(const CPoint2D& p, const CPoint2D& reference, const CSnapExtension& first,
               const CSnapExtension& second)
    {
        const double d = SquaredDistance(p, reference);
        // Strictly nearer only: of two equally good points the one offered first stays, together
        // with its shapes.
        if (!(d < best))
            return;
        best = d;
        point = p;
        shapes[0] = first;
        shapes[1] = second;
        found = true;
    }
};

// An entity reached without extending it: its extension is not drawn.
CSnapExtension NoExtension(const CPoint2D& at)
{
    // The origin is the snap point itself, so the extension has no length.
    CSnapExtension none;
    none.origin = at;
    return none;
}

// The three sources of extension points: both extensions (inside the box),
// the first entity against the second's extension and the other way round.
void OfferExtensionPoints(CTLXCurve& first, const Extension& firstExtension, CTLXCurve& second,
                          const Extension& secondExtension, const CBoundingBox& box, const CPoint2D& reference,
                          ExtensionWinner& winner)
{
    // Only the crossings of the two extensions are held to the box, as they can lie far from
    // everything drawn. In the other two sources the point lies on one of the entities themselves
    // and needs no such limit.
    CPointArray points;
    IntersectCurveRecords(firstExtension.record.get(), secondExtension.record.get(), points, false);
    for (int i = 0; i < points.GetSize(); ++i)
        if (Inside(box, *points.GetAt(i)))
            winner.Offer(*points.GetAt(i), reference, firstExtension.shape, secondExtension.shape);
    // The array serves all three sources; a point left over from the one before would be offered
    // again with the wrong pair of shapes.
    points.RemoveAll();
    IntersectCurveRecords(first.GetGeometry(0), secondExtension.record.get(), points, false);
    for (int i = 0; i < points.GetSize(); ++i)
        winner.Offer(*points.GetAt(i), reference, NoExtension(*points.GetAt(i)), secondExtension.shape);
    points.RemoveAll();
    IntersectCurveRecords(second.GetGeometry(0), firstExtension.record.get(), points, false);
    for (int i = 0; i < points.GetSize(); ++i)
        winner.Offer(*points.GetAt(i), reference, firstExtension.shape, NoExtension(*points.GetAt(i)));
}

CBoundingBox EnlargedExtents(CTLXCurves& curves, int percent, CTLXCurve* with)
{
    CBoundingBox box = curves.GetExtents(false);
    // The polyline being drawn is handed in separately, so its extents are joined to those of the
    // collection; otherwise crossings near its newest part could fall outside the box.
    if (with && with->GetKind() == CTLXCurve::kPolyline) {
        CBoundingBox own;
        with->GetExtents(own);
        box.Union(box, own);
    }
    box.InflatePercent(percent);
    return box;
}

// Long enough to cross the whole box from anywhere inside it.
double ReachOf(const CBoundingBox& box)
{
    // A box of 100 by 50 gives 300, well over its diagonal of about 112. An empty box would give 0
    // and extensions without length, hence the fallback to 1.
    const double reach = 2.0 * (std::fabs(box.Width()) + std::fabs(box.Height()));
    return reach > 0.0 ? reach : 1.0;
}

// The polyline being drawn takes part in the extension and parallel snaps
// as the entity of this index once it has more than two spans.
constexpr int kDrawnPolyline = -2;

// The caller owns the copy. It is marked visible because AcquiredEntity turns away anything
// without the drawn flag, and working on a copy leaves the flags of the drawing itself alone. Null
// for other kinds and for two spans or fewer.
std::unique_ptr<CTLXCurve> DrawnPolylineCopy(CTLXCurve& drawing)
{
    if (drawing.GetKind() != CTLXCurve::kPolyline || drawing.GetSegmentCount(drawing.GetGeometry(1)) <= 2)
        return nullptr;
    auto copy = std::make_unique<CTLXCurve>(drawing.GetId(), drawing.GetTolerance());
    copy->CopyFrom(drawing);
    copy->SetVisible(true);
    return copy;
}

// The acquired entity of a hover: one of the collection, or the copy of the
// polyline being drawn.
CTLXCurve* AcquiredEntity(CTLXCurves& curves, int index, CTLXCurve* drawnCopy)
{
    CTLXCurve* entity = index == kDrawnPolyline ? drawnCopy : curves.GetItem(index);
    // The hover state outlives single calls, so an entity acquired earlier may have been hidden or
    // erased since; it then counts as none.
    return entity && IsDrawn(*entity) && !entity->IsErased() ? entity : nullptr;
}

int AddExtensionCandidate(const ExtensionWinner& winner, int32_t type, int32_t entityId, const CSnapQuery& query,
                          CSnapCandidateArray& candidates)
{
    // Without a winner the array is not touched; a negative index from AddOrUpdate also counts as
    // no snap.
    if (!winner.found)
        return 0;
    return candidates.AddOrUpdate(query.cursor, winner.point.x, winner.point.y, type, entityId, winner.shapes) >= 0
               ? 1
               : 0;
}

void FreeIntersection(void* record)
{
    gk_intersection_free(static_cast<GK_INTERSECTION*>(record));
}

// The stretch of a construction line or ray across the box grown by a unit:
// it meets what lies in the box where the line drawn across the view does.
bool StandInAcross(CTLXCurve& entity, const CBoundingBox& box, CTLXCurve& standIn)
{
    // The four corners of the grown box are projected onto the line, and the lowest and highest
    // parameters mark the stretch. For a box from (0, 0) to (10, 10) and a horizontal line at y =
    // 5 it runs from (-1, 5) to (11, 5). The added unit gives the stretch a length even where the
    // box is a single point.
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    CPoint2D from, to;
    for (const double x : {box.left - 1.0, box.right + 1.0})
        for (const double y : {box.bottom - 1.0, box.top + 1.0}) {
            CPoint2D at;
            double t = 0.0;
            if (!NearestOnInfiniteLine(entity, x, y, at, &t))
                return false;
            if (t < lo) {
                lo = t;
                from = at;
            }
            if (t > hi) {
                hi = t;
                to = at;
            }
        }
    // False when all corners fall on one parameter or the line cannot be set; the caller then adds
    // no points.
    return lo < hi && standIn.SetLine(from, to, CTLXCurve::kLine) == CTLXCurve::kLine;
}

// Two construction lines or rays cross once at most.
void CrossInfiniteLines(CTLXCurve& a, CTLXCurve& b, CPointArray& points)
{
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t kinds[2];
    const int32_t n = gk_curve_intersect(a.GetGeometry(1), b.GetGeometry(1), ta, tb, p, kinds, nullptr);
    // A ray begins at parameter 0, so a crossing at -3 lies behind its start and is dropped; a
    // construction line takes any parameter.
    const auto reaches = [](const CTLXCurve& e, double t) { return e.GetKind() != CTLXCurve::kRay || t >= 0.0; };
    for (int32_t i = 0; i < n; ++i)
        if (reaches(a, ta[i]) && reaches(b, tb[i]))
            points.AddXY(p[i].x, p[i].y);
}

// Where two entities cross as they are drawn: construction lines and rays
// along their whole length.
void IntersectAsDrawn(CTLXCurve& entity, CTLXCurve& other, CPointArray& points)
{
    if (!entity.IsInfinite() && !other.IsInfinite()) {
        entity.Intersect(other, points);
        return;
    }
    if (entity.IsInfinite() && other.IsInfinite()) {
        CrossInfiniteLines(entity, other, points);
        return;
    }
    // Exactly one of the two is infinite at this point, and the extents of the other say which
    // stretch of it matters.
    CTLXCurve& infinite = entity.IsInfinite() ? entity : other;
    CTLXCurve& finite = entity.IsInfinite() ? other : entity;
    CBoundingBox box;
    finite.GetExtents(box);
    CTLXCurve standIn(-1, infinite.GetTolerance());
    if (StandInAcross(infinite, box, standIn))
        standIn.Intersect(finite, points);
}

// In order, the entities from the index on that are visible, live, no
// references and hit by the cursor.
std::vector<int> IntersectionPartners(CTLXCurves& curves, const CSnapQuery& query, int from)
{
    // The indices come out in ascending order, which the binary search in SnapIntersections relies
    // on.
    std::vector<int> partners;
    const CPoint2D& c = query.cursor;
    for (int j = from; j < curves.GetCount(); ++j) {
        CTLXCurve& other = *curves.GetItem(j);
        if (IsDrawn(other) && !other.IsErased() && other.GetKind() != CTLXCurve::kBlock &&
            other.GetKind() != CTLXCurve::kXRef && HitTestCurve(other, c.x, c.y, query.distance, false))
            partners.push_back(j);
    }
    return partners;
}

void OfferSelfIntersections(CTLXCurve& entity, CNearestSnapPoint& nearest)
{
    GK_CURVE* record = entity.GetGeometry(0);
    // Only polyline and spline records are examined for crossings with themselves.
    if (!record || (record->tag != GK_TAG_PLINE && record->tag != GK_TAG_SPLINE))
        return;
    GK_LIST* list = gk_list_new();
    if (!list)
        return;
    if (gk_curve_self_intersect(record, list) > 0)
        for (GK_NODE* node = gk_list_first(list); node; node = gk_node_next(node)) {
            const auto* hit = static_cast<const GK_INTERSECTION*>(gk_node_data(node));
            nearest.Offer(hit->point.x, hit->point.y);
        }
    // Frees the list and, through the callback, each record in it, also when nothing was found.
    // The coordinates have been offered by then, so nothing may keep a pointer into the list.
    gk_list_free(list, FreeIntersection);
}

} // namespace

double SnapSearchDistance(const CViewTransform& view, const CDrawingOptions& options, const IKeyState& keys,
                          int32_t mask)
{
    // The aperture is given in pixels, so the world distance follows the zoom: 10 pixels at 0.5
    // units each give 5. With Control held and the extended intersection in the mask, a factor of
    // 3 would make that 15.
    double distance = std::fabs(view.ToWorldLengthX(options.m_AperturSizePixel));
    if (keys.IsControlDown() && (mask & kSnapExtendedIntersection))
        distance *= options.m_MagnifyFactor;
    return distance;
}

// Returns true only in the call that acquires the pair of index and span. A new pair starts the
// wait, and a call for another pair that is not acquired starts it over. The wait has to be
// exceeded: a call exactly kHoverMilliseconds after the first still returns false. Calls for the
// pair already acquired change nothing.
bool CObjectSnapSearch::Hover::Track(int index, int span, int64_t now)
{
    const bool isAcquired = index == acquired && span == acquiredSpan;
    if (index == hovered && span == hoveredSpan && !isAcquired && since) {
        if (now - *since <= kHoverMilliseconds)
            return false;
        acquired = index;
        acquiredSpan = span;
        // An empty start time means no wait is running, so if the acquisition is dropped later,
        // the same pair has to be hovered over for the full time again.
        since.reset();
        return true;
    }
    if (!isAcquired) {
        hovered = index;
        hoveredSpan = span;
        since = now;
    }
    return false;
}

CObjectSnapSearch::CObjectSnapSearch(const IViewClock& clock, int extentsPercent)
    : m_clock(clock), m_extentsPercent(extentsPercent)
{
}

int CObjectSnapSearch::Search(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                              CTLXCurve* drawing, const CSnapSettings& settings)
{
    // Comes before the early return, so expired candidates go even while snapping is off or
    // nothing is asked for.
    candidates.PurgeExpired();
    if (!settings.m_ObjectSnapOn || query.mask == 0)
        return 0;
    const int count = curves.GetCount();
    // Starts one entity before the stored index, so neighbouring portions overlap. With 120 drawn
    // entities and a budget of 50, the calls would cover 0 to 49, 49 to 98 and 98 to 119, then
    // begin again at 0. If the collection has shrunk to the stored index or below, the walk also
    // starts at 0.
    int index = (m_resumeIndex == 0 || m_resumeIndex >= count) ? 0 : m_resumeIndex - 1;
    int found = 0;
    int counted = 0;
    // The entities under the cursor that intersections are taken with, found
    // once for every entity of this call that is hit.
    std::optional<std::vector<int>> partners;
    for (; index < count && counted < kBudget; ++index) {
        CTLXCurve& entity = *curves.GetItem(index);
        if (!IsDrawn(entity) || entity.IsErased())
            continue;
        // Hidden and erased entities do not count, so a long run of them cannot use up the budget.
        ++counted;
        found |= CollectSnapPoints(entity, query, candidates);
        if (IsPointOrReference(entity))
            continue;
        if (query.mask & kSnapIntersection)
            found |= SnapIntersections(curves, candidates, query, index, partners);
        if (query.mask & kSnapExtendedIntersection)
            found |= SnapExtendedIntersections(curves, candidates, query, index);
        if (query.mask & kSnapExtendedSelfIntersection)
            found |= SnapExtendedSelfIntersections(curves, candidates, query, index);
    }
    m_resumeIndex = index < count ? index : 0;

    if (drawing && drawing->GetKind() > 0) {
        if (drawing->GetKind() == CTLXCurve::kPolyline && !drawing->IsClosed()) {
            // The copy can be made visible for the collection of its snap points without changing
            // the drawing's own state.
            CTLXCurve copy(drawing->GetId(), drawing->GetTolerance());
            copy.CopyFrom(*drawing);
            copy.SetVisible(true);
            found |= CollectSnapPoints(copy, query, candidates);
        }
        if (query.mask & kSnapExtension)
            found |= SnapExtension(curves, candidates, query, *drawing);
        if (query.mask & kSnapParallel)
            found |= SnapParallel(curves, candidates, query, *drawing);
    }
    return found;
}

int CObjectSnapSearch::SnapIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates,
                                         const CSnapQuery& query, int index)
{
    // Starts with no partner list, so one is built for this single entity if the cursor hits it.
    std::optional<std::vector<int>> partners;
    return SnapIntersections(curves, candidates, query, index, partners);
}

int CObjectSnapSearch::SnapIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates,
                                         const CSnapQuery& query, int index, std::optional<std::vector<int>>& partners)
{
    CTLXCurve& entity = *curves.GetItem(index);
    const CPoint2D& c = query.cursor;
    if (!HitTestCurve(entity, c.x, c.y, query.distance, false))
        return 0;
    CNearestSnapPoint nearest(c, kNoWindow);
    OfferSelfIntersections(entity, nearest);
    // Built by the first entity hit and reused by the later ones. That holds only while the query
    // stays the same and the index grows from call to call, as in the loop of Search.
    if (!partners)
        partners = IntersectionPartners(curves, query, index + 1);
    CPointArray points;
    // Only partners after this entity are taken, so a pair is crossed once and nothing is crossed
    // with itself. If entity 3 built the list 5, 8, 12, then entity 8 starts at 12.
    for (auto j = std::upper_bound(partners->begin(), partners->end(), index); j != partners->end(); ++j) {
        points.RemoveAll();
        IntersectAsDrawn(entity, *curves.GetItem(*j), points);
        for (int i = 0; i < points.GetSize(); ++i)
            nearest.Offer(*points.GetAt(i));
    }
    // Crossings with itself and with all its partners compete here, so an entity yields at most
    // one intersection candidate.
    if (!nearest.found)
        return 0;
    return candidates.AddOrUpdate(c, nearest.point.x, nearest.point.y, kSnapIntersection, entity.GetId()) >= 0 ? 1
                                                                                                              : 0;
}

int CObjectSnapSearch::SnapExtendedIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates,
                                                 const CSnapQuery& query, int index)
{
    CTLXCurve& entity = *curves.GetItem(index);
    if (!IsDrawn(entity) || entity.IsErased() || IsPointOrReference(entity) || !HitFourPoint(entity, query) ||
        !IsOpen(entity))
        return 0;
    const CBoundingBox box = EnlargedExtents(curves, m_extentsPercent, nullptr);
    const double reach = ReachOf(box);
    Extension first;
    ExtensionWinner winner;
    if (BuildNearerExtension(entity, query.cursor, reach, first)) {
        for (int j = 0; j < curves.GetCount(); ++j) {
            CTLXCurve& other = *curves.GetItem(j);
            if (j == index || other.IsErased() || !IsDrawn(other) || IsPointOrReference(other) || !IsOpen(other))
                continue;
            const bool hit = HitFourPoint(other, query);
            // The second entity need not be under the cursor: it may be selected, or be the one
            // last extended. So the user can point at one entity, move to another and get the
            // point where their extensions meet.
            if (!hit && !other.IsSelected() && j != m_previousExtended)
                continue;
            // The end to extend is the one nearer the reference. For the entity pointed at before,
            // that is the old cursor position, since the present one lies at the other entity and
            // could choose the wrong end.
            const CPoint2D reference = (hit || other.IsSelected()) ? query.cursor : m_previousCursor;
            Extension second;
            if (BuildNearerExtension(other, reference, reach, second))
                OfferExtensionPoints(entity, first, other, second, box, reference, winner);
        }
    }
    // Stored after the loop, which still needs the previous values, and also when no point was
    // found, so that a first entity can be paired with the next one.
    m_previousExtended = index;
    m_previousCursor = query.cursor;
    return AddExtensionCandidate(winner, kSnapExtendedIntersection, entity.GetId(), query, candidates);
}

int CObjectSnapSearch::SnapExtendedSelfIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates,
                                                     const CSnapQuery& query, int index)
{
    CTLXCurve& entity = *curves.GetItem(index);
    const int kind = entity.GetKind();
    if (!IsDrawn(entity) || entity.IsErased() || IsPointOrReference(entity) || kind == CTLXCurve::kCircle ||
        kind == CTLXCurve::kEllipse || !HitFourPoint(entity, query) || !IsOpen(entity))
        return 0;
    const double reach = ReachOf(EnlargedExtents(curves, m_extentsPercent, nullptr));
    Extension start, end;
    if (!BuildExtension(entity, true, reach, start) || !BuildExtension(entity, false, reach, end))
        return 0;
    CPointArray points;
    // Extends the entity from both ends and crosses the two. The polyline (1, 3), (0, 0), (10, 0),
    // (9, 3) goes on from its ends along (1, 3) and (-1, 3), and these meet at (5, 15). No box
    // limits the point here.
    IntersectCurveRecords(start.record.get(), end.record.get(), points, false);
    ExtensionWinner winner;
    for (int i = 0; i < points.GetSize(); ++i)
        winner.Offer(*points.GetAt(i), query.cursor, start.shape, end.shape);
    return AddExtensionCandidate(winner, kSnapExtendedSelfIntersection, entity.GetId(), query, candidates);
}

int CObjectSnapSearch::SnapExtension(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                                     CTLXCurve& drawing)
{
    if (IsPointOrReference(drawing) || !IsOpen(drawing))
        return 0;
    const CBoundingBox box = EnlargedExtents(curves, m_extentsPercent, &drawing);
    const double reach = ReachOf(box);
    const int64_t now = m_clock.Milliseconds();
    // Every hit entity is reported to the hover state, but the snap itself uses the acquired one,
    // which stays acquired when the cursor moves off it towards the extension.
    for (int j = 0; j < curves.GetCount(); ++j) {
        CTLXCurve& other = *curves.GetItem(j);
        if (!other.IsErased() && !IsPointOrReference(other) && IsOpen(other) && HitFourPoint(other, query))
            m_extension.Track(j, -1, now);
    }
    // The acquired pointer below may refer to this copy, so the copy has to live until the end of
    // the call.
    const std::unique_ptr<CTLXCurve> drawnCopy = DrawnPolylineCopy(drawing);
    if (drawnCopy && HitFourPoint(*drawnCopy, query))
        m_extension.Track(kDrawnPolyline, -1, now);
    CTLXCurve* acquired = AcquiredEntity(curves, m_extension.acquired, drawnCopy.get());
    if (!acquired)
        return 0;
    ExtensionWinner winner;
    Extension own, theirs;
    if (m_extension.acquired == kDrawnPolyline) {
        // Its own start against where it goes on from its end; where the two
        // meet the polyline itself is no point to offer.
        if (!BuildExtension(drawing, false, reach, own) || !BuildExtension(*acquired, true, reach, theirs))
            return 0;
        CPointArray points;
        IntersectCurveRecords(own.record.get(), theirs.record.get(), points, false);
        for (int i = 0; i < points.GetSize(); ++i)
            if (Inside(box, *points.GetAt(i)))
                winner.Offer(*points.GetAt(i), query.cursor, own.shape, theirs.shape);
    } else {
        // Both entities are extended from the end nearer the cursor, so moving the cursor can
        // switch to another end.
        if (!BuildNearerExtension(drawing, query.cursor, reach, own) ||
            !BuildNearerExtension(*acquired, query.cursor, reach, theirs))
            return 0;
        OfferExtensionPoints(drawing, own, *acquired, theirs, box, query.cursor, winner);
    }
    return AddExtensionCandidate(winner, kSnapExtension, kSnapNoEntityId, query, candidates);
}

int CObjectSnapSearch::SnapParallel(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                                    CTLXCurve& drawing)
{
    if (IsPointOrReference(drawing) || drawing.IsClosed())
        return 0;
    const bool standing = candidates.FindByType(kSnapParallel, kSnapNoEntityId) >= 0;
    // Once the parallel candidate has gone from the array, its acquisition ends too, and the
    // entity has to be hovered over again. This comes before tracking, because an entity acquired
    // in this very call has no candidate yet.
    if (!standing && m_parallel.acquired >= 0) {
        m_parallel.acquired = -1;
        m_parallel.acquiredSpan = -1;
    }
    const int64_t now = m_clock.Milliseconds();
    const CPoint2D& c = query.cursor;
    const auto track = [&](CTLXCurve& other, int index) {
        if (other.IsErased() || IsPointOrReference(other) || !HitFourPoint(other, query))
            return;
        double x = 0.0, y = 0.0, angle = 0.0, param = 0.0;
        int32_t span = -1;
        // The span belongs to the hover key, so moving to another span of the same polyline starts
        // a new wait. A fresh acquisition removes the old candidate, which lets the block at the
        // end store the new direction.
        if (other.ProjectPointEx(c.x, c.y, x, y, angle, span, param) && m_parallel.Track(index, span, now))
            candidates.RemoveParallel();
    };
    for (int j = 0; j < curves.GetCount(); ++j)
        track(*curves.GetItem(j), j);
    const std::unique_ptr<CTLXCurve> drawnCopy = DrawnPolylineCopy(drawing);
    if (drawnCopy)
        track(*drawnCopy, kDrawnPolyline);
    CTLXCurve* acquired = AcquiredEntity(curves, m_parallel.acquired, drawnCopy.get());
    if (!acquired)
        return 0;
    double x = 0.0, y = 0.0, angle = 0.0;
    if (!acquired->GetNearestPointAndAngle(c.x, c.y, x, y, angle))
        return 0;
    // A standing candidate is left as it is, so its direction does not change while the cursor
    // moves.
    if (candidates.FindByType(kSnapParallel, kSnapNoEntityId) < 0) {
        CSnapExtension direction[2];
        // For a parallel snap this field carries the angle at the nearest point, not a coordinate;
        // whoever reads the candidate has to look at its type first.
        direction[0].origin.x = angle;
        candidates.AddOrUpdate(CPoint2D(x, y), c.x, c.y, kSnapParallel, kSnapNoEntityId, direction);
    }
    return 1;
}
