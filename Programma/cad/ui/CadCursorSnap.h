#pragma once

#include "core/SnapSettings.h"
#include "drawing/interact/SnapCandidate.h"
#include "drawing/interact/TrackingMarker.h"
#include "drawing/viewtools/CursorPipeline.h"
#include "drawing/viewtools/NearSnapSearch.h"
#include "drawing/viewtools/TrackingLineLaying.h"

class CCadDrawing;
class CViewCad;
class IViewClock;

// The cursor of a CAD view through the snaps: the object-snap search near
// the cursor, then the cursor pipeline over the view model's switches, its
// base point, the drawing's options, the tracking lines its clicks laid, the
// grips of the selection and the background picture. The view keeps one;
// its last result is what the overlay shows.
class CCadCursorSnap {
public:
    // The clock must outlive the snap.
    explicit CCadCursorSnap(const IViewClock& clock) : m_candidates(clock, CSnapCandidateRules()), m_search(clock) {}

    // The pixel (client pixels of the transform) snapped for the model's
    // running step; final on a click. With grips the cursor finds the grips
    // of the selected entities.
    const CCursorResult& Snap(int pixelX, int pixelY, const CViewCad& model, CCadDrawing& drawing,
                              const CViewTransform& transform, bool ctrl, bool final, bool grips);
    // The tracking lines through a clicked point, for the model's input
    // mode, and along and across the entities through it.
    void LayTrackingLines(const CPoint2D& point, const CViewCad& model, CCadDrawing& drawing, bool clear);
    // The horizontal and vertical through a press while no command runs,
    // and the diagonals with smart polar 45.
    void LayOrthoTrackingLines(const CPoint2D& point, const CViewCad& model, bool clear);
    // The tracking lines of the grips a press took, in place of those held.
    CGripTracking LayGripTrackingLines(CTLXCurves& curves, const CGripPairs& grips, const CGripView& view,
                                       const CViewCad& model);
    CTrackingMarkerArray& TrackingLines() { return m_trackingLines; }
    // The grid the grid snap takes points onto: the view's.
    void SetGrid(const CSnapGrid& grid) { m_grid = grid; }
    const CCursorResult& Last() const { return m_last; }
    // The label at the cursor for the last result, empty when nothing snapped.
    CString TooltipText(const CViewCad& model) const;
    bool Snapped() const;
    void Clear() { m_last = CCursorResult(); m_valid = false; }
    bool Valid() const { return m_valid; }

private:
    void SearchObjects(const CPoint2D& cursor, const CViewCad& model, CCadDrawing& drawing, double aperture);

    CSnapCandidateArray m_candidates;
    CTrackingMarkerArray m_trackingLines;
    CNearSnapSearch m_search;
    CSnapSettings m_settings;
    CSnapGrid m_grid;
    CCursorResult m_last;
    bool m_valid = false;
};
