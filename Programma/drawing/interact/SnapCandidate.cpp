/*
 * Keeps the short-lived list of snap points that a view marks and picks from, and names the snap
 * types. Points arrive through AddOrUpdate, which looks up a held candidate by type, and by entity
 * when the rules ask for it, then adds, replaces or refuses. Expiry times come from the injected
 * clock, but nothing lapses by itself: old points go when PurgeExpired is called. Additions,
 * removals and large enough moves raise one shared changed flag, which stays up until the owner
 * resets it through SetChanged.
 */
#include "drawing/interact/SnapCandidate.h"

#include "drawing/interact/ViewInput.h"

#include "core/DrawingOptions.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace {

struct SnapTypeRow
{
    int32_t type;
    StringRow row;
};

// The two deferred types take their ids the other way round.
constexpr SnapTypeRow kSnapTypeRows[] = {
    {kSnapEndPoint, {63339, "End point Snap"}},
    {kSnapMidPoint, {63340, "Mid point Snap"}},
    {kSnapCentre, {63341, "Center Snap"}},
    {kSnapQuadrant, {63342, "Quadrant Snap"}},
    {kSnapIntersection, {63343, "Intersection Snap"}},
    {kSnapPerpendicular, {63344, "Perpendicolar Snap"}},
    {kSnapTangent, {63345, "Tangent Snap"}},
    {kSnapNearest, {63346, "Nearest Snap"}},
    {kSnapExtendedIntersection, {63347, "Extended intersection Snap"}},
    {kSnapExtendedSelfIntersection, {63348, "Extended self-intersection Snap"}},
    {kSnapNode, {63349, "Node Snap"}},
    {kSnapInsertion, {63350, "Insertion Snap"}},
    {kSnapVertex, {63351, "Vertex Snap"}},
    {kSnapExtension, {63352, "Extension Snap"}},
    {kSnapParallel, {63353, "Parallel Snap"}},
    {kSnapDeferredPerpendicular, {64024, "Deferred Perpendicular Snap"}},
    {kSnapDeferredTangent, {64023, "Deferred Tangent Snap"}},
};

void RegisterSnapTypeNames()
{
    // Registers a single time per process, even if several threads ask for a name at once. The
    // rows go in one by one because each StringRow sits beside a type inside SnapTypeRow, so they
    // form no plain StringRow array.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const SnapTypeRow& entry : kSnapTypeRows)
            RegisterDefaultStrings(&entry.row, 1);
    });
}

constexpr int kParallelLifeSeconds = 3600;

// Types whose candidates keep the point nearest to the cursor; the others
// always take the newest point.
bool CompetesByDistance(int32_t type)
{
    switch (type) {
    case kSnapEndPoint: case kSnapMidPoint: case kSnapQuadrant: case kSnapIntersection:
    case kSnapTangent: case kSnapNearest: case kSnapNode: case kSnapInsertion: case kSnapVertex:
        return true;
    // Centre, perpendicular, extension, parallel and deferred types, among others, land here: a
    // later point replaces theirs even when it lies farther from the cursor.
    default:
        return false;
    }
}

// An infinite distance (or one that is no number) counts as +infinity.
double DistanceOrInfinity(const CPoint2D& a, double x, double y)
{
    const double d = std::hypot(x - a.x, y - a.y);
    return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
}

} // namespace

CString GetSnapTypeName(int32_t type)
{
    // The defaults must be registered before LoadResString looks for them. The match is on the
    // exact value, so a mask of two bits such as 0x3 yields an empty name.
    RegisterSnapTypeNames();
    for (const SnapTypeRow& entry : kSnapTypeRows)
        if (entry.type == type)
            return LoadResString(entry.row.id);
    return CString();
}

CSnapCandidateRules CSnapCandidateRules::FromOptions(const CDrawingOptions& options)
{
    CSnapCandidateRules rules;
    rules.lifeSeconds = options.m_SecondiDiVitaOSnapElements;
    rules.farLifeSeconds = options.m_SecondiDiVitaOSnapElementsFar;
    rules.onePerEntity = options.m_AbilitaMultiOSnap != 0;
    rules.moveTolerance = options.m_TollUnits;
    return rules;
}

int CSnapCandidateRules::LifeOf(int32_t type) const
{
    const bool far = type == kSnapCentre || type == kSnapExtendedIntersection ||
                     type == kSnapExtendedSelfIntersection;
    return far ? farLifeSeconds : lifeSeconds;
}

CSnapCandidateArray::CSnapCandidateArray(const IViewClock& clock, const CSnapCandidateRules& rules)
    : m_clock(clock), m_rules(rules)
{
}

int CSnapCandidateArray::AddOrUpdate(const CPoint2D& reference, double x, double y, int32_t type,
                                     int32_t entityId, const CSnapExtension* extensions)
{
    // The snap routines mark an undefined point with an infinite coordinate.
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;
    const int index = FindByType(type, entityId);
    const int64_t now = m_clock.Seconds();
    if (index < 0) {
        CSnapCandidate candidate;
        candidate.x = x;
        candidate.y = y;
        candidate.type = type;
        candidate.entityId = entityId;
        candidate.expiry = now + (type == kSnapParallel ? kParallelLifeSeconds : m_rules.LifeOf(type));
        if (extensions) {
            candidate.extensions[0] = extensions[0];
            candidate.extensions[1] = extensions[1];
        }
        m_candidates.push_back(candidate);
        m_changed = true;
        return GetCount() - 1;
    }
    CSnapCandidate& held = m_candidates[index];
    // Both distances are measured from the reference passed now, as the cursor may have moved
    // since the held point was stored. A refused point leaves the expiry as it was. With the
    // reference at (0, 0), an end point held at (3, 4) and an offer at (6, 0), 6 > 5 returns -1.
    if (CompetesByDistance(type) &&
        DistanceOrInfinity(reference, x, y) > DistanceOrInfinity(reference, held.x, held.y))
        return -1;
    // Must run before the held position is overwritten. It works per axis: with a tolerance of
    // 0.02 a move of (0.015, 0.015) is stored but asks for no redraw.
    if (std::fabs(x - held.x) > m_rules.moveTolerance || std::fabs(y - held.y) > m_rules.moveTolerance)
        m_changed = true;
    held.x = x;
    held.y = y;
    held.entityId = entityId;
    held.extensions[0] = extensions ? extensions[0] : CSnapExtension();
    held.extensions[1] = extensions ? extensions[1] : CSnapExtension();
    held.expiry = now + m_rules.LifeOf(type);
    return index;
}

int CSnapCandidateArray::FindByType(int32_t type, int32_t entityId) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CSnapCandidate& candidate = m_candidates[i];
        // With onePerEntity off the entity id is ignored, so the first candidate of the type
        // matches whichever entity gave it.
        if (candidate.type == type && (!m_rules.onePerEntity || candidate.entityId == entityId))
            return i;
    }
    return -1;
}

bool CSnapCandidateArray::FindNearest(CPoint2D& point, double maxDistance, int32_t& type,
                                      int32_t& entityId) const
{
    type = 0;
    double best = maxDistance;
    // The point is both search centre and result, so it is written after the loop; until then the
    // winner is just remembered.
    const CSnapCandidate* found = nullptr;
    for (const CSnapCandidate& candidate : m_candidates) {
        if (candidate.type == kSnapParallel)
            continue;
        const double d = std::hypot(candidate.x - point.x, candidate.y - point.y);
        if (d < best) {
            best = d;
            found = &candidate;
        }
    }
    if (!found)
        return false;
    point.x = found->x;
    point.y = found->y;
    type = found->type;
    entityId = found->entityId;
    return true;
}

void CSnapCandidateArray::PurgeExpired()
{
    const int64_t now = m_clock.Seconds();
    // Goes from the back because RemoveAt shifts later elements down; a forward walk would skip
    // the one after each removal.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (now >= m_candidates[i].expiry)
            RemoveAt(i);
}

void CSnapCandidateArray::RemoveParallel()
{
    // Relies on Parallel candidates being stored under kSnapNoEntityId; with one candidate per
    // entity, another id would not match.
    const int index = FindByType(kSnapParallel, kSnapNoEntityId);
    if (index >= 0)
        RemoveAt(index);
}

void CSnapCandidateArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_candidates.erase(m_candidates.begin() + index);
    m_changed = true;
}

void CSnapCandidateArray::RemoveAll()
{
    m_candidates.clear();
    m_changed = true;
}
