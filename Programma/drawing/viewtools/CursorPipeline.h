#pragma once

#include "drawing/viewtools/DirectionSnaps.h"
#include "drawing/viewtools/GridSnap.h"
#include "drawing/viewtools/SnapReadout.h"

#include "core/Point2D.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDrawingOptions;
class CSnapCandidateArray;
class CSortedGripArray;
class CTLXCurves;
class CTrackingMarkerArray;
struct CGripView;
struct CViewTransform;

// The cursor point pipeline of a CAD or CAM view: the pixel under the
// cursor turned into the drawing point it stands for, through object snap,
// the background picture's dark lines, the grid, tracking lines, polar,
// parallel, ortho and radial snapping, grips under the cursor and the hot
// grips of a stretch, in that order. It runs on every mouse move and
// button release and leaves what the painting and the read-outs show.

// The options it reads ("Options" section), pixel sizes in screen pixels.
struct CCursorOptions
{
    int pickBoxPixels = 4;           // "PickBoxSizePixel"
    int magnifyFactor = 1;           // "MagnifyFactor", while Ctrl is held
    int autosnapMarkerPixels = 10;   // "AutosnapmarkerSizePixel"
    int gripSizePixels = 4;          // "GripSizePixel"
    double tollUnits = 0.02;         // "TollUnits"
    CPolarSnapOptions polar;
    double radialStep = 10.0;        // "RadialSnapSpace"
    CSnapGrid grid;

    // Everything above from the options.
    void TakeFrom(const CDrawingOptions& options);
};

// The view's state it reads, under the view model's names.
struct CCursorState
{
    bool pressRecorded = false;
    int dragKind = 0;  // 0 nothing armed, 1 dragging the selection, 2 grips
    int pressPixelX = 0;
    int pressPixelY = 0;
    bool pointRequested = false;
    bool pointEntered = false;  // a tracking base is set
    int pointInputMode = 0;     // 0 none, 1 free, 2 from a base, 3 dragged
    bool dragMove = false;      // the selection is being dragged (CMD_DRAG_MOVE)
    bool objectSnapOn = false;
    bool gridSnap = false;
    bool smartPolarSnap = false;
    bool polarSnap = false;
    bool orthoSnap = false;
    bool radialSnap = false;
    bool pictureSnap = false;   // the drawing's background-picture snap
    bool gripEditing = false;   // hot grips are kept in gripPoints
    CPoint2D referencePoint;    // base of polar, ortho, radial and parallel
    CPoint2D lastPoint;         // the last point entered
    double lastSegmentAngle = 0.0;
    // The running command's rubber band is a line, construction line, ray
    // or a polyline outside the polygon steps: the marker ray then runs on
    // beyond the cursor.
    bool straightRubberBand = false;
    bool ctrl = false;
    bool final = false;         // a button release: deferred snaps are remembered
};

// What it works on. Every store is optional.
struct CCursorWorld
{
    const CViewTransform* transform = nullptr;  // device pixels <-> drawing
    CSnapCandidateArray* candidates = nullptr;  // the object-snap search's
    CTrackingMarkerArray* trackingLines = nullptr;
    CTLXCurves* curves = nullptr;               // for grips under the cursor
    const CGripView* gripView = nullptr;
    const CSortedGripArray* gripPoints = nullptr;
    // The background picture's snap: moves the point onto the darkest line
    // within the aperture and answers true (SnapToBackgroundPicture).
    std::function<bool(CPoint2D& point, double aperture)> pictureSnap;
};

struct CCursorResult
{
    CPoint2D point;
    int pixelX = 0;
    int pixelY = 0;
    bool drag = false;
    CSnapReadoutFlags flags;     // the read-outs' flags
    bool objectSnapped = false;
    CPoint2D deferredMarker;     // with a deferred snap taken on a final call
    int32_t deferredEntity = 0;
    bool polarAttempted = false;
    bool radialAttempted = false;
    // The snap marker: a ray from rayFrom through rayThrough and the pick
    // marker at the point; with radial snap also the circle about the
    // reference point.
    bool markerDue = false;
    CPoint2D rayFrom;
    CPoint2D rayThrough;
    double radialCircle = 0.0;   // radius, 0 for none
    std::vector<int> markedTrackingLines;
    bool overGrip = false;
    CPoint2D gripHoverPoint;
};

// Drag: a press was recorded and either something is armed or the pixel
// lies 35 pixels or more from the press on an axis.
bool IsDragFromPress(const CCursorState& state, int pixelX, int pixelY);

// The pipeline for the pixel (device pixels of world.transform, which must
// be given). A deferred snap taken on a final call empties the candidates.
CCursorResult ProcessCursorPoint(int pixelX, int pixelY, const CCursorState& state, const CCursorOptions& options,
                                 const CCursorWorld& world);
