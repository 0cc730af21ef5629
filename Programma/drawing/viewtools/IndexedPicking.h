#pragma once

#include "drawing/interact/GripPicking.h"

#include <cstdint>

class CEntitySpatialIndex;
class CTLXCurve;
class CTLXCurves;

// The picks of drawing/interact answered through the drawing's spatial
// index: only the entities whose boxes come within the tolerance of the
// point are tested, in collection order, by the same rules, so a mouse move
// over a drawing of a million entities tests a handful. The index must be
// built for this collection (CDrawingObject::GetSpatialIndex); one that is
// not is passed over and every entity is tested. Grips are not looked up
// here: a secondary grip may lie outside its entity's box.

// HitTestCurves: the first pickable entity hit.
CTLXCurve* HitTestCurvesNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y,
                             double tolerance, bool selectedOnly, int32_t* span = nullptr, double* param = nullptr);
// HitTestUnique without its closing grip limit (a hover selects nothing):
// the one pickable, drawn entity hit, null when none or several are.
CTLXCurve* HitTestUniqueNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y,
                             double tolerance);
// HitTestAll: every pickable, drawn entity hit.
int HitTestAllNear(CTLXCurves& curves, const CEntitySpatialIndex& index, double x, double y, double tolerance,
                   CHitList& hits, bool selectedOnly);
