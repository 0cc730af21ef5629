/*
 * Carries one cursor pixel through a chain of snaps, each working on the point the previous one
 * left, so a later stage may move an already snapped point and the order decides the result.
 * ProcessCursorPoint builds a pipeline for a single call, and Run drives the stages over the
 * shared m_result. Whenever a stage may have moved the point, the pixel is derived from it again.
 * Marker depends on markerDue from the direction snaps, and Grips on objectSnapped from the object
 * snap, so both must run after them.
 */
#include "drawing/viewtools/CursorPipeline.h"

#include "drawing/viewtools/TrackingLineSnap.h"

#include "drawing/interact/GripPicking.h"
#include "drawing/interact/SnapCandidate.h"

#include "core/DrawingOptions.h"
#include "core/SortedGripArray.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"

#include <cmath>
#include <cstdlib>

namespace {

// A release this far from its press on an axis is a drag.
constexpr int kDragPixels = 35;

// The absolute value makes the length independent of the axis direction, and a result that is not
// finite becomes 0, which leaves no reach.
double Length(const CViewTransform& view, int pixels)
{
    const double length = std::fabs(view.ToWorldLengthX(pixels));
    return std::isfinite(length) ? length : 0.0;
}

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    return std::isfinite(d) ? d : 0.0;
}

// Input mode 1 is free input, so even with a point entered it has no base from which an angle or
// radius could be measured.
bool MeasuredFromBase(const CCursorState& state)
{
    return state.pointEntered && (state.pointInputMode == 2 || state.pointInputMode == 3);
}

// The Parallel candidate's direction, when the store holds one.
bool ParallelDirection(const CSnapCandidateArray& candidates, double& direction)
{
    for (int i = 0; i < candidates.GetCount(); ++i)
        if (candidates.GetAt(i).type == kSnapParallel) {
            // For this candidate type the x of the first extension's origin holds an angle, not a
            // coordinate. The first Parallel candidate in the store wins.
            direction = candidates.GetAt(i).extensions[0].origin.x;
            return true;
        }
    return false;
}

// Holds references to the caller's objects, so it must not outlive the call. The constructor
// dereferences world.transform, which therefore has to be checked beforehand.
class CPipeline
{
public:
    CPipeline(const CCursorState& state, const CCursorOptions& options, const CCursorWorld& world)
        : m_state(state), m_options(options), m_world(world), m_view(*world.transform)
    {
    }

    CCursorResult Run(int pixelX, int pixelY)
    {
        m_result.pixelX = pixelX;
        m_result.pixelY = pixelY;
        m_result.point = CPoint2D(m_view.ToWorldX(pixelX), m_view.ToWorldY(pixelY));
        m_result.drag = IsDragFromPress(m_state, pixelX, pixelY);
        // The aperture is one pixel wider than the pick box, and only the aperture grows with
        // Ctrl: a pick box of 4 and a factor of 3 give a reach of 15 pixels here while m_pickBox
        // stays at 4.
        m_aperture = Length(m_view, m_options.pickBoxPixels + 1);
        if (m_state.ctrl && m_options.magnifyFactor > 0)
            m_aperture *= m_options.magnifyFactor;
        m_pickBox = Length(m_view, m_options.pickBoxPixels);

        ObjectSnap();
        if (m_state.pictureSnap && m_world.pictureSnap && m_world.pictureSnap(m_result.point, m_aperture))
            FollowPixel();
        if (m_state.gridSnap && m_state.pointInputMode >= 1 && m_state.pointInputMode <= 3 &&
            SnapToGrid(m_result.point, m_options.grid))
            FollowPixel();
        TrackingLines();
        DirectionSnaps();
        Marker();
        Grips();
        return m_result;
    }

private:
    void FollowPixel()
    {
        m_result.pixelX = m_view.ToDeviceX(m_result.point.x);
        m_result.pixelY = m_view.ToDeviceY(m_result.point.y);
    }

    void ObjectSnap()
    {
        if (!m_state.pointRequested || !m_state.objectSnapOn || !m_world.candidates)
            return;
        int32_t type = 0;
        int32_t entity = 0;
        // The search works on a copy, so a miss leaves the result's point as it was.
        CPoint2D point = m_result.point;
        if (m_world.candidates->FindNearest(point, Length(m_view, m_options.autosnapMarkerPixels), type, entity)) {
            m_result.point.x = point.x;
            m_result.point.y = point.y;
            m_result.objectSnapped = true;
            m_result.flags.objectSnapType = type;
            // On a final call any hit, deferred or not, records its point and entity and then
            // empties the store. The parallel snap later in the same run therefore finds no
            // candidate.
            if (m_state.final) {
                m_result.flags.deferredTangent = type == kSnapDeferredTangent;
                m_result.flags.deferredPerpendicular = type == kSnapDeferredPerpendicular;
                m_result.deferredMarker = m_result.point;
                m_result.deferredEntity = entity;
                m_world.candidates->RemoveAll();
            }
        }
        FollowPixel();
    }

    void TrackingLines()
    {
        if (!(m_state.pointRequested || m_state.dragMove) || !m_state.smartPolarSnap || !m_world.trackingLines)
            return;
        CTrackingSnap snap = SnapToTrackingLines(*m_world.trackingLines, m_result.point, m_pickBox);
        m_result.flags.smartPolarSnapped = snap.snapped;
        m_result.flags.trackingTip = snap.tip;
        // The marked lines are handed on even when the point did not snap, so they do not depend
        // on the snapped flag.
        m_result.markedTrackingLines = std::move(snap.marked);
        if (snap.snapped)
            FollowPixel();
    }

    void DirectionSnaps()
    {
        const CPoint2D& base = m_state.referencePoint;
        if (m_state.polarSnap && MeasuredFromBase(m_state)) {
            // Set whether or not the snap succeeds, so the caller can tell a polar snap out of
            // reach from one that was not tried.
            m_result.polarAttempted = true;
            m_result.flags.polarSnapped =
                ApplyPolarSnap(m_result.point, base, m_options.polar, m_state.lastSegmentAngle, m_pickBox);
            m_result.markerDue = m_result.markerDue || m_result.flags.polarSnapped;
        }
        double direction = 0.0;
        // Parallel starts from the point polar may already have turned and needs no entered point,
        // only a candidate. On success it takes over the polar flag; a point already on the
        // parallel direction reports no snap, and the polar flag then stays.
        if (m_state.pointRequested && m_state.objectSnapOn && m_world.candidates &&
            ParallelDirection(*m_world.candidates, direction) &&
            ApplyParallelSnap(m_result.point, base, direction, m_pickBox)) {
            m_result.flags.parallelSnapped = true;
            m_result.flags.polarSnapped = false;
            m_result.markerDue = true;
        }
        if (m_state.orthoSnap && MeasuredFromBase(m_state)) {
            // The flag and the marker do not depend on the call's result, so they are set even
            // when the point lies on the base and cannot be turned.
            m_result.flags.orthoApplied = true;
            ApplyOrthoSnap(m_result.point, base, m_options.grid.angle);
            m_result.markerDue = true;
        }
        // Radial comes last because it changes only the distance and so keeps the direction chosen
        // above.
        if (m_state.radialSnap && MeasuredFromBase(m_state)) {
            m_result.radialAttempted = true;
            m_result.flags.radialSnapped = ApplyRadialSnap(m_result.point, base, m_options.radialStep, m_pickBox);
            // Measured after the snap attempt, so the circle passes through the final point even
            // when no step was in reach: at distance 23 with step 10 the radius is 20 after a
            // snap, otherwise 23.
            const double r = Distance(m_result.point, base);
            if (r > m_options.tollUnits)
                m_result.radialCircle = r;
            m_result.markerDue = true;
        }
        FollowPixel();
    }

    void Marker()
    {
        if (!m_result.markerDue)
            return;
        const CPoint2D& base = m_state.referencePoint;
        const CPoint2D& point = m_result.point;
        // With base (0,0) and point (10,5), the ray runs from (10,5) through (20,10) when the last
        // point is the base and the band is straight; otherwise it runs from (0,0) through (10,5).
        if (Distance(m_state.lastPoint, base) <= kLengthTolMm && m_state.straightRubberBand) {
            // On beyond the cursor, away from the base.
            m_result.rayFrom = point;
            m_result.rayThrough = CPoint2D(2.0 * point.x - base.x, 2.0 * point.y - base.y);
        } else {
            m_result.rayFrom = base;
            m_result.rayThrough = point;
        }
    }

    void Grips()
    {
        // A grip under the cursor moves the pixel and the hover point but not m_result.point. An
        // object snap takes precedence and skips the search.
        if (!m_result.objectSnapped && m_world.curves && m_world.gripView) {
            CGripHit hit;
            if (FindGripAt(*m_world.curves, m_result.point.x, m_result.point.y,
                           Length(m_view, m_options.gripSizePixels), hit, *m_world.gripView) &&
                hit.Found()) {
                m_result.pixelX = m_view.ToDeviceX(hit.x);
                m_result.pixelY = m_view.ToDeviceY(hit.y);
                m_result.overGrip = true;
                m_result.gripHoverPoint = CPoint2D(hit.x, hit.y);
            }
        }
        if (!m_state.gripEditing || !m_world.gripPoints)
            return;
        // Later grips are measured from the point already moved: the last in reach wins.
        for (int i = 0; i < m_world.gripPoints->GetSize(); ++i) {
            const CPoint2D& grip = m_world.gripPoints->GetAt(i).point;
            // The reach is the aperture, so Ctrl widens it. With an aperture of 5 and the point at
            // 0, grips at 4 and then 8 on one line carry the point to 8, although 8 was out of
            // reach at first.
            if (Distance(grip, m_result.point) < m_aperture) {
                m_result.point.x = grip.x;
                m_result.point.y = grip.y;
                FollowPixel();
                m_result.overGrip = true;
            }
        }
    }

    const CCursorState& m_state;
    const CCursorOptions& m_options;
    const CCursorWorld& m_world;
    const CViewTransform& m_view;
    CCursorResult m_result;
    double m_aperture = 0.0;
    double m_pickBox = 0.0;
};

}  // namespace

void CCursorOptions::TakeFrom(const CDrawingOptions& options)
{
    pickBoxPixels = options.m_PickBoxSizePixel;
    magnifyFactor = options.m_MagnifyFactor;
    autosnapMarkerPixels = options.m_AutosnapmarkerSizePixel;
    gripSizePixels = options.m_GripSizePixel;
    tollUnits = options.m_TollUnits;
    polar.step = options.m_PolarSnapStep;
    polar.offset = options.m_PolarSnapOffset;
    polar.relative = options.m_PolarSnapRelative != 0;
    polar.useOtherAngles = options.m_PolarSnapUsaAltriAngoli != 0;
    polar.otherAngles = options.m_PolarSnapAltriAngoli;
    radialStep = options.m_RadialSnapSpace;
    // The grid is filled by position, so the order of these values matters.
    grid = CSnapGrid{options.m_GridSizeX, options.m_GridSizeY, options.m_GridOffsetX, options.m_GridOffsetY,
                     options.m_GridAngle};
}

bool IsDragFromPress(const CCursorState& state, int pixelX, int pixelY)
{
    if (!state.pressRecorded)
        return false;
    // Widening to 64 bits keeps the difference of two distant pixels from overflowing. The axes
    // are tested separately: 34 pixels on both is no drag, although the press is about 48 pixels
    // away.
    return state.dragKind != 0 || std::llabs(int64_t{pixelX} - state.pressPixelX) >= kDragPixels ||
           std::llabs(int64_t{pixelY} - state.pressPixelY) >= kDragPixels;
}

CCursorResult ProcessCursorPoint(int pixelX, int pixelY, const CCursorState& state, const CCursorOptions& options,
                                 const CCursorWorld& world)
{
    // Without a transform no stage runs: the pixel is returned as given and everything else keeps
    // its default.
    if (!world.transform) {
        CCursorResult none;
        none.pixelX = pixelX;
        none.pixelY = pixelY;
        return none;
    }
    return CPipeline(state, options, world).Run(pixelX, pixelY);
}
