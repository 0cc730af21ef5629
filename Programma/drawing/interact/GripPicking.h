#pragma once

#include "drawing/interact/EntityGrips.h"

#include <cstdint>
#include <vector>

class CSortedGripArray;
class CTLXCurve;
class CTLXCurves;
struct CBoundingBox;

// The grip found under the cursor: its index in each of the three lists
// (-1 where none) and its position.
struct CGripHit
{
    int primary = -1;
    int secondary = -1;
    int radius = -1;
    double x = 0.0;
    double y = 0.0;
    bool Found() const { return primary >= 0 || secondary >= 0 || radius >= 0; }
};

// (entity id, grip index) pairs of the grips collected for a drag, one list
// per grip list.
struct CGripPairs
{
    std::vector<int32_t> primaryIds, primaryIndices;
    std::vector<int32_t> secondaryIds, secondaryIndices;
    std::vector<int32_t> radiusIds, radiusIndices;
    double x = 0.0;
    double y = 0.0;
    bool IsEmpty() const { return primaryIds.empty() && secondaryIds.empty() && radiusIds.empty(); }
};

// A grip within the square window of half side t around the cursor that is
// strictly nearer (squared) than best becomes the answer; t <= 0 switches
// the window off.
bool UpdateNearestGrip(double t, const CPoint2D& grip, double x, double y, double& best);

// The nearest active grip within the tolerance over the primary, secondary
// and radius lists in turn; the best distance runs on through the lists.
int FindGripAt(CTLXCurve& entity, double x, double y, double tolerance, CGripHit& hit, const CGripView& view);
// Every active grip within the tolerance, so that one drag moves grips that
// share a position. A primary grip ends the search except on splines, whose
// tangent handle wins over its control point.
int CollectGripsAt(CTLXCurve& entity, double x, double y, double tolerance, CGripPairs& pairs,
                   const CGripView& view);
// Lines, arcs, polylines, splines, regions, kind-14 texts and leaders.
bool SupportsVertexSelection(const CTLXCurve& entity);
// Every primary grip in the window (grown by 0.001) goes into the grip
// selection; with toggle one already there leaves it.
void SelectVerticesInWindow(CTLXCurve& entity, const CBoundingBox& window, bool toggle, CSortedGripArray& selection);
// The same for the grips inside a closed polygon entity.
void SelectVerticesInPolygon(CTLXCurve& entity, CTLXCurve& polygon, bool toggle, CSortedGripArray& selection);

// --- Over a collection ------------------------------------------------------

// The first pickable entity (selected ones only when asked) the point hits,
// drawn in the last paint or not; null when none.
CTLXCurve* HitTestCurves(CTLXCurves& curves, double x, double y, double tolerance, bool selectedOnly,
                         int32_t* span = nullptr, double* param = nullptr);
// The one pickable, drawn entity hit (never the entity with id 1); null when
// none or several are. Ends with the grip limit.
CTLXCurve* HitTestUnique(CTLXCurves& curves, double x, double y, double tolerance);
// Every pickable, drawn entity hit: its id, and where asked its span, the
// point (curve parameter, 0) and its kind. The number of ids.
struct CHitList
{
    std::vector<int32_t> ids;
    std::vector<int32_t> spans;
    std::vector<CPoint2D> points;
    std::vector<int32_t> kinds;
};
int HitTestAll(CTLXCurves& curves, double x, double y, double tolerance, CHitList& hits, bool selectedOnly);
// The first pickable, drawn entity showing grips with a grip under the cursor.
CTLXCurve* FindGripAt(CTLXCurves& curves, double x, double y, double tolerance, CGripHit& hit,
                      const CGripView& view);
// The grips of every such entity under the cursor; then only the secondary
// pairs stay when there are any, else the primary ones, else the radius ones.
int CollectGripsAt(CTLXCurves& curves, double x, double y, double tolerance, CGripPairs& pairs,
                   const CGripView& view);
// Vertex selection of the pickable entities not selected as a whole that
// support it and whose extents meet the window; then PruneGripSelection.
void SelectInWindow(CTLXCurves& curves, const CBoundingBox& window, bool toggle, CSortedGripArray& selection);
// Drops the records whose entity has left the collection or is selected as a whole.
void PruneGripSelection(const CTLXCurves& curves, CSortedGripArray& selection);
