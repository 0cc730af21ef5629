#pragma once

#include "drawing/render/SnapMarkers.h"

#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDrawingOptions;
class IViewClock;

// The object-snap types, one bit each of a view's snap mask.
enum SnapType : int32_t {
    kSnapEndPoint = 0x1,
    kSnapMidPoint = 0x2,
    kSnapCentre = 0x4,
    kSnapQuadrant = 0x8,
    kSnapIntersection = 0x10,
    kSnapPerpendicular = 0x20,
    kSnapTangent = 0x40,
    kSnapNearest = 0x80,
    kSnapExtendedIntersection = 0x100,
    kSnapExtendedSelfIntersection = 0x200,
    kSnapNode = 0x400,
    kSnapInsertion = 0x800,
    kSnapVertex = 0x1000,
    kSnapExtension = 0x2000,
    kSnapParallel = 0x4000,
    kSnapDeferredPerpendicular = 0x8000,
    kSnapDeferredTangent = 0x10000,
};

// Extension and Parallel candidates belong to no single entity.
constexpr int32_t kSnapNoEntityId = 1;

// The display name of one snap-type bit; empty for anything else.
CString GetSnapTypeName(int32_t type);

// One snap point found by a search: the point, its type bit, the entity
// that gave it and when it lapses (calendar seconds). The two extensions
// lead from an entity end to the point (extended intersections, extensions);
// a Parallel candidate keeps its direction, radians, in extensions[0].origin.x.
struct CSnapCandidate
{
    double x = 0.0;
    double y = 0.0;
    int32_t type = 0;
    int32_t entityId = 0;
    int64_t expiry = 0;
    CSnapExtension extensions[2];
};

// How long candidates live and how they compete, from the drawing options.
struct CSnapCandidateRules
{
    int lifeSeconds = 2;       // "SecondiDiVitaOSnapElements"
    int farLifeSeconds = 4;    // "SecondiDiVitaOSnapElementsFar": centres, extended intersections
    bool onePerEntity = true;  // "AbilitaMultiOSnap"
    double moveTolerance = 0.02;  // "TollUnits": a smaller move does not need a redraw

    static CSnapCandidateRules FromOptions(const CDrawingOptions& options);
    int LifeOf(int32_t type) const;
};

// The snap points near the cursor that are still on screen. A view owns one;
// it draws a marker per candidate, takes the nearest when a point is
// entered, and clears the array then. The changed flag tells the view to
// redraw.
class CSnapCandidateArray
{
public:
    // The clock must outlive the array.
    CSnapCandidateArray(const IViewClock& clock, const CSnapCandidateRules& rules);

    int GetCount() const { return static_cast<int>(m_candidates.size()); }
    const CSnapCandidate& GetAt(int index) const { return m_candidates[index]; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    const CSnapCandidateRules& GetRules() const { return m_rules; }
    void SetRules(const CSnapCandidateRules& rules) { m_rules = rules; }

    // Adds a candidate, or updates the one of the same type (and entity,
    // one per entity): points that compete by distance to the reference
    // point keep the nearer one (a tie replaces); the others always replace.
    // The index, or -1 when refused (a point not finite) or the old one kept.
    int AddOrUpdate(const CPoint2D& reference, double x, double y, int32_t type, int32_t entityId,
                    const CSnapExtension* extensions = nullptr);
    // -1 when absent.
    int FindByType(int32_t type, int32_t entityId) const;
    // The candidate strictly nearer than maxDistance (the first of equally
    // near ones), Parallel ones left out: the point takes its position.
    // False (type 0, point and id untouched) when there is none.
    bool FindNearest(CPoint2D& point, double maxDistance, int32_t& type, int32_t& entityId) const;
    // Deletes the candidates whose expiry has come.
    void PurgeExpired();
    void RemoveParallel();
    void RemoveAt(int index);
    void RemoveAll();

private:
    const IViewClock& m_clock;
    CSnapCandidateRules m_rules;
    std::vector<CSnapCandidate> m_candidates;
    bool m_changed = false;
};
