#pragma once

#include "geomlib/gk_types.h"

// True when every number a record holds is finite: its box, its range and
// its data (points, bulges, weights, knots, every polyline chunk). A record
// with a NaN or an infinity is damage: no computation on it can be trusted.
// False for a null record or one without data.
bool gk_curve_is_finite(const GK_CURVE* record);
