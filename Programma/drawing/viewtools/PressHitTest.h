#pragma once

#include "drawing/interact/GripPicking.h"

#include "core/Point2D.h"

#include <cstdint>
#include <vector>

class CEntitySpatialIndex;
class CSortedGripArray;
class CTLXCurves;

// What a left press over the drawing arms while no command runs: a drag of
// the selection, a toggle of hot grips (Shift), the stretch of the hot
// grips, or a drag of the grips under the cursor. The view then copies the
// entities into its preview and runs the command the press asks for.
struct CPressHit
{
    enum Action {
        kCommandRuns,     // a running command takes the press as a point
        kNothing,         // no grip and no selected entity under the cursor
        kDragSelection,   // dragKind 1: movingIds follow the mouse
        kToggleHotGrips,  // dragKind 2: hot grips switched (Shift)
        kStartStretch,    // dragKind 2: the hot grips are stretched from the press
        kDragGrips,       // dragKind 2: the grips under the cursor are dragged
        kLocked,          // nothing may move: "Lock=on" is reported, the press cancelled
    };
    Action action = kCommandRuns;
    int dragKind = 0;
    // The press hit test's answer: 0 when the press started a stretch or
    // found nothing it was allowed to drag.
    int result = 1;
    CGripPairs grips;                 // the grips under the cursor
    std::vector<int32_t> movingIds;   // the entities that follow a drag
    int skipped = 0;                  // selected entities left out for their layer
};

// The press at the (snapped) cursor. Grips are looked for within
// gripTolerance on grip-showing entities, the selection within
// clickAperture (both in drawing units). Selected entities whose layer is
// missing or locked are deselected and counted as skipped when a drag of
// the selection is armed; Shift on grips toggles them in hotGrips (grips of
// locked entities left alone). index: the drawing's spatial index or null.
CPressHit PressHitTest(CTLXCurves& curves, const CEntitySpatialIndex* index, const CPoint2D& cursor,
                       double clickAperture, double gripTolerance, const CGripView& view, bool commandRuns,
                       bool shift, bool gripEditing, CSortedGripArray& hotGrips);
