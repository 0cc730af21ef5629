#pragma once

#include <cstdint>

struct CPoint2D;
class CTLXCurve;
class CTLXCurves;

// Whether (x, y) lies within the tolerance (drawing units) of the entity,
// by the rules of its kind: curves by the true distance to their nearest
// point as drawn (ends and corners included, construction lines and rays
// along their whole length), closed regions and frames also from inside,
// texts where they have ink, dimensions also at their text box and centre,
// block and external references by their contents. With fourPoint the
// point itself is not tested but the four points the tolerance away along
// the axes, so a curve through the point is always found (the snap search
// uses it). On a hit span gets the span (for a region counted across the
// outline and then each hole) and param the curve parameter (of the line
// record for construction lines and rays); without a hit -1 and 0. Either
// may be null. 1 hit, else 0; a point that is not finite or a negative
// tolerance never hits.
int HitTestCurve(CTLXCurve& entity, double x, double y, double tolerance, bool fourPoint,
                 int32_t* span = nullptr, double* param = nullptr);

// The first entity of the collection in its order that the point hits
// (HitTestCurve, plain form), any entity; null when none does. The inner
// test of block and external references.
CTLXCurve* HitTestAny(CTLXCurves& curves, double x, double y, double tolerance);

// The nearest point to (x, y) of a construction line or ray as drawn: the
// line of its record, a ray from its start on; param (optional) on that
// record. False for other kinds.
bool NearestOnInfiniteLine(CTLXCurve& entity, double x, double y, CPoint2D& nearest, double* param = nullptr);
