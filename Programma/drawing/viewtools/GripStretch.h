#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

class CDrawingObject;
class CSortedGripArray;
struct CGripPairs;
struct CGripView;

// The end of a grip stretch: the final point moves every hot grip by the
// final point minus the base point, in one undo step "Moving %i vertices".
// The hot grips follow (their points become the moved ones); grips of
// entities no longer in the drawing, erased or on a layer that is not editable are left
// out. The number of vertices moved; 0 (and no undo step) for none, a zero
// or broken displacement.
int FinishGripStretch(CDrawingObject& drawing, CSortedGripArray& hotGrips, const CPoint2D& base,
                      const CPoint2D& final);
// The end of a click-click grip drag: every grip the press grabbed (vertex,
// secondary and radius grips) goes to the point, in one undo step "Moving %i
// vertices"; the entities keep their grips shown. Entities gone, erased or
// on a layer that is not editable are left out. The number of grips moved;
// 0 (and no undo step) for none or a broken point.
int FinishGripDrag(CDrawingObject& drawing, const CGripPairs& grips, const CGripView& view, const CPoint2D& to);
// "Moved %i vertices", the command line's report of the stretch.
CString GripStretchMessage(int vertices);
