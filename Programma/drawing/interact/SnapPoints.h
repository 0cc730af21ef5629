#pragma once

#include "core/Point2D.h"

#include <cstdint>

class CSnapCandidateArray;
class CTLXCurve;

// What one object-snap search asks of every entity: around the cursor,
// within the aperture (drawing units), the enabled snap types, the previous
// point of the running command (perpendicular and tangent points start
// there) and whether that command has no previous point yet (deferred).
struct CSnapQuery
{
    CPoint2D cursor;
    double distance = 0.0;
    int32_t mask = 0;
    CPoint2D lastPoint;
    bool deferred = false;
};

// Keeps the point strictly nearest to the cursor (of equal ones the first
// found). With a positive window, a point farther than it from the cursor
// in x or in y is refused.
struct CNearestSnapPoint
{
    CNearestSnapPoint(const CPoint2D& cursor, double window) : cursor(cursor), window(window) {}
    bool Offer(double x, double y);
    bool Offer(const CPoint2D& p) { return Offer(p.x, p.y); }

    CPoint2D cursor;
    double window;
    // Squared; a point about 31,623 units away or farther is never taken.
    double best = 1e9;
    CPoint2D point;
    bool found = false;
};

// Strictly inside the sweep (radians, clockwise when negative) from start:
// the ends are outside.
bool IsAngleInSweep(double start, double sweep, double angle);

// The snap points of every enabled single-entity type of one visible, live
// entity near the cursor, the best of each type handed to the candidates.
// Non-zero when a routine reported a point.
int CollectSnapPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);

// One routine per type; each adds at most one candidate for the entity and
// answers non-zero when it added or updated one.
int SnapEndPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapMidPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapCenters(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapQuadrants(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
// Deferred: the nearest point as a deferred perpendicular. 1 whenever it ran.
int SnapPerpendicular(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
// Deferred: the nearest point as a deferred tangent.
int SnapTangent(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapNearest(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates, int32_t type);
int SnapNodes(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapInsertion(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
int SnapVertices(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates);
