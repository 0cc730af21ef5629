#pragma once

#include "geomlib/gk_types.h"

class CPointArray;

// Appends the crossings of two records to points (kind 1). general: the
// library's general form, otherwise the form limited to the records'
// ranges. Nothing for a missing record or an unknown type.
void IntersectCurveRecords(const GK_CURVE* a, const GK_CURVE* b, CPointArray& points,
                           bool general);
