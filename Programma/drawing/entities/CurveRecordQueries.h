#pragma once

#include "geomlib/gk_types.h"

// End points of bare records. A polyline answers from its vertices: its
// first vertex, and the end of its last span (false without a span).
bool GetCurveStartPoint(const GK_CURVE* record, GK_POINT& out);
bool GetCurveEndPoint(const GK_CURVE* record, GK_POINT& out);
