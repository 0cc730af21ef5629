#pragma once

#include "geomlib/gk_types.h"

// Area of a polyline record, arc spans included; 0 for other records. With
// absolute never negative; otherwise positive for a clockwise polyline and
// negative for a counter-clockwise one. An open polyline counts as closed by
// a straight span back to its start.
double CurveSignedArea(const GK_CURVE* record, bool absolute);

// True for anything but a polyline, and for a clockwise polyline.
bool IsCurveClockwise(const GK_CURVE* record);
