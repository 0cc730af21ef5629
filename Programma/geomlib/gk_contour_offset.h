#pragma once
// Offsetting a contour, or a contour set (an outer contour with its holes),
// by a signed distance: positive to the right of the direction of travel,
// so a counter-clockwise outer contour grows. Results of a negative offset
// keep the input's direction. Results belong to the caller.

#include "geomlib/gk_status.h"
#include "geomlib/gk_types.h"

struct GK_CONTOUR;
struct GK_CONTOUR_SET;
struct GK_OFFSET_OPTIONS;

// Appends the result contours to L (made when null) and returns it; null
// when something could not be allocated, the crossing cap was reached or
// the input is not finite (what was appended stays in L). The input is
// cleaned once (and marked so); it is otherwise unchanged. The status
// (optional) says whether results were made, the contour vanished (a
// shrinking closed contour small enough to vanish at that distance) or the
// work failed.
GK_LIST* gk_contour_offset(GK_CONTOUR* contour, double x, const GK_OFFSET_OPTIONS* options,
                           GK_LIST* L, GK_STATUS* status = nullptr);
// Appends the result sets to R (made when null) and returns it; null when
// something could not be allocated. The input set is unchanged apart from
// the cleaning of its contours. Status as above: vanished when nothing is
// left of the outer contour.
GK_LIST* gk_contour_set_offset(GK_CONTOUR_SET* set, double x, const GK_OFFSET_OPTIONS* options,
                               GK_LIST* R, GK_STATUS* status = nullptr);
