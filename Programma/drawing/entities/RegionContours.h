#pragma once

#include "geomlib/gk_types.h"

#include <vector>

class CTLXCurve;
class CTLXCurves;

// Regions as the curve library's contour sets and back; the Booleans on
// regions run between these two.

using EntityList = std::vector<CTLXCurve*>;

// The live entities of a collection, in order.
EntityList LiveEntities(const CTLXCurves& curves);

// Appends one contour set per live region of the list (outline and holes
// closed within 1e-7); regions whose outline does not close give none.
// False when memory ran out (or there is no list): the list then holds only
// part of them.
bool AppendRegionContours(const EntityList& entities, GK_LIST* sets);

// One region per set appended to the target: the first contour the
// outline, further closed ones holes; a set whose first contour makes no
// outline is added as plain copies of its contours on the current layer.
void AddRegionsFromContourSets(CTLXCurves& target, const GK_LIST* sets);

// Frees the sets and the list.
void FreeContourSets(GK_LIST* sets);

// Copies of the live entities appended to the target, their layers and
// line types found by name.
void AppendCopies(const CTLXCurves& from, CTLXCurves& to);
