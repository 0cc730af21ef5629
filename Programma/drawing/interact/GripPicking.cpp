/*
 * Finds the grips and entities under the cursor and maintains the selection of single vertices.
 * For one entity, UpdateNearestGrip judges each active grip against the best squared distance so
 * far, and that running value is handed from one grip list to the next. The overloads for a
 * collection filter the entities by their flags and pickability, hand those left to the entity
 * overload and settle which result stands. Window and polygon selection share one template and
 * differ only in the inside test; the window pass over a collection ends by pruning the records
 * that no longer apply.
 */
#include "drawing/interact/GripPicking.h"

#include "drawing/interact/EntityHitTest.h"

#include "drawing/entities/CurvesSelection.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "core/SortedGripArray.h"

#include <cmath>
#include <unordered_set>

namespace {

// A later grip at the same squared distance still passes the collection.
constexpr double kCoincidentGripStep = 1e-7;

bool IsDrawn(const CTLXCurve& entity)
{
    return (entity.GetFlags() & CTLXCurve::kDrawn) != 0;
}

// The two vectors run in parallel: entry n of the ids belongs to entry n of the indices, so both
// have to grow and shrink together.
void Append(std::vector<int32_t>& ids, std::vector<int32_t>& indices, int32_t id, int index)
{
    ids.push_back(id);
    indices.push_back(index);
}

// Every passing active grip of the list, each raising best a step.
bool CollectList(const CPointArray& grips, int32_t id, double t, double x, double y, double& best,
                 std::vector<int32_t>& ids, std::vector<int32_t>& indices, CGripPairs& pairs)
{
    bool any = false;
    for (int i = 0; i < grips.GetSize(); ++i) {
        const CPoint2D& grip = *grips.GetAt(i);
        // The kind is tested first because UpdateNearestGrip lowers best when it accepts; an
        // inactive grip must not narrow the search for the active ones.
        if (grip.kind != 1 || !UpdateNearestGrip(t, grip, x, y, best))
            continue;
        Append(ids, indices, id, i);
        pairs.x = grip.x;
        pairs.y = grip.y;
        // The comparison is strict, so a second grip at the same position would be turned away.
        // After a grip at squared distance 1 the step leaves best at 1.0000001, and another 1
        // still passes.
        best += kCoincidentGripStep;
        any = true;
    }
    return any;
}

// The entity and the grip's index together are the key of a selection record. With toggle a grip
// inside changes state; without it a record already there stays as it is, so no grip enters twice.
// An entity that yields no grip list leaves the selection untouched.
template <typename Select>
void SelectVertices(CTLXCurve& entity, bool toggle, CSortedGripArray& selection, Select inside)
{
    CPointArray grips;
    if (!GetGripPoints(entity, grips, true))
        return;
    for (int i = 0; i < grips.GetSize(); ++i) {
        const CPoint2D& grip = *grips.GetAt(i);
        if (!inside(grip))
            continue;
        int found = 0;
        const int at = selection.Find(&entity, i, found);
        if (toggle && found)
            selection.RemoveAt(at);
        else if (!found)
            selection.InsertSorted(&entity, i, grip);
    }
}

} // namespace

bool UpdateNearestGrip(double t, const CPoint2D& grip, double x, double y, double& best)
{
    // The square is only a quick rejection; best still limits the search to a circle. With t = 5
    // and best = 25, a grip 4 away in both x and y passes here but fails below, since 32 is not
    // less than 25.
    if (t > 0.0 && (std::fabs(grip.x - x) > t || std::fabs(grip.y - y) > t))
        return false;
    const double dx = grip.x - x;
    const double dy = grip.y - y;
    const double squared = dx * dx + dy * dy;
    // Written as a negation so that a NaN distance is refused as well; best changes only when the
    // grip is accepted.
    if (!(squared < best))
        return false;
    best = squared;
    return true;
}

int FindGripAt(CTLXCurve& entity, double x, double y, double tolerance, CGripHit& hit, const CGripView& view)
{
    hit = CGripHit();
    if (!entity.GetGeometry(1))
        return 0;
    // Starts at the squared tolerance and is captured by reference, so a grip of a later list
    // counts only when it is strictly nearer than what the earlier lists gave. An index set by an
    // earlier list stays set; x and y are those of the last, nearest grip.
    double best = tolerance * tolerance;
    const auto search = [&](const CPointArray& grips, int& index) {
        for (int i = 0; i < grips.GetSize(); ++i) {
            const CPoint2D& grip = *grips.GetAt(i);
            if (grip.kind == 1 && UpdateNearestGrip(tolerance, grip, x, y, best)) {
                index = i;
                hit.x = grip.x;
                hit.y = grip.y;
            }
        }
    };
    CPointArray grips;
    GetGripPoints(entity, grips, true);
    search(grips, hit.primary);
    // Has to come before GetGripPoints is read below: the secondary grips depend on the view and
    // are taken from the entity's own list.
    GetViewGripPoints(entity, view);
    search(entity.GetGripPoints(), hit.secondary);
    GetArcRadiusGrips(entity, grips, true);
    search(grips, hit.radius);
    return hit.Found() ? 1 : 0;
}

int CollectGripsAt(CTLXCurve& entity, double x, double y, double tolerance, CGripPairs& pairs, const CGripView& view)
{
    if (!entity.GetGeometry(1))
        return 0;
    const int32_t id = entity.GetId();
    const double window = tolerance * tolerance;
    double best = window;
    CPointArray grips;
    GetGripPoints(entity, grips, true);
    bool primary = CollectList(grips, id, tolerance, x, y, best, pairs.primaryIds, pairs.primaryIndices, pairs);
    bool secondary = false;
    if (!primary || entity.GetKind() == CTLXCurve::kSpline) {
        // Back to the full tolerance, so that a spline's handle need not be nearer than its
        // control point. With tolerance 3, a control point 1 away and a handle 2 away, the handle
        // still wins; without the reset its 4 would fail against about 1.
        best = window;
        GetViewGripPoints(entity, view);
        const CPointArray& handles = entity.GetGripPoints();
        int nearest = -1;
        for (int i = 0; i < handles.GetSize(); ++i)
            if (handles.GetAt(i)->kind == 1 && UpdateNearestGrip(tolerance, *handles.GetAt(i), x, y, best))
                nearest = i;
        if (nearest >= 0) {
            if (primary) {
                pairs.primaryIds.pop_back();
                pairs.primaryIndices.pop_back();
                primary = false;
            }
            Append(pairs.secondaryIds, pairs.secondaryIndices, id, nearest);
            pairs.x = handles.GetAt(nearest)->x;
            pairs.y = handles.GetAt(nearest)->y;
            secondary = true;
        }
    }
    GetArcRadiusGrips(entity, grips, true);
    const bool radius = CollectList(grips, id, tolerance, x, y, best, pairs.radiusIds, pairs.radiusIndices, pairs);
    return (primary || secondary || radius) ? 1 : 0;
}

bool SupportsVertexSelection(const CTLXCurve& entity)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kLine: case CTLXCurve::kArc: case CTLXCurve::kPolyline: case CTLXCurve::kSpline:
    case CTLXCurve::kRegion: case CTLXCurve::kTextPath: case CTLXCurve::kDimLeader:
        return true;
    default:
        return false;
    }
}

void SelectVerticesInWindow(CTLXCurve& entity, const CBoundingBox& window, bool toggle, CSortedGripArray& selection)
{
    SelectVertices(entity, toggle, selection,
                   [&](const CPoint2D& grip) { return window.ContainsPoint(grip.x, grip.y) != 0; });
}

void SelectVerticesInPolygon(CTLXCurve& entity, CTLXCurve& polygon, bool toggle, CSortedGripArray& selection)
{
    SelectVertices(entity, toggle, selection, [&](const CPoint2D& grip) { return polygon.ContainsPoint(grip) != 0; });
}

CTLXCurve* HitTestCurves(CTLXCurves& curves, double x, double y, double tolerance, bool selectedOnly, int32_t* span,
                         double* param)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if ((selectedOnly && !entity.IsSelected()) || !IsPickable(curves, entity))
            continue;
        if (HitTestCurve(entity, x, y, tolerance, false, span, param))
            return &entity;
    }
    return nullptr;
}

CTLXCurve* HitTestUnique(CTLXCurves& curves, double x, double y, double tolerance)
{
    CTLXCurve* found = nullptr;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (entity.GetId() == 1 || !IsDrawn(entity) || !IsPickable(curves, entity) ||
            !HitTestCurve(entity, x, y, tolerance, false))
            continue;
        if (found)
            return nullptr;
        found = &entity;
    }
    LimitGripSelection(curves, kMaxGripEntities);
    return found;
}

int HitTestAll(CTLXCurves& curves, double x, double y, double tolerance, CHitList& hits, bool selectedOnly)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if ((selectedOnly && !entity.IsSelected()) || !IsDrawn(entity) || !IsPickable(curves, entity))
            continue;
        // Set afresh for each entity, so that no span or parameter of an earlier hit can be
        // recorded for this one.
        int32_t span = -1;
        double param = 0.0;
        if (!HitTestCurve(entity, x, y, tolerance, false, &span, &param))
            continue;
        hits.ids.push_back(entity.GetId());
        hits.spans.push_back(span);
        hits.points.push_back(CPoint2D(param, 0.0));
        hits.kinds.push_back(entity.GetKind());
    }
    // The lists are appended to and not emptied here, so the number includes whatever the caller
    // left in them.
    return static_cast<int>(hits.ids.size());
}

CTLXCurve* FindGripAt(CTLXCurves& curves, double x, double y, double tolerance, CGripHit& hit, const CGripView& view)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsGripSelected() || !IsDrawn(entity) || !IsPickable(curves, entity))
            continue;
        if (FindGripAt(entity, x, y, tolerance, hit, view))
            return &entity;
    }
    // The entity overload clears the hit itself, but it does not run when no entity passes the
    // filter; this keeps an old hit from surviving that case.
    hit = CGripHit();
    return nullptr;
}

int CollectGripsAt(CTLXCurves& curves, double x, double y, double tolerance, CGripPairs& pairs, const CGripView& view)
{
    bool any = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        // The call stands to the left of || on purpose: with any first, short-circuiting would
        // skip the remaining entities after the first success.
        if (entity.IsGripSelected() && IsDrawn(entity) && IsPickable(curves, entity))
            any = CollectGripsAt(entity, x, y, tolerance, pairs, view) || any;
    }
    // Decided only after the last entity, since a secondary grip of a later entity also displaces
    // the primary and radius pairs that earlier ones added.
    if (!pairs.secondaryIds.empty()) {
        pairs.primaryIds.clear();
        pairs.primaryIndices.clear();
        pairs.radiusIds.clear();
        pairs.radiusIndices.clear();
    } else if (!pairs.primaryIds.empty()) {
        pairs.radiusIds.clear();
        pairs.radiusIndices.clear();
    }
    return any ? 1 : 0;
}

void SelectInWindow(CTLXCurves& curves, const CBoundingBox& window, bool toggle, CSortedGripArray& selection)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (entity.IsSelected() || !SupportsVertexSelection(entity) || !IsPickable(curves, entity))
            continue;
        CBoundingBox extents;
        entity.GetExtents(extents);
        // The extents only spare the grip list of entities that lie clear of the window; each grip
        // is still tested by itself.
        if (extents.Intersects(window))
            SelectVerticesInWindow(entity, window, toggle, selection);
    }
    PruneGripSelection(curves, selection);
}

void PruneGripSelection(const CTLXCurves& curves, CSortedGripArray& selection)
{
    std::unordered_set<const CTLXCurve*> present;
    for (int i = 0; i < curves.GetCount(); ++i)
        present.insert(curves.GetItem(i));
    // Runs backwards because RemoveAt moves the later records down; a forward loop would step over
    // the one after each removal.
    for (int i = selection.GetSize() - 1; i >= 0; --i) {
        const CTLXCurve* entity = selection.GetAt(i).entity;
        // Membership comes first: the pointer of an entity that has left the collection may no
        // longer be valid, and the short circuit keeps IsSelected from being called on it.
        if (!present.count(entity) || entity->IsSelected())
            selection.RemoveAt(i);
    }
}
