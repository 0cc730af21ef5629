#pragma once

#include "geomlib/gk_types.h"

// A new straight polyline (owned by the caller) through points sampled
// along the record with the chord tolerance; a point closer than kLengthTolMm to
// the previous one is skipped. Null when no point was produced.
GK_CURVE* FlattenCurveToPolyline(const GK_CURVE* record, double chordTolerance);

// The same; the given record is freed.
GK_CURVE* FlattenCurveToPolylineAndFree(GK_CURVE* record, double chordTolerance);
