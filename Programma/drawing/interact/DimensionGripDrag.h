#pragma once

#include "core/Point2D.h"

class CGripSnapshot;
class CTLXCurve;
struct CGripFeedback;

// Grip moves of dimensions and leaders (kinds 17-21 and 23): the grip's
// definition point takes p, then the dimension is made again from its
// definition, keeping a text position that the user placed.
void MoveDimensionGrip(CTLXCurve& entity, int grip, const CPoint2D& p, const CGripFeedback& feedback,
                       CGripSnapshot& snapshot);
// The text-angle, centre, datum and segment handles of kinds 17-23; d is p
// minus the handle.
void MoveDimensionHandle(CTLXCurve& entity, int handle, const CPoint2D& p, const CPoint2D& d,
                         const CGripFeedback& feedback, CGripSnapshot& snapshot);
