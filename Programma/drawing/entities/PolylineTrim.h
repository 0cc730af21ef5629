#pragma once

#include "geomlib/gk_types.h"

// Parts of a polyline record between parameters (the global parameter,
// span index plus the fraction along it, with its span). Each gives a new
// record the caller owns, with no vertex repeated, or null when a parameter
// cannot be evaluated on the record. A partial arc span keeps its circle
// and direction.

// From the parameter to the end.
GK_CURVE* TrimRecordStart(const GK_CURVE* record, const GK_PARAM& from);
// From the start to the parameter.
GK_CURVE* TrimRecordEnd(const GK_CURVE* record, const GK_PARAM& to);
// Between the two, which must come in order along the record; null also
// when both give the same point of one span.
GK_CURVE* TrimRecordBetween(const GK_CURVE* record, const GK_PARAM& from, const GK_PARAM& to);
