/*
 * Turns a mouse pixel into a snapped world point. Snap copies the view model's switches into a
 * cursor state, refills or empties the object-snap candidates, and passes both with the tracking
 * lines to ProcessCursorPoint. The result is kept as the last one, which Snapped and TooltipText
 * read. The tracking lines laid at a click stay between calls and feed later Snap calls, while the
 * candidates last only until the next one.
 */
#include "cad/ui/CadCursorSnap.h"

#include "cad/ViewCad.h"
#include "core/ProgramOptions.h"
#include "core/ViewTransform.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/interact/EntityGrips.h"
#include "drawing/viewtools/PictureLineSnap.h"
#include "drawing/viewtools/TrackingLineLaying.h"

#include <cmath>

namespace {

// A point taken from a base: the direction snaps measure from it.
bool FromBase(int pointInputMode) { return pointInputMode == 2 || pointInputMode == 3; }

CCursorState StateOf(const CViewCad& model, const CCadDrawing& drawing, bool ctrl, bool final)
{
    CCursorState state;
    // A running command or a step other than 0 counts as a request too: command 0 at step 2 asks
    // for a point even with pointRequested off.
    state.pointRequested = model.pointRequested || model.command != 0 || model.step != 0;
    state.pointInputMode = model.pointInputMode;
    state.pointEntered = FromBase(model.pointInputMode);
    // An empty mask counts as object snap off, so Snap skips the search.
    state.objectSnapOn = model.objectSnapOn && model.objectSnapMask != 0;
    state.gridSnap = model.gridSnap;
    state.dragMove = model.command == cadview::CMD_DRAG_MOVE;
    state.smartPolarSnap = model.smartPolarSnap;
    state.polarSnap = model.polarSnap;
    state.orthoSnap = model.orthoSnap;
    state.radialSnap = model.radialSnap;
    state.pictureSnap = drawing.m_pictureSnap;
    state.referencePoint = model.referencePoint;
    state.lastPoint = model.stepPoint;
    state.lastSegmentAngle = model.lastSegmentAngle;
    state.ctrl = ctrl;
    state.final = final;
    return state;
}

}  // namespace

const CCursorResult& CCadCursorSnap::Snap(int pixelX, int pixelY, const CViewCad& model, CCadDrawing& drawing,
                                          const CViewTransform& transform, bool ctrl, bool final, bool grips)
{
    CCursorOptions options;
    options.TakeFrom(g_DrawingOptions);
    // Set after TakeFrom, so that the view's grid stands whatever the options brought.
    options.grid = m_grid;
    const CCursorState state = StateOf(model, drawing, ctrl, final);
    if (state.pointRequested && state.objectSnapOn) {
        const CPoint2D cursor(transform.ToWorldX(pixelX), transform.ToWorldY(pixelY));
        // The marker's size in pixels becomes the search distance in world units: 10 pixels at 4
        // pixels per unit give 2.5. The absolute value keeps it positive under a mirrored scale.
        SearchObjects(cursor, model, drawing, std::fabs(transform.ToWorldLengthX(options.autosnapMarkerPixels)));
    } else {
        // The pipeline gets this array in either case, so candidates of an earlier move must go.
        m_candidates.RemoveAll();
    }
    CCursorWorld world;
    world.transform = &transform;
    world.candidates = &m_candidates;
    m_trackingLines.SetGridAngle(options.grid.angle);
    world.trackingLines = &m_trackingLines;
    // Declared outside the branch below because world keeps its address until ProcessCursorPoint
    // has run.
    CGripView gripView;
    gripView.transform = &transform;
    gripView.polylineThreshold = g_DrawingOptions.m_MaxNumLineePolilineaPerVT2PuntiMezzo;
    if (grips) {
        world.curves = drawing.GetCurves();
        world.gripView = &gripView;
    }
    world.pictureSnap = [&drawing](CPoint2D& point, double aperture) {
        return SnapToBackgroundPicture(point, aperture, drawing.GetRaster());
    };
    m_last = ProcessCursorPoint(pixelX, pixelY, state, options, world);
    m_valid = true;
    // A reference to the member: the next Snap or Clear changes what the caller holds.
    return m_last;
}

void CCadCursorSnap::SearchObjects(const CPoint2D& cursor, const CViewCad& model, CCadDrawing& drawing,
                                   double aperture)
{
    m_candidates.RemoveAll();
    CTLXCurves* curves = drawing.GetCurves();
    // A scale of zero can give an infinite or NaN aperture; the candidates, already emptied, then
    // stay empty.
    if (!curves || !std::isfinite(aperture))
        return;
    CSnapQuery query;
    query.cursor = cursor;
    query.distance = aperture;
    query.mask = static_cast<int32_t>(model.objectSnapMask);
    query.lastPoint = model.stepPoint;
    m_search.Search(*curves, drawing.GetSpatialIndex(), m_candidates, query, nullptr, m_settings);
}

void CCadCursorSnap::LayTrackingLines(const CPoint2D& point, const CViewCad& model, CCadDrawing& drawing,
                                      bool clear)
{
    ::LayTrackingLines(m_trackingLines, point, model.pointInputMode, model.lastSegmentAngle, clear,
                       model.smartPolar45);
    // Comes after the call that takes the clear flag, since clearing later would drop the tangent
    // lines added here.
    if (CTLXCurves* curves = drawing.GetCurves())
        LayTangentTrackingLines(m_trackingLines, *curves, &drawing.GetSpatialIndex(), point);
}

void CCadCursorSnap::LayOrthoTrackingLines(const CPoint2D& point, const CViewCad& model, bool clear)
{
    if (clear)
        m_trackingLines.RemoveAll();
    ::LayOrthoTrackingLines(m_trackingLines, point, model.smartPolar45);
}

CGripTracking CCadCursorSnap::LayGripTrackingLines(CTLXCurves& curves, const CGripPairs& grips,
                                                   const CGripView& view, const CViewCad& model)
{
    // Works on a copy, so that the model's 45 degree switch leaves the settings SearchObjects uses
    // as they were.
    CSnapSettings settings = m_settings;
    settings.m_SmartPolarSnap45On = model.smartPolar45 ? 1 : 0;
    return ::LayGripTrackingLines(m_trackingLines, curves, grips, view, model.orthoSnap, settings);
}

bool CCadCursorSnap::Snapped() const
{
    // After Clear nothing counts as snapped. The grid snap has no flag in this list.
    const CSnapReadoutFlags& f = m_last.flags;
    return m_valid && (m_last.objectSnapped || f.orthoApplied || f.polarSnapped || f.smartPolarSnapped ||
                       f.parallelSnapped || f.radialSnapped || f.deferredTangent || f.deferredPerpendicular);
}

CString CCadCursorSnap::TooltipText(const CViewCad& model) const
{
    if (!Snapped())
        return CString();
    return SnapTooltipText(m_last.flags, model.referencePoint, m_last.point);
}
