#pragma once

#include "geomlib/gk_types.h"

class CTransform2D;

// The curve library's record mapped by the affine transform in place; false
// (record unchanged) when the library cannot map it.
bool TransformCurveRecord(GK_CURVE* record, const CTransform2D& transform);
