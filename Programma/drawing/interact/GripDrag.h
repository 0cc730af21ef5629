#pragma once

#include "drawing/interact/EntityGrips.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <vector>

class CTLXCurve;

// What a view keeps while grips are dragged: per dragged grip a slot with
// the middle points of the arc spans on either side of it, taken at the
// first move, so that every later move bends the arcs through the same
// points instead of letting them drift.
class CGripDragState
{
public:
    void Clear() { m_slots.clear(); m_current = 0; }
    void AddEmptySlot() { m_slots.emplace_back(); }
    int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
    // The slot the next grip move uses; the view sets it before each call.
    void SetCurrentSlot(int slot) { m_current = slot; }
    int GetCurrentSlot() const { return m_current; }

    // The current slot's stored point; valid when set. Null without that slot.
    CPoint2D* GetFirstSpanPoint(bool& valid);
    CPoint2D* GetSecondSpanPoint(bool& valid);
    void MarkFirstSpanPoint();
    void MarkSecondSpanPoint();

private:
    struct Slot
    {
        bool firstValid = false;
        bool secondValid = false;
        CPoint2D first;
        CPoint2D second;
    };
    Slot* Current();

    std::vector<Slot> m_slots;
    int m_current = 0;
};

// What a grip move reports back to the view; every field is optional.
struct CGripFeedback
{
    CTLXCurve* rubberBand = nullptr;   // gets a line to the cursor
    CString* status = nullptr;         // arc and spline values, or why nothing changed
    CPoint2D* anchor = nullptr;        // the fixed point of the edit
    CPoint2D* reference = nullptr;     // in: the drag's start; out: a circle's centre
    CGripDragState* state = nullptr;

    void SetAnchor(const CPoint2D& point) const
    {
        if (anchor)
            *anchor = point;
    }
};

// Moves the primary grip (when not negative), then the secondary grip, to
// (x, y); the entity's caches are dropped. An edit whose shape cannot be
// built leaves the entity as it was and says so in the status text.
void DragGrip(CTLXCurve& entity, double x, double y, int primary, int secondary, const CGripView& view,
              const CGripFeedback& feedback);
void MoveGrip(CTLXCurve& entity, double x, double y, int primary, const CGripFeedback& feedback);
void MoveSecondaryGrip(CTLXCurve& entity, double x, double y, int secondary, const CGripView& view,
                       const CGripFeedback& feedback);
// A radius grip of an arc: the arc keeps its centre, angles and direction
// and takes the distance to (x, y) as radius. 1 after a rebuild.
int DragArcRadius(CTLXCurve& entity, double x, double y, int radiusGrip, const CGripFeedback& feedback);

// The status texts of a drag.
CString FormatArcStatus(double radius, double sweepDegrees, double chord, double length);
CString FormatSplineStatus(double tangentDegrees);
CString GripShapeRefusedStatus();
